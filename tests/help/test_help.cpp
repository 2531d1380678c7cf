// The help window and its topics: every topic loads and every link leads somewhere, the
// reference names the whole language, the markup is split and drawn as the game's help draws
// it, and the window is used through the running editor (menu, H, clicks, keys, wheel).
#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QWheelEvent>
#include <set>

#include "display/modFont.h"
#include "editor/elementlist.h"
#include "editor/test_frmEdit_fixture.h"
#include "editor/toolpanel.h"
#include "world/elements.h"
#include "help/clsZZTHelp.h"
#include "help/frmHelp.h"

namespace {

using kovtest::EditorTest;
using kovtest::RunCycles;

constexpr QRgb kBlue = qRgb(0, 0, 128);
constexpr QRgb kYellow = qRgb(255, 255, 0);
constexpr QRgb kWhite = qRgb(255, 255, 255);
constexpr QRgb kMagenta = qRgb(255, 0, 255);

QByteArray Topic(const QString& name) {
    QByteArray text;
    EXPECT_TRUE(clsZZTHelp().LoadHelp(name, text)) << name.toStdString();
    return text;
}

// A help window of its own, with the editor's glyph font, for the tests that need no editor.
class HelpTest : public ::testing::Test {
protected:
    std::unique_ptr<frmHelp> help;
    void SetUp() override {
        ASSERT_TRUE(modFont::LoadBuiltInFont(101, 8, 16));
        help = std::make_unique<frmHelp>();
    }
    void TearDown() override {
        help.reset();
        modFont::FreeFont();
    }
    // Pixels of the text area as drawn now.
    QImage Frame() const { return help->Canvas()->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // Colours found in the cell of text row `row`, column `col` (8 x 16 pixels from x0).
    static QSet<QRgb> CellColours(const QImage& img, int x0, int row) {
        QSet<QRgb> out;
        for (int y = row * 16; y < row * 16 + 16; ++y)
            for (int x = x0; x < x0 + 8; ++x) out.insert(img.pixel(x, y));
        return out;
    }
};

// ---- the topics ----

TEST(HelpTopics, EveryTopicLoadsInAnyLetterCaseAndOthersDoNot) {
    const QStringList names = clsZZTHelp::TopicNames();
    EXPECT_EQ(names.size(), 17);
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        QByteArray upper, lower;
        ASSERT_TRUE(clsZZTHelp().LoadHelp(name, upper));
        ASSERT_TRUE(clsZZTHelp().LoadHelp(name.toLower(), lower));
        EXPECT_EQ(upper, lower);
        EXPECT_GT(upper.size(), 200);
        EXPECT_TRUE(upper.endsWith("\r\n"));
        // Every line ends in CR LF: no LF stands alone.
        EXPECT_EQ(upper.count('\n'), upper.count("\r\n"));
    }
    // KINDS2 and KINDS3 are their own texts, not KINDS.
    EXPECT_NE(Topic("KINDS2"), Topic("KINDS"));
    EXPECT_NE(Topic("KINDS3"), Topic("KINDS2"));
    QByteArray none = "stale";
    EXPECT_FALSE(clsZZTHelp().LoadHelp(QStringLiteral("NOSUCH"), none));
    EXPECT_TRUE(none.isEmpty());
    EXPECT_FALSE(clsZZTHelp().LoadHelp(QString(), none));
}

// Walks every topic, follows every link through the window and fails on a dead one. Every
// topic can be reached from the contents page.
TEST_F(HelpTest, EveryLinkOfEveryTopicLeadsSomewhere) {
    for (const QString& name : clsZZTHelp::TopicNames()) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(help->ShowHelp(name));
        const auto links = help->Links();
        ASSERT_FALSE(links.empty());
        for (const frmHelp::LinkRecord& l : links) {
            SCOPED_TRACE(l.Text.toStdString());
            ASSERT_TRUE(help->ShowHelp(name));
            ASSERT_FALSE(l.Target.isEmpty()) << "a link without a target";
            help->FollowLinkAt(l.Line);
            if (l.Target.startsWith('-')) {
                const QList<QByteArray> parts = l.Target.mid(1).split(':');
                EXPECT_EQ(help->Topic(), QString::fromLatin1(parts[0]).toUpper()) << "dead topic link";
                const int label = parts.size() > 1 ? help->FindLabel(parts[1]) : 0;
                EXPECT_GE(label, 0) << "dead label link";
                EXPECT_EQ(help->ScrollPosition(), std::min(label, help->VScroll1->maximum()));
            } else {
                EXPECT_EQ(help->Topic(), name);
                const int label = help->FindLabel(l.Target);
                EXPECT_GE(label, 0) << "dead label link";
                EXPECT_EQ(help->ScrollPosition(), std::min(label, help->VScroll1->maximum()));
            }
        }
    }
    // Reachability through the topic links, from ABOUT.
    std::set<QString> seen{QStringLiteral("ABOUT")};
    std::vector<QString> todo{QStringLiteral("ABOUT")};
    while (!todo.empty()) {
        const QString t = todo.back();
        todo.pop_back();
        ASSERT_TRUE(help->ShowHelp(t));
        for (const auto& l : help->Links())
            if (l.Target.startsWith('-')) {
                const QString to = QString::fromLatin1(l.Target.mid(1).split(':')[0]).toUpper();
                if (seen.insert(to).second) todo.push_back(to);
            }
    }
    for (const QString& name : clsZZTHelp::TopicNames())
        EXPECT_TRUE(seen.count(name)) << name.toStdString() << " cannot be reached from ABOUT";
}

