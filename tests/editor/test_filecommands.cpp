// The File menu through the running window: new worlds, Load and Save World, LoadFile's
// dispatch by extension, dropped files, the recent list, and failing loads and saves.
#include <QDropEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTimer>
#include <QUrl>

#include "display/boardview.h"
#include "display/modFont.h"
#include "editor/modBMPtoBRD.h"
#include "editor/toolpanel.h"
#include "filecmd_support.h"
#include "support/paths.h"

namespace {

using kovtest::FileEditorTest;
using kovtest::RunCycles;
using toolkit::MsgIcon;
using toolkit::MsgResult;

// Drives the File menu, its keys and dropped files through the editor window and checks what the
// world, the window and the user's message boxes hold afterwards. A test queues its replies first,
// paths in chooser.answers and pressed buttons in msgs.answers, then triggers the command and
// reads the requests recorded in the two seen lists. World, font, palette and recent list carry
// over from one command to the next, so loops over cases reset or clear what they are about to
// judge. The configuration tests write their files before the window starts, since the settings
// are applied at start-up.
const QString kOpenFilter = QStringLiteral(
    "All Openable Files|*.ZZT;*.SZT;*.SAV|ZZT World Files (*.ZZT)|*.ZZT|Super ZZT World Files (*.SZT)|*.SZT|"
    "Save Files (*.SAV)|*.SAV|All Files|*.*");

TEST_F(FileEditorTest, FileMenuHoldsItsCommandsInOrder) {
    // The comparison covers the order, the separators ("-") and the access keys after "&", so
    // adding or moving a menu item means changing these lists too.
    EXPECT_EQ(Captions(f->mnuFile),
              (QStringList{"[&N] New ZZT World", "[&U] New Super ZZT World", "[&L] Load World", "[&V] Save", "[&S] Save World",
                           "[&C] Recent Files", "-", "[&E] Test World", "[&R] Test World (with font+palette)", "-",
                           "[&M] World Map", "[&K] World Check", "-",
                           "[&F] Fonts...", "[&P] Palettes...", "-", "[&T] Transfer Board", "-", "[&X] Exit"}));
    EXPECT_EQ(Captions(f->mnuFileFont), (QStringList{"[&L] Load Font", "[&U] Unload Font"}));
    EXPECT_EQ(Captions(f->mnuFilePalette), (QStringList{"[&L] Load Palette", "[&U] Unload Palette"}));
    EXPECT_EQ(Captions(f->mnuFileTransfer), (QStringList{"[&I] Import", "[&E] Export"}));
    EXPECT_EQ(Captions(f->mnuFileTransfer1),
              (QStringList{"[&B] from Board File", "[&W] from Another World", "[&I] from 60x25 Image"}));
    EXPECT_EQ(Captions(f->mnuFileTransfer2), (QStringList{"[&B] to Board File", "[&S] to Screenshot"}));
    // An empty recent list hides its submenu.
    EXPECT_FALSE(f->mnuFileRecent2->menuAction()->isVisible());
}

// New always asks, whatever the unsaved flag says; only Yes replaces the world.
TEST_F(FileEditorTest, NewWorldAlwaysAsksAndSetsUpTheBoardSize) {
    struct Case {
        bool super;
        MsgResult answer;
    };
    for (const Case c : {Case{true, MsgResult::Yes}, Case{false, MsgResult::Yes}, Case{true, MsgResult::No},
                         Case{false, MsgResult::No}}) {
        SCOPED_TRACE(std::string(c.super ? "Super ZZT" : "ZZT") + (c.answer == MsgResult::Yes ? " yes" : " no"));
        // Start from the other kind, on board 1, with a mark that a new world would wipe.
        Document().NewWorld(!c.super);
        World().SetBoardName(1, "Marked");
        SelectBoard(1);
        f->ApplyWorldType();
        // The name was written straight into the world, which does not raise the unsaved flag. The
        // question expected below is therefore asked of a world with nothing to lose.
        ASSERT_FALSE(World().UnsavedChanges());
        // msgs.seen grows over all the cases, so its length is noted before the command and
        // MessagesSince gives just the boxes that came after it.
        const size_t before = msgs.seen.size();
        msgs.answers = {c.answer};

        (c.super ? f->mnuFileNewSZT : f->mnuFileNew)->trigger();

        const auto boxes = MessagesSince(before);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, QStringLiteral("Make a new ") +
                                     (c.super ? QStringLiteral("Super ZZT") : QStringLiteral("Classic ZZT")) +
                                     QStringLiteral(" world? All unsaved changes will be lost."));
        EXPECT_EQ(boxes[0].title, QStringLiteral("Confirmation"));
        EXPECT_EQ(boxes[0].buttons, toolkit::MsgButtons::YesNo);
        const bool replaced = c.answer == MsgResult::Yes;
        // A declined question leaves the other kind open. With {true, No} the test starts in a ZZT
        // world, so super is false and the scroll bars must stay off over a 60 x 25 board.
        const bool super = replaced ? c.super : !c.super;
        EXPECT_EQ(World().IsSuperZZT(), super);
        EXPECT_EQ(World().BoardName(1) == "Marked", !replaced);
        EXPECT_EQ(CurrentBoard(), replaced ? 0 : 1);
        EXPECT_EQ(f->HScroll->isEnabled(), super);
        EXPECT_EQ(f->VScroll->isEnabled(), super);
        // The view of 60 x 25 cells opens on the middle of the 96 x 80 board: half of 96 - 60 = 36
        // is 18, and half of 80 - 25 = 55 is 27.5, which becomes 28.
        EXPECT_EQ(f->HScroll->value(), super ? 18 : 0);
        EXPECT_EQ(f->VScroll->value(), super ? 28 : 0);
        EXPECT_EQ(f->BoardWidth, super ? 96 : 60);
        EXPECT_EQ(f->BoardHeight, super ? 80 : 25);
    }
}

