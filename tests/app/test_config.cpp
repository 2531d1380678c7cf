// The configuration file: line syntax (comments, untrimmed keys and values, repeated keys),
// Booleans and toggles, shortcut names, and the defaults without a file.
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/config.h"
#include "editor/elementlist.h"

namespace {

// Every effect the configuration had, in order.
struct Recorder {
    // -1 marks a slot that was never set, which differs from 0, the code of Empty.
    std::array<int, 10> shortcuts{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    QStringList log;
    // The callbacks capture this, so the Recorder has to stay alive and in place while the target
    // is in use.
    ConfigTarget target() {
        ConfigTarget t;
        // at() throws on a slot outside 0 to 9, so a bad slot number fails the test instead of
        // writing past the array.
        t.SetShortcut = [this](int s, int e) { shortcuts.at(static_cast<size_t>(s)) = e; };
        t.LoadFont = [this](const QString& p) { log << "font[" + p + "]"; };
        t.LoadPalette = [this](const QString& p) { log << "palette[" + p + "]"; };
        t.SetFontCommand = [this](const QString& c) { log << "fontcmd[" + c + "]"; };
        t.SetPaletteCommand = [this](const QString& c) { log << "palcmd[" + c + "]"; };
        t.SetBaseOne = [this](bool on) { log << QString("baseone=%1").arg(on); };
        t.SetContinuousLines = [this](bool on) { log << QString("continuous=%1").arg(on); };
        t.ClickDoubleSize = [this] { log << "2x"; };
        t.ClickAnimate = [this] { log << "animate"; };
        return t;
    }
};

// WriteOnly without the Text flag keeps "\r" and "\n" exactly as the test gives them, and it
// empties a file left by an earlier call. The QFile closes on return, so the text is on disk
// before the caller passes the path on.
QString WriteConfig(const QTemporaryDir& dir, const QByteArray& text) {
    const QString path = dir.filePath("kov.cfg");
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(text);
    return path;
}

}  // namespace

TEST(ConfigFile, OnlyShortcutOneChangesTheOtherSlotsKeepTheirDefaults) {
    QTemporaryDir dir;
    // The same setting with no line end, with "\r\n" and with a trailing comment; key and element
    // name both match in any case.
    for (const char* text : {"SHORTCUT1=Water", "shortcut1=wAtEr\r\n", "Shortcut1=WATER// the blue stuff"}) {
        Recorder r;
        ApplyConfigFile(WriteConfig(dir, text), r.target());
        std::array<int, 10> expected = DefaultShortcuts;
        // 19 is Water's code. Slot 1 holds 22 by default, so the change is visible, while slot 3
        // is 19 already.
        expected[1] = 19;
        EXPECT_EQ(r.shortcuts, expected) << text;
        EXPECT_TRUE(r.log.isEmpty());
    }
}

TEST(ConfigFile, MissingFileSetsTheDefaultShortcutsOnly) {
    Recorder r;
    ApplyConfigFile("/no/such/folder/kov.cfg", r.target());
    // Spelled out instead of using DefaultShortcuts, so that a change to that table is noticed
    // here.
    EXPECT_EQ(r.shortcuts, (std::array<int, 10>{21, 22, 23, 19, 0, 28, 27, 20, 31, 4}));
    EXPECT_TRUE(r.log.isEmpty());
}

// Start-up passes an empty path when no configuration file exists; that is no reason for a
// warning on standard error.
TEST(ConfigFile, NoFileFoundSetsTheDefaultsWithoutAWarning) {
    // Static because a message handler is a plain function pointer: its lambda cannot capture a
    // local. The list outlives the test body, hence the clear for a repeated run.
    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) { warnings << m; });
    Recorder r;
    ApplyConfigFile(QString(), r.target());
    // Put back before the checks, so that later messages reach the usual handler again.
    qInstallMessageHandler(previous);
    EXPECT_EQ(r.shortcuts, DefaultShortcuts);
    EXPECT_TRUE(r.log.isEmpty());
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
}

