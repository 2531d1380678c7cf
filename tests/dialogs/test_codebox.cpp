// The code box: code page 437 bytes in and out unchanged, the glyph font drawing the glyph
// sheet's own pixels, typing, appending, and finding text.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTest>
#include <string>

#include "dialogs/clsCodeBox.h"
#include "display/glyphfont.h"
#include "display/modFont.h"
#include "world/cp437.h"

namespace {

// Loads the built-in glyphs and palette before each test, since the glyph font is made from the
// sheet modFont holds. A failed load ends SetUp with a fatal failure, and the test body is then
// not run.
class CodeBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(modFont::LoadBuiltInFont());
        modFont::LoadDefaultPalette();
    }
};

// Every byte value, in lines, with bare line feeds, a bare carriage return and a NUL among them.
std::string AllBytesCode() {
    std::string code = "@art\r\n";
    for (int b = 0; b < 256; ++b) {
        code.push_back(static_cast<char>(b));
        // Ends a line after bytes 31, 63 and so on up to 255, giving eight lines of 32 bytes.
        // Bytes 10 and 13 fall inside the first of them as bare control bytes.
        if (b % 32 == 31) code += "\r\n";
    }
    // The length 9 is given because the literal holds a NUL, at which a plain conversion would
    // stop. The literal is split after \x0D because the A would otherwise be read as another hex
    // digit.
    code += std::string("\n\r\n\x0D" "A\x00" "B\r\n", 9);
    return code;
}

}  // namespace

TEST_F(CodeBoxTest, TextOfCodeGivesBackEveryByte) {
    const struct {
        const char* what;
        std::string code;
    } cases[] = {
        {"all byte values", AllBytesCode()},
        {"empty", ""},
        {"no line end at the end", "#end"},
        {"blank lines", "\r\n\r\n\r\n"},
        {"CR LF LF", "a\r\n\nb"},
        {"LF before CR LF", "a\n\r\nb"},
        {"box drawing text art", "\xC9\xCD\xBB\r\n\xBA \xBA\r\n\xC8\xCD\xBC\r\n"},
    };
    for (const auto& c : cases) {
        // The conversion is checked on its own first and then through the widget, so a failure
        // shows whether the functions or the box's document changed the bytes.
        EXPECT_EQ(TextToCode(CodeToText(c.code)), c.code) << c.what;
        clsCodeBox box;
        box.SetCode(c.code);
        EXPECT_EQ(box.Code(), c.code) << c.what;
    }
    // Line breaks are the only control characters in the text.
    const QString text = CodeToText(AllBytesCode());
    for (QChar ch : text) EXPECT_TRUE(ch == '\n' || ch.unicode() >= 0x20) << int(ch.unicode());
    EXPECT_EQ(CodeToText("a\r\nb").count('\n'), 1);
    // Unicode line and paragraph separators, CR LF and a bare LF in text all become CR LF in code.
    EXPECT_EQ(TextToCode(QString::fromUtf8("x\u2028y\u2029z\r\nw\nv")), "x\r\ny\r\nz\r\nw\r\nv");
    // A character outside the code page becomes one question mark. The emoji takes two UTF-16
    // units but still gives a single one.
    EXPECT_EQ(TextToCode(QString::fromUtf8("€😀")), "??");
}

TEST_F(CodeBoxTest, TypingKeepsTheBytesItDoesNotTouch) {
    clsCodeBox box;
    box.resize(400, 300);
    box.show();
    const std::string code = std::string("@x\r\n\xB0\x01\x7F\xFF\x00\x0A" "end\r\n", 15);
    box.SetCode(code);
    QTextCursor c = box.textCursor();
    c.movePosition(QTextCursor::Start);
    // The cursor now stands behind "@x", before the line break. Typing "yz", Return and "#end"
    // there leaves the old CR LF to end the new line, and the odd bytes on the next line must come
    // through unchanged.
    c.movePosition(QTextCursor::EndOfBlock);
    box.setTextCursor(c);
    box.setFocus();
    QTest::keyClicks(&box, "yz");
    QTest::keyClick(&box, Qt::Key_Return);
    QTest::keyClicks(&box, "#end");
    const std::string want = "@xyz\r\n#end\r\n\xB0\x01\x7F\xFF" + std::string(1, '\0') + "\x0A" "end\r\n";
    EXPECT_EQ(box.Code(), want);
}