// Load World asks only when there are unsaved changes, and always remembers the path.
TEST_F(FileEditorTest, LoadWorldAsksOnlyWithUnsavedChanges) {
    const QString cave = MakeWorld(QStringLiteral("cave.zzt"), false, [](clsZZTWorld& w) {
        w.SetBoardName(1, "Deep Cave");
        // Board 1 differs from board 0, which is current before each load, so the change of board
        // shows that the start board was followed.
        w.SetStartBoard(1);
    });
    struct Case {
        bool unsaved;
        MsgResult answer;
        bool asked, loaded;
    };
    // The first case queues No although no question is expected. If the command asked all the
    // same, that answer would keep the world from loading and the case would fail.
    for (const Case c : {Case{false, MsgResult::No, false, true}, Case{true, MsgResult::Yes, true, true},
                         Case{true, MsgResult::No, true, false}}) {
        SCOPED_TRACE(std::to_string(c.unsaved) + " " + std::to_string(c.asked));
        Document().NewWorld(false);
        SelectBoard(0);
        // EditBoard leaves the world with unsaved changes, which is what makes Load World ask.
        if (c.unsaved) kovtest::EditBoard(0, [](clsZZTBoard& b) { b.SetBoardID(1, 1, 21); });
        // Emptied for each case, or the path remembered by the case before would satisfy the check
        // of entry 0.
        RecentFiles.fill(QString());
        const size_t before = msgs.seen.size();
        msgs.answers = {c.answer};
        chooser.seen.clear();
        chooser.answers = {cave};

        f->mnuFileLoad->trigger();

        ASSERT_EQ(chooser.seen.size(), 1u);
        EXPECT_TRUE(chooser.seen[0].open);
        EXPECT_EQ(chooser.seen[0].title, QStringLiteral("Open ZZT World"));
        EXPECT_EQ(chooser.seen[0].filter, kOpenFilter);
        EXPECT_EQ(chooser.seen[0].flags, OpenDialogFlags);
        EXPECT_TRUE(chooser.seen[0].initialName.isEmpty());
        const auto boxes = MessagesSince(before);
        ASSERT_EQ(boxes.size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_EQ(boxes[0].text, QStringLiteral("Load ") + cave + QStringLiteral("?\r\nAll unsaved changes will be lost."));
            EXPECT_EQ(boxes[0].buttons, toolkit::MsgButtons::YesNo);
        }
        EXPECT_EQ(World().WorldName(), c.loaded ? "cave" : "Untitled");
        EXPECT_EQ(CurrentBoard(), c.loaded ? 1 : 0) << "the start board becomes current";
        EXPECT_EQ(World().UnsavedChanges(), !c.loaded);
        EXPECT_EQ(RecentFiles[0], cave) << "the path is remembered also when the load was declined";
        EXPECT_TRUE(kovtest::ShownCaption(f).contains(c.loaded ? QStringLiteral("cave") : QStringLiteral("Untitled")));
    }
}

TEST_F(FileEditorTest, CancelledLoadChangesNothing) {
    // A mark that a replaced world would lose.
    World().SetBoardName(0, "Kept");
    f->mnuFileLoad->trigger();  // the chooser answers Cancel
    EXPECT_EQ(World().BoardName(0), "Kept");
    EXPECT_TRUE(RecentFiles[0].isEmpty());
    EXPECT_TRUE(msgs.seen.empty());
}

// Saving makes the board being edited the start board and names the world after the file.
TEST_F(FileEditorTest, SaveWorldSetsStartBoardAndRenamesTheWorld) {
    for (bool super : {false, true}) {
        SCOPED_TRACE(super ? "Super ZZT" : "ZZT");
        Document().NewWorld(super);
        // A new world holds boards 0 and 1, so this one becomes board 2. Its start board is 0,
        // which lets the check for 2 below show that saving moved it.
        World().CreateNewBoard();
        World().SetBoardID(2, 5, 5, 21);
        SelectBoard(2);
        f->ApplyWorldType();
        const QString path = Path(super ? QStringLiteral("My Tower.szt") : QStringLiteral("My Quest.zzt"));
        chooser.seen.clear();
        chooser.answers = {path};

        f->mnuFileSave->trigger();

        ASSERT_EQ(chooser.seen.size(), 1u);
        const FileRequest& r = chooser.seen[0];
        EXPECT_FALSE(r.open);
        EXPECT_EQ(r.flags, SaveDialogFlags);
        EXPECT_EQ(r.title, super ? QStringLiteral("Save Super ZZT World") : QStringLiteral("Save ZZT World"));
        // The suggested name is the world's own name, still "Untitled" here, with the extension of
        // its kind.
        EXPECT_EQ(r.initialName, super ? QStringLiteral("Untitled.szt") : QStringLiteral("Untitled.zzt"));
        EXPECT_EQ(r.filter, super ? QStringLiteral("All World Files|*.SZT;*.SAV|Super ZZT World Files (*.SZT)|*.SZT|"
                                                   "Save Files (*.SAV)|*.SAV|All Files|*.*")
                                  : QStringLiteral("All World Files|*.ZZT;*.SAV|ZZT World Files (*.ZZT)|*.ZZT|"
                                                   "Save Files (*.SAV)|*.SAV|All Files|*.*"));
        const std::string name = super ? "My Tower" : "My Quest";
        EXPECT_EQ(World().WorldName(), name);
        EXPECT_EQ(World().StartBoard(), 2);
        EXPECT_FALSE(World().UnsavedChanges());
        // The caption names the world and the file it is in now.
        EXPECT_EQ(kovtest::ShownCaption(f), "Kov editor :: EDIT :: " + QString::fromStdString(name) + " (" +
                                                 QFileInfo(path).fileName() + ")");
        EXPECT_TRUE(msgs.seen.empty());

        // Read into a separate world object, so the checks that follow judge the bytes on disk and
        // not the world still open in the editor.
        clsZZTWorld back;
        std::string err, warn;
        ASSERT_TRUE(back.LoadWorld(path.toStdString(), err, warn)) << err;
        EXPECT_EQ(back.IsSuperZZT(), super);
        EXPECT_EQ(back.StartBoard(), 2);
        EXPECT_EQ(back.BoardID(2, 5, 5), 21);
    }
}

// A world too large to save, or a folder nobody may write in: the user is told which file
// and why, the old file is untouched and the world still counts as unsaved.
TEST_F(FileEditorTest, FailingSaveKeepsTheOldFileAndTheUnsavedState) {
    const QString keep = MakeWorld(QStringLiteral("keep.zzt"), false);
    const QByteArray old = kovtest::ReadBytes(keep);
    ASSERT_FALSE(old.isEmpty());
    struct Case {
        const char* what;
        QString path;
        bool hugeBoard;
    };
    // The first case fails on the world's content with a path that can be written; the second has
    // an ordinary world and a path under /proc, where even root cannot create a file.
    const Case cases[] = {{"board too large", keep, true},
                          {"folder not writable", QStringLiteral("/proc/keep.zzt"), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Document().NewWorld(false);
        World().SetWorldName("Working Title");
        if (c.hugeBoard) {
            // Two objects of 20000 code bytes each cannot fit a board's 16-bit size field.
            for (int k = 0; k < 2; ++k) {
                // Together the two objects carry 40000 bytes of code, and a signed 16-bit size
                // ends at 32767.
                World().SetBoardID(1, 10 + k, 10, 36);
                const int n = World().CreateStat(1, 10 + k, 10);
                World().SetObjectOOP(1, n, std::string(20000, 'x'));
                World().SetObjectLength(1, n, 20000);
            }
        }
        // The calls above write straight into the world. This edit goes through EditBoard, so the
        // world counts as unsaved before the save is tried and must still do so after it.
        kovtest::EditBoard(1, [](clsZZTBoard& b) { b.SetBoardID(1, 1, 21); });
        SelectBoard(1);
        f->ShowMode();
        const QString caption = kovtest::ShownCaption(f);
        const size_t before = msgs.seen.size();
        chooser.answers = {c.path};

        f->mnuFileSave->trigger();

        auto boxes = MessagesSince(before);
        if (c.hugeBoard) {
            // World Check asks first about the board the game cannot hold; OK saves anyway.
            ASSERT_FALSE(boxes.empty());
            EXPECT_TRUE(boxes[0].text.startsWith("This world has 1 problem the game")) << boxes[0].text.toStdString();
            // With the World Check box taken off, both cases are judged alike: exactly one box,
            // about the failed write.
            boxes.erase(boxes.begin());
        }
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].icon, MsgIcon::Critical);
        EXPECT_TRUE(boxes[0].text.contains(c.path)) << boxes[0].text.toStdString();
        // The path alone would pass the check above. More than 40 further characters are asked
        // for, so a box that names the file without a reason fails.
        EXPECT_GT(boxes[0].text.size(), c.path.size() + 40) << "the reason is missing: " << boxes[0].text.toStdString();
        EXPECT_EQ(kovtest::ReadBytes(keep), old);
        EXPECT_EQ(World().WorldName(), "Working Title");
        // Board 1 is being edited, so a save that succeeded would have left 1 here. The start
        // board, like the name, must be as it was before the failed attempt.
        EXPECT_EQ(World().StartBoard(), 0);
        EXPECT_TRUE(World().UnsavedChanges());
        EXPECT_EQ(kovtest::ShownCaption(f), caption);
    }
}

