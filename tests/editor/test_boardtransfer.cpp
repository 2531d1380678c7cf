// The Transfer Board submenu through the running window: .BRD export and import, the
// screenshot, and a board made from a small image.
#include <QImage>
#include <QImageReader>
#include <set>

#include "display/modFont.h"
#include "editor/modBMPtoBRD.h"
#include "filecmd_support.h"

namespace {

using kovtest::FileEditorTest;

// Everything a board file carries, for comparing boards.
struct BoardLook {
    std::vector<int> ids, cols;
    int statCount = 0;
    std::vector<std::string> code;
    std::string name;
    bool operator==(const BoardLook&) const = default;
};

BoardLook Look(int b) {
    BoardLook l;
    const clsZZTWorld& w = World();
    for (int x = 0; x < w.Width(); ++x)
        for (int y = 0; y < w.Height(); ++y) {
            l.ids.push_back(w.BoardID(b, x, y));
            l.cols.push_back(w.BoardCol(b, x, y));
        }
    l.statCount = w.StatCount(b);
    for (int n = 0; n <= l.statCount; ++n) l.code.push_back(w.ObjectOOP(b, n));
    l.name = w.BoardName(b);
    return l;
}

// Export then import gives the same board, in either kind of world; the dialogs are the board ones.
TEST_F(FileEditorTest, BoardFileExportThenImportGivesTheSameBoard) {
    for (bool super : {false, true}) {
        SCOPED_TRACE(super ? "Super ZZT" : "ZZT");
        msgs.answers = {toolkit::MsgResult::Yes};
        (super ? f->mnuFileNewSZT : f->mnuFileNew)->trigger();
        SelectBoard(1);
        World().SetBoardName(1, "Vault");
        for (int x = 0; x < 30; ++x) {
            World().SetBoardID(1, x, 7, 22);
            World().SetBoardCol(1, x, 7, 0x1E);
        }
        World().SetBoardID(1, 20, 20, 36);
        const int n = World().CreateStat(1, 20, 20);
        World().SetObjectOOP(1, n, "@Keeper\r#end\r");
        const BoardLook before = Look(1);

        const QString path = Path(super ? QStringLiteral("vault-s.brd") : QStringLiteral("vault.brd"));
        chooser.seen.clear();
        chooser.answers = {path};
        f->mnuFileTransferEB->trigger();
        ASSERT_EQ(chooser.seen.size(), 1u);
        EXPECT_FALSE(chooser.seen[0].open);
        EXPECT_EQ(chooser.seen[0].flags, SaveDialogFlags);
        EXPECT_EQ(chooser.seen[0].title, QStringLiteral("Save BRD Board to File"));
        EXPECT_EQ(chooser.seen[0].filter, QStringLiteral("Board Files (*.BRD)|*.BRD|All Files|*.*"));
        ASSERT_TRUE(QFile::exists(path));

        World().ResetBoard(1);
        World().SetBoardName(1, "Gone");
        ASSERT_NE(Look(1), before);
        chooser.seen.clear();
        chooser.answers = {path};
        f->mnuFileTransferIB->trigger();
        ASSERT_EQ(chooser.seen.size(), 1u);
        EXPECT_TRUE(chooser.seen[0].open);
        EXPECT_EQ(chooser.seen[0].flags, OpenDialogFlags);
        EXPECT_EQ(chooser.seen[0].title, QStringLiteral("Load BRD Board from File"));

        EXPECT_EQ(Look(1), before);
        EXPECT_EQ(CurrentBoard(), 1);
        EXPECT_EQ(World().BoardCount(), 1) << "an import replaces the current board";
        EXPECT_TRUE(World().UnsavedChanges());
        EXPECT_EQ(f->mnuBoards->Item(2)->text(), QStringLiteral("1: Vault"));
        EXPECT_TRUE(RecentFiles[0].isEmpty()) << "board imports are not remembered";
    }
    EXPECT_EQ(msgs.seen.size(), 2u) << "only the two new-world questions";
}

TEST_F(FileEditorTest, BoardFileExportFailureSaysWhy) {
    const QString path = QStringLiteral("/proc/b.brd");  // a folder nobody may write in
    chooser.answers = {path};
    f->mnuFileTransferEB->trigger();
    ASSERT_EQ(msgs.seen.size(), 1u);
    EXPECT_EQ(msgs.seen[0].icon, toolkit::MsgIcon::Critical);
    EXPECT_TRUE(msgs.seen[0].text.contains(path));
    EXPECT_FALSE(QFile::exists(path));
}

// A board exported from one kind of world and imported into the other is refused by its kind;
// the current board stays as it was.
TEST_F(FileEditorTest, BoardFileOfTheOtherKindIsRefused) {
    for (bool super : {false, true}) {
        SCOPED_TRACE(super ? "Super ZZT board into ZZT" : "ZZT board into Super ZZT");
        msgs.answers = {toolkit::MsgResult::Yes};
        (super ? f->mnuFileNewSZT : f->mnuFileNew)->trigger();
        for (int x = 0; x < 3; ++x) World().SetBoardID(0, 30 + 6 * x, 20, 22);
        const QString path = Path(super ? QStringLiteral("from-s.brd") : QStringLiteral("from-z.brd"));
        chooser.answers = {path};
        f->mnuFileTransferEB->trigger();
        ASSERT_TRUE(QFile::exists(path));

        msgs.answers = {toolkit::MsgResult::Yes};
        (super ? f->mnuFileNew : f->mnuFileNewSZT)->trigger();
        const BoardLook before = Look(0);
        const size_t boxes = msgs.seen.size();
        chooser.answers = {path};
        f->mnuFileTransferIB->trigger();

        const auto shown = MessagesSince(boxes);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].title, QStringLiteral("Cannot load this file."));
        EXPECT_EQ(shown[0].text, path + (super ? QStringLiteral("\r\nThe file holds a Super ZZT board, not a ZZT board.")
                                               : QStringLiteral("\r\nThe file holds a ZZT board, not a Super ZZT board.")));
        EXPECT_EQ(Look(0), before);
        EXPECT_FALSE(World().UnsavedChanges());
    }
}

