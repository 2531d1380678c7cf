// The world document on its own: each kind of step the features push, run, undone and redone,
// gives back the whole world and the current board; strokes merge into one step; the signals
// say what changed; the undo limit.
#include <QSignalSpy>
#include <functional>
#include <gtest/gtest.h>

#include "editor/boardedit/placement.h"
#include "editor/undocommands.h"
#include "editor/worlddocument.h"
#include "world/recordbuilder.h"
#include "world/zztworld.h"

namespace {

// A ZZT world of four boards with links between them, saved, on board 2.
void Prepare(WorldDocument& doc) {
    doc.NewWorld(false);
    clsZZTWorld& w = doc.EditWorld();
    w.CreateNewBoard();
    w.CreateNewBoard();
    for (int b = 1; b <= 3; ++b) w.SetBoardName(b, "Board " + std::to_string(b));
    w.SetBoardInfo(1, 0, 0, 0, 0, 0, 0, 3, 0);  // east to 3
    w.SetBoardInfo(3, 0, 0, 0, 2, 0, 0, 0, 0);  // north to 2
    w.SetBoardID(2, 4, 4, 11);
    const int p = w.CreateStat(2, 4, 4);
    w.SetObjectInfo1(2, p, 0, 0, 0, 0, 0, 3);  // a passage to 3
    w.SetStartBoard(1);
    doc.SelectBoard(2);
    doc.MarkSaved();
}

struct DocStep {
    const char* name;
    const char* text;
    std::function<void(WorldDocument&)> run;
};

TEST(WorldDocument, EveryStepUndoesAndRedoesExactly) {
    const DocStep steps[] = {
        {"replace a board", "Flood Fill",
         [](WorldDocument& d) {
             clsZZTBoard b = d.World().board(1);
             for (int x = 0; x < 60; ++x) b.SetBoardID(x, 3, 21);
             d.ReplaceBoard(1, std::move(b), QStringLiteral("Flood Fill"));
         }},
        {"board information", "Board Information",
         [](WorldDocument& d) {
             clsZZTBoard b = d.World().board(2);
             b.SetBoardName("Renamed");
             b.SetBoardInfo(7, 1, 1, 0, 0, 1, 0, 30);
             d.ReplaceBoard(2, std::move(b), QStringLiteral("Board Information"));
         }},
        {"world information", "World Information",
         [](WorldDocument& d) {
             WorldInformation i = WorldInformation::Read(d.World());
             i.Ammo = 40;
             i.Keys[3] = 1;
             i.FlagNames[2] = "DOORSOPEN";
             i.Name = "New Name";
             d.ChangeWorldInfo(i);
         }},
        {"add a board with content, staying", "Import Board",
         [](WorldDocument& d) {
             clsZZTBoard b;
             b.ResetBoard(false);
             b.SetBoardName("Imported");
             d.AddBoard(QStringLiteral("Import Board"), &b, false);
         }},
        {"add an empty board", "Add Board", [](WorldDocument& d) { d.AddBoard(); }},
        {"delete the current board", "Delete Board", [](WorldDocument& d) { d.DeleteBoard(2); }},
        {"delete the last board", "Delete Board", [](WorldDocument& d) { d.DeleteBoard(3); }},
        {"whole world: two boards changed, one removed", "Optimize",
         [](WorldDocument& d) {
             clsZZTWorld w = d.World();
             w.SetBoardID(0, 1, 1, 22);
             w.SetBoardID(3, 2, 2, 23);
             w.RemoveBoard(3);
             d.ReplaceWorld(std::move(w), QStringLiteral("Optimize"));
         }},
        {"whole world: a board added", "Optimize",
         [](WorldDocument& d) {
             clsZZTWorld w = d.World();
             w.CreateNewBoard();
             w.SetBoardName(4, "Fresh");
             d.ReplaceWorld(std::move(w), QStringLiteral("Optimize"));
         }},
        {"a stroke of placements", "Paint",
         [](WorldDocument& d) {
             Brush brush;
             brush.Element = 21;
             brush.Derive(false);
             d.BeginStroke();
             for (int x = 0; x < 20; ++x) {
                 clsZZTBoard b = d.World().board(2);
                 boardedit::PlaceTile(b, false, x, 9, brush);
                 d.Paint(2, std::move(b));
             }
             d.EndStroke();
         }},
        {"a macro of two steps", "Paste Twice",
         [](WorldDocument& d) {
             d.UndoStack().beginMacro(QStringLiteral("Paste Twice"));
             for (int b : {1, 3}) {
                 clsZZTBoard after = d.World().board(b);
                 after.SetBoardID(5, 5, 22);
                 d.ReplaceBoard(b, std::move(after), QStringLiteral("Paste"));
             }
             d.UndoStack().endMacro();
         }},
    };
    WorldDocument doc;
    for (const DocStep& s : steps) {
        SCOPED_TRACE(s.name);
        Prepare(doc);
        const clsZZTWorld before = doc.World();
        const int boardBefore = doc.CurrentBoard();
        ASSERT_FALSE(doc.IsModified());

        s.run(doc);

        ASSERT_EQ(doc.UndoStack().count(), 1) << "one step";
        EXPECT_EQ(doc.UndoStack().undoText(), QString::fromLatin1(s.text));
        EXPECT_TRUE(doc.IsModified());
        EXPECT_TRUE(doc.World().UnsavedChanges());
        EXPECT_FALSE(doc.World() == before);
        EXPECT_TRUE(doc.BoardExists(doc.CurrentBoard()));
        const clsZZTWorld after = doc.World();
        const int boardAfter = doc.CurrentBoard();

        doc.UndoStack().undo();
        EXPECT_TRUE(doc.World() == before);
        EXPECT_EQ(doc.CurrentBoard(), boardBefore);
        EXPECT_FALSE(doc.IsModified());
        EXPECT_FALSE(doc.World().UnsavedChanges());

        doc.UndoStack().redo();
        EXPECT_TRUE(doc.World() == after);
        EXPECT_EQ(doc.CurrentBoard(), boardAfter);
        EXPECT_TRUE(doc.BoardExists(doc.CurrentBoard()));
    }
}

TEST(WorldDocument, ChangesThatChangeNothingAreNoSteps) {
    WorldDocument doc;
    Prepare(doc);
    doc.ReplaceBoard(1, doc.World().board(1), QStringLiteral("Nothing"));
    doc.Paint(1, doc.World().board(1));
    doc.ChangeWorldInfo(WorldInformation::Read(doc.World()));
    doc.ReplaceWorld(doc.World(), QStringLiteral("Nothing"));
    EXPECT_EQ(doc.UndoStack().count(), 0);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.DeleteBoard(0), -1) << "the title screen stays";
    EXPECT_EQ(doc.DeleteBoard(9), -1);
    EXPECT_FALSE(doc.SelectBoard(9));
    EXPECT_EQ(doc.CurrentBoard(), 2);
}