// Each of the ZZT-OOP contents page's links opens the reference where its subject is.
TEST_F(HelpTest, LanguageContentsLinksOpenTheirSectionsOfTheReference) {
    ASSERT_TRUE(help->ShowHelp(QStringLiteral("LANG")));
    const auto links = help->Links();
    const auto it = std::find_if(links.begin(), links.end(), [](const frmHelp::LinkRecord& l) {
        return l.Text == "Directions, conditions, messages";
    });
    ASSERT_NE(it, links.end());
    help->FollowLinkAt(it->Line);
    EXPECT_EQ(help->Topic(), "LANGREF");
    const int dirs = help->FindLabel("dirs");
    ASSERT_GT(dirs, 0);
    EXPECT_EQ(help->ScrollPosition(), std::min(dirs, help->VScroll1->maximum()));
    EXPECT_TRUE(help->GoBack());
    EXPECT_EQ(help->Topic(), "LANG");
}

// A label name used twice would send every link to the first of them.
TEST_F(HelpTest, LabelsAreUniqueInEveryTopic) {
    for (const QString& name : clsZZTHelp::TopicNames()) {
        ASSERT_TRUE(help->ShowHelp(name));
        std::set<QByteArray> seen;
        for (const QByteArray& line : help->Lines()) {
            if (!line.startsWith(':')) continue;
            const qsizetype semi = line.indexOf(';');
            const QByteArray label = line.mid(1, semi < 0 ? -1 : semi - 1).toUpper();
            if (label.isEmpty()) continue;
            EXPECT_TRUE(seen.insert(label).second) << name.toStdString() << ": " << label.toStdString();
        }
    }
}

// At the window's first size nothing is cut off at the right edge.
TEST_F(HelpTest, EveryLineFitsTheWindowAtItsFirstSize) {
    help->show();
    const int room = (help->Canvas()->width() - frmHelp::LeftMargin) / frmHelp::CharWidth;
    for (const QString& name : clsZZTHelp::TopicNames()) {
        ASSERT_TRUE(help->ShowHelp(name));
        for (const QByteArray& line : help->Lines()) {
            const qsizetype shown = line.startsWith('!') ? line.size() - 1 + 3 : line.size();
            EXPECT_LE(shown, room) << name.toStdString() << ": " << line.toStdString();
        }
    }
}

