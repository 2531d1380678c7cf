// The font and palette commands: the dialogs they show, the names they keep, and what
// follows a palette change (colour boxes, the image import's colour table).
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "display/modFont.h"
#include "app/modMain.h"
#include "editor/fontmenu.h"
#include "editor/modBMPtoBRD.h"
#include "platform/modCOMDLG32.h"
#include "platform/toolkit.h"

namespace {

// Puts a recorder in place of the file dialog and another in place of the message boxes, so the
// commands run without showing a window. A test sets the next file in `answer`, calls a command,
// then reads what was asked, shown and coloured.
class FontMenuTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    std::vector<FileRequest> requests;
    // An empty answer stands for Cancel. It stays in force until a test assigns a path, which is
    // why the Cancel case comes first in the tests.
    QString answer;
    FileChooser oldChooser;
    std::vector<toolkit::MsgRequest> boxes;
    toolkit::MsgResponder oldResponder;
    std::map<int, QRgb> boxColours;
    // Handed to the palette commands in place of the tool panel. An empty map afterwards proves
    // that no colour box was touched.
    ToolColorSetter setBox = [this](int i, QRgb c) { boxColours[i] = c; };

    void SetUp() override {
        // The order matters: the match table is computed from the current palette, so the default
        // palette has to be in place first. The 16-line font is the height that unloading must
        // bring back.
        ASSERT_TRUE(modFont::LoadBuiltInFont(101, 8, 16));
        modFont::LoadDefaultPalette();
        BuildMatchTable(fontfiles::CurrentPalette());
        oldChooser = SetFileChooser([this](const FileRequest& r) {
            requests.push_back(r);
            return answer;
        });
        oldResponder = toolkit::SetMsgBoxResponder([this](const toolkit::MsgRequest& r) {
            boxes.push_back(r);
            return toolkit::MsgResult::No;
        });
    }
    // Both hooks capture this fixture, so the former ones go back before it is destroyed.
    void TearDown() override {
        SetFileChooser(oldChooser);
        toolkit::SetMsgBoxResponder(oldResponder);
        modFont::FreeDisplay();
    }
    QString Write(const QString& name, const QByteArray& bytes) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }
};

}  // namespace

TEST_F(FontMenuTest, LoadFontAsksForAFontAndKeepsTheNameOfWhatLoaded) {
    QString name = "previous.com";
    LoadFontCommand(nullptr, name);  // Cancel
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].title, "Import Font");
    EXPECT_EQ(requests[0].filter,
              "Font Mania executable fonts (*.COM)|*.COM|8-pixel width Binary fonts (*.BIN)|*.BIN|All Files|*.*");
    EXPECT_EQ(requests[0].flags, OpenDialogFlags);
    EXPECT_TRUE(requests[0].initialName.isEmpty());
    EXPECT_EQ(name, "previous.com");

    // 4100 bytes is 16 * 256 + 4, so it does not divide into 256 glyphs of equal height.
    answer = Write("bad.bin", QByteArray(4100, '\0'));  // refused: the old name stays
    LoadFontCommand(nullptr, name);
    EXPECT_EQ(name, "previous.com");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].icon, toolkit::MsgIcon::Critical);
    EXPECT_EQ(boxes[0].title, "Oops.");

    // The size is right for 16 lines (4096 / 256), so only the content raises the question. The
    // responder's No must leave the name as it was.
    answer = Write("odd.com", QByteArray(4096, '\0'));  // no signature: the question, answered No
    LoadFontCommand(nullptr, name);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].buttons, toolkit::MsgButtons::YesNo);
    EXPECT_EQ(boxes[1].title, "Confirmation");
    EXPECT_EQ(name, "previous.com");

    // 3584 / 256 glyphs gives 14 lines, the height checked below. The name is kept without its
    // folder.
    answer = Write("thin.bin", QByteArray(3584, '\x18'));
    LoadFontCommand(nullptr, name);
    EXPECT_EQ(name, "thin.bin");
    EXPECT_EQ(modFont::GlyphHeight(), 14);

    UnloadFontCommand(name);
    EXPECT_TRUE(name.isEmpty());
    EXPECT_EQ(modFont::GlyphHeight(), 16);
}

