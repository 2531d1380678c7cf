// The editor as a Linux desktop program: the per-user kov.cfg, the recent list's entries, what
// a save into a path that cannot be written says, Save back to the world's own file, the usual
// shortcuts, and a window that can be resized with a view that scales to fit it.
#include <QFileInfo>
#include <QGroupBox>
#include <QKeySequence>
#include <QScrollBar>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "display/boardview.h"
#include "support/caption.h"

#include "editor/recentfiles.h"
#include "display/modFont.h"
#include "editor/toolpanel.h"
#include "filecmd_support.h"

namespace {

using kovtest::FileEditorTest;

// Sets an environment variable for the life of the object (unset when `value` is null).
class EnvOverride {
public:
    EnvOverride(const char* name, const QByteArray* value) : name_(name), had_(qEnvironmentVariableIsSet(name)) {
        if (had_) old_ = qgetenv(name);
        if (value) qputenv(name, *value);
        else qunsetenv(name);
    }
    ~EnvOverride() {
        if (had_) qputenv(name_, old_);
        else qunsetenv(name_);
    }

private:
    const char* name_;
    bool had_;
    QByteArray old_;
};

// ---- the per-user configuration file ----

struct UserConfigCase {
    const char* what;
    bool xdgSet;            // XDG_CONFIG_HOME names the folder; else HOME/.config is used
    const char* userText;   // Talvoren/kov.cfg in the per-user folder (nullptr: none)
    const char* appText;    // kov.cfg in the program's folder (nullptr: none)
    int shortcut1;          // element of shortcut slot 1 afterwards
    int glyphHeight;
};

void PrintTo(const UserConfigCase& c, std::ostream* os) { *os << c.what; }

// Starts the editor with a program folder and a per-user configuration folder of its own.
class UserConfigTest : public FileEditorTest, public ::testing::WithParamInterface<UserConfigCase> {
protected:
    QTemporaryDir appDir, home;
    std::unique_ptr<EnvOverride> xdg, homeVar;