TEST_F(CodeBoxTest, TheGlyphFontDrawsTheGlyphSheetsOwnPixels) {
    const QFont font = glyphfont::SheetFont();
    const QFontMetrics fm(font);
    const int h = modFont::GlyphHeight();
    EXPECT_EQ(fm.height(), h);
    QImage img(8, h, QImage::Format_RGB32);
    int glyphsWithPixels = 0;
    for (int g = 0; g < 256; ++g) {
        // The font is addressed by Unicode character, so each byte value is first turned into the
        // character that stands for its glyph.
        const QChar ch(static_cast<char16_t>(Cp437Glyph(static_cast<uint8_t>(g))));
        ASSERT_TRUE(fm.inFont(ch)) << "glyph " << g;
        EXPECT_EQ(fm.horizontalAdvance(ch), 8) << "glyph " << g;
        img.fill(Qt::black);
        QPainter p(&img);
        p.setFont(font);
        p.setPen(Qt::white);
        // drawText takes the baseline, so the ascent as y puts the top row of the glyph on row 0
        // of the image.
        p.drawText(0, fm.ascent(), QString(ch));
        // Painting has to be finished before the pixels are read and before the next round opens a
        // new painter on the same image.
        p.end();
        bool any = false;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < 8; ++x) {
                const bool lit = qGray(img.pixel(x, y)) > 127;
                any = any || lit;
                ASSERT_EQ(lit, modFont::GlyphPixel(g, x, y)) << "glyph " << g << " pixel " << x << "," << y;
            }
        glyphsWithPixels += any;
    }
    // If the sheet and the font were both blank, every pixel comparison above would still agree;
    // this count rules that out.
    EXPECT_GT(glyphsWithPixels, 200);
}

TEST_F(CodeBoxTest, TheFontFollowsAReplacedGlyphSheet) {
    const QFont before = glyphfont::SheetFont();
    EXPECT_EQ(glyphfont::SheetFont().family(), before.family());  // made once for the same glyphs
    std::vector<uint8_t> bits(256 * 8, 0);
    // Each glyph takes 8 bytes, one per row, so glyph 2 starts at byte 16. 0xFF lights all eight
    // pixels of its top row.
    for (int g = 0; g < 256; ++g) bits[static_cast<size_t>(g * 8)] = 0xFF;  // 8 rows, top row set
    modFont::LoadFontBits(bits.data(), 8);
    const QFont after = glyphfont::SheetFont();
    EXPECT_NE(after.family(), before.family());
    EXPECT_EQ(QFontMetrics(after).height(), 8);
    // The replaced sheet is held by modFont, not by this test, so it is put back for whatever runs
    // later in the same process.
    modFont::RestoreBuiltInFont();
}

TEST_F(CodeBoxTest, AppendedCodeStartsOnALineOfItsOwn) {
    const struct {
        std::string before, add, after;
    } cases[] = {
        {"", "#end\r\n", "#end\r\n"},
        {"@a\r\n", "#end\r\n", "@a\r\n#end\r\n"},
        {"@a", "#end\r\n", "@a\r\n#end\r\n"},
        {"@a\r\n", "\xDB\x01\r\n", "@a\r\n\xDB\x01\r\n"},
    };
    // A line end is added only where the code before lacks one: "@a" gets a CR LF, while empty
    // code and "@a\r\n" get nothing extra.
    for (const auto& c : cases) {
        clsCodeBox box;
        box.SetCode(c.before);
        box.AppendCode(c.add);
        EXPECT_EQ(box.Code(), c.after) << c.before;
    }
}

// A fragment appended to long code is shown: the view goes down to it and the cursor stands
// after it, where typing goes on.
TEST_F(CodeBoxTest, AppendedCodeIsScrolledIntoView) {
    clsCodeBox box;
    box.resize(400, 300);
    box.show();
    std::string code = "@long\r\n";
    for (int i = 0; i < 200; ++i) code += "line " + std::to_string(i) + "\r\n";
    box.SetCode(code);
    box.AppendCode("@Greeter\r\n#end\r\n");
    QApplication::processEvents();
    EXPECT_TRUE(box.textCursor().atEnd());
    EXPECT_TRUE(box.viewport()->rect().contains(box.cursorRect())) << "the end of the fragment is in view";
    // Blocks count from 0: "@long" is block 0 and the 200 numbered lines are blocks 1 to 200, so
    // the fragment begins at block 201.
    const QTextBlock first = box.document()->findBlockByNumber(201);
    ASSERT_EQ(first.text(), "@Greeter");
    QTextCursor at(first);
    EXPECT_TRUE(box.viewport()->rect().contains(box.cursorRect(at))) << "its first line is in view";
}