TEST(ConfigFile, LineSyntax) {
    struct Case {
        const char* line;
        QStringList effects;
    } cases[] = {
        {"FONT=myfont.com", {"font[myfont.com]"}},
        {"font=C:\\fonts\\a.com// comment", {"font[C:\\fonts\\a.com]"}},
        {"FONT =myfont.com", {}},                             // space before "=": unknown key
        {"FONT= myfont.com", {"font[ myfont.com]"}},          // the value keeps its space
        {"PALETTE=x.pld  ", {"palette[x.pld  ]"}},
        {"FONTCOMMAND=fm.com %N=1", {"fontcmd[fm.com %N=1]"}},  // the value may hold "="
        {"PaletteCommand=pal %N", {"palcmd[pal %N]"}},
        {"// FONT=commented.com", {}},
        {"just some words", {}},
        {"", {}},
        {"COLOUR=red", {}},
        {"FONT=a.com//x//y", {"font[a.com]"}},
        {"=value", {}},
    };
    // The whole log is compared, so an ignored line must leave it empty and an extra effect fails
    // too. The cases show that a comment starts at the first "//", the key ends at the first "=",
    // and spaces on either side are kept.
    for (const Case& c : cases) {
        Recorder r;
        ApplyConfigLine(c.line, r.target());
        EXPECT_EQ(r.log, c.effects) << c.line;
    }
}

// A number counts as true unless it is 0, so -1 and 7 both switch on. Cutting the comment from "0
// // off" leaves "0 " with a space, which still reads as a number. The two toggles act on opposite
// values: DOUBLESIZE on true, ANIMATESTUFF on false.
TEST(ConfigFile, BooleansAndToggles) {
    struct Case {
        const char* line;
        QStringList effects;
    } cases[] = {
        {"BASEONE=True", {"baseone=1"}},
        {"baseone=FALSE", {"baseone=0"}},
        {"BASEONE=0", {"baseone=0"}},
        {"BASEONE=-1", {"baseone=1"}},
        {"BASEONE=7", {"baseone=1"}},
        {"BASEONE=maybe", {}},  // neither word nor number: ignored
        {"CONTINUOUSLINES=true", {"continuous=1"}},
        {"CONTINUOUSLINES=0 // off", {"continuous=0"}},
        {"DOUBLESIZE=True", {"2x"}},
        {"DOUBLESIZE=False", {}},  // false does nothing, it does not switch back
        {"DOUBLESIZE=1", {"2x"}},
        {"ANIMATESTUFF=True", {}},
        {"ANIMATESTUFF=false", {"animate"}},
        {"ANIMATESTUFF=0", {"animate"}},
    };
    for (const Case& c : cases) {
        Recorder r;
        ApplyConfigLine(c.line, r.target());
        EXPECT_EQ(r.log, c.effects) << c.line;
    }
}

TEST(ConfigFile, LinesApplyInFileOrderAndTogglesActOncePerLine) {
    QTemporaryDir dir;
    Recorder r;
    // Mixes "\n", "\r\n" and a lone "\r" as line ends and leaves the last line without one; each
    // still separates or ends a setting. The repeated lines show that nothing is merged:
    // DOUBLESIZE=True twice logs "2x" twice, and of the three ANIMATESTUFF lines only the two
    // False ones log.
    ApplyConfigFile(WriteConfig(dir, "DOUBLESIZE=True\nFONT=a.bin\r\nDOUBLESIZE=True\rBASEONE=1\nBASEONE=0\n"
                                     "SHORTCUT9=line\nSHORTCUT9=Stone of Power\nANIMATESTUFF=True\n"
                                     "ANIMATESTUFF=False\nANIMATESTUFF=False"),
                    r.target());
    EXPECT_EQ(r.log, QStringList({"2x", "font[a.bin]", "2x", "baseone=1", "baseone=0", "animate", "animate"}));
    // Slot 9 goes from its default 4 to 31 for "line" and then to 0, so the unknown name
    // overwrites the slot instead of being skipped.
    EXPECT_EQ(r.shortcuts[9], 0);  // the last line counts; an unknown name is Empty
}