    void SetUp() override {
        ASSERT_TRUE(appDir.isValid() && home.isValid());
        const UserConfigCase& c = GetParam();
        const QByteArray homePath = home.path().toLocal8Bit();
        const QByteArray xdgPath = homePath + "/xdg";
        homeVar = std::make_unique<EnvOverride>("HOME", &homePath);
        xdg = std::make_unique<EnvOverride>("XDG_CONFIG_HOME", c.xdgSet ? &xdgPath : nullptr);
        const QString userFolder = home.path() + (c.xdgSet ? "/xdg/Talvoren/" : "/.config/Talvoren/");
        ASSERT_TRUE(QDir().mkpath(userFolder));
        if (c.userText) kovtest::WriteBytes(userFolder + "kov.cfg", c.userText);
        // A font that only the per-user folder holds: a bare FONT name finds it beside the file.
        kovtest::WriteBytes(userFolder + "mine.bin", QByteArray(256 * 10, '\x42'));
        if (c.appText) kovtest::WriteBytes(appDir.filePath("kov.cfg"), c.appText);
        SetAppFolderOverride(appDir.path() + QLatin1Char('/'));
        FileEditorTest::SetUp();
    }
    void TearDown() override {
        FileEditorTest::TearDown();
        SetAppFolderOverride(std::nullopt);
        xdg.reset();
        homeVar.reset();
    }
};

const UserConfigCase kUserConfigCases[] = {
    {"UserFileWhenTheProgramFolderHasNone", true, "SHORTCUT1=Water\n", nullptr, 19, 16},
    {"UserFileUnderHomeWithoutXdgConfigHome", false, "SHORTCUT1=Forest\n", nullptr, 20, 16},
    {"ProgramFolderFileWins", true, "SHORTCUT1=Water\n", "SHORTCUT1=Forest\n", 20, 16},
    {"NeitherLeavesTheDefaults", true, nullptr, nullptr, 22, 16},
    {"FontNamedBesideTheUserFile", true, "FONT=mine.bin\n", nullptr, 22, 10},
    // A program-folder file's bare names are not looked up in the per-user folder.
    {"ProgramFolderFileDoesNotReachIntoTheUserFolder", true, nullptr, "FONT=mine.bin\n", 22, 16},
};

TEST_P(UserConfigTest, ReadAtStartUp) {
    const UserConfigCase& c = GetParam();
    EXPECT_EQ(f->Tool.Shortcuts()[1], c.shortcut1);
    EXPECT_EQ(modFont::GlyphHeight(), c.glyphHeight);
    EXPECT_EQ(f->picMain->height(), 25 * c.glyphHeight);
    EXPECT_EQ(f->LoadedFontName, c.glyphHeight == 10 ? QStringLiteral("mine.bin") : QString());
}

INSTANTIATE_TEST_SUITE_P(Folders, UserConfigTest, ::testing::ValuesIn(kUserConfigCases),
                         [](const auto& info) { return std::string(info.param.what); });

// ---- saves into paths that cannot be written ----

// The save commands, given a path nothing can be written at, say what is wrong in the words of
// this system, in a box titled after the command's dialog, and leave the world as it was.
TEST_F(FileEditorTest, SavesIntoImpossiblePathsSayWhatIsWrong) {
    kovtest::WriteBytes(Path("notes.txt"), "text");
    ASSERT_TRUE(QDir(dir.path()).mkpath("taken.zzt"));
    struct Case {
        QAction* command;
        QString dialog;
        QString path, message;
    } cases[] = {
        {f->mnuFileSave, "Save ZZT World", Path("gone/town.zzt"), "The folder " + Path("gone") + " does not exist."},
        {f->mnuFileSave, "Save ZZT World", Path("gone/deeper/town.zzt"), "The folder " + Path("gone") + " does not exist."},
        {f->mnuFileSave, "Save ZZT World", Path("notes.txt/town.zzt"), Path("notes.txt") + " is a file, not a folder."},
        {f->mnuFileSave, "Save ZZT World", Path("taken.zzt"), Path("taken.zzt") + " is a folder, not a file."},
        {f->mnuFileTransferEB, "Save BRD Board to File", Path("gone/room.brd"),
         "The folder " + Path("gone") + " does not exist."},
        {f->mnuFileTransferES, "Save BMP screenshot", Path("notes.txt/shot.bmp"),
         Path("notes.txt") + " is a file, not a folder."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        Document().NewWorld(false);
        World().SetWorldName("Working Title");
        kovtest::EditBoard(1, [](clsZZTBoard& b) { b.SetBoardID(1, 1, 21); });
        SelectBoard(1);
        f->ShowMode();
        const QString caption = f->windowTitle();
        msgs.seen.clear();
        chooser.seen.clear();
        chooser.answers = {c.path};

        ASSERT_NE(c.command, nullptr);
        c.command->trigger();

        ASSERT_EQ(chooser.seen.size(), 1u);
        ASSERT_EQ(msgs.seen.size(), 1u);
        EXPECT_EQ(msgs.seen[0].title, c.dialog);
        EXPECT_EQ(msgs.seen[0].text, c.message);
        EXPECT_EQ(World().WorldName(), "Working Title");
        EXPECT_EQ(World().StartBoard(), 0);
        EXPECT_TRUE(Document().IsModified());
        EXPECT_EQ(f->windowTitle(), caption);
        EXPECT_FALSE(QFileInfo::exists(c.path) && !QFileInfo(c.path).isDir());
    }
}

// A failure the disk reports during the save itself names its cause too, never a library.
TEST_F(FileEditorTest, SaveFailingOnTheDiskSaysWhy) {
    // /proc takes no new files, whoever asks.
    const QString path = QStringLiteral("/proc/kov-test.zzt");
    kovtest::EditBoard(1, [](clsZZTBoard& b) { b.SetBoardID(1, 1, 21); });
    msgs.seen.clear();
    chooser.answers = {path};
    f->mnuFileSave->trigger();
    ASSERT_EQ(msgs.seen.size(), 1u);
    EXPECT_EQ(msgs.seen[0].title, "Cannot save this file.");
    // The system's reason (which error /proc gives is the kernel's business) follows the folder.
    const QString text = msgs.seen[0].text;
    EXPECT_TRUE(text.startsWith("The world could not be saved as /proc/kov-test.zzt\r\n")) << text.toStdString();
    EXPECT_TRUE(text.contains(" the folder /proc ")) << text.toStdString();
    EXPECT_TRUE(text.endsWith(". Nothing on disk was changed.")) << text.toStdString();
    EXPECT_TRUE(Document().IsModified());
}

// ---- the recent list ----

// Captions of the visible items of "[&C] Recent Files".
QStringList RecentCaptions(frmEdit* f) {
    QStringList shown;
    if (!f->mnuFileRecent2->menuAction()->isVisible()) return shown;
    for (QAction* a : f->mnuFileRecent2->actions())
        if (a->isVisible()) shown << a->text();
    return shown;
}

// Load World adds what it opened, or what the user chose not to open just now; a file that
// could not be opened is not offered again.
TEST_F(FileEditorTest, LoadWorldAddsOnlyFilesThatCouldBeOpened) {
    const QString good = MakeWorld("good.zzt", false);
    const QString declined = MakeWorld("later.zzt", false);
    kovtest::WriteBytes(Path("cut.zzt"), QByteArray("\xff\xff\x05\x00", 4));  // ends inside the header
    kovtest::WriteBytes(Path("notes.txt"), "text");
    kovtest::WriteBytes(Path("wide.bin"), QByteArray(4100, '\0'));            // refused as a font
    kovtest::WriteBytes(Path("short.pld"), QByteArray(10, '\0'));             // refused as a palette
    struct Case {
        QString path;
        std::deque<toolkit::MsgResult> answers;
        bool added;
    } cases[] = {
        {good, {}, true},
        {Path("cut.zzt"), {}, false},
        {Path("missing.zzt"), {}, false},
        {Path("notes.txt"), {}, false},
        {Path("wide.bin"), {}, false},
        {Path("short.pld"), {}, false},
        {declined, {toolkit::MsgResult::No}, true},  // "All unsaved changes will be lost": No
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        RecentFiles.fill(QString());
        if (!c.answers.empty())  // something unsaved to ask about
            kovtest::EditBoard(0, [](clsZZTBoard& b) { b.SetBoardID(1, 1, 21); });
        msgs.answers = c.answers;
        msgs.seen.clear();
        chooser.answers = {c.path};
        f->mnuFileLoad->trigger();
        if (!c.answers.empty()) {
            ASSERT_FALSE(msgs.seen.empty());
            EXPECT_EQ(msgs.seen[0].buttons, toolkit::MsgButtons::YesNo);
        }
        EXPECT_EQ(RecentFiles[0], c.added ? c.path : QString());
        EXPECT_EQ(RecentCaptions(f).size(), c.added ? 1 : 0);
    }
}

TEST_F(FileEditorTest, RecentEntriesOfOneNameInTwoFoldersOrTwoCases) {
    ASSERT_TRUE(QDir(dir.path()).mkpath("a") && QDir(dir.path()).mkpath("b"));
    const QString a = MakeWorld("a/town.zzt", false), b = MakeWorld("b/town.zzt", false);
    const QString upper = MakeWorld("a/TOWN.ZZT", false);
    for (const QString& p : {a, b, upper}) {
        chooser.answers = {p};
        f->mnuFileLoad->trigger();
    }
    const QString folderA = RecentFolderText(Path("a")  + "/x"), folderB = RecentFolderText(Path("b") + "/x");
    EXPECT_EQ(RecentCaptions(f), (QStringList{"[&1] TOWN.ZZT", "[&2] town.zzt  (" + folderB + ")",
                                              "[&3] town.zzt  (" + folderA + ")"}));
    ASSERT_NE(f->mnuFileRecent->Item(3), nullptr);
    EXPECT_EQ(f->mnuFileRecent->Item(1)->toolTip(), upper);
    EXPECT_EQ(f->mnuFileRecent->Item(3)->toolTip(), a);
    EXPECT_TRUE(f->mnuFileRecent2->toolTipsVisible());

    // Each entry opens its own file.
    ASSERT_NE(f->mnuFileRecent->Item(2), nullptr);
    ASSERT_NE(f->mnuFileRecent->Item(1), nullptr);
    f->mnuFileRecent->Item(2)->trigger();
    EXPECT_EQ(World().WorldName(), "town");
    f->mnuFileRecent->Item(1)->trigger();
    EXPECT_EQ(World().WorldName(), "TOWN");
}

// ---- saving back to the world's own file ----

// The window takes the mouse once its main tick has seen it in front (every 80 ms).
void WaitUntilInFront(frmEdit* f) {
    for (int i = 0; i < 120 && f->ForegroundWindow != f; ++i) kovtest::RunCycles(1);
    ASSERT_EQ(f->ForegroundWindow, f);
}

// A tile painted through the keys of the window: the element under the pointer's cell.
void PaintAt(frmEdit* f, int vx, int vy) {
    WaitUntilInFront(f);
    const QPoint p(vx * 8 + 4, vy * 16 + 8);
    QMouseEvent move(QEvent::MouseMove, p, f->picMain->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(f->picMain, &move);
    QTest::keyClick(f->picMain, Qt::Key_Space);
}

// A world file whose world calls itself `inner`, whatever the file's name.
QString WriteNamedWorld(const QString& path, bool super, const std::string& inner, int boards = 2) {
    clsZZTWorld w(super);
    while (w.BoardCount() < boards - 1) w.CreateNewBoard();
    w.SetWorldName(inner);
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(w.EncodeWorld(bytes, error)) << error;
    kovtest::WriteBytes(path, QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())));
    return path;
}

clsZZTWorld ReadWorld(const QString& path) {
    clsZZTWorld w;
    std::string error, warning;
    EXPECT_TRUE(w.LoadWorld(path.toStdString(), error, warning)) << error;
    return w;
}

TEST_F(FileEditorTest, CtrlSWritesTheLoadedFileInPlace) {
    ASSERT_TRUE(QDir(dir.path()).mkpath("worlds"));
    // The name inside differs from the file's.
    const QString path = WriteNamedWorld(Path("worlds/town.zzt"), false, "The Town", 3);
    chooser.answers = {path};
    f->mnuFileLoad->trigger();
    ASSERT_EQ(World().BoardCount(), 2);
    ASSERT_EQ(kovtest::ShownCaption(f), "Kov editor :: EDIT :: The Town (town.zzt)");
    ASSERT_TRUE(f->SelectBoard(2));
    f->Tool.SelectByName(QStringLiteral("solid"));
    PaintAt(f, 7, 4);
    ASSERT_TRUE(Document().IsModified());
    EXPECT_TRUE(kovtest::ShownCaption(f).endsWith("*")) << kovtest::ShownCaption(f).toStdString();
    chooser.seen.clear();
    msgs.seen.clear();

    QTest::keyClick(f->picMain, Qt::Key_S, Qt::ControlModifier);

    EXPECT_TRUE(chooser.seen.empty()) << "no dialog for a world that has a file";
    EXPECT_TRUE(msgs.seen.empty());
    EXPECT_FALSE(Document().IsModified());
    EXPECT_EQ(kovtest::ShownCaption(f), "Kov editor :: EDIT :: town (town.zzt)");
    // As Save World does: the board being edited is the start board, the world named after the file.
    const clsZZTWorld back = ReadWorld(path);
    EXPECT_EQ(back.BoardID(2, 7, 4), 21);
    EXPECT_EQ(back.StartBoard(), 2);
    EXPECT_EQ(back.WorldName(), "town");
    EXPECT_EQ(QDir(dir.filePath("worlds")).entryList(QDir::Files | QDir::Hidden), QStringList{"town.zzt"});
}

// A world without a file asks as Save World does; afterwards Save goes to the file chosen.
TEST_F(FileEditorTest, SaveWithoutAFileAsksOnceThenWritesThere) {
    f->Tool.SelectByName(QStringLiteral("solid"));
    PaintAt(f, 2, 2);
    const QString chosen = Path("first.zzt");
    chooser.answers = {chosen};
    f->Commands().Action(QStringLiteral("file.quicksave"))->trigger();
    ASSERT_EQ(chooser.seen.size(), 1u);
    EXPECT_EQ(chooser.seen[0].title, "Save ZZT World");
    EXPECT_EQ(chooser.seen[0].initialName, "Untitled.zzt");
    EXPECT_EQ(chooser.seen[0].initialFolder, QDir::currentPath());
    EXPECT_FALSE(Document().IsModified());
    EXPECT_EQ(Document().FilePath(), chosen);

    PaintAt(f, 3, 2);
    f->Commands().Action(QStringLiteral("file.quicksave"))->trigger();
    EXPECT_EQ(chooser.seen.size(), 1u) << "the second Save asks nothing";
    EXPECT_EQ(ReadWorld(chosen).BoardID(f->CurrentBoard(), 3, 2), 21);

    // Cancelling the first question writes nothing.
    Document().NewWorld(false);
    PaintAt(f, 4, 4);
    f->Commands().Action(QStringLiteral("file.quicksave"))->trigger();
    EXPECT_EQ(chooser.seen.size(), 2u);
    EXPECT_TRUE(Document().IsModified());
    EXPECT_TRUE(Document().FilePath().isEmpty());
}

// The file went away under the editor: Save says what is wrong and the world stays unsaved.
TEST_F(FileEditorTest, SaveIntoAFolderThatWentAwaySaysSo) {
    ASSERT_TRUE(QDir(dir.path()).mkpath("gone"));
    const QString path = MakeWorld("gone/w.zzt", false);
    chooser.answers = {path};
    f->mnuFileLoad->trigger();
    ASSERT_TRUE(QDir(dir.filePath("gone")).removeRecursively());
    PaintAt(f, 1, 1);
    msgs.seen.clear();
    QTest::keyClick(f->picMain, Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(msgs.seen.size(), 1u);
    EXPECT_EQ(msgs.seen[0].text, "The world could not be saved as " + path + "\r\nThe folder " + Path("gone") +
                                     " does not exist. Nothing on disk was changed.");
    EXPECT_TRUE(Document().IsModified());
}

// Save World offers the world's file in its folder, whatever the world calls itself, and the
// world's name in the current folder when it has no file.
TEST_F(FileEditorTest, SaveWorldDialogStartsAtTheWorldsFile) {
    ASSERT_TRUE(QDir(dir.path()).mkpath("deep/er"));
    struct Case {
        QString file;  // loaded first; empty: a new world
        bool super;
        QString name, folder;
    } cases[] = {
        {Path("deep/er/Castle.ZZT"), false, "Castle.ZZT", Path("deep/er")},
        {Path("deep/tower.szt"), true, "tower.szt", Path("deep")},
        {{}, false, "Untitled.zzt", QDir::currentPath()},
        {{}, true, "Untitled.szt", QDir::currentPath()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        if (c.file.isEmpty()) {
            Document().NewWorld(c.super);
        } else {
            WriteNamedWorld(c.file, c.super, "Inner Name");
            chooser.answers = {c.file};
            f->mnuFileLoad->trigger();
            ASSERT_EQ(World().WorldName(), "Inner Name");
        }
        chooser.seen.clear();
        QTest::keyClick(f->picMain, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);  // Cancel
        ASSERT_EQ(chooser.seen.size(), 1u);
        EXPECT_EQ(chooser.seen[0].title, c.super ? "Save Super ZZT World" : "Save ZZT World");
        EXPECT_EQ(chooser.seen[0].initialName, c.name);
        EXPECT_EQ(QDir(chooser.seen[0].initialFolder), QDir(c.folder));
    }
}

// Load World starts in the open world's folder, as Save World does; in the current folder for a
// world without a file.
TEST_F(FileEditorTest, LoadWorldDialogStartsInTheWorldsFolder) {
    ASSERT_TRUE(QDir(dir.path()).mkpath("deep/er"));
    const QString file = Path("deep/er/Castle.ZZT");
    WriteNamedWorld(file, false, "Castle");
    chooser.answers = {file};
    f->mnuFileLoad->trigger();
    ASSERT_EQ(Document().FilePath(), file);
    chooser.seen.clear();
    f->mnuFileLoad->trigger();  // Cancel
    ASSERT_EQ(chooser.seen.size(), 1u);
    EXPECT_EQ(QDir(chooser.seen[0].initialFolder), QDir(Path("deep/er")));

    Document().NewWorld(false);
    chooser.seen.clear();
    f->mnuFileLoad->trigger();
    ASSERT_EQ(chooser.seen.size(), 1u);
    EXPECT_EQ(QDir(chooser.seen[0].initialFolder), QDir(QDir::currentPath()));
}

// ---- shortcuts ----

// Each command's usual desktop key is on its menu item, shows in the menu and starts it once;
// the single-letter keys of the key map go on as before, and F1 stays the Items menu's key.
TEST_F(FileEditorTest, DesktopShortcutsSitOnTheMenuItems) {
    const QString path = MakeWorld("kept.zzt", false);
    chooser.answers = {path};
    f->mnuFileLoad->trigger();
    struct Case {
        QAction* action;
        QKeySequence keys;
        QString shown;
        QString dialog, question;  // what the key starts
    } cases[] = {
        {f->mnuFileLoad, QKeySequence(Qt::CTRL | Qt::Key_O), "Ctrl+O", "Open ZZT World", {}},
        {f->mnuFileNew, QKeySequence(Qt::CTRL | Qt::Key_N), "Ctrl+N", {},
         "Make a new Classic ZZT world? All unsaved changes will be lost."},
        {f->mnuFileSave, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), "Ctrl+Shift+S", "Save ZZT World", {}},
        {f->Commands().Action(QStringLiteral("file.quicksave")), QKeySequence(Qt::CTRL | Qt::Key_S), "Ctrl+S", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown.toStdString());
        EXPECT_EQ(c.action->shortcut(), c.keys);
        EXPECT_EQ(c.action->shortcut().toString(QKeySequence::PortableText), c.shown);
        EXPECT_TRUE(f->mnuFile->actions().contains(c.action));
        chooser.seen.clear();
        msgs.seen.clear();
        const QKeyCombination k = c.keys[0];
        QTest::keyClick(f->picMain, k.key(), k.keyboardModifiers());
        ASSERT_EQ(chooser.seen.size(), c.dialog.isEmpty() ? 0u : 1u);
        if (!c.dialog.isEmpty()) {
            EXPECT_EQ(chooser.seen[0].title, c.dialog);
        }
        ASSERT_EQ(msgs.seen.size(), c.question.isEmpty() ? 0u : 1u);
        if (!c.question.isEmpty()) {
            EXPECT_EQ(msgs.seen[0].text, c.question);
        }
    }
    EXPECT_EQ(f->mnuFileExit->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));

    // No menu item takes F1 from the key map, nor a plain letter from the board view.
    for (QAction* a : f->findChildren<QAction*>()) {
        const QKeySequence k = a->shortcut();
        if (k.isEmpty()) continue;
        EXPECT_NE(k, QKeySequence(Qt::Key_F1)) << a->text().toStdString();
        EXPECT_NE(k[0].keyboardModifiers() & (Qt::ControlModifier | Qt::AltModifier), Qt::NoModifier)
            << a->text().toStdString();
    }
    QMenu* shown = nullptr;
    QTimer::singleShot(0, [&] {
        shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (shown) shown->close();
    });
    QTest::keyClick(f->picMain, Qt::Key_F1);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->title(), "[&1] Elements: Items");