// The reference names the whole language, each command with a section of its own.
TEST(HelpTopics, LanguageReferenceNamesTheWholeLanguage) {
    const QByteArray ref = Topic("LANGREF").toUpper();
    const char* const commands[] = {"BECOME", "BIND",  "CHANGE",  "CHAR",    "CLEAR", "CYCLE", "DIE",
                                    "END",    "ENDGAME", "GIVE",  "GO",      "IDLE",  "IF",    "LOCK",
                                    "PLAY",   "PUT",   "RESTART", "RESTORE", "SEND",  "SET",   "SHOOT",
                                    "TAKE",   "THROWSTAR", "TRY", "UNLOCK",  "WALK",  "ZAP"};
    for (const char* c : commands) {
        // A label line introduces the command's section, and the syntax line follows it.
        const QByteArray heading = QByteArray(";#") + c + "\r\n";
        EXPECT_TRUE(ref.contains(heading)) << "no section for #" << c;
        EXPECT_TRUE(ref.contains(QByteArray("\r\n  #") + c)) << "no syntax line for #" << c;
    }
    const char* const words[] = {
        // directions and their modifiers
        "NORTH", "SOUTH", "EAST", "WEST", "IDLE", "SEEK", "FLOW", "RNDNS", "RNDNE", "RND", "CW", "CCW", "OPP",
        "RNDP",
        // conditions
        "ALLIGNED", "CONTACT", "BLOCKED", "ENERGIZED", "ANY", "NOT",
        // messages and targets
        "TOUCH", "SHOT", "BOMBED", "THUD", "ENERGIZE", "ALL", "OTHERS", "SELF",
        // counters
        "AMMO", "GEMS", "HEALTH", "SCORE", "TIME", "TORCHES",
        // colours
        "BLUE", "GREEN", "CYAN", "RED", "PURPLE", "YELLOW", "WHITE",
        // statement forms
        "@", ":LABEL", "'", "/", "?", "$TEXT", "!LBL;TEXT"};
    for (const char* w : words) EXPECT_TRUE(ref.contains(w)) << w;
    // #IF takes an optional THEN before its command.
    const qsizetype ifAt = ref.indexOf(";#IF\r\n");
    ASSERT_GE(ifAt, 0);
    const QByteArray ifSection = ref.mid(ifAt, ref.indexOf("\r\n:", ifAt) - ifAt);
    EXPECT_TRUE(ifSection.contains("[THEN] COMMAND")) << ifSection.toStdString();
    // Drums are 0 to 2 and 4 to 9: 3 is the triplet sign.
    const qsizetype music = ref.indexOf("\r\n:MUSIC;");
    ASSERT_GE(music, 0);
    const qsizetype drums = ref.indexOf("DRUM", music);
    ASSERT_GT(drums, music);
    const QByteArray drumLine = ref.mid(ref.lastIndexOf("\r\n", drums) + 2, drums - ref.lastIndexOf("\r\n", drums));
    EXPECT_TRUE(drumLine.startsWith("  0-2, 4-9")) << drumLine.toStdString();
    // The game's octaves and lengths.
    const QByteArray musicSection = ref.mid(music, ref.indexOf("\r\n:", music + 2) - music);
    for (const char* fact : {"OCTAVE 3", "FROM 1 TO 6", "256 HZ", "430 HZ", "18.2", "T 1, S 2, I 4, Q 8, H 16,\r\nW 32",
                             "3/2", "256 TICKS", "C! AND B# ARE SILENT"})
        EXPECT_TRUE(musicSection.contains(fact)) << fact;
    // The flag rules: ten flags in ZZT, sixteen in Super ZZT, names of one word.
    EXPECT_TRUE(ref.contains("AT MOST TEN FLAGS"));
    EXPECT_TRUE(ref.contains("SIXTEEN"));
    EXPECT_TRUE(ref.contains("#SET") && ref.contains("#CLEAR"));
}