// What LoadFile does is decided by the extension alone, in any letter case.
TEST_F(FileEditorTest, LoadFileDispatchesByExtensionInAnyCase) {
    // Kind says what bytes a file is given and Effect what loading it must do. They are kept apart
    // because a good board file under a name without an extension has to be refused.
    enum Kind { Zzt, Szt, Brd, Bin, Pld, Junk };
    enum Effect { WorldOpened, BoardReplaced, FontLoaded, PaletteLoaded, Unrecognised, Nothing };
    struct Case {
        const char* name;
        Kind kind;
        Effect effect;
    };
    const Case cases[] = {
        {"lower.zzt", Zzt, WorldOpened},    {"UPPER.ZZT", Zzt, WorldOpened},  {"Mixed.SzT", Szt, WorldOpened},
        {"saved.Sav", Zzt, WorldOpened},    {"room.bRd", Brd, BoardReplaced}, {"glyphs.Bin", Bin, FontLoaded},
        {"colours.PlD", Pld, PaletteLoaded}, {"notes.txt", Junk, Unrecognised}, {"noextension", Junk, Unrecognised},
        {"my.folder/board", Brd, Unrecognised},
    };
    // Made before the loop, since the last case writes into this folder. Its dot belongs to the
    // folder and not to the file, so "my.folder/board" must count as having no extension.
    QDir().mkpath(Path(QStringLiteral("my.folder")));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.name);
        QString path = Path(name);
        switch (c.kind) {
            case Zzt: path = MakeWorld(name, false); break;
            case Szt: path = MakeWorld(name, true); break;
            case Brd: path = MakeBoard(name, "Imported Room"); break;
            // 256 glyphs of 14 rows, one byte a row, give the glyph height of 14 checked below.
            case Bin: kovtest::WriteBytes(path, QByteArray(256 * 14, '\x18')); break;
            // 16 colours of three bytes each.
            case Pld: kovtest::WriteBytes(path, QByteArray(48, '\x20')); break;
            case Junk: kovtest::WriteBytes(path, "hello"); break;
        }
        // A fresh world has no unsaved changes, so Load World asks nothing and the boxes counted
        // below can only come from the file itself.
        Document().NewWorld(false);
        SelectBoard(1);
        f->ApplyWorldType();
        // The font and the palette outlast a new world. Without unloading both, the 14-high font
        // of "glyphs.Bin" would still be in use when the next case expects a height of 16.
        f->mnuFileUnloadFont->trigger();
        f->mnuFileUnloadPalette->trigger();
        const size_t before = msgs.seen.size();
        chooser.answers = {path};

        f->mnuFileLoad->trigger();  // through "All Files"

        const auto boxes = MessagesSince(before);
        // completeBaseName drops the last extension and keeps the letter case: "UPPER.ZZT" gives
        // "UPPER".
        const std::string base = QFileInfo(path).completeBaseName().toStdString();
        EXPECT_EQ(World().WorldName(), c.effect == WorldOpened ? base : "Untitled");
        // Files that open no world leave the new ZZT world in place, so Super ZZT is expected for
        // the .szt case alone.
        EXPECT_EQ(World().IsSuperZZT(), c.kind == Szt);
        EXPECT_EQ(World().BoardName(1) == "Imported Room", c.effect == BoardReplaced);
        EXPECT_EQ(modFont::GlyphHeight(), c.effect == FontLoaded ? 14 : 16);
        EXPECT_EQ(f->LoadedPaletteName, c.effect == PaletteLoaded ? name : QString());
        EXPECT_EQ(boxes.size(), c.effect == Unrecognised ? 1u : 0u);
        if (c.effect == Unrecognised && !boxes.empty()) {
            EXPECT_EQ(boxes[0].text, QStringLiteral("Unrecognized format:\r\n") + path);
            EXPECT_EQ(boxes[0].title, QStringLiteral("Cannot load this file."));
            EXPECT_EQ(boxes[0].icon, MsgIcon::Critical);
        }
        // What could not be opened is not offered again.
        EXPECT_EQ(RecentFiles[0] == path, c.effect != Unrecognised);
    }
    // A path naming nothing is passed over in silence.
    const size_t before = msgs.seen.size();
    f->LoadFile(Path(QStringLiteral("missing.zzt")), false);
    EXPECT_EQ(msgs.seen.size(), before);
}

// Dropping three board files: the first replaces the current board, the others are added.
TEST_F(FileEditorTest, DroppedBoardFilesReplaceThenAppend) {
    World().SetBoardName(1, "Was Here");
    SelectBoard(1);
    QList<QUrl> urls;
    for (const char* n : {"First", "Second", "Third"})
        urls << QUrl::fromLocalFile(MakeBoard(QString::fromLatin1(n) + QStringLiteral(".BRD"), n));
    // Both events below hold just a pointer to this object, so it has to live until the drop has
    // been delivered.
    QMimeData mime;
    mime.setUrls(urls);
    const QPointF at(20, 20);
    // Sent by hand in the order a real drag has: the widget accepts the entering drag first, and
    // the drop follows.
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f->picMain, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f->picMain, &drop);

    // BoardCount is the number of the last board, not how many there are: boards 0 to 3 make four.
    // The first file went into board 1, and the other two became 2 and 3.
    EXPECT_EQ(World().BoardCount(), 3);
    EXPECT_EQ(World().BoardName(1), "First");
    EXPECT_EQ(World().BoardName(2), "Second");
    EXPECT_EQ(World().BoardName(3), "Third");
    EXPECT_EQ(World().BoardID(3, 3, 4), 21);
    EXPECT_EQ(CurrentBoard(), 1);
    EXPECT_TRUE(RecentFiles[0].isEmpty()) << "drops are not remembered";
    // The board menu lists the added boards.
    ASSERT_NE(f->mnuBoards->Item(4), nullptr);
    // Menu positions run one ahead of board numbers, so item 4 is board 3.
    EXPECT_EQ(f->mnuBoards->Item(4)->text(), QStringLiteral("3: Third"));
}