    // Ctrl+Q closes the window without a question, as Exit does.
    msgs.seen.clear();
    QApplication::setActiveWindow(f);  // the offscreen platform does not give it back after a pop-up
    QTest::keyClick(f->picMain, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(f->isVisible());
    EXPECT_TRUE(msgs.seen.empty());
}

// Test World's Ctrl+T shows in the File menu and starts one test run (here: no game to find).
TEST_F(FileEditorTest, TestWorldShowsItsKeyAndRunsOnce) {
    EXPECT_EQ(f->mnuFileTest->shortcut().toString(QKeySequence::PortableText), "Ctrl+T");
    msgs.seen.clear();
    QTest::keyClick(f->picMain, Qt::Key_T, Qt::ControlModifier);
    ASSERT_EQ(msgs.seen.size(), 1u);
    EXPECT_TRUE(msgs.seen[0].text.contains("ZZT.exe could not be found in the game folder")) << msgs.seen[0].text.toStdString();
}

// ---- a window that scales ----

int Extent(frmEdit* f) { return f->style()->pixelMetric(QStyle::PM_ScrollBarExtent); }

// Resizes the window so that its client area (below the menu bar) has this size.
void ResizeClient(frmEdit* f, QSize client) {
    f->resize(client + (f->size() - f->centralWidget()->size()));
    kovtest::RunCycles(2);
}

// The view cell and board cell a mouse move to the middle of view cell (vx, vy) gives.
void PointAt(frmEdit* f, double factor, int vx, int vy) {
    WaitUntilInFront(f);
    const QPoint p(static_cast<int>((vx * 8 + 4) * factor), static_cast<int>((vy * 16 + 8) * factor));
    QMouseEvent move(QEvent::MouseMove, p, f->picMain->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(f->picMain, &move);
}

TEST_F(FileEditorTest, FitToWindowScalesTheViewByWholeFactorsCentredOnBlack) {
    EXPECT_TRUE(f->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(f->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    const int ext = Extent(f);
    const int tools = frmEdit::ToolsHeight;
    // The client area at 1x: the view, room for the scroll bars, the Tools frame.
    const QSize one(480 + ext, 400 + ext + tools);
    ASSERT_EQ(f->centralWidget()->size(), one);
    f->Commands().Action(QStringLiteral("options.fit"))->trigger();
    ASSERT_TRUE(f->Commands().Action(QStringLiteral("options.fit"))->isChecked());
    struct Case {
        QSize client;
        int factor;
    } cases[] = {
        {one, 1},
        {one + QSize(479, 399), 1},    // one pixel short of 2x both ways
        {one + QSize(480, 400), 2},
        {one + QSize(1440, 400), 2},   // wide: the height decides
        {one + QSize(480, 1200), 2},   // tall: the width decides
        {one + QSize(960, 800), 3},
        {one + QSize(1500, 1250), 4},
        {one + QSize(100, 50), 1},     // and back down
    };
    f->Tool.SelectByName(QStringLiteral("solid"));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.client.width()) + "x" + std::to_string(c.client.height()));
        ResizeClient(f, c.client);
        ASSERT_EQ(f->centralWidget()->size(), c.client);
        EXPECT_EQ(f->State.ViewScale(), float(c.factor));
        EXPECT_EQ(f->picMain->size(), QSize(480, 400) * c.factor);
        EXPECT_EQ(f->picMain->Image.size(), QSize(480, 400) * c.factor);
        // In the middle of the space above the Tools frame, which spans the window's width.
        const QRect above(0, 0, c.client.width(), c.client.height() - tools);
        EXPECT_LE(std::abs(f->picMain->geometry().center().x() - above.center().x()), 1);
        EXPECT_LE(std::abs(f->picMain->geometry().center().y() - above.center().y()), 1);
        EXPECT_EQ(f->Frame1->geometry(), QRect(0, c.client.height() - tools, c.client.width(), tools));
        // Everything around the view is painted black.
        const QImage shot = f->centralWidget()->grab().toImage();
        const QRect v = f->picMain->geometry();
        for (const QPoint p : {QPoint(0, 0), QPoint(above.right(), 0), QPoint(0, above.bottom()),
                               QPoint(above.right(), above.bottom()), QPoint(v.left() - 1, v.center().y()),
                               QPoint(v.center().x(), v.bottom() + 1)}) {
            if (!above.contains(p) || v.contains(p)) continue;
            EXPECT_EQ(shot.pixelColor(p * shot.devicePixelRatio()), QColor(Qt::black)) << p.x() << "," << p.y();
        }
        // The mouse finds its cell at this factor, and a click paints that cell.
        for (const QPoint cell : {QPoint(0, 0), QPoint(59, 24), QPoint(31, 13)}) {
            PointAt(f, c.factor, cell.x(), cell.y());
            EXPECT_EQ(QPoint(f->ViewCursorX, f->ViewCursorY), cell);
            EXPECT_EQ(QPoint(f->CursorX, f->CursorY), cell);
        }
        const QPoint click(static_cast<int>((17 * 8 + 4) * c.factor), static_cast<int>((9 * 16 + 8) * c.factor));
        kovtest::EditBoard(f->CurrentBoard(), [](clsZZTBoard& b) { b.SetBoardID(17, 9, 0); });
        QTest::mouseClick(f->picMain, Qt::LeftButton, {}, click);
        kovtest::RunCycles(2);
        EXPECT_EQ(World().BoardID(f->CurrentBoard(), 17, 9), 21);
        // The view shows each frame pixel as a block of factor x factor pixels.
        const QImage* frame = modFont::Frame(modFont::BlinkPhase());
        ASSERT_NE(frame, nullptr);
        for (const QPoint p : {QPoint(100, 40), QPoint(300, 200), QPoint(470, 390)})
            EXPECT_EQ(f->picMain->Image.pixel(p * c.factor + QPoint(c.factor - 1, c.factor - 1)), frame->pixel(p));
    }
}

// 2x and Fit to Window are one choice: each turns the other off. By hand the window is sized
// around the view and may not get smaller; fitting lets it shrink to the view at 1x.
TEST_F(FileEditorTest, TwoTimesAndFitToWindowTakeTurns) {
    const QSize one = f->size();
    f->mnuOptionsGraphics2X->trigger();
    EXPECT_EQ(f->State.ViewScale(), 2.0f);
    EXPECT_EQ(f->size(), one + QSize(480, 400));
    EXPECT_EQ(f->minimumSize(), one + QSize(480, 400));

    f->Commands().Action(QStringLiteral("options.fit"))->trigger();
    EXPECT_FALSE(f->mnuOptionsGraphics2X->isChecked());
    EXPECT_EQ(f->State.ViewScale(), 2.0f);  // the window holds 2x
    EXPECT_EQ(f->minimumSize(), one);
    ResizeClient(f, f->centralWidget()->size() - QSize(1, 1));
    EXPECT_EQ(f->State.ViewScale(), 1.0f);

    ResizeClient(f, f->centralWidget()->size() + QSize(1, 1));
    EXPECT_EQ(f->State.ViewScale(), 2.0f);
    f->mnuOptionsGraphics2X->trigger();
    EXPECT_FALSE(f->Commands().Action(QStringLiteral("options.fit"))->isChecked());
    EXPECT_EQ(f->State.ViewScale(), 2.0f);
    EXPECT_EQ(f->size(), one + QSize(480, 400));

    f->mnuOptionsGraphics2X->trigger();
    EXPECT_EQ(f->State.ViewScale(), 1.0f);
    EXPECT_EQ(f->size(), one);
}

TEST_F(FileEditorTest, MaximisedWindowFitsTheView) {
    f->Commands().Action(QStringLiteral("options.fit"))->trigger();
    f->showMaximized();
    kovtest::RunCycles(3);
    EXPECT_TRUE(f->isMaximized());
    const QSize client = f->centralWidget()->size();
    const int ext = Extent(f);
    const int factor = f->FitFactor(client);
    EXPECT_EQ(f->State.ViewScale(), float(factor));
    // The largest: one more would not fit.
    EXPECT_LE(480 * factor + ext, client.width());
    EXPECT_LE(400 * factor + ext + frmEdit::ToolsHeight, client.height());
    EXPECT_TRUE(480 * (factor + 1) + ext > client.width() ||
                400 * (factor + 1) + ext + frmEdit::ToolsHeight > client.height());
}

// The scroll bars show, enabled, only for a board larger than the view; for a ZZT board they
// take no room and stay disabled. They sit against the view at every factor.
TEST_F(FileEditorTest, ScrollBarsOnlyForBoardsLargerThanTheView) {
    f->Commands().Action(QStringLiteral("options.fit"))->trigger();
    const int ext = Extent(f);
    for (const QSize grow : {QSize(0, 0), QSize(600, 500)}) {
        ResizeClient(f, QSize(480 + ext, 400 + ext + frmEdit::ToolsHeight) + grow);
        for (bool super : {true, false}) {
            SCOPED_TRACE(super ? "Super ZZT" : "ZZT");
            Document().NewWorld(super);
            kovtest::RunCycles(1);
            EXPECT_EQ(f->HScroll->isVisible(), super);
            EXPECT_EQ(f->VScroll->isVisible(), super);
            EXPECT_EQ(f->HScroll->isEnabled(), super);
            EXPECT_EQ(f->VScroll->isEnabled(), super);
            const QRect v = f->picMain->geometry();
            if (super) {
                EXPECT_EQ(f->HScroll->geometry(), QRect(v.left(), v.bottom() + 1, v.width(), ext));
                EXPECT_EQ(f->VScroll->geometry(), QRect(v.right() + 1, v.top(), ext, v.height() + ext));
                // Scrolled, the mouse still finds the board cell under it.
                PointAt(f, f->State.ViewScale(), 5, 6);
                EXPECT_EQ(QPoint(f->CursorX, f->CursorY), QPoint(18 + 5, 28 + 6));
            }
        }
    }
}

// With Fit to Window a Super ZZT board shows as many of its cells as the window holds at the
// factor the 60 x 25 view gets, up to the whole board; the scroll bars cover the rest. A ZZT
// board keeps its 60 x 25 in the same windows.
// A mouse move to the middle of view cell (vx, vy) at 1x with these keys held.
void MoveAt(frmEdit* f, int vx, int vy, Qt::KeyboardModifiers mods) {
    WaitUntilInFront(f);
    const QPoint p(vx * 8 + 4, vy * 16 + 8);
    QMouseEvent e(QEvent::MouseMove, p, f->picMain->mapToGlobal(p), Qt::NoButton, Qt::NoButton, mods);
    QApplication::sendEvent(f->picMain, &e);
}

TEST_F(FileEditorTest, FitToWindowShowsMoreOfASuperZZTBoardAtTheSameFactor) {
    const int ext = Extent(f);
    const QSize one(480 + ext, 400 + ext + frmEdit::ToolsHeight);
    f->Commands().Action(QStringLiteral("options.fit"))->trigger();
    struct Case {
        const char* what;
        QSize grow;
        int factor, cols, rows;
    } cases[] = {
        {"small", {100, 50}, 1, 72, 28},
        {"middle", {800, 500}, 2, 80, 28},
        {"large", {400, 900}, 1, 96, 80},  // the whole board
    };
    const QRgb white = modFont::PaletteColor(15), black = modFont::PaletteColor(0);
    for (const bool super : {true, false}) {
        Document().NewWorld(super);
        kovtest::RunCycles(1);
        f->Tool.SelectByName(QStringLiteral("solid"));
        f->Tool.SetFore(15);
        f->Tool.SetBack(0);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(super ? "Super ZZT, " : "ZZT, ") + c.what);
            ResizeClient(f, one + c.grow);
            const int cols = super ? c.cols : 60, rows = super ? c.rows : 25;
            EXPECT_EQ(f->State.ViewScale(), float(c.factor));
            ASSERT_EQ(QSize(f->ViewCols, f->ViewRows), QSize(cols, rows));
            EXPECT_EQ(f->picMain->size(), QSize(cols * 8, rows * 16) * c.factor);
            if (super) {
                EXPECT_EQ(f->HScroll->maximum(), 96 - cols);
                EXPECT_EQ(f->VScroll->maximum(), 80 - rows);
                EXPECT_EQ(f->HScroll->isEnabled(), cols < 96);
                EXPECT_EQ(f->VScroll->isEnabled(), rows < 80);
            }
            const QPoint scroll(f->HScroll->value(), f->VScroll->value());
            // At the view's corners and inside it the mouse finds the board cell, a click paints
            // it, and the view shows the painted tile there.
            for (const QPoint cell : {QPoint(0, 0), QPoint(cols - 1, rows - 1), QPoint(cols / 3, rows / 3)}) {
                SCOPED_TRACE(std::to_string(cell.x()) + "," + std::to_string(cell.y()));
                const QPoint board = cell + scroll;
                kovtest::EditBoard(f->CurrentBoard(), [&](clsZZTBoard& b) { b.SetBoardID(board.x(), board.y(), 0); });
                kovtest::RunCycles(1);
                const QPoint middle((cell.x() * 8 + 4) * c.factor, (cell.y() * 16 + 8) * c.factor);
                EXPECT_EQ(f->picMain->Image.pixel(middle), black);
                PointAt(f, c.factor, cell.x(), cell.y());
                EXPECT_EQ(QPoint(f->CursorX, f->CursorY), board);
                QTest::mouseClick(f->picMain, Qt::LeftButton, {}, middle);
                kovtest::RunCycles(2);
                EXPECT_EQ(World().BoardID(f->CurrentBoard(), board.x(), board.y()), 21);
                EXPECT_EQ(f->picMain->Image.pixel(middle), white);
            }
        }
    }
}