// Every element of the editor's element list has its section in the element topics, and
// each parameter is named as the stat dialog names it.
TEST(HelpTopics, ElementTopicsDescribeEveryElementAndItsParameters) {
    const QByteArray kinds = Topic("KINDS2") + Topic("KINDS3");
    for (const std::string& entry : ElementListEntries()) {
        if (entry.size() < 5 || entry[0] != '[') continue;
        if (entry.find("CLONE") != std::string::npos) continue;
        EXPECT_TRUE(kinds.contains(QByteArray(";") + entry.c_str() + "\r\n")) << entry;
    }
    // The parameters as the stat dialog describes them: "range,label", a check box for 0-1.
    int described = 0;
    for (int code = 0; code < 256; ++code)
        for (int n = 1; n <= 3; ++n) {
            const std::string d = ParameterDescription(code, n);
            if (d.empty()) continue;
            ++described;
            SCOPED_TRACE(std::to_string(code) + ": " + d);
            const size_t comma = d.find(',');
            ASSERT_NE(comma, std::string::npos);
            const QByteArray range = QByteArray::fromStdString(d.substr(0, comma));
            const QByteArray label = QByteArray::fromStdString(d.substr(comma + 1));
            // The element's own section of the numbered topics names the parameter as the dialog
            // does, with its range.
            const QByteArray at = QByteArray(":k") + QByteArray::number(code) + ";";
            const qsizetype start = kinds.indexOf(at);
            ASSERT_GE(start, 0);
            const qsizetype end = kinds.indexOf("\r\n:", start + 1);
            const QByteArray section = kinds.mid(start, end < 0 ? -1 : end - start);
            EXPECT_TRUE(section.contains("Parameter " + QByteArray::number(n)));
            EXPECT_TRUE(section.contains(label));
            if (range.contains('-') && range != "0-1") {
                EXPECT_TRUE(section.contains(range));
            }
            if (range == "0-1") {
                EXPECT_TRUE(section.contains("check box"));
            }
            // The firing type is a bit of P2, as the game reads it.
            if (label.startsWith("Firing Type")) {
                EXPECT_TRUE(section.contains("bit 7 of P2"));
            }
            // The topic of the element's group names it too, by the words before any "(".
            const char* group = code == 29 ? "TERRAIN" : (code <= 18 ? "ITEM" : "CREATURE");
            const qsizetype paren = label.indexOf(" (");
            EXPECT_TRUE(Topic(group).contains(paren < 0 ? label : label.left(paren))) << group;
        }
    EXPECT_GE(described, 30);
}

TEST(HelpTopics, AsciiTableShowsEveryCharacterWithItsCode) {
    const QByteArray ascii = Topic("ASCII");
    for (int n = 0; n < 256; ++n) {
        SCOPED_TRACE(n);
        char hex[4];
        std::snprintf(hex, sizeof hex, "%02X", n);
        const QByteArray cell = QByteArray::number(n).rightJustified(3, ' ') + ' ' + hex + ' ';
        const qsizetype at = ascii.indexOf(cell);
        ASSERT_GE(at, 0);
        const char shown = ascii[at + cell.size()];
        // 10 and 13 end lines, so they stand as blanks; every other code shows itself.
        EXPECT_EQ(static_cast<uint8_t>(shown), n == 10 || n == 13 ? ' ' : n);
    }
}

TEST(HelpTopics, CreditsNameTheFormatDocumentationAndThePreservationSites) {
    const QByteArray credits = Topic("CREDITS").replace("\r\n", " ");
    EXPECT_TRUE(credits.contains("file-format documentation"));
    EXPECT_TRUE(credits.contains("Museum of ZZT"));
    EXPECT_TRUE(credits.contains("Tim Sweeney"));
}

// ---- splitting and drawing ----