TEST(WorldDocument, PlacementsOutsideAStrokeAreStepsOfTheirOwn) {
    WorldDocument doc;
    Prepare(doc);
    for (int x = 0; x < 3; ++x) {
        clsZZTBoard b = doc.World().board(2);
        b.SetBoardID(x, 0, 21);
        doc.Paint(2, std::move(b));
    }
    EXPECT_EQ(doc.UndoStack().count(), 3);
    // A stroke that goes on over a switch of boards splits there: switching ends it.
    doc.BeginStroke();
    for (int b : {2, 1}) {
        doc.SelectBoard(b);
        clsZZTBoard after = doc.World().board(b);
        after.SetBoardID(7, 7, 22);
        doc.Paint(b, std::move(after));
    }
    EXPECT_EQ(doc.UndoStack().count(), 5);
}

TEST(WorldDocument, SignalsSayWhatChanged) {
    WorldDocument doc;
    Prepare(doc);
    QSignalSpy cells(&doc, &WorldDocument::boardChanged);
    QSignalSpy list(&doc, &WorldDocument::boardListChanged);
    QSignalSpy info(&doc, &WorldDocument::boardInfoChanged);
    QSignalSpy world(&doc, &WorldDocument::worldInfoChanged);
    QSignalSpy current(&doc, &WorldDocument::currentBoardChanged);
    QSignalSpy clean(&doc, &WorldDocument::cleanChanged);

    clsZZTBoard b = doc.World().board(2);
    b.SetBoardID(5, 6, 21);
    b.SetBoardID(9, 3, 21);
    doc.ReplaceBoard(2, std::move(b), QStringLiteral("Two Cells"));
    ASSERT_EQ(cells.count(), 1);
    EXPECT_EQ(cells[0][0].toInt(), 2);
    EXPECT_EQ(cells[0][1].toRect(), QRect(QPoint(5, 3), QPoint(9, 6)));
    EXPECT_EQ(info.count(), 0);
    ASSERT_EQ(clean.count(), 1);
    EXPECT_FALSE(clean[0][0].toBool());

    b = doc.World().board(2);
    b.SetBoardName("Renamed");
    doc.ReplaceBoard(2, std::move(b), QStringLiteral("Rename"));
    EXPECT_EQ(info.count(), 1);
    EXPECT_EQ(list.count(), 1) << "the board menu shows names";

    doc.AddBoard();
    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(current.count(), 1);
    EXPECT_EQ(doc.CurrentBoard(), 4);

    WorldInformation i = WorldInformation::Read(doc.World());
    i.Health = 7;
    doc.ChangeWorldInfo(i);
    EXPECT_EQ(world.count(), 1);

    // Undoing all of it comes back to the saved state.
    while (doc.UndoStack().canUndo()) doc.UndoStack().undo();
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(clean.last()[0].toBool());
}