// A board file that cannot be read changes no board and adds none; nor does a full world.
TEST_F(FileEditorTest, FailingBoardLoadLeavesTheBoards) {
    const QString good = MakeBoard(QStringLiteral("good.brd"), "Good");
    const QString cut = Path(QStringLiteral("cut.brd"));
    kovtest::WriteBytes(cut, kovtest::ReadBytes(good).left(40));
    World().SetBoardName(1, "Kept");
    SelectBoard(1);

    // The unreadable file comes first, where it would replace the current board, and again last,
    // where it would be added. Board 1 keeps its name, the good file between them still becomes
    // board 2, and each failure brings its own box.
    f->picMain_OLEDragDrop({cut, good, cut});
    EXPECT_EQ(World().BoardName(1), "Kept");
    EXPECT_EQ(World().BoardCount(), 2) << "only the readable file became a board";
    EXPECT_EQ(World().BoardName(2), "Good");
    ASSERT_EQ(msgs.seen.size(), 2u);
    for (const auto& m : msgs.seen) {
        EXPECT_EQ(m.title, QStringLiteral("Cannot load this file."));
        EXPECT_TRUE(m.text.startsWith(cut + QStringLiteral("\r\n")));
    }

    // CreateNewBoard returns a negative number once the world is full, which ends the loop with
    // boards 0 to 255.
    while (World().CreateNewBoard() >= 0) {
    }
    msgs.seen.clear();
    // The first file needs no free place because it replaces the current board. The second would
    // have to be added to a full world, hence one box and not two.
    f->picMain_OLEDragDrop({good, good});
    EXPECT_EQ(World().BoardCount(), 255);
    ASSERT_EQ(msgs.seen.size(), 1u);
    EXPECT_TRUE(msgs.seen[0].text.contains(QStringLiteral("256 boards")));
}

TEST_F(FileEditorTest, RecentListThroughTheMenu) {
    QStringList paths;
    // Nine worlds for a list of eight entries, so that the oldest has to drop out.
    for (int i = 1; i <= 9; ++i) paths << MakeWorld(QStringLiteral("w%1.zzt").arg(i), false);
    for (const QString& p : paths) {
        chooser.answers = {p};
        f->mnuFileLoad->trigger();
    }
    // The ninth pushed the first out; the newest is entry 0.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(RecentFiles[static_cast<size_t>(i)], paths[8 - i]) << i;
    ASSERT_TRUE(f->mnuFileRecent2->menuAction()->isVisible());
    QStringList shown;
    for (QAction* a : f->mnuFileRecent2->actions())
        if (a->isVisible()) shown << a->text();
    EXPECT_EQ(shown, (QStringList{"[&1] w9.zzt", "[&2] w8.zzt", "[&3] w7.zzt", "[&4] w6.zzt", "[&5] w5.zzt",
                                  "[&6] w4.zzt", "[&7] w3.zzt", "[&8] w2.zzt"}));

    // Opening one again leaves the list as it was.
    chooser.answers = {paths[4]};
    f->mnuFileLoad->trigger();
    EXPECT_EQ(World().WorldName(), "w5");
    // A copy, to compare with after a world has been opened from the recent menu.
    const auto listBefore = RecentFiles;
    // Entry i must still be paths[8 - i]: entry 0 is w9 and entry 7 is w2. The world just opened,
    // w5, stays at entry 4 and does not move to the top.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(RecentFiles[static_cast<size_t>(i)], paths[8 - i]) << i;

    // Choosing "[&3] w7.zzt" opens it and leaves the list alone.
    f->mnuFileRecent->Item(3)->trigger();
    // Menu items count from 1 and the list from 0, so item 3 is entry 2, which is paths[6],
    // w7.zzt.
    EXPECT_EQ(World().WorldName(), "w7");
    EXPECT_EQ(RecentFiles, listBefore);
}