TEST_F(FontMenuTest, PaletteLoadAndUnloadMoveBoxesAndMatchTableAlong) {
    QString name;
    LoadPaletteCommand(nullptr, name, setBox);  // Cancel
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].title, "Load Palette");
    EXPECT_EQ(requests[0].filter, "All Openable Palettes (*.ACT, *.PLD)|*.ACT;*.PLD|All Files|*.*");
    EXPECT_TRUE(boxColours.empty());

    // A copy, taken before any palette is loaded, so that the end of the test can compare the
    // whole table against it.
    const MatchTable defaults = ColourMatchTable();
    QByteArray grey(48, '\0');
    // i / 3 is the colour number, since a colour takes three bytes. Bytes 15 to 17 belong to
    // colour 5 and hold 5 * 16 = 80.
    for (int i = 0; i < 48; ++i) grey[i] = char((i / 3) * 16);  // 16 greys
    answer = Write("grey.pld", grey);
    LoadPaletteCommand(nullptr, name, setBox);
    EXPECT_EQ(name, "grey.pld");
    ASSERT_EQ(boxColours.size(), 16u);
    EXPECT_EQ(boxColours[5], qRgb(80, 80, 80));
    // Solid colour 1 on black now shows the new colour 1.
    EXPECT_EQ(ColourMatchTable()[1 * 4 + 3].Red, 16);
    EXPECT_EQ(ColourMatchTable()[1 * 4 + 3].Blue, 16);

    answer = Write("wrong.pld", QByteArray(50, '\0'));  // refused: nothing follows
    // Emptied so that a box set by the refused load would show up; the 16 entries of the good load
    // would hide it.
    boxColours.clear();
    LoadPaletteCommand(nullptr, name, setBox);
    EXPECT_EQ(name, "grey.pld");
    EXPECT_TRUE(boxColours.empty());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "This PLD file cannot be used.");

    UnloadPaletteCommand(name, setBox);
    EXPECT_TRUE(name.isEmpty());
    uint8_t r, g, b;
    modFont::DefaultPaletteRGB(5, r, g, b);
    EXPECT_EQ(boxColours[5], qRgb(r, g, b));
    // Unloading must rebuild the match table as well as the boxes, so all 512 entries are compared
    // with the copy.
    for (int i = 0; i < 512; ++i) {
        EXPECT_EQ(ColourMatchTable()[size_t(i)].Red, defaults[size_t(i)].Red) << i;
        EXPECT_EQ(ColourMatchTable()[size_t(i)].Blue, defaults[size_t(i)].Blue) << i;
    }
}

TEST_F(FontMenuTest, ConfigurationNamesAreFoundInTheProgramFolder) {
    // AppFolder is the test program's folder: a bare name that exists only there still loads.
    const QString inAppFolder = AppFolder() + "kovtest_cfgfont.bin";
    {
        QFile f(inAppFolder);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(2048, '\x81'));
    }
    // The current folder belongs to the whole process, so it is put back, and the font file
    // removed, before the results are checked.
    const QString oldCwd = QDir::currentPath();
    QDir::setCurrent(dir.path());  // so the current folder does not hold it
    QString name;
    ImportFontFile("kovtest_cfgfont.bin", name);
    QFile::remove(inAppFolder);
    QDir::setCurrent(oldCwd);
    EXPECT_EQ(name, "kovtest_cfgfont.bin");
    // 2048 / 256 glyphs gives 8 lines, which tells this font from the 16-line one of the set-up.
    EXPECT_EQ(modFont::GlyphHeight(), 8);
    // A configured font that is missing is passed over in silence: the name stays and no box
    // appears.
    ImportFontFile("no_such_font.com", name);
    EXPECT_EQ(name, "kovtest_cfgfont.bin");
    EXPECT_TRUE(boxes.empty());
}
