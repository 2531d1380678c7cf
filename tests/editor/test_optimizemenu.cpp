// The Optimize menu through the real window: each command on a small world built for it, its
// message, one undo step each, and undo bringing the world back exactly.
#include <QMenu>
#include <functional>

#include "editor/filecmd_support.h"
#include "world/zztworld.h"

using kovtest::RunCycles;

namespace {

constexpr int kObject = 36, kPassage = 11;

// A command is tested by building a world, keeping its bytes, firing the menu action through Run
// and passing the kept bytes to ExpectUndoRestores, which needs exactly one step on the undo
// stack. Put and East work on the world while it is being built, before the window loads it from
// disk.
class OptimizeMenuTest : public kovtest::FileEditorTest {
protected:
    // Returns the number of the new stat, which depends on the order of the calls: on a fresh
    // board the first call gives 1 and the next 2, because the player holds 0. The checks below
    // rely on those numbers, so a new Put goes after the existing ones of its board.
    static int Put(clsZZTWorld& w, int b, int x, int y, int element, const std::string& code = {}) {
        w.SetBoardID(b, x, y, element);
        const int n = w.CreateStat(b, x, y);
        if (!code.empty()) w.SetObjectOOP(b, n, code);
        return n;
    }
    // Exits are written together with the other board settings, so the current values are read
    // first and handed back with just the east exit replaced. The target must fit in a byte.
    static void East(clsZZTWorld& w, int b, int to) {
        uint8_t shots, dark, restart, n, s, we, e;
        int16_t time;
        w.GetBoardInfo(b, shots, dark, restart, n, s, we, e, time);
        w.SetBoardInfo(b, shots, dark, restart, n, s, we, static_cast<uint8_t>(to), time);
    }
    // Boards 0 to 5, start board 1: 1 -> 2 by its east edge, 2 -> 4 by a passage; 3 and 5 reach
    // only each other. Board 2 has a #BIND to a named object, coloured empties and pointers;
    // board 4 too.
    void LoadTestWorld(int current) {
        const QString path = MakeWorld("opt.zzt", false, [](clsZZTWorld& w) {
            while (w.BoardCount() < 5) w.CreateNewBoard();
            // BoardCount gives the highest board number, so it is 5 here although six boards
            // exist, 0 to 5.
            for (int b = 1; b <= 5; ++b) w.SetBoardName(b, "Board " + std::to_string(b));
            // Stat 1 the named object, 2 its #BIND, on boards 2 and 4.
            for (int b : {2, 4}) {
                Put(w, b, 3, 3, kObject, "@Door\r\n:touch\r\nLocked.\r\n");
                // The name is in capitals here and written @Door in stat 1, so simplifying this
                // #BIND depends on a match that ignores case.
                const int binder = Put(w, b, 4, 3, kObject, "#bind DOOR\r\n");
                // Any non-zero value would do; it lets the pointer commands show whether they
                // cleared the field.
                w.SetObjectPointer(b, binder, 4242);
                w.SetBoardCol(b, 10, 10, 0x4E);
                w.SetBoardCol(b, 11, 10, 0x1F);
            }
            East(w, 1, 2);
            const int p = Put(w, 2, 20, 10, kPassage);  // stat 3
            // The last argument is P3, which holds the board a passage leads to. This is the link
            // that keeps board 4 from being deleted.
            w.SetObjectInfo1(2, p, 0, 0, 0, 0, 0, 4);
            East(w, 3, 5);
            East(w, 5, 3);
            w.SetStartBoard(1);
        });
        f->LoadFile(path, false);
        f->SelectBoard(current);
        RunCycles(1);
    }
    void Run(QAction* command) {
        // Forgets the messages of earlier commands, so that seen[0] in a test belongs to the
        // command just run.
        msgs.seen.clear();
        command->trigger();
        RunCycles(1);
    }
    // Call it after a single command on a freshly loaded world: an earlier step would make the
    // count 2 and leave the bytes different after one undo. The step text must equal the name
    // shown after "Undo ".
    void ExpectUndoRestores(const std::vector<uint8_t>& before, const QString& step) {
        EXPECT_EQ(Steps(), 1);
        EXPECT_EQ(f->Commands().Action(QStringLiteral("edit.undo"))->text(), "Undo " + step);
        f->Commands().Action(QStringLiteral("edit.undo"))->trigger();
        RunCycles(1);
        EXPECT_EQ(Bytes(), before);
        EXPECT_EQ(Steps(), 0);
    }
};

}  // namespace