// Player-made worlds open through Load World as their own kind, on their start board, and
// save again to files that open the same.
TEST_F(FileEditorTest, RealWorldsOpenAndSaveThroughTheMenu) {
    KOV_REQUIRE_WORLDS();
    const QDir worlds(QString::fromStdString(kovtest::WorldsDir().string()));
    const QStringList files = worlds.entryList({"*.zzt", "*.ZZT", "*.szt", "*.SZT", "*.sav", "*.SAV"}, QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    for (const QString& name : files) {
        SCOPED_TRACE(name.toStdString());
        msgs.seen.clear();
        chooser.answers = {worlds.filePath(name)};
        f->mnuFileLoad->trigger();
        // Only the .szt ending counts as Super ZZT here, so each .sav file in the folder is
        // expected to open as a ZZT world.
        const bool super = name.endsWith(QLatin1String(".szt"), Qt::CaseInsensitive);
        EXPECT_EQ(World().IsSuperZZT(), super);
        EXPECT_EQ(f->HScroll->isEnabled(), super);
        EXPECT_EQ(CurrentBoard(), World().StartBoard());
        // Loading may bring warnings, but no critical box. The check stands before the save, so it
        // judges the load alone.
        for (const auto& m : msgs.seen) EXPECT_NE(m.icon, MsgIcon::Critical) << m.text.toStdString();
        // Noted from the original, to compare with the copy once it has been saved and loaded
        // again.
        const int boards = World().BoardCount();

        const QString copy = Path(QStringLiteral("copy") + (super ? QStringLiteral(".szt") : QStringLiteral(".zzt")));
        chooser.answers = {copy};
        f->mnuFileSave->trigger();
        EXPECT_EQ(World().WorldName(), "copy");
        chooser.answers = {copy};
        f->mnuFileLoad->trigger();
        EXPECT_EQ(World().BoardCount(), boards);
        EXPECT_EQ(World().IsSuperZZT(), super);
    }
}

// A file that cannot be read as a world never replaces the open one.
TEST_F(FileEditorTest, FailingLoadKeepsTheOpenWorld) {
    const QString good = MakeWorld(QStringLiteral("good.zzt"), false);
    const QByteArray bytes = kovtest::ReadBytes(good);
    const QString cut = Path(QStringLiteral("cut.zzt")), empty = Path(QStringLiteral("empty.szt")),
                  odd = Path(QStringLiteral("odd.zzt"));
    kovtest::WriteBytes(cut, bytes.left(600));
    kovtest::WriteBytes(empty, QByteArray());
    QByteArray oddBytes = bytes;
    // The type word is stored low byte first, so these two bytes make it 7. The rest of the file
    // stays good, which is why answering Yes can still open it.
    oddBytes[0] = 7;  // an unknown type word
    oddBytes[1] = 0;
    kovtest::WriteBytes(odd, oddBytes);

    struct Case {
        QString path;
        std::deque<MsgResult> answers;
        bool loaded;
        bool errorBox;
    };
    const Case cases[] = {
        {cut, {}, false, true},
        {empty, {}, false, true},
        {odd, {MsgResult::No}, false, false},  // declined: nothing happens
        {odd, {MsgResult::Yes}, true, false},  // read as a ZZT world
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // The open world is Super ZZT while two of the three files are named .zzt, so a
        // replacement would show in the kind as well as in the name.
        Document().NewWorld(true);
        World().SetWorldName("Open One");
        // This edit makes the world unsaved, so LoadFile asks about replacing it before anything
        // else. Cell (50, 50) lies below the 25 rows of a ZZT board.
        kovtest::EditBoard(1, [](clsZZTBoard& b) { b.SetBoardID(50, 50, 21); });
        SelectBoard(1);
        f->ApplyWorldType();
        // Neither the 18 a Super ZZT world opens on nor the 0 of a ZZT world, so a view that was
        // reset during the failed load would be noticed.
        f->HScroll->setValue(30);
        const size_t before = msgs.seen.size();
        // Answers are used in the order the questions come: first the one about unsaved changes,
        // then the case's own about the unknown type.
        msgs.answers = {MsgResult::Yes};  // replace the unsaved world
        msgs.answers.insert(msgs.answers.end(), c.answers.begin(), c.answers.end());

        f->LoadFile(c.path, false);

        const auto boxes = MessagesSince(before);
        if (c.loaded) {
            EXPECT_EQ(World().WorldName(), "good");
            EXPECT_FALSE(World().IsSuperZZT());
            // The remaining checks are about the world that was kept, which this case has
            // replaced.
            continue;
        }
        EXPECT_EQ(World().WorldName(), "Open One");
        EXPECT_TRUE(World().IsSuperZZT());
        EXPECT_EQ(World().BoardID(1, 50, 50), 21);
        EXPECT_TRUE(World().UnsavedChanges());
        EXPECT_EQ(CurrentBoard(), 1);
        EXPECT_EQ(f->HScroll->value(), 30) << "the view stays where it was";
        if (c.errorBox) {
            // boxes[0] is the question about unsaved changes, so the box about the file is the
            // second.
            ASSERT_EQ(boxes.size(), 2u);
            EXPECT_EQ(boxes[1].title, QStringLiteral("Cannot load this file."));
            EXPECT_EQ(boxes[1].icon, MsgIcon::Critical);
            EXPECT_TRUE(boxes[1].text.startsWith(c.path + QStringLiteral("\r\n")));
            EXPECT_GT(boxes[1].text.size(), c.path.size() + 10) << "the reason is missing";
        } else {
            ASSERT_EQ(boxes.size(), 2u);
            EXPECT_EQ(boxes[1].text, QStringLiteral("This world doesn't have an identifiable type. Load anyway?"));
        }
    }
}

TEST_F(FileEditorTest, LoadWarningFollowsASuccessfulLoad) {
    // The made world has no board 9. Such a start board does not stop the load: board 0 becomes
    // current and a warning says why.
    const QString odd = MakeWorld(QStringLiteral("odd start.zzt"), false, [](clsZZTWorld& w) { w.SetStartBoard(9); });
    f->LoadFile(odd, false);
    EXPECT_EQ(World().WorldName(), "odd start");
    EXPECT_EQ(CurrentBoard(), 0);
    ASSERT_EQ(msgs.seen.size(), 1u);
    EXPECT_EQ(msgs.seen[0].icon, MsgIcon::Exclamation);
    EXPECT_TRUE(msgs.seen[0].text.startsWith(odd));
    EXPECT_TRUE(msgs.seen[0].text.contains(QStringLiteral("start board"))) << msgs.seen[0].text.toStdString();
}

// A Super ZZT board is edited through the 60 x 25 view scrolled over its 96 x 80 cells.
TEST_F(FileEditorTest, SuperZZTBoardIsShownThroughTheScrolledView) {
    const QString tower = MakeWorld(QStringLiteral("tower.szt"), true, [](clsZZTWorld& w) {
        w.SetStartBoard(1);
        w.SetBoardID(1, 95, 79, 21);  // the far corner, solid bright red
        w.SetBoardCol(1, 95, 79, 0x0C);
        w.SetBoardID(1, 18, 28, 21);  // the cell the view opens on, solid bright blue
        w.SetBoardCol(1, 18, 28, 0x09);
    });
    f->LoadFile(tower, false);
    ASSERT_TRUE(World().IsSuperZZT());
    // The last scroll positions are 96 - 60 = 36 and 80 - 25 = 55, where the view's last cell is
    // the board's last cell.
    EXPECT_EQ(f->HScroll->maximum(), 36);
    EXPECT_EQ(f->VScroll->maximum(), 55);
    // The window's cycles have to run before a pixel is read, so that the picture has been drawn
    // from the world just loaded.
    RunCycles(2);
    // Cells are 8 x 16 pixels, so (4, 8) is the middle of the view's first cell, which shows board
    // cell (18, 28) at the opening position.
    EXPECT_EQ(ViewPixel(4, 8), modFont::PaletteColor(9));

    f->HScroll->setValue(36);
    f->VScroll->setValue(55);
    RunCycles(2);
    // View cell (59, 24) now shows board cell (36 + 59, 55 + 24) = (95, 79), the far corner. Its
    // colour byte 0x0C has foreground 12.
    EXPECT_EQ(ViewPixel(59 * 8 + 4, 24 * 16 + 8), modFont::PaletteColor(12));
    EXPECT_NE(ViewPixel(4, 8), modFont::PaletteColor(9));

    // Back to a ZZT world: the view is fixed again.
    msgs.answers = {MsgResult::Yes};
    f->mnuFileNew->trigger();
    EXPECT_FALSE(f->HScroll->isEnabled());
    EXPECT_EQ(f->HScroll->value(), 0);
    EXPECT_EQ(f->VScroll->value(), 0);
}

// ---- configuration file ----

struct ConfigCase {
    // Also used as the test's name by the generator passed to INSTANTIATE_TEST_SUITE_P, so it has
    // to be unique and hold only letters, digits and underscores.
    const char* what;
    const char* text;
    // Receives the window after it has started with the case's text as its kov.cfg.
    std::function<void(frmEdit*)> check;
};

// GoogleTest finds this overload by argument type and prints the case's name where it would
// otherwise dump the bytes of the struct.
void PrintTo(const ConfigCase& c, std::ostream* os) { *os << c.what; }

// Each case starts the editor with its own kov.cfg in the program's folder.
class ConfigTest : public FileEditorTest, public ::testing::WithParamInterface<ConfigCase> {
protected:
    QTemporaryDir appDir;
    void SetUp() override {
        ASSERT_TRUE(appDir.isValid());
        const QString folder = appDir.path() + QLatin1Char('/');
        kovtest::WriteBytes(folder + QStringLiteral("kov.cfg"), GetParam().text);
        kovtest::WriteBytes(folder + QStringLiteral("small.bin"), QByteArray(256 * 14, '\x7e'));
        QByteArray pld(48, '\0');
        // Three bytes a colour put entry 4 at byte 12. The value 200 is above 63, so the file is
        // read as 8-bit values and the red is not multiplied by 4.
        pld[3 * 4] = char(200);  // entry 4 red 200
        kovtest::WriteBytes(folder + QStringLiteral("warm.pld"), pld);
        // The folder and its files must be ready before the base SetUp starts the editor, because
        // the configuration is read only while it starts.
        SetAppFolderOverride(folder);
        FileEditorTest::SetUp();
    }
    void TearDown() override {
        FileEditorTest::TearDown();
        // Dropped once the base class has taken the window down. The override would otherwise
        // reach into later tests and name a folder that is deleted with this fixture.
        SetAppFolderOverride(std::nullopt);
    }
};

std::array<int, 10> Shortcuts(frmEdit* f) {
    std::array<int, 10> s{};
    // Copied into an array of int, so that a whole set can be compared with an expected one in a
    // single check.
    for (int i = 0; i < 10; ++i) s[static_cast<size_t>(i)] = f->Tool.Shortcuts()[static_cast<size_t>(i)];
    return s;
}

// Element codes, with the n of a SHORTCUTn line as the index: "SHORTCUT1=wAtEr" changes the second
// entry from 22 to 19.
constexpr std::array<int, 10> kDefaultShortcuts = {21, 22, 23, 19, 0, 28, 27, 20, 31, 4};

const ConfigCase kConfigCases[] = {
    {"NoFile", "", [](frmEdit* f) {
         EXPECT_EQ(Shortcuts(f), kDefaultShortcuts);
         EXPECT_FALSE(f->State.BaseOne());
         EXPECT_TRUE(toolkit::IsChecked(f->mnuOptionsAnimate));
         EXPECT_EQ(f->State.ViewScale(), 1.0f);
     }},
    {"ShortcutInAnyCase", "SHORTCUT1=wAtEr\r\n", [](frmEdit* f) {
         auto expected = kDefaultShortcuts;
         expected[1] = 19;
         EXPECT_EQ(Shortcuts(f), expected);
     }},
    // A space before "=" makes another key; one after it another name, which matches no element.
    {"SpacesAreNotTrimmed", "SHORTCUT2 =Water\nSHORTCUT3= Water\nbaseone =1\n", [](frmEdit* f) {
         auto expected = kDefaultShortcuts;
         // "SHORTCUT3= Water" looks for an element named " Water" with its space, finds none and
         // leaves 0 in place of 19. "SHORTCUT2 " is no known key, so entry 2 stays 23.
         expected[3] = 0;
         EXPECT_EQ(Shortcuts(f), expected);
         EXPECT_FALSE(f->State.BaseOne());
     }},
    {"OptionsWithComments", "// my settings\nBaseOne=True // count from one\nCONTINUOUSLINES=1\n", [](frmEdit* f) {
         EXPECT_TRUE(f->State.BaseOne());
         EXPECT_TRUE(toolkit::IsChecked(f->mnuOptionsCoords));
         EXPECT_TRUE(f->State.ContinuousLines());
         EXPECT_TRUE(toolkit::IsChecked(f->mnuOptionsContinuous));
     }},
    {"DoubleSizeOnce", "DOUBLESIZE=True\n", [](frmEdit* f) {
         EXPECT_EQ(f->State.ViewScale(), 2.0f);
         EXPECT_TRUE(toolkit::IsChecked(f->mnuOptionsGraphics2X));
         // 60 cells of 8 pixels, doubled.
         EXPECT_EQ(f->picMain->width(), 960);
     }},
    {"DoubleSizeTwiceIsOffAgain", "DOUBLESIZE=True\nDOUBLESIZE=-1\n", [](frmEdit* f) {
         // Each line with a true value switches the size over, so two of them cancel out. The
         // second line shows that -1 counts as true.
         EXPECT_EQ(f->State.ViewScale(), 1.0f);
         EXPECT_FALSE(toolkit::IsChecked(f->mnuOptionsGraphics2X));
         EXPECT_EQ(f->picMain->width(), 480);
     }},
    {"AnimationOff", "ANIMATESTUFF=False\n", [](frmEdit* f) {
         EXPECT_FALSE(toolkit::IsChecked(f->mnuOptionsAnimate));
         EXPECT_EQ(f->View->Animate, 0);
     }},
    {"AnimationTrueLeavesItOn", "ANIMATESTUFF=True\n", [](frmEdit* f) {
         // Unlike DOUBLESIZE, a true value here does not switch over: animation is on by default
         // and has to remain so.
         EXPECT_TRUE(toolkit::IsChecked(f->mnuOptionsAnimate));
         EXPECT_NE(f->View->Animate, 0);
     }},
    {"TestRunCommands", "FONTCOMMAND=fontload %N\nPALETTECOMMAND=pal=load %N // set it\n", [](frmEdit* f) {
         EXPECT_EQ(f->FontCommand, QStringLiteral("fontload %N"));
         // The value starts after the first "=", so the second one belongs to it. The comment is
         // cut off at "//", but the space before that stays.
         EXPECT_EQ(f->PaletteCommand, QStringLiteral("pal=load %N "));
     }},
    {"FontAndPaletteByBareName", "FONT=small.bin\nPALETTE=warm.pld\n", [](frmEdit* f) {
         // Both files are given without a folder and are found in the program's folder, where
         // SetUp wrote them.
         EXPECT_EQ(modFont::GlyphHeight(), 14);
         EXPECT_EQ(f->LoadedFontName, QStringLiteral("small.bin"));
         EXPECT_EQ(f->picMain->height(), 25 * 14);
         EXPECT_EQ(f->LoadedPaletteName, QStringLiteral("warm.pld"));
         EXPECT_EQ(modFont::PaletteColor(4), qRgb(200, 0, 0));
     }},
};

// SetUp has already started the window with the case's file, so all that remains is to look at the
// result.
TEST_P(ConfigTest, AppliedAtStartUp) { GetParam().check(f); }

INSTANTIATE_TEST_SUITE_P(Lines, ConfigTest, ::testing::ValuesIn(kConfigCases),
                         [](const auto& info) { return std::string(info.param.what); });

// ---- fonts and palettes ----

// The middle of colour box i, away from the marks of the selected colours.
QRgb BoxColour(frmEdit* f, int i) {
    const QImage& img = f->Tools->Picture1[static_cast<size_t>(i)]->Image;
    return img.pixel(img.width() / 2, img.height() / 2);
}

// Pixels of colour box i that differ from its middle: the marks of the selected colours.
int MarkPixels(frmEdit* f, int i) {
    const QImage& img = f->Tools->Picture1[static_cast<size_t>(i)]->Image;
    const QRgb base = img.pixel(img.width() / 2, img.height() / 2);
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) n += img.pixel(x, y) != base;
    return n;
}