TEST_F(HelpTest, SplitsLinesWithAnEmptyFirstRowAndBuildsTheLinkTable) {
    static const char text[] =
        "$Title\r\nplain  text\r\n!cmds;Commands\r\n!nolink\r\n:;Centred\r\n:CMDS;The commands\r\nlast\n\r\n\0\0";
    help->ShowHelpText(QStringLiteral("T"), QByteArray(text, sizeof text - 1));
    const auto& lines = help->Lines();
    ASSERT_GE(lines.size(), 9u);
    EXPECT_TRUE(lines[0].isEmpty());
    EXPECT_EQ(lines[1], "$Title");
    EXPECT_EQ(lines[2], "plain  text");
    EXPECT_EQ(lines[3], "!Commands");
    EXPECT_EQ(lines[4], "!!nolink");  // shown with its own "!"
    EXPECT_EQ(lines[5], ":;Centred");
    EXPECT_EQ(lines[7], "last");  // a lone LF is dropped
    EXPECT_EQ(lines[8], QByteArray("\0\0", 2));  // trailing NUL bytes stay on a line of their own
    ASSERT_EQ(help->Links().size(), 2u);
    EXPECT_EQ(help->Links()[0].Line, 3);
    EXPECT_EQ(help->Links()[0].Target, "cmds");
    EXPECT_EQ(help->Links()[0].Text, "Commands");
    EXPECT_EQ(help->Links()[1].Line, 4);
    EXPECT_TRUE(help->Links()[1].Target.isEmpty());
    EXPECT_EQ(help->Links()[1].Text, "!nolink");
    // Labels are found in any letter case, by their whole name.
    EXPECT_EQ(help->FindLabel("cmds"), 6);
    EXPECT_EQ(help->FindLabel("CmDs"), 6);
    EXPECT_EQ(help->FindLabel("cmd"), -1);
}

// Headings and labels are white and centred, plain text yellow from the margin, a link a
// magenta " > " and its white, underlined text; the background dark blue.
TEST_F(HelpTest, DrawsEachKindOfLineInItsColourAndPlace) {
    help->show();
    help->ShowHelpText(QStringLiteral("T"), "$AB\r\nxy\r\n!t;Go\r\n:t;CD\r\n:nosemi\r\n");
    const QImage img = Frame();
    const int w = help->Canvas()->width();
    ASSERT_GT(w, 100);
    EXPECT_EQ(img.pixel(w - 2, 2), kBlue);
    // Row 1: "AB" centred: x = w/2 - 8.
    const int centre = w / 2 - 8;
    EXPECT_TRUE(CellColours(img, centre, 1).contains(kWhite));
    EXPECT_TRUE(CellColours(img, centre + 8, 1).contains(kWhite));
    EXPECT_EQ(CellColours(img, 8, 1), QSet<QRgb>{kBlue});
    // Row 2: plain text in yellow from the margin.
    EXPECT_TRUE(CellColours(img, 8, 2).contains(kYellow));
    EXPECT_FALSE(CellColours(img, 8, 2).contains(kWhite));
    EXPECT_EQ(CellColours(img, 0, 2), QSet<QRgb>{kBlue});
    // Row 3: " > " magenta in columns 1..3, then "Go" white and underlined.
    EXPECT_TRUE(CellColours(img, 8 + 8, 3).contains(kMagenta));
    EXPECT_TRUE(CellColours(img, 32, 3).contains(kWhite));
    for (int x = 32; x < 48; ++x) EXPECT_EQ(img.pixel(x, 3 * 16 + 15), kWhite) << x;
    // Row 4: the label's text, centred; row 5: a label without ";" shows nothing.
    EXPECT_TRUE(CellColours(img, centre, 4).contains(kWhite));
    for (int x = 0; x < w; x += 8) EXPECT_EQ(CellColours(img, x, 5), QSet<QRgb>{kBlue}) << x;
}

// The help draws with the editor's glyph font as it is now, also a font loaded later.
TEST_F(HelpTest, DrawsWithTheEditorsCurrentFont) {
    help->show();
    help->ShowHelpText(QStringLiteral("T"), "a b\r\n");
    // Column 1 of row 1 is a space: nothing in the built-in font.
    EXPECT_EQ(CellColours(Frame(), 16, 1), QSet<QRgb>{kBlue});
    const std::vector<uint8_t> solid(16 * 256, 0xFF);
    modFont::LoadFontBits(solid.data(), 16);
    EXPECT_EQ(CellColours(Frame(), 16, 1), QSet<QRgb>{kYellow});
    // A font of 8-pixel glyphs still fills the 16-pixel rows.
    const std::vector<uint8_t> short8(8 * 256, 0xFF);
    modFont::LoadFontBits(short8.data(), 8);
    EXPECT_EQ(CellColours(Frame(), 16, 1), QSet<QRgb>{kYellow});
    modFont::RestoreBuiltInFont();
    EXPECT_EQ(CellColours(Frame(), 16, 1), QSet<QRgb>{kBlue});
}