TEST_F(OptimizeMenuTest, TheMenuHoldsEveryCommand) {
    ASSERT_NE(f->mnuOptimize, nullptr);
    EXPECT_EQ(f->mnuOptimize->title(), "O&ptimize");
    EXPECT_EQ(f->mnuOptimizeLocal->title(), "[&B] Board (this board only)");
    EXPECT_EQ(f->mnuOptimizeWorldwide->title(), "[&W] Board (worldwide)");
    const struct {
        QAction* item;
        const char* text;
    } items[] = {
        {f->mnuOptimizeEmptiesLocal, "[&1] Convert empties to color 00"},
        {f->mnuOptimizeBindsLocal, "[&2] Simplify #BINDs"},
        {f->mnuOptimizePointersLocal, "[&3] Convert stat 'pointers' to 0"},
        {f->mnuOptimizeEmpties, "[&1] Convert empties to color 00"},
        {f->mnuOptimizeBinds, "[&2] Simplify #BINDs"},
        {f->mnuOptimizePointers, "[&3] Convert stat 'pointers' to 0"},
        {f->mnuOptimizeDelete, "[&D] Delete unused boards"},
        {f->mnuOptimizeAll, "[&A] Perform All Optimizations"},
    };
    for (const auto& i : items) EXPECT_EQ(i.item->text(), i.text);
}