// In the whole Super ZZT board at 1x, what is drawn over cells beyond the 60 x 25 lands on
// them: the selection's outline, the paste preview and the stat markers.
TEST_F(FileEditorTest, OutlinesAndPreviewsReachTheWholeSuperZZTView) {
    const int ext = Extent(f);
    f->Commands().Action(QStringLiteral("options.fit"))->trigger();
    Document().NewWorld(true);
    kovtest::RunCycles(1);
    ResizeClient(f, QSize(480 + ext, 400 + ext + frmEdit::ToolsHeight) + QSize(400, 900));
    ASSERT_EQ(QSize(f->ViewCols, f->ViewRows), QSize(96, 80));
    const int b = f->CurrentBoard();
    World().SetBoardID(b, 70, 60, 21);
    World().SetBoardCol(b, 70, 60, 0x0C);
    World().SetBoardID(b, 85, 70, 36);
    World().CreateStat(b, 85, 70);
    f->RefreshBoard();
    const QImage& img = f->picMain->Image;
    const auto move = [this](int vx, int vy, Qt::KeyboardModifiers mods) { MoveAt(f, vx, vy, mods); };

    move(70, 60, Qt::ControlModifier);
    move(71, 61, Qt::ControlModifier);
    QTest::keyRelease(f->picMain, Qt::Key_Control);
    kovtest::RunCycles(2);
    EXPECT_EQ(img.pixel(70 * 8, 61 * 16 + 8), qRgb(255, 255, 0)) << "the selection's left side";
    EXPECT_EQ(img.pixel(71 * 8 + 7, 60 * 16 + 8), qRgb(255, 255, 0)) << "its right side";

    QTest::keyClick(f->picMain, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(f->picMain, Qt::Key_V, Qt::ControlModifier);
    move(90, 75, {});
    kovtest::RunCycles(1);
    EXPECT_EQ(img.pixel(90 * 8 + 4, 75 * 16 + 8), modFont::PaletteColor(12)) << "the preview at the cursor";
    EXPECT_EQ(World().BoardID(b, 90, 75), 0);
    QTest::keyClick(f->picMain, Qt::Key_Escape);

    f->ShowObjects = true;
    kovtest::RunCycles(8);  // a main tick or more
    EXPECT_EQ(img.pixel(85 * 8, 70 * 16 + 8), qRgb(255, 170, 0)) << "the marker of the object without code";
}

// The paste preview stays on the view while the window changes size under it (the view shows
// other cells then) and while another board is shown, where a click would paste.
TEST_F(FileEditorTest, ThePastePreviewOutlastsAResizeAndABoardSwitch) {
    const int ext = Extent(f);
    const QSize one(480 + ext, 400 + ext + frmEdit::ToolsHeight);
    f->Commands().Action(QStringLiteral("options.fit"))->trigger();
    Document().NewWorld(true);
    kovtest::RunCycles(1);
    ResizeClient(f, one + QSize(200, 100));
    const int b = f->CurrentBoard();
    const int H = f->HScroll->value(), V = f->VScroll->value();
    World().SetBoardID(b, H + 5, V + 5, 21);
    World().SetBoardCol(b, H + 5, V + 5, 0x0C);
    f->RefreshBoard();
    const auto move = [this](int vx, int vy, Qt::KeyboardModifiers mods) { MoveAt(f, vx, vy, mods); };
    move(5, 5, Qt::ControlModifier);
    move(5, 5, Qt::ControlModifier);
    QTest::keyRelease(f->picMain, Qt::Key_Control);
    QTest::keyClick(f->picMain, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(f->picMain, Qt::Key_V, Qt::ControlModifier);
    move(20, 10, {});
    kovtest::RunCycles(2);
    const QRgb red = modFont::PaletteColor(12);
    const auto atCursor = [&] {
        return f->picMain->Image.pixel(f->ViewCursorX * 8 + 4, f->ViewCursorY * 16 + 8);
    };
    ASSERT_EQ(atCursor(), red);

    ResizeClient(f, one + QSize(400, 300));
    ASSERT_EQ(f->State.EditorMode(), frmEdit::Paste);
    ASSERT_NE(f->HScroll->value(), H) << "the view shows other cells now";
    EXPECT_EQ(atCursor(), red) << "the preview after the resize";

    SelectBoard(b == 0 ? 1 : 0);  // as the board menu does
    kovtest::RunCycles(2);
    ASSERT_NE(f->CurrentBoard(), b);
    ASSERT_EQ(f->State.EditorMode(), frmEdit::Paste);
    EXPECT_EQ(atCursor(), red) << "the preview on the other board";
}

// The view that shrinks with the window keeps the cursor's cell in sight, and the cursor keys
// scroll at the edge of the view as it is now.
TEST_F(FileEditorTest, ShrinkingSuperZZTViewKeepsTheCursorInSight) {
    const int ext = Extent(f);
    const QSize one(480 + ext, 400 + ext + frmEdit::ToolsHeight);
    f->Commands().Action(QStringLiteral("options.fit"))->trigger();
    Document().NewWorld(true);
    kovtest::RunCycles(1);
    ResizeClient(f, one + QSize(400, 900));
    ASSERT_EQ(QSize(f->ViewCols, f->ViewRows), QSize(96, 80));
    kovtest::EditBoard(f->CurrentBoard(), [](clsZZTBoard& b) { b.SetBoardID(90, 70, 0); });
    PointAt(f, 1, 90, 70);
    ASSERT_EQ(QPoint(f->CursorX, f->CursorY), QPoint(90, 70));

    ResizeClient(f, one + QSize(100, 50));
    ASSERT_EQ(QSize(f->ViewCols, f->ViewRows), QSize(72, 28));
    const QPoint scroll(f->HScroll->value(), f->VScroll->value());
    EXPECT_EQ(QPoint(f->CursorX, f->CursorY), QPoint(90, 70));
    EXPECT_EQ(QPoint(f->ViewCursorX, f->ViewCursorY) + scroll, QPoint(90, 70));
    EXPECT_TRUE(QRect(0, 0, 72, 28).contains(f->ViewCursorX, f->ViewCursorY));
    // Its outline is drawn on that cell of the view.
    kovtest::RunCycles(2);
    const int vx = f->ViewCursorX, vy = f->ViewCursorY;
    EXPECT_EQ(f->picMain->Image.pixel(vx * 8, vy * 16 + 8), qRgb(255, 255, 255));
    EXPECT_EQ(f->picMain->Image.pixel(vx * 8 + 4, vy * 16 + 8), modFont::PaletteColor(0));

    // Right on the view's last column scrolls by one, the outline staying there.
    PointAt(f, 1, 71, 10);
    const int h = f->HScroll->value();
    ASSERT_LT(h, f->HScroll->maximum());
    QTest::keyClick(f->picMain, Qt::Key_Right);
    kovtest::RunCycles(1);
    EXPECT_EQ(f->HScroll->value(), h + 1);
    EXPECT_EQ(f->ViewCursorX, 71);
    EXPECT_EQ(f->CursorX, h + 1 + 71);
}

}  // namespace