// A short topic leaves the scroll bar disabled at 0; a long one scrolls until its last line
// stands on the bottom row, whatever the window's height.
TEST_F(HelpTest, ScrollRangeEndsWithTheLastLineOnTheBottomRow) {
    help->show();
    help->ShowHelpText(QStringLiteral("SHORT"), "one\r\ntwo\r\n");
    EXPECT_FALSE(help->VScroll1->isEnabled());
    EXPECT_EQ(help->ScrollPosition(), 0);

    QByteArray longText;
    for (int i = 1; i <= 100; ++i) longText += "line " + QByteArray::number(i) + "\r\n";
    for (int height : {512, 527, 300, 17 * 16}) {
        SCOPED_TRACE(height);
        help->resize(353, height);
        QApplication::processEvents();
        help->ShowHelpText(QStringLiteral("LONG"), longText);
        ASSERT_TRUE(help->VScroll1->isEnabled());
        const int rows = help->Canvas()->height() / 16;
        const int last = static_cast<int>(help->Lines().size()) - 1;
        EXPECT_EQ(last - help->VScroll1->maximum(), rows - 1);
        EXPECT_EQ(help->VScroll1->pageStep(), 10);
        EXPECT_EQ(help->VScroll1->singleStep(), 1);
        help->VScroll1->setValue(help->VScroll1->maximum());
        // The text ends in CR LF, so its last line is empty: "line 100" stands just above the
        // bottom row, and nothing below it.
        EXPECT_TRUE(help->Lines()[static_cast<size_t>(last)].isEmpty());
        const QImage img = Frame();
        EXPECT_TRUE(CellColours(img, 8, rows - 2).contains(kYellow));
        EXPECT_EQ(CellColours(img, 8, rows - 1), QSet<QRgb>{kBlue});
    }
    // A taller window needs less scrolling; one that holds everything none.
    help->resize(353, 300);
    QApplication::processEvents();
    const int small = help->VScroll1->maximum();
    help->resize(353, 600);
    QApplication::processEvents();
    EXPECT_LT(help->VScroll1->maximum(), small);
    help->resize(353, 110 * 16);
    QApplication::processEvents();
    EXPECT_FALSE(help->VScroll1->isEnabled());
}

// Label links scroll to their label in any letter case; a label in the last screenful comes
// as far up as the topic scrolls; links without a target or to a missing label do nothing.
TEST_F(HelpTest, LinksGoToLabelsOrDoNothing) {
    help->show();
    QByteArray text = "!CmDs;Commands\r\n!nolink\r\n!missing;Nowhere\r\n!end;The end\r\n!;Empty\r\n";
    for (int i = 0; i < 60; ++i) text += "filler\r\n";
    text += ":cmds;The commands\r\n";
    for (int i = 0; i < 60; ++i) text += "more\r\n";
    text += ":END;The end\r\nlast\r\n";
    help->ShowHelpText(QStringLiteral("T"), text);
    const int cmds = help->FindLabel("cmds");
    ASSERT_EQ(cmds, 66);

    help->FollowLinkAt(1);
    EXPECT_EQ(help->ScrollPosition(), cmds);
    for (int line : {2, 3, 5, 6, 0}) {
        help->VScroll1->setValue(0);
        help->FollowLinkAt(line);
        EXPECT_EQ(help->ScrollPosition(), 0) << line;
        EXPECT_EQ(help->Topic(), "T");
    }
    help->FollowLinkAt(4);
    EXPECT_EQ(help->ScrollPosition(), help->VScroll1->maximum());
    EXPECT_LT(help->VScroll1->maximum(), help->FindLabel("end"));
}