TEST_F(FileEditorTest, StartUpShowsTheMarksOnTheDefaultColourBoxes) {
    EXPECT_EQ(BoxColour(f, 4), modFont::PaletteColor(4));
    EXPECT_GT(MarkPixels(f, f->Tool.CurrentBrush().Fore), 0);
    EXPECT_GT(MarkPixels(f, f->Tool.CurrentBrush().Back), 0);
    // Colour 1 is neither the chosen foreground nor the background, so its box must be one even
    // colour.
    EXPECT_EQ(MarkPixels(f, 1), 0);
}

// A Font Mania font program: "FONT MANIA" at 8, glyph offset at 2, height at 5.
QByteArray FontManiaFile(int height, bool signature) {
    // A 32-byte header and then 256 glyphs of one byte a row: height 14 gives 32 + 3584 = 3616
    // bytes.
    QByteArray b(32 + 256 * height, '\0');
    b[2] = 32;
    b[5] = static_cast<char>(height);
    // Without the signature the offset and the height are still in place, so such a file can be
    // loaded when the user answers Yes.
    if (signature) b.replace(8, 10, "FONT MANIA");
    for (int i = 32; i < b.size(); ++i) b[i] = '\x3c';
    return b;
}

TEST_F(FileEditorTest, FontCommandsAndTheirMessages) {
    const QString bad = QStringLiteral("This font is either not a fixed-width font, an invalid height, or cannot be processed.");
    // For .bin files the size decides: 3584 / 256 gives 14 rows and 2048 / 256 gives 8. A file of
    // 4100 bytes is refused, while 4112, 16 more than a 16-high font needs, still loads at 16.
    // Eighteen rows, 4608 bytes, are refused. For .com files the header gives the height.
    struct Case {
        const char* name;
        QByteArray bytes;
        std::deque<toolkit::MsgResult> answers;
        QString message;  // empty: no box
        int height;       // glyph height afterwards
        const char* loadedName;
    };
    // Every case follows a good 16-high font named "base.bin".
    const Case cases[] = {
        {"f14.bin", QByteArray(3584, '\x18'), {}, {}, 14, "f14.bin"},
        {"f8.BIN", QByteArray(2048, '\x18'), {}, {}, 8, "f8.BIN"},
        {"odd.bin", QByteArray(4100, '\x18'), {}, bad, 16, "base.bin"},
        {"tall.bin", QByteArray(256 * 18, '\x18'), {}, bad, 16, "base.bin"},
        {"pad.bin", QByteArray(4112, '\x18'), {}, {}, 16, "pad.bin"},
        {"mania.com", FontManiaFile(14, true), {}, {}, 14, "mania.com"},
        {"other.COM", FontManiaFile(14, false), {toolkit::MsgResult::No},
         QStringLiteral("This doesn't appear to be a FONT MANIA font. Attempt anyway?"), 16, "base.bin"},
        {"other2.com", FontManiaFile(10, false), {toolkit::MsgResult::Yes},
         QStringLiteral("This doesn't appear to be a FONT MANIA font. Attempt anyway?"), 10, "other2.com"},
    };
    const QString base = Path(QStringLiteral("base.bin"));
    kovtest::WriteBytes(base, QByteArray(4096, '\x18'));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Loading the base font before each case gives a refused font something to leave in place:
        // the height must stay 16 and the name "base.bin".
        chooser.answers = {base};
        f->mnuFileLoadFont->trigger();
        ASSERT_EQ(f->LoadedFontName, QStringLiteral("base.bin"));
        const QString path = Path(QString::fromLatin1(c.name));
        kovtest::WriteBytes(path, c.bytes);
        msgs.seen.clear();
        msgs.answers = c.answers;
        // Cleared here because loading the base font has just recorded a request of its own.
        chooser.seen.clear();
        chooser.answers = {path};

        f->mnuFileLoadFont->trigger();

        ASSERT_EQ(chooser.seen.size(), 1u);
        EXPECT_EQ(chooser.seen[0].title, QStringLiteral("Import Font"));
        EXPECT_EQ(chooser.seen[0].filter, QStringLiteral("Font Mania executable fonts (*.COM)|*.COM|8-pixel width "
                                                          "Binary fonts (*.BIN)|*.BIN|All Files|*.*"));
        if (c.message.isEmpty()) {
            EXPECT_TRUE(msgs.seen.empty());
        } else {
            ASSERT_EQ(msgs.seen.size(), 1u);
            EXPECT_EQ(msgs.seen[0].text, c.message);
        }
        EXPECT_EQ(modFont::GlyphHeight(), c.height);
        EXPECT_EQ(f->LoadedFontName, QString::fromLatin1(c.loadedName));
        // The view keeps its 25 rows, so its height follows the glyphs: 8-high ones give 200
        // pixels and 14-high ones 350.
        EXPECT_EQ(f->picMain->height(), 25 * c.height);
    }
    // The bad font's box is the critical "Oops." one; the question is a "Confirmation".
    kovtest::WriteBytes(Path(QStringLiteral("x.bin")), QByteArray(100, 'x'));
    msgs.seen.clear();
    chooser.answers = {Path(QStringLiteral("x.bin"))};
    f->mnuFileLoadFont->trigger();
    ASSERT_EQ(msgs.seen.size(), 1u);
    EXPECT_EQ(msgs.seen[0].title, QStringLiteral("Oops."));
    EXPECT_EQ(msgs.seen[0].icon, toolkit::MsgIcon::Critical);

    // Unloading returns to the built-in 8 x 16 font and the window's first height, also in 2x.
    f->mnuOptionsGraphics2X->trigger();
    // The loop wrote this file, and it is still in the test's folder.
    chooser.answers = {Path(QStringLiteral("f14.bin"))};
    f->mnuFileLoadFont->trigger();
    EXPECT_EQ(f->picMain->height(), 2 * 25 * 14);
    f->mnuFileUnloadFont->trigger();
    EXPECT_EQ(modFont::GlyphHeight(), 16);
    EXPECT_TRUE(f->LoadedFontName.isEmpty());
    // 25 rows of 16 pixels, doubled. The unloaded font takes its height with it but not the double
    // size, which is switched off next.
    EXPECT_EQ(f->picMain->height(), 800);
    f->mnuOptionsGraphics2X->trigger();
    EXPECT_EQ(f->picMain->height(), 400);
}