// The screenshot is the view's frame at one pixel per font pixel, as BMP or as PNG by name.
TEST_F(FileEditorTest, ScreenshotWritesTheShownFrame) {
    World().SetBoardName(CurrentBoard(), "Title Screen");
    World().SetBoardID(0, 0, 0, 21);  // solid bright green in the top-left cell
    World().SetBoardCol(0, 0, 0, 0x0A);
    World().SetBoardID(0, 59, 24, 21);  // solid bright magenta in the bottom-right cell
    World().SetBoardCol(0, 59, 24, 0x0D);
    f->RefreshBoard();
    for (const char* name : {"shot.bmp", "shot.PNG"}) {
        SCOPED_TRACE(name);
        const QString path = Path(QString::fromLatin1(name));
        chooser.seen.clear();
        chooser.answers = {path};
        f->mnuFileTransferES->trigger();
        ASSERT_EQ(chooser.seen.size(), 1u);
        EXPECT_EQ(chooser.seen[0].initialName, QStringLiteral("Title Screen.bmp"));
        EXPECT_EQ(chooser.seen[0].title, QStringLiteral("Save BMP screenshot"));
        EXPECT_EQ(chooser.seen[0].filter, QStringLiteral("Bitmap Files (*.BMP)|*.BMP|All Files|*.*"));
        EXPECT_EQ(chooser.seen[0].flags, SaveDialogFlags);

        QImageReader reader(path);
        EXPECT_EQ(reader.format(), QByteArray(std::string(name).ends_with("PNG") ? "png" : "bmp"));
        const QImage shot = reader.read();
        ASSERT_EQ(shot.size(), QSize(480, 400));
        EXPECT_EQ(shot.pixel(4, 8), modFont::PaletteColor(10));
        EXPECT_EQ(shot.pixel(59 * 8 + 4, 24 * 16 + 8), modFont::PaletteColor(13));
        // No cursor outline: the top-left corner pixel is the tile's own colour.
        EXPECT_EQ(shot.pixel(0, 0), modFont::PaletteColor(10));
    }
}