TEST_F(HelpTest, TopicLinkOpensTheOtherTopicAtItsTopAndAnUnknownTopicKeepsTheShownOne) {
    ASSERT_TRUE(help->ShowHelp(QStringLiteral("kinds")));
    EXPECT_EQ(help->Topic(), "KINDS");
    const auto links = help->Links();
    const auto it = std::find_if(links.begin(), links.end(),
                                 [](const frmHelp::LinkRecord& l) { return l.Target == "-kinds2"; });
    ASSERT_NE(it, links.end());
    help->VScroll1->setValue(3);
    help->FollowLinkAt(it->Line);
    EXPECT_EQ(help->Topic(), "KINDS2");
    EXPECT_EQ(help->ScrollPosition(), 0);
    const QByteArray kinds2 = Topic("KINDS2");
    EXPECT_EQ(help->Lines()[1], kinds2.left(kinds2.indexOf('\r')));

    EXPECT_FALSE(help->ShowHelp(QStringLiteral("nosuch")));
    EXPECT_EQ(help->Topic(), "KINDS2");
    // Lower-case names open the same text.
    ASSERT_TRUE(help->ShowHelp(QStringLiteral("lang")));
    const auto lower = help->Lines();
    ASSERT_TRUE(help->ShowHelp(QStringLiteral("LANG")));
    EXPECT_EQ(help->Lines(), lower);
}

// ---- through the running editor ----

class HelpWindowTest : public EditorTest {
protected:
    frmHelp* Help() const { return f->HelpWindow(); }
    // Clicks text row `row` of the help window (0 = top row shown).
    void ClickRow(int row) {
        QTest::mouseClick(Help()->Canvas(), Qt::LeftButton, Qt::NoModifier, QPoint(40, row * 16 + 8));
    }
    int RowOfLink(const QByteArray& target) const {
        for (const auto& l : Help()->Links())
            if (l.Target == target) return l.Line - Help()->ScrollPosition();
        return -1;
    }
};

TEST_F(HelpWindowTest, HelpMenuItemsOpenTheirTopicsWithoutBlockingTheEditor) {
    QStringList captions;
    for (QAction* a : f->mnuHelp->actions()) captions << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(captions, (QStringList{"[&E] Editor", "[&R] Language Reference", "[&O] ZZT OOP", "[&K] Keyboard Shortcuts", "-", "[&A] About..."}));
    EXPECT_EQ(Help(), nullptr);  // made on first use

    struct Case {
        QAction* item;
        const char* topic;
    };
    for (const Case c : {Case{f->mnuHelpLangRef, "LANGREF"}, Case{f->mnuHelpOOP, "LANG"},
                         Case{f->mnuHelpEditor, "EDITOR"}}) {
        c.item->trigger();
        ASSERT_NE(Help(), nullptr);
        EXPECT_EQ(Help()->Topic(), c.topic);
        EXPECT_TRUE(Help()->isVisible());
        EXPECT_EQ(Help()->windowTitle(), "Kov Help");
        EXPECT_FALSE(Help()->isModal());
        EXPECT_TRUE(f->InputEnabled());
        EXPECT_EQ(f->ModalDepth, 0);
    }
    frmHelp* first = Help();
    f->mnuHelpOOP->trigger();
    EXPECT_EQ(Help(), first);  // one window, its topic replaced
    EXPECT_TRUE(msgs.seen.empty());

    // The editor goes on taking keys while the help is open.
    f->activateWindow();
    QApplication::setActiveWindow(f);
    RunCycles(2);
    const int fore = f->Tool.CurrentBrush().Fore;
    QTest::keyClick(f->picMain, Qt::Key_C);
    EXPECT_NE(f->Tool.CurrentBrush().Fore, fore);
}

TEST_F(HelpWindowTest, HOpensTheEditorTopicAndAClickFollowsALink) {
    QTest::keyClick(f->picMain, Qt::Key_H);
    ASSERT_NE(Help(), nullptr);
    ASSERT_EQ(Help()->Topic(), "EDITOR");
    RunCycles(2);

    // A click on a label link scrolls to the label.
    const int row = RowOfLink("keys");
    ASSERT_GE(row, 0);
    ClickRow(row);
    EXPECT_EQ(Help()->ScrollPosition(), std::min(Help()->FindLabel("keys"), Help()->VScroll1->maximum()));
    EXPECT_GT(Help()->ScrollPosition(), 3);

    // A little way down from the top, a click on a topic link opens that topic.
    Help()->VScroll1->setValue(3);
    const int topicRow = RowOfLink("-info");
    ASSERT_GE(topicRow, 0);
    ClickRow(topicRow);
    EXPECT_EQ(Help()->Topic(), "INFO");
    EXPECT_EQ(Help()->ScrollPosition(), 0);

    // Backspace goes back to the topic and the place, then to the place before the label link.
    QTest::keyClick(Help()->Canvas(), Qt::Key_Backspace);
    EXPECT_EQ(Help()->Topic(), "EDITOR");
    EXPECT_EQ(Help()->ScrollPosition(), 3);
    QTest::keyClick(Help()->Canvas(), Qt::Key_Backspace);
    EXPECT_EQ(Help()->Topic(), "EDITOR");
    EXPECT_EQ(Help()->ScrollPosition(), 0);
    EXPECT_FALSE(Help()->GoBack());

    // A click on a line without a link does nothing.
    ClickRow(0);
    EXPECT_EQ(Help()->Topic(), "EDITOR");
}