TEST_F(FileEditorTest, PaletteCommandsAndTheirMessages) {
    QByteArray pld192(192, '\0');
    // Byte 5, the blue of colour 1. Values of 6 bits are multiplied by 4, and 42 x 4 = 168.
    pld192[3 * 1 + 2] = 42;            // colour 1: 0, 0, 42 -> entry 1 blue 168
    // Byte 168 + 12 = 180 is the red of colour 60. In a 64-colour file entry 12 is read from there
    // and not from colour 12, and 63 x 4 = 252.
    pld192[168 + 3 * 4] = 63;          // colour 60 -> entry 12 red 252
    // 16 colours in 8-bit values: one byte above 63 says so, and every byte is used as it is.
    QByteArray pld48(48, '\0');
    // Bytes 42 to 44 are entry 14. The 200 is above 63, so 10 and 20 are taken unchanged as well.
    pld48[3 * 14] = 10, pld48[3 * 14 + 1] = 20, pld48[3 * 14 + 2] = char(200);
    // 16 colours in 6-bit VGA values, as most such files hold them: times 4, like the 64-colour kind.
    QByteArray vga48(48, '\0');
    // The same 10 and 20, but no byte in the file is above 63, so all are multiplied by 4: 40, 80
    // and 252.
    vga48[3 * 14] = 10, vga48[3 * 14 + 1] = 20, vga48[3 * 14 + 2] = 63;
    const QString notRead = QStringLiteral("Unrecognized file format.\r\nPalettes are read from .PLD files (16 "
                                           "colours in 48 bytes or 64 colours in 192 bytes).");
    struct Case {
        const char* name;
        QByteArray bytes;
        QString message, title;
        bool critical;
        int entry;
        QRgb colour;  // of `entry` afterwards
    };
    // Taken before any palette is loaded. Refused files and the final unload are compared with
    // these two.
    const QRgb def1 = modFont::PaletteColor(1), def14 = modFont::PaletteColor(14);
    const Case cases[] = {
        {"vga.pld", pld192, {}, {}, false, 1, qRgb(0, 0, 168)},
        {"vga2.PLD", pld192, {}, {}, false, 12, qRgb(252, 0, 0)},
        {"ega.pld", pld48, {}, {}, false, 14, qRgb(10, 20, 200)},
        {"vga16.pld", vga48, {}, {}, false, 14, qRgb(40, 80, 252)},
        {"paint.act", pld48, QStringLiteral("Support has not been added for the .ACT palette format. (yet.)"),
         QStringLiteral("Kov"), false, 14, def14},
        {"paint.pal", pld48, notRead, QStringLiteral("Oops."), false, 14, def14},
        // A font chosen here by mistake: the box says what is read and where the font goes.
        {"ROM8X16.BIN", QByteArray(4096, '\x18'),
         notRead + QStringLiteral("\r\n.BIN and .COM files are fonts: load them with Fonts... > Load Font."),
         QStringLiteral("Oops."), false, 14, def14},
        {"short.pld", QByteArray(100, '\0'), QStringLiteral("This PLD file cannot be used."), QStringLiteral("Oops."),
         true, 1, def1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Back to the default colours, so a refused file is judged against them and not against
        // the palette loaded by the case before.
        f->mnuFileUnloadPalette->trigger();
        const QString path = Path(QString::fromLatin1(c.name));
        kovtest::WriteBytes(path, c.bytes);
        msgs.seen.clear();
        chooser.seen.clear();
        chooser.answers = {path};

        f->mnuFileLoadPalette->trigger();

        ASSERT_EQ(chooser.seen.size(), 1u);
        EXPECT_EQ(chooser.seen[0].title, QStringLiteral("Load Palette"));
        EXPECT_EQ(chooser.seen[0].filter, QStringLiteral("All Openable Palettes (*.ACT, *.PLD)|*.ACT;*.PLD|All Files|*.*"));
        if (c.message.isEmpty()) {
            EXPECT_TRUE(msgs.seen.empty());
            EXPECT_EQ(f->LoadedPaletteName, QString::fromLatin1(c.name));
        } else {
            ASSERT_EQ(msgs.seen.size(), 1u);
            EXPECT_EQ(msgs.seen[0].text, c.message);
            EXPECT_EQ(msgs.seen[0].title, c.title);
            // Only the .pld file of the wrong size brings the critical icon; the boxes for other
            // formats have none.
            EXPECT_EQ(msgs.seen[0].icon, c.critical ? toolkit::MsgIcon::Critical : toolkit::MsgIcon::None);
            EXPECT_TRUE(f->LoadedPaletteName.isEmpty());
        }
        EXPECT_EQ(modFont::PaletteColor(c.entry), c.colour);
        // The colour box, the image import's table (solid on black) and the drawn board follow.
        EXPECT_EQ(BoxColour(f, c.entry), c.colour);
        // The table has four entries for each foreground on black, and the last is the solid one:
        // entry 12 is found at 12 * 4 + 3 = 51.
        const MatchEntry& solid = ColourMatchTable()[static_cast<size_t>(c.entry * 4 + 3)];
        EXPECT_EQ(qRgb(solid.Red, solid.Green, solid.Blue), c.colour);
    }
    // The boxes were refilled, and the marks of the selected colours drawn once more.
    EXPECT_GT(MarkPixels(f, f->Tool.CurrentBrush().Fore), 0);
    EXPECT_EQ(MarkPixels(f, 1), 0);
    // Unloading gives the default colours everywhere again.
    f->mnuFileUnloadPalette->trigger();
    EXPECT_TRUE(f->LoadedPaletteName.isEmpty());
    EXPECT_EQ(modFont::PaletteColor(1), def1);
    EXPECT_EQ(BoxColour(f, 1), def1);
    // Index 7, the solid entry of colour 1, must have followed the unload too.
    const MatchEntry& solid = ColourMatchTable()[1 * 4 + 3];
    EXPECT_EQ(qRgb(solid.Red, solid.Green, solid.Blue), def1);
    EXPECT_GT(MarkPixels(f, f->Tool.CurrentBrush().Fore), 0);
    EXPECT_EQ(MarkPixels(f, 1), 0);
}

// ---- keys ----

// L, S, N and Shift+N start their commands as the menu items do.
TEST_F(FileEditorTest, KeysStartTheFileCommands) {
    // One of the two texts is empty in each case. Both counts are checked, so a key that opened a
    // dialog and asked a question as well would fail.
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        QString dialog;    // title of the file dialog shown, or empty
        QString question;  // text of the question asked, or empty
    };
    const Case cases[] = {
        {Qt::Key_L, Qt::NoModifier, QStringLiteral("Open ZZT World"), {}},
        {Qt::Key_S, Qt::NoModifier, QStringLiteral("Save ZZT World"), {}},
        {Qt::Key_N, Qt::NoModifier, {}, QStringLiteral("Make a new Classic ZZT world? All unsaved changes will be lost.")},
        {Qt::Key_N, Qt::ShiftModifier, {}, QStringLiteral("Make a new Super ZZT world? All unsaved changes will be lost.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog.toStdString() + c.question.toStdString());
        // No path is queued, so the dialog is cancelled. L and S therefore stop there and reach no
        // question.
        chooser.seen.clear();
        msgs.seen.clear();
        QTest::keyClick(f->picMain, c.key, c.mods);
        ASSERT_EQ(chooser.seen.size(), c.dialog.isEmpty() ? 0u : 1u);
        if (!c.dialog.isEmpty()) {
            EXPECT_EQ(chooser.seen[0].title, c.dialog);
        }
        ASSERT_EQ(msgs.seen.size(), c.question.isEmpty() ? 0u : 1u);
        if (!c.question.isEmpty()) {
            EXPECT_EQ(msgs.seen[0].text, c.question);
        }
    }
}

TEST_F(FileEditorTest, TPopsUpTheTransferMenu) {
    QMenu* shown = nullptr;
    // The key press does not return while the menu is open, so the look at it is queued beforehand
    // and runs inside the menu's own event loop. Closing the menu there is what lets the key press
    // return; otherwise the test would hang.
    QTimer::singleShot(0, [&] {
        shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (shown) shown->close();
    });
    QTest::keyClick(f->picMain, Qt::Key_T);
    // If no menu opened, the pointer is still null and the comparison fails.
    EXPECT_EQ(shown, f->mnuFileTransfer);
}

}  // namespace