// The shaded-wall board from a small picture: greys stay grey, the player ends bottom-right.
TEST_F(FileEditorTest, ImageImportBuildsAShadedBoard) {
    for (int rows : {25, 50}) {
        SCOPED_TRACE(rows);
        QImage img(60, rows, QImage::Format_RGB32);
        // Left half mid grey, right half pure red; on a 50-row image the odd rows are blue
        // and must not show.
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < 60; ++x) {
                QRgb c = x < 30 ? qRgb(128, 128, 128) : qRgb(170, 0, 0);
                if (rows == 50 && y % 2 == 1) c = qRgb(0, 0, 255);
                img.setPixel(x, y, c);
            }
        const QString path = Path(QStringLiteral("pic%1.bmp").arg(rows));
        ASSERT_TRUE(img.save(path, "BMP"));

        Document().NewWorld(false);
        SelectBoard(1);
        // A stat on the converted area must go.
        World().SetBoardID(1, 10, 10, 36);
        World().CreateStat(1, 10, 10);
        chooser.seen.clear();
        chooser.answers = {path};
        f->mnuFileTransferII->trigger();
        ASSERT_EQ(chooser.seen.size(), 1u);
        EXPECT_EQ(chooser.seen[0].title, QStringLiteral("Generate BRD from 60x25 Image"));
        EXPECT_TRUE(msgs.seen.empty());

        int px = 0, py = 0;
        World().GetStatLocation(1, 0, px, py);
        EXPECT_EQ(px, 60);
        EXPECT_EQ(py, 25);
        EXPECT_EQ(World().StatCount(1), 0);
        const std::set<int> walls = {19, 21, 22, 23};
        const MatchTable& table = ColourMatchTable();
        for (int x = 0; x < 60; ++x)
            for (int y = 0; y < 25; ++y) {
                if (x == 59 && y == 24) continue;
                const int id = World().BoardID(1, x, y), col = World().BoardCol(1, x, y);
                ASSERT_TRUE(walls.count(id)) << x << "," << y << " has " << id;
                // Find the entry drawn: element and colour identify it.
                const MatchEntry* e = nullptr;
                for (const MatchEntry& m : table)
                    if (m.Usable && m.Element == id && m.Colour == col) e = &m;
                ASSERT_NE(e, nullptr) << x << "," << y;
                if (x < 30) {
                    EXPECT_TRUE(e->Red == e->Green && e->Green == e->Blue) << x << "," << y << " is not grey";
                } else {
                    EXPECT_GT(e->Red, e->Blue) << x << "," << y << " is not red";
                }
            }
    }
}

// Pictures of another size, and files that are no pictures, are refused with the reason.
TEST_F(FileEditorTest, ImageImportRefusesWhatItCannotConvert) {
    QImage wrong(60, 24, QImage::Format_RGB32);
    wrong.fill(Qt::white);
    const QString wrongPath = Path(QStringLiteral("wrong.bmp")), junkPath = Path(QStringLiteral("junk.bmp"));
    ASSERT_TRUE(wrong.save(wrongPath, "BMP"));
    kovtest::WriteBytes(junkPath, "BM not really a bitmap");
    for (const QString& path : {wrongPath, junkPath}) {
        SCOPED_TRACE(path.toStdString());
        Document().NewWorld(false);
        World().SetBoardID(0, 0, 0, 21);
        World().SetUnsavedChanges(false);
        msgs.seen.clear();
        chooser.answers = {path};
        f->mnuFileTransferII->trigger();
        ASSERT_EQ(msgs.seen.size(), 1u);
        EXPECT_EQ(msgs.seen[0].title, QStringLiteral("Cannot convert"));
        EXPECT_EQ(msgs.seen[0].icon, toolkit::MsgIcon::Critical);
        if (path == wrongPath) {
            EXPECT_EQ(msgs.seen[0].text, QStringLiteral("The bitmap provided must be 60x25."));
        }
        EXPECT_EQ(World().BoardID(0, 0, 0), 21);
        EXPECT_FALSE(World().UnsavedChanges());
    }
}

TEST_F(FileEditorTest, ImportFromAnotherWorldIsNotThereYet) {
    World().SetBoardName(0, "Same");
    f->mnuFileTransferIW->trigger();
    ASSERT_EQ(msgs.seen.size(), 1u);
    EXPECT_EQ(msgs.seen[0].text, QStringLiteral("Still under construction..."));
    EXPECT_EQ(msgs.seen[0].title, QStringLiteral("Kov"));
    EXPECT_TRUE(chooser.seen.empty());
    EXPECT_EQ(World().BoardName(0), "Same");
}

}  // namespace