TEST_F(HelpWindowTest, KeysAndWheelScrollAndTheWindowResizes) {
    f->mnuHelpLangRef->trigger();
    ASSERT_NE(Help(), nullptr);
    RunCycles(2);
    QWidget* c = Help()->Canvas();
    const int page = Help()->VisibleRows() - 1;
    QTest::keyClick(c, Qt::Key_PageDown);
    EXPECT_EQ(Help()->ScrollPosition(), page);
    QTest::keyClick(c, Qt::Key_Down);
    EXPECT_EQ(Help()->ScrollPosition(), page + 1);
    QTest::keyClick(c, Qt::Key_PageUp);
    EXPECT_EQ(Help()->ScrollPosition(), 1);
    QTest::keyClick(c, Qt::Key_Up);
    QTest::keyClick(c, Qt::Key_Up);
    EXPECT_EQ(Help()->ScrollPosition(), 0);
    QTest::keyClick(c, Qt::Key_End);
    EXPECT_EQ(Help()->ScrollPosition(), Help()->VScroll1->maximum());
    QTest::keyClick(c, Qt::Key_Home);
    EXPECT_EQ(Help()->ScrollPosition(), 0);

    // The wheel: one notch down scrolls three lines, one up comes back; parts of a notch add up.
    struct Turn {
        int delta, position;
    };
    for (const Turn t : {Turn{-120, 3}, Turn{120, 0}, Turn{-60, 0}, Turn{-60, 3}, Turn{-240, 9}}) {
        QWheelEvent wheel(QPointF(20, 20), c->mapToGlobal(QPointF(20, 20)), QPoint(), QPoint(0, t.delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(c, &wheel);
        EXPECT_EQ(Help()->ScrollPosition(), t.position) << t.delta;
    }

    // The window can be resized; the text area and the scroll bar follow.
    const int before = Help()->VScroll1->maximum();
    Help()->resize(500, 700);
    RunCycles(2);
    EXPECT_EQ(Help()->Canvas()->width(), 500 - Help()->VScroll1->width());
    EXPECT_EQ(Help()->VScroll1->height(), 700);
    EXPECT_LT(Help()->VScroll1->maximum(), before);

    // Esc closes it; the next topic shows it again.
    QTest::keyClick(c, Qt::Key_Escape);
    EXPECT_FALSE(Help()->isVisible());
    f->mnuHelpEditor->trigger();
    EXPECT_TRUE(Help()->isVisible());
}

TEST_F(HelpWindowTest, AboutBoxNamesTheProgramAndItsRevision) {
    f->mnuAbout->trigger();
    ASSERT_EQ(msgs.seen.size(), 1u);
    const toolkit::MsgRequest& box = msgs.seen[0];
    EXPECT_EQ(box.title, "About Kov (revision 13)");
    EXPECT_EQ(box.buttons, toolkit::MsgButtons::OK);
    EXPECT_EQ(box.icon, toolkit::MsgIcon::Information);
    const QStringList lines = box.text.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 5);
    EXPECT_FALSE(lines[0].isEmpty());
    EXPECT_TRUE(lines[1].isEmpty());
    for (int i = 2; i < 5; ++i) EXPECT_FALSE(lines[i].isEmpty());
}

}  // namespace
