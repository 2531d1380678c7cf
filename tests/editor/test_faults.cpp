// Faults found in use, each through the real window: exits to boards that do not exist, Tab
// drawing after file commands, stat elements on the player, a failed board import, the one
// cursor, elements a world's kind cannot store, and links to a deleted board.
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QStandardItemModel>
#include <functional>

#include "editor/elementlist.h"
#include "editor/toolpanel.h"
#include "editor/worlddocument.h"
#include "filecmd_support.h"
#include "support/paths.h"
#include "world/zztworld.h"

namespace {

using kovtest::FileEditorTest;
using toolkit::MsgResult;

class FaultTest : public FileEditorTest {
protected:
    void SetUp() override {
        FileEditorTest::SetUp();
        if (HasFatalFailure()) return;
        f->ForegroundWindow = f;
    }
    static QPoint CellCentre(int vx, int vy) { return {vx * 8 + 4, vy * 16 + 8}; }
    void Move(int vx, int vy) {
        const QPoint p = CellCentre(vx, vy);
        QMouseEvent e(QEvent::MouseMove, p, f->picMain->mapToGlobal(p), Qt::NoButton, Qt::NoButton, {});
        QApplication::sendEvent(f->picMain, &e);
    }
    void Key(Qt::Key k, Qt::KeyboardModifiers mods = {}) { QTest::keyClick(f->picMain, k, mods); }
    void Select(const char* name, bool stats) {
        f->Tool.SelectFromMenu(name, stats);
        f->Tool.SetParamsChosen(true);
        f->Tools->RefreshPreview();
    }
    // A ZZT world of `last` + 1 boards, saved (clean), on board `current`.
    void Boards(int last, int current) {
        Document().NewWorld(false);
        for (int b = 2; b <= last; ++b) World().CreateNewBoard();
        Document().MarkSaved();
        f->ConstructMenus();
        SelectBoard(current);
    }
    static void Exits(int b, int n, int s, int w, int e) { World().SetBoardInfo(b, 0, 0, 0, n, s, w, e, 0); }
    static int Passage(int b, int x, int y, int to) {
        World().SetBoardID(b, x, y, 11);
        const int n = World().CreateStat(b, x, y);
        World().SetObjectInfo1(b, n, 0, 0, 0, 0, 0, static_cast<uint8_t>(to));
        return n;
    }
    static BoardInfo Info(int b) { return World().board(b).Info(); }
};

// ---- a: exits and start boards naming boards that do not exist ----

TEST_F(FaultTest, ExitsToMissingBoardsAreNotFollowed) {
    Boards(2, 1);
    Exits(1, 2, 0, 29, 0);  // north to 2, west to a board the world does not hold
    SelectBoard(1);         // reads the exits
    Key(Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(CurrentBoard(), 1) << "west names board 29 of a world whose last board is 2";
    Key(Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(CurrentBoard(), 2);
    // Page keys wrap inside the world.
    Key(Qt::Key_PageDown);
    EXPECT_EQ(CurrentBoard(), 0);
    Key(Qt::Key_PageUp);
    EXPECT_EQ(CurrentBoard(), 2);
    // A start board naming a missing board is not followed either, and a save writes one that exists.
    World().SetStartBoard(29);
    Key(Qt::Key_B, Qt::ShiftModifier);
    EXPECT_EQ(CurrentBoard(), 2);
    EXPECT_FALSE(Document().SelectBoard(29));
    const QString path = Path(QStringLiteral("exits.zzt"));
    chooser.answers = {path};
    f->mnuFileSave->trigger();
    const QByteArray bytes = kovtest::ReadBytes(path);
    ASSERT_GT(bytes.size(), 20);
    const int start = static_cast<int16_t>(static_cast<uint8_t>(bytes[17]) | (static_cast<uint8_t>(bytes[18]) << 8));
    EXPECT_EQ(start, 2);
}

TEST_F(FaultTest, TourWestExitOfBoardThreeLeadsNowhere) {
    KOV_REQUIRE_WORLDS();
    const QString tour = QString::fromStdString((kovtest::WorldsDir() / "TOUR.ZZT").string());
    if (!QFile::exists(tour)) GTEST_SKIP() << "TOUR.ZZT is not among the real worlds";
    f->LoadFile(tour, false);
    ASSERT_TRUE(Document().SelectBoard(3));
    const int west = Info(3).BoardW;
    if (west <= World().BoardCount()) GTEST_SKIP() << "this TOUR.ZZT's board 3 west exit leads to board " << west;
    Key(Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(CurrentBoard(), 3);
}

// ---- b: Tab drawing does not follow the file commands ----

TEST_F(FaultTest, TabDrawingDoesNotRunAfterFileCommands) {
    const QString other = MakeWorld(QStringLiteral("other.zzt"), false);
    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        std::function<void()> answer;
    };
    const Case cases[] = {
        {"L loads", Qt::Key_L, {},
         [&] {
             msgs.answers = {MsgResult::Yes};
             chooser.answers = {other};
         }},
        {"S saves", Qt::Key_S, {}, [&] { chooser.answers = {Path(QStringLiteral("s.zzt"))}; }},
        {"N makes a ZZT world", Qt::Key_N, {}, [&] { msgs.answers = {MsgResult::Yes}; }},
        {"Shift+N makes a Super ZZT world", Qt::Key_N, Qt::ShiftModifier,
         [&] { msgs.answers = {MsgResult::Yes}; }},
        {"Z clears the board", Qt::Key_Z, {}, [&] { msgs.answers = {MsgResult::Yes}; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Boards(1, 1);
        f->ApplyWorldType();
        Select("solid", false);
        Move(5, 5);
        Key(Qt::Key_Tab);  // paints at once
        ASSERT_TRUE(f->State.DrawingOn());
        ASSERT_EQ(World().BoardID(1, 5, 5), 21);
        c.answer();
        Key(c.key, c.mods);
        const int x = f->CursorX, y = f->CursorY;
        if (c.key != Qt::Key_S) {
            EXPECT_NE(World().BoardID(CurrentBoard(), x, y), 21) << "nothing was painted after the command";
        }
        if (c.key != Qt::Key_Z) {
            EXPECT_FALSE(Document().IsModified()) << "the world just loaded, saved or made is unchanged";
        }
        Key(Qt::Key_Tab);
    }
}

// ---- c: a stat element on the player's cell ----

TEST_F(FaultTest, StatElementOnThePlayerIsRefused) {
    Boards(1, 1);
    clsZZTBoard& b = World().board(1);
    Stat& p = b.StatRef(0);
    p.Cycle = 3;
    p.P1 = 9;
    p.UnderID = 27;
    p.UnderColor = 0x20;
    const Stat player = p;
    const clsZZTBoard before = b;
    int px = 0, py = 0;
    World().GetStatLocation(1, 0, px, py);
    Select("object", true);
    Move(px - 1, py - 1);
    Key(Qt::Key_Space);
    EXPECT_TRUE(World().board(1).GetStat(0) == player) << "stat 0 keeps its values and the tile under it";
    EXPECT_TRUE(World().board(1) == before);
    EXPECT_FALSE(Document().IsModified());
}

// ---- d: a failed board import changes nothing else ----

TEST_F(FaultTest, FailedBoardImportLeavesEveryLinkAlone) {
    Boards(2, 2);
    Exits(1, 0, 0, 0, 20);  // links that name boards above the world's end
    const int pass = Passage(1, 4, 4, 25);
    const QString good = MakeBoard(QStringLiteral("good.brd"), "Good");
    const QString bad = Path(QStringLiteral("bad.brd"));
    kovtest::WriteBytes(bad, QByteArray("\x10\x00 not a board", 14));
    const clsZZTBoard board1 = World().board(1);

    f->picMain_OLEDragDrop({good, bad});

    EXPECT_EQ(World().BoardCount(), 2) << "the bad file added no board";
    EXPECT_EQ(World().BoardName(2), "Good");
    EXPECT_EQ(Info(1).BoardE, 20);
    EXPECT_EQ(World().board(1).GetStat(pass).P3, 25);
    EXPECT_TRUE(World().board(1) == board1);
    ASSERT_FALSE(msgs.seen.empty());
    EXPECT_EQ(msgs.seen.back().title, QStringLiteral("Cannot load this file."));
}

// ---- e: one cursor ----

TEST_F(FaultTest, AClickPaintsWhereItWasClicked) {
    Boards(1, 1);
    Select("solid", false);
    Move(5, 5);
    Key(Qt::Key_Right);
    Key(Qt::Key_Right);
    // The click comes without a move first, as a click after the keys does.
    QTest::mouseClick(f->picMain, Qt::LeftButton, {}, CellCentre(12, 3));
    EXPECT_EQ(World().BoardID(1, 12, 3), 21);
    EXPECT_EQ(World().BoardID(1, 5, 5), 0);
    EXPECT_EQ(World().BoardID(1, 7, 5), 0);
    EXPECT_EQ(f->lblCoord->text(), "(12, 3)");
    // Keys move the cursor from there, and Space paints under the outline.
    Key(Qt::Key_Down);
    Key(Qt::Key_Space);
    EXPECT_EQ(World().BoardID(1, 12, 4), 21);
    EXPECT_EQ(f->lblCoord->text(), "(12, 4)");
}

// ---- f: elements a world's kind cannot store ----

TEST_F(FaultTest, ElementsTheWorldCannotStoreAreDisabledAndNeverPainted) {
    clsToolPanel* t = f->Tools;
    auto model = [&] { return qobject_cast<QStandardItemModel*>(t->Combo1->model()); };
    auto enabledEntries = [&](bool want) {
        QStringList names;
        for (int i = 0; i < t->Combo1->count(); ++i)
            if (ElementEntryCode(i) >= 0 && model()->item(i)->isEnabled() == want) names << t->Combo1->itemText(i);
        return names;
    };
    auto menuItem = [](QMenu* m, const char* caption) { return kovtest::FindAction(m, QString::fromLatin1(caption)); };

    Boards(1, 1);
    f->ApplyWorldType();
    EXPECT_EQ(t->Combo1->count(), 74);
    EXPECT_EQ(enabledEntries(false),
              QStringList({"[99] Lava", "[98] Water N", "[97] Water S", "[96] Water W", "[95] Water E", "[94] Roton",
                           "[93] Dragon Pup", "[92] Pairer", "[91] Spider", "[90] Web", "[89] Stone", "[88] Floor"}));
    for (const char* c : {"[&Z] Floor", "[&8] Water N", "[&5] Water S", "[&4] Water W", "[&6] Water E"})
        EXPECT_FALSE(menuItem(t->mnuTerrain, c)->isEnabled()) << c;
    for (const char* c : {"[&N] Roton", "[&D] Dragon Pup", "[&I] Pairer", "[&E] Spider"})
        EXPECT_FALSE(menuItem(t->mnuCreatures, c)->isEnabled()) << c;
    EXPECT_TRUE(menuItem(t->mnuTerrain, "[&W] Water")->isEnabled());

    // Not by name, code, buffer or shortcut either.
    Select("normal", false);
    t->Tool().SelectByName(QStringLiteral("floor"));
    EXPECT_EQ(t->Tool().CurrentBrush().Element, 22);
    t->Tool().SetElement(94);
    EXPECT_EQ(t->Tool().CurrentBrush().Element, 22);
    t->Tool().SetShortcut(0, 88);
    t->Tool().ClickShortcut(0);
    EXPECT_EQ(t->Tool().CurrentBrush().Element, 22);
    TileBufferSlot floor = t->Tool().TileBuffer()[0];
    floor.Element = 88;
    floor.Color = 0x0F;
    t->Tool().SetBufferSlot(0, floor);
    t->Tool().SetRandomBufferUse(1);
    Move(3, 3);
    Key(Qt::Key_Space);
    EXPECT_EQ(World().BoardID(1, 3, 3), 0) << "a buffer slot of floor paints nothing in a ZZT world";
    t->Tool().SetRandomBufferUse(0);

    // A Super ZZT world stores them, and no water.
    msgs.answers = {MsgResult::Yes};
    f->mnuFileNewSZT->trigger();
    EXPECT_EQ(enabledEntries(false), QStringList({"[19] Water"}));
    EXPECT_TRUE(menuItem(t->mnuTerrain, "[&Z] Floor")->isEnabled());
    EXPECT_FALSE(menuItem(t->mnuTerrain, "[&W] Water")->isEnabled());
}

// ---- g: deleting a board clears the links to it ----

TEST_F(FaultTest, DeletingABoardClearsTheLinksToItInOneStep) {
    Boards(3, 2);
    Exits(1, 0, 0, 0, 2);  // east to the board deleted
    Exits(3, 1, 0, 2, 0);  // north to 1 stays, west to the deleted one
    const int toDeleted = Passage(1, 4, 4, 2);
    const int toLater = Passage(1, 6, 4, 3);
    World().SetBoardName(3, "After");
    SelectBoard(2);
    const clsZZTWorld before = World();
    const int steps = Document().UndoStack().count();

    f->mnuBoards->Item(World().BoardCount() + 4)->trigger();

    EXPECT_EQ(World().BoardCount(), 2);
    EXPECT_EQ(CurrentBoard(), 1);
    EXPECT_EQ(World().BoardName(2), "After");
    EXPECT_EQ(Info(1).BoardE, 0) << "an exit to the deleted board leads nowhere";
    EXPECT_EQ(World().board(1).GetStat(toDeleted).P3, 0) << "a passage to it too, not to its own board";
    EXPECT_EQ(World().board(1).GetStat(toLater).P3, 2) << "links to later boards move down with them";
    EXPECT_EQ(Info(2).BoardN, 1);
    EXPECT_EQ(Info(2).BoardW, 0);
    ASSERT_FALSE(msgs.seen.empty());
    EXPECT_EQ(msgs.seen.back().icon, toolkit::MsgIcon::Information);
    EXPECT_TRUE(msgs.seen.back().text.startsWith(QStringLiteral("3 "))) << msgs.seen.back().text.toStdString();

    EXPECT_EQ(Document().UndoStack().count(), steps + 1);
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(World() == before);
    EXPECT_EQ(CurrentBoard(), 2);
}

}  // namespace