TEST(ConfigFile, ShortcutKeysAndNames) {
    struct Case {
        const char* line;
        int slot, element;
    } cases[] = {
        {"SHORTCUT0=Player", 0, 4},
        {"SHORTCUT2=player clone", 2, 4},
        {"SHORTCUT3=Conveyor: Counter CW", 3, 17},
        {"SHORTCUT4=floor", 4, 88},
        {"SHORTCUT5= Water", 5, 0},        // leading space: another name
        {"SHORTCUT6=Water ", 6, 0},
        {"SHORTCUT7=Unknown 46", 7, 46},
        {"SHORTCUT8=[19] Water", 8, 0},     // the name only, not the bracketed number
    };
    for (const Case& c : cases) {
        // Starting from -1 tells a slot set to 0 by an unknown name, as with " Water", from a slot
        // the line never touched.
        std::array<int, 10> got{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
        ConfigTarget t;
        t.SetShortcut = [&](int s, int e) { got.at(static_cast<size_t>(s)) = e; };
        ApplyConfigLine(c.line, t);
        std::array<int, 10> expected{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
        expected[static_cast<size_t>(c.slot)] = c.element;
        // Comparing all ten slots also catches a line that sets a second slot.
        EXPECT_EQ(got, expected) << c.line;
    }
    // Keys outside SHORTCUT0..9 set nothing.
    for (const char* line : {"SHORTCUT10=Water", "SHORTCUT=Water", "SHORTCUTA=Water", "SHORTCUT 1=Water"}) {
        // A flag is enough here, since any call at all is wrong, whatever slot or element it
        // carries.
        bool called = false;
        ConfigTarget t;
        t.SetShortcut = [&](int, int) { called = true; };
        ApplyConfigLine(line, t);
        EXPECT_FALSE(called) << line;
    }
}

TEST(ElementList, EntriesAndNameLookups) {
    const auto& list = ElementListEntries();
    // An assertion that ends the test, because the fixed index 34 and the front and back reads
    // below need a filled list.
    ASSERT_EQ(list.size(), 74u);
    EXPECT_EQ(list.front(), "-====== ITEMS ======-");
    EXPECT_EQ(list[34], "[00] Empty");
    EXPECT_EQ(list.back(), "[88] Floor");
    // Every entry is a header or "[cc] Name"; the codes are those the element catalogue uses.
    for (size_t i = 0; i < list.size(); ++i) {
        // The code comes from the entry's place in the list, and a header has none, so it gives
        // -1.
        const int code = ElementEntryCode(static_cast<int>(i));
        if (list[i][0] == '-') {
            EXPECT_EQ(code, -1) << list[i];
        } else {
            EXPECT_TRUE((code >= 0 && code <= 53) || (code >= 88 && code <= 99)) << list[i];
        }
    }
    // ElementNumFromName gives an element code, with 0 for an unknown name, the same as Empty.
    // ElementFromName gives a place in the list, with -1 for no match: "Player CLONE" is entry 12,
    // though its shortcut code is 4 like Player's.
    EXPECT_EQ(ElementNumFromName("LINE"), 31);
    EXPECT_EQ(ElementNumFromName("stone of power"), 0);
    EXPECT_EQ(ElementFromName("player"), 11);  // the first of the two player entries
    EXPECT_EQ(ElementFromName("Player CLONE"), 12);
    EXPECT_EQ(ElementFromName("nothing"), -1);
    // With 74 entries the last index is 73, so 74 is the first one past the end; out-of-range
    // indexes give -1, just as headers do.
    EXPECT_EQ(ElementEntryCode(74), -1);
    EXPECT_EQ(ElementEntryCode(-1), -1);
}