TEST(WorldDocument, KeepsTwoHundredSteps) {
    WorldDocument doc;
    Prepare(doc);
    const clsZZTWorld first = doc.World();
    for (int k = 0; k < 205; ++k) {
        clsZZTBoard b = doc.World().board(1);
        b.SetBoardID(k % 60, k / 60, 21);
        doc.ReplaceBoard(1, std::move(b), QStringLiteral("Step"));
    }
    EXPECT_EQ(doc.UndoStack().count(), 200);
    while (doc.UndoStack().canUndo()) doc.UndoStack().undo();
    // The five oldest steps are gone: cells 0..4 of row 0 stay painted.
    for (int x = 0; x < 5; ++x) EXPECT_EQ(doc.World().BoardID(1, x, 0), 21) << x;
    EXPECT_EQ(doc.World().BoardID(1, 5, 0), 0);
    EXPECT_TRUE(doc.IsModified()) << "the saved state fell off the stack";
}

TEST(WorldDocument, LoadingClearsTheHistoryAndRecoveryIsUnsaved) {
    WorldDocument doc;
    Prepare(doc);
    doc.AddBoard();
    doc.WorldReplaced(true);
    EXPECT_EQ(doc.UndoStack().count(), 0);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(doc.World().UnsavedChanges());
    EXPECT_EQ(doc.CurrentBoard(), 1) << "the start board";
    doc.NewWorld(true);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(doc.World().IsSuperZZT());
    EXPECT_EQ(doc.CurrentBoard(), 0);
}