TEST_F(CodeBoxTest, CtrlFFindsTextGoingRoundTheEnd) {
    clsCodeBox box;
    box.resize(400, 300);
    box.show();
    QApplication::setActiveWindow(&box);
    box.SetCode("@door\r\n:touch\r\n#send door:open\r\nDOOR art\r\n");
    box.setFocus();
    QTest::keyClick(&box, Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(box.FindBar()->isVisible());
    QTest::keyClicks(box.txtFind, "door");
    auto selected = [&] {
        const QTextCursor c = box.textCursor();
        return std::make_pair(c.blockNumber(), c.selectedText());
    };
    QTest::keyClick(box.txtFind, Qt::Key_Return);
    EXPECT_EQ(selected(), std::make_pair(0, QString("door")));
    QTest::keyClick(box.txtFind, Qt::Key_Return);
    EXPECT_EQ(selected(), std::make_pair(2, QString("door")));
    QTest::keyClick(box.txtFind, Qt::Key_Return);
    EXPECT_EQ(selected(), std::make_pair(3, QString("DOOR")));  // case is ignored
    QTest::keyClick(box.txtFind, Qt::Key_Return);
    EXPECT_EQ(selected(), std::make_pair(0, QString("door")));  // round the end
    QTest::keyClick(box.txtFind, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(selected(), std::make_pair(3, QString("DOOR")));  // backwards, round the start

    box.txtFind->setText("window");
    EXPECT_FALSE(box.FindNext());
    EXPECT_EQ(selected(), std::make_pair(3, QString("DOOR")));  // nothing found: the selection stays

    // Esc in the find bar closes the bar, not the dialog around the box.
    QSignalSpy esc(&box, &clsCodeBox::escapePressed);
    QTest::keyClick(box.txtFind, Qt::Key_Escape);
    EXPECT_FALSE(box.FindBar()->isVisible());
    EXPECT_EQ(esc.count(), 0);
    // The spy counts from before both key presses, so a total of 1 means that only this Esc, sent
    // to the box itself, raised the signal.
    QTest::keyClick(&box, Qt::Key_Escape);
    EXPECT_EQ(esc.count(), 1);
    EXPECT_EQ(box.Code(), "@door\r\n:touch\r\n#send door:open\r\nDOOR art\r\n");
}

// The find field stays readable after a search, whether it found something or not: its text
// is dark on the light background the search gives it.
TEST_F(CodeBoxTest, FindFieldTextStaysReadableAfterASearch) {
    clsCodeBox box;
    box.SetCode("@door\r\n:touch\r\n");
    box.ShowFindBar();
    // One word is in the code and one is not, so both outcomes of a search are covered.
    for (const char* needle : {"door", "window"}) {
        box.txtFind->setText(needle);
        box.FindNext();
        const QPalette p = box.txtFind->palette();
        const int text = qGray(p.color(QPalette::Text).rgb()), base = qGray(p.color(QPalette::Base).rgb());
        // The difference is signed: black on white gives 255 and passes, while light text on a
        // dark background gives a negative number and fails.
        EXPECT_GT(base - text, 128) << needle << ": text " << text << " on background " << base;
    }
}

TEST_F(CodeBoxTest, LineNumbersMakeRoomForTheLastNumber) {
    clsCodeBox box;
    box.SetCode("a\r\n");
    const int few = box.LineNumberWidth();
    std::string many;
    for (int i = 0; i < 12000; ++i) many += "x\r\n";
    box.SetCode(many);
    EXPECT_GT(box.LineNumberWidth(), few);
    // The width must also be applied, not just computed: the text area itself has to start further
    // right than the old margin.
    EXPECT_GT(box.viewport()->x(), few);
}