TEST_F(OptimizeMenuTest, EachBoardAndWorldwideCommandIsOneStepThatUndoTakesBack) {
    const struct {
        const char* what;
        // A pointer to member names the menu item in the table; it is combined with the window
        // when the case runs.
        QAction* frmEdit::*item;
        QString step;
        std::function<void(const clsZZTWorld&)> check;
        const char* message;  // title of the message shown, or nullptr
    } cases[] = {
        {"empties, this board", &frmEdit::mnuOptimizeEmptiesLocal, "Convert empties to color 00",
         [](const clsZZTWorld& w) {
             EXPECT_EQ(w.BoardCol(2, 10, 10), 0);
             // Board 4 keeps its colour, which separates the command for one board from the
             // worldwide one.
             EXPECT_EQ(w.BoardCol(4, 10, 10), 0x4E);
         },
         nullptr},
        {"empties, worldwide", &frmEdit::mnuOptimizeEmpties, "Convert empties to color 00",
         [](const clsZZTWorld& w) {
             EXPECT_EQ(w.BoardCol(2, 11, 10), 0);
             EXPECT_EQ(w.BoardCol(4, 11, 10), 0);
         },
         nullptr},
        {"binds, this board", &frmEdit::mnuOptimizeBindsLocal, "Simplify #BINDs",
         [](const clsZZTWorld& w) {
             // In the ZZT format a negative length means that the stat shares the code of another
             // stat. So -1 points at stat 1, the named object, and the #BIND text is no longer
             // stored.
             EXPECT_EQ(w.ObjectLength(2, 2), -1);
             EXPECT_GT(w.ObjectLength(4, 2), 0);
         },
         nullptr},
        {"binds, worldwide", &frmEdit::mnuOptimizeBinds, "Simplify #BINDs",
         [](const clsZZTWorld& w) {
             EXPECT_EQ(w.ObjectLength(2, 2), -1);
             EXPECT_EQ(w.ObjectLength(4, 2), -1);
         },
         "Results"},
        {"pointers, this board", &frmEdit::mnuOptimizePointersLocal, "Convert stat 'pointers' to 0",
         [](const clsZZTWorld& w) {
             EXPECT_EQ(w.board(2).GetStat(2).Pointer, 0);
             EXPECT_EQ(w.board(4).GetStat(2).Pointer, 4242);
         },
         nullptr},
        {"pointers, worldwide", &frmEdit::mnuOptimizePointers, "Convert stat 'pointers' to 0",
         [](const clsZZTWorld& w) {
             EXPECT_EQ(w.board(2).GetStat(2).Pointer, 0);
             EXPECT_EQ(w.board(4).GetStat(2).Pointer, 0);
         },
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LoadTestWorld(2);
        const auto before = Bytes();
        // The world is loaded anew for each case, so the undo count and the compared bytes do not
        // depend on the case before.
        Run(f->*c.item);
        c.check(W());
        EXPECT_EQ(W().BoardCount(), 5);
        if (c.message) {
            ASSERT_EQ(msgs.seen.size(), 1u);
            EXPECT_EQ(msgs.seen[0].title, c.message);
            // "#bind DOOR" is 10 characters and its line end counts as one byte, which makes 11
            // for the object on board 2 and 11 for the one on board 4.
            EXPECT_EQ(msgs.seen[0].text, "Bytes saved: 22");  // twice "#bind DOOR" and its line end
            EXPECT_EQ(msgs.seen[0].icon, toolkit::MsgIcon::Information);
        } else {
            EXPECT_TRUE(msgs.seen.empty());
        }
        ExpectUndoRestores(before, c.step);
    }
}

// The start board 1 reaches 2, and 2 reaches 4, so 3 and 5 go. Board 0 stays although no exit or
// passage leads to it, which is why two boards are deleted and not three.
TEST_F(OptimizeMenuTest, DeleteUnusedBoardsKeepsWhatTheStartBoardReaches) {
    LoadTestWorld(5);  // an unused board is current
    const auto before = Bytes();
    Run(f->mnuOptimizeDelete);
    ASSERT_EQ(msgs.seen.size(), 1u);
    EXPECT_EQ(msgs.seen[0].title, "Delete Unused Boards");
    EXPECT_EQ(msgs.seen[0].text, "Unused boards deleted: 2");
    // Boards 0, 1, 2 and 4 remain; the last of them moves down to number 3.
    EXPECT_EQ(W().BoardCount(), 3);
    EXPECT_EQ(W().BoardName(3), "Board 4");
    EXPECT_EQ(W().board(2).GetStat(3).P3, 3);  // the passage follows its board
    EXPECT_EQ(f->CurrentBoard(), 3);           // the board before the deleted current one
    // Boards begin at item 1 of the menu, so board 3 is item 4, and the separator comes directly
    // after the last board. After the undo board 5 is item 6 again.
    EXPECT_EQ(f->mnuBoards->Item(4)->text(), "3: Board 4");
    EXPECT_TRUE(f->mnuBoards->Item(5)->isSeparator());
    ExpectUndoRestores(before, "Delete unused boards");
    EXPECT_EQ(W().BoardCount(), 5);
    EXPECT_EQ(f->mnuBoards->Item(6)->text(), "5: Board 5");

    // Nothing to delete: the message says 0 and no step is made.
    LoadTestWorld(1);
    Run(f->mnuOptimizeDelete);
    // The first run deletes boards 3 and 5, so this second one finds nothing. Its message is the
    // one checked, and the single step counted below is that of the first run.
    Run(f->mnuOptimizeDelete);
    EXPECT_EQ(msgs.seen[0].text, "Unused boards deleted: 0");
    EXPECT_EQ(Steps(), 1);
}

// Redo makes current the board that was current when the step was done, as undo does.
TEST_F(OptimizeMenuTest, RedoOfDeleteUnusedBoardsComesBackToTheBoardThatFollowed) {
    const QString path = MakeWorld("redo.zzt", false, [](clsZZTWorld& w) {
        while (w.BoardCount() < 3) w.CreateNewBoard();
        // Board 0 leads to 2 and 2 to 3, so board 1 is the one deleted. Boards 2 and 3 then become
        // 1 and 2.
        East(w, 0, 2);
        East(w, 2, 3);
        w.SetStartBoard(0);
    });
    f->LoadFile(path, false);
    f->SelectBoard(2);
    Run(f->mnuOptimizeDelete);
    ASSERT_EQ(W().BoardCount(), 2);
    // The user stays on the same board, whose number fell from 2 to 1.
    EXPECT_EQ(f->CurrentBoard(), 1);
    f->Commands().Action(QStringLiteral("edit.undo"))->trigger();
    EXPECT_EQ(f->CurrentBoard(), 2);
    f->Commands().Action(QStringLiteral("edit.redo"))->trigger();
    // Number 2 still exists after the redo but is now the former board 3. Keeping the number that
    // was current before the redo would therefore show the wrong board without any error.
    EXPECT_EQ(f->CurrentBoard(), 1);
}

TEST_F(OptimizeMenuTest, PerformAllOptimizationsIsOneStep) {
    LoadTestWorld(2);
    const auto before = Bytes();
    Run(f->mnuOptimizeAll);
    // The bind command's own "Results" message does not appear here; its saving is reported inside
    // the final one.
    ASSERT_EQ(msgs.seen.size(), 2u);
    EXPECT_EQ(msgs.seen[0].title, "Delete Unused Boards");
    EXPECT_EQ(msgs.seen[0].text, "Unused boards deleted: 2");
    EXPECT_EQ(msgs.seen[1].title, "Success");
    EXPECT_TRUE(msgs.seen[1].text.startsWith("All optimizations have been applied."));
    EXPECT_TRUE(msgs.seen[1].text.contains("Bytes saved by binds: 22"));
    EXPECT_EQ(W().BoardCount(), 3);
    // Boards are deleted as well, so the former board 4 is looked up as number 3.
    for (int b : {2, 3}) {
        EXPECT_EQ(W().ObjectLength(b, 2), -1);
        EXPECT_EQ(W().board(b).GetStat(2).Pointer, 0);
        EXPECT_EQ(W().BoardCol(b, 10, 10), 0);
    }
    ExpectUndoRestores(before, "Perform All Optimizations");
}