// A world-wide change that moves a damaged board and edits it: declined, nothing changes when
// the change cannot leave it as it is; accepted, the board is edited at its new number. The
// board that was current follows its board, also when the step is redone.
TEST(WorldDocument, AWorldChangeNeverMovesADeclinedDamagedBoardsContent) {
    using namespace kovtest;
    const auto bytes = ZZTWorldFile({ZZTRecord("Title", FillRuns(1500, 0, 0), {{30, 12}}),
                                     ZZTRecord("Unused", FillRuns(1500, 0, 0), {{30, 12}}),
                                     ZZTRecord("Broken", FillRuns(1500, 21, 0x0C), {{30, 12}, {3, 3}}, 8224),
                                     ZZTRecord("Fine", FillRuns(1500, 0, 0), {{30, 12}})});
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        WorldDocument doc;
        std::string error, warning;
        ASSERT_TRUE(doc.EditWorld().LoadWorldFromBytes(bytes, error, warning)) << error;
        doc.WorldReplaced(false);
        ASSERT_TRUE(doc.World().IsBoardDamaged(2));
        doc.SelectBoard(2);
        std::vector<int> asked;
        doc.SetDamagedEditQuestion([&](int b) {
            asked.push_back(b);
            return yes;
        });
        const clsZZTWorld before = doc.World();
        // Deletes board 1 and paints the damaged board, whatever it is asked to keep.
        const bool pushed = doc.ChangeWorld(QStringLiteral("Optimize"), [](clsZZTWorld& w, const std::set<int>&) {
            w.DeleteBoard(1);
            w.SetBoardID(1, 0, 0, 22);
            return std::vector<int>{0, 2, 3};
        });
        EXPECT_EQ(asked, std::vector<int>{2});
        EXPECT_EQ(pushed, yes);
        if (!yes) {
            EXPECT_TRUE(doc.World() == before);
            EXPECT_EQ(doc.UndoStack().count(), 0);
            EXPECT_EQ(doc.CurrentBoard(), 2);
            continue;
        }
        EXPECT_EQ(doc.World().BoardName(1), "Broken");
        EXPECT_FALSE(doc.World().IsBoardDamaged(1));
        EXPECT_EQ(doc.World().BoardName(2), "Fine");
        EXPECT_EQ(doc.CurrentBoard(), 1);
        doc.UndoStack().undo();
        EXPECT_TRUE(doc.World() == before);
        EXPECT_EQ(doc.CurrentBoard(), 2);
        doc.UndoStack().redo();
        EXPECT_EQ(doc.CurrentBoard(), 1) << "Broken, where the step put it";
    }
}

}  // namespace

namespace {

// Places the brush's tile at (x, y) as the window does: in place when only the tile changes.
bool PlaceLikeTheWindow(WorldDocument& d, int b, int x, int y, const Brush& brush) {
    const bool super = d.World().IsSuperZZT();
    if (boardedit::WritesOnlyTile(d.World().board(b), x, y, brush))
        return d.PaintTile(b, x, y, [&](clsZZTBoard& board) { boardedit::PlaceTile(board, super, x, y, brush); });
    clsZZTBoard after = d.World().board(b);
    return boardedit::PlaceTile(after, super, x, y, brush).Changed && d.Paint(b, std::move(after));
}

// A brush of the element, with a stat when asked.
Brush BrushOf(int element, bool stats, bool super) {
    Brush b;
    b.Element = element;
    b.WithStats = stats;
    b.Derive(super);
    return b;
}

const PaintStrokeCommand* TopStroke(WorldDocument& d) {
    return dynamic_cast<const PaintStrokeCommand*>(d.UndoStack().command(d.UndoStack().count() - 1));
}

}  // namespace

// A stroke over a whole Super ZZT board of walls, objects among them, is one step that keeps the
// board once, not once per placement, and undoes and redoes exactly.
TEST(WorldDocument, StrokeAcrossAWholeBoardIsOneStepKeepingOneBoard) {
    WorldDocument doc;
    doc.NewWorld(true);
    doc.SelectBoard(1);
    doc.MarkSaved();
    const clsZZTBoard before = doc.World().board(1);
    const Brush wall = BrushOf(21, false, true), object = BrushOf(36, true, true);
    doc.BeginStroke();
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 96; ++x) PlaceLikeTheWindow(doc, 1, x, y, (x + y) % 97 == 0 ? object : wall);
    // Painting a cell again with what it holds is no change.
    EXPECT_FALSE(PlaceLikeTheWindow(doc, 1, 1, 0, wall));
    doc.EndStroke();
    ASSERT_EQ(doc.UndoStack().count(), 1);
    EXPECT_EQ(doc.UndoStack().undoText(), "Paint");
    const clsZZTBoard after = doc.World().board(1);
    EXPECT_EQ(after.BoardID(95, 79), 21);
    EXPECT_GT(after.StatCount(), 1);
    ASSERT_NE(TopStroke(doc), nullptr);
    const size_t oneBoard = TopStroke(doc)->BytesKept();
    EXPECT_LT(oneBoard, 2 * sizeof(clsZZTBoard) + 96 * 80 * sizeof(Tile) + 151 * (sizeof(Stat) + 64));

    doc.UndoStack().undo();
    EXPECT_TRUE(doc.World().board(1) == before);
    EXPECT_FALSE(doc.IsModified());
    doc.UndoStack().redo();
    EXPECT_TRUE(doc.World().board(1) == after);
    doc.UndoStack().undo();
    doc.UndoStack().redo();
    EXPECT_TRUE(doc.World().board(1) == after);
}

// The open stroke grows its step only while it is the newest one: after an undo, or once saved,
// painting on is a new step; after a redo the stroke's step grows again.
TEST(WorldDocument, OpenStrokeGrowsOnlyTheNewestStep) {
    WorldDocument doc;
    Prepare(doc);
    Brush wall;
    wall.Element = 21;
    wall.Derive(false);
    doc.BeginStroke();
    PlaceLikeTheWindow(doc, 2, 0, 0, wall);
    PlaceLikeTheWindow(doc, 2, 1, 0, wall);
    doc.UndoStack().undo();
    doc.UndoStack().redo();
    PlaceLikeTheWindow(doc, 2, 2, 0, wall);
    EXPECT_EQ(doc.UndoStack().count(), 1);
    doc.UndoStack().undo();
    for (int x = 0; x < 3; ++x) EXPECT_EQ(doc.World().BoardID(2, x, 0), 0) << x;
    doc.UndoStack().redo();
    for (int x = 0; x < 3; ++x) EXPECT_EQ(doc.World().BoardID(2, x, 0), 21) << x;

    doc.UndoStack().undo();
    PlaceLikeTheWindow(doc, 2, 3, 0, wall);  // the undone step is dropped, a new one begins
    EXPECT_EQ(doc.UndoStack().count(), 1);
    EXPECT_EQ(doc.World().BoardID(2, 0, 0), 0);
    doc.MarkSaved();
    PlaceLikeTheWindow(doc, 2, 4, 0, wall);
    EXPECT_EQ(doc.UndoStack().count(), 2);
    doc.UndoStack().undo();
    EXPECT_FALSE(doc.IsModified()) << "undo comes back to the saved state";
    EXPECT_EQ(doc.World().BoardID(2, 3, 0), 21);
    doc.EndStroke();
}

// One stroke that paints two boards through the document (tiles in place and placements with
// stats on each) is a step per board; undoing both gives back both boards, redoing both repaints them.
TEST(WorldDocument, AStrokeOverTwoBoardsIsAStepForEach) {
    WorldDocument doc;
    Prepare(doc);
    const clsZZTWorld before = doc.World();
    const Brush wall = BrushOf(21, false, false), object = BrushOf(36, true, false);
    doc.BeginStroke();
    for (int b : {2, 3}) {
        EXPECT_TRUE(PlaceLikeTheWindow(doc, b, 10, 10, wall));
        EXPECT_TRUE(PlaceLikeTheWindow(doc, b, 11, 10, object));
        EXPECT_TRUE(PlaceLikeTheWindow(doc, b, 12, 10, wall));
    }
    doc.EndStroke();
    const clsZZTWorld painted = doc.World();
    for (int b : {2, 3}) {
        EXPECT_EQ(painted.BoardID(b, 12, 10), 21) << b;
        EXPECT_GE(painted.ObjectAt(b, 11, 10), 1) << b;
    }
    ASSERT_EQ(doc.UndoStack().count(), 2);

    doc.UndoStack().undo();
    EXPECT_TRUE(doc.World().board(3) == before.board(3));
    EXPECT_TRUE(doc.World().board(2) == painted.board(2)) << "the first board's step is still done";
    doc.UndoStack().undo();
    EXPECT_TRUE(doc.World() == before);
    EXPECT_FALSE(doc.IsModified());
    doc.UndoStack().redo();
    doc.UndoStack().redo();
    EXPECT_TRUE(doc.World() == painted);
}
