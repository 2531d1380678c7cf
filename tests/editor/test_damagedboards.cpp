// Damaged boards through the running window: the load says what could not be read, the board
// menu marks them, the first edit asks and No changes nothing, Yes edits and undo brings the
// board back as it was read; a file cut short offers its intact boards.
#include <QMouseEvent>

#include "filecmd_support.h"
#include "support/fifo.h"
#include "world/recordbuilder.h"

namespace {

using namespace kovtest;
using toolkit::MsgResult;

class DamagedBoardTest : public FileEditorTest {
protected:
    std::vector<uint8_t> damagedRecord;

    // Three boards; board 1's stat count is spaces, as in a real damaged world.
    QString MakeDamagedWorld(const QString& name) {
        auto b0 = ZZTRecord("Title", FillRuns(1500, 0, 0), {{30, 12}});
        damagedRecord = ZZTRecord("Broken", FillRuns(1500, 21, 0x0C), {{30, 12}, {3, 3}, {4, 3}}, 8224);
        auto b2 = ZZTRecord("Fine", FillRuns(1500, 0, 0), {{30, 12}});
        const auto bytes = ZZTWorldFile({b0, damagedRecord, b2});
        WriteBytes(Path(name), QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())));
        return Path(name);
    }
    QString MenuText(int board) const { return f->mnuBoards->Item(board + 1)->text(); }

    static QPoint Centre(int vx, int vy) { return {vx * 8 + 4, vy * 16 + 8}; }
    void Move(int vx, int vy, Qt::MouseButtons buttons = Qt::NoButton) {
        const QPoint p = Centre(vx, vy);
        QMouseEvent e(QEvent::MouseMove, p, f->picMain->mapToGlobal(p), Qt::NoButton, buttons, {});
        QApplication::sendEvent(f->picMain, &e);
    }
    void SpaceAt(int vx, int vy) {
        Move(vx, vy);
        QTest::keyClick(f->picMain, Qt::Key_Space);
    }
    int Questions() const {
        int n = 0;
        for (const auto& m : msgs.seen)
            if (m.text == QStringLiteral("Board 1 could not be read completely. Editing it replaces what could not "
                                         "be read. Edit anyway?"))
                ++n;
        return n;
    }
    // The damaged-board questions asked (about board b; any board when -1).
    int DamagedQuestions(int b = -1) const {
        int n = 0;
        for (const auto& m : msgs.seen)
            if (m.text.endsWith(QStringLiteral(" could not be read completely. Editing it replaces what could not be "
                                               "read. Edit anyway?")) &&
                (b < 0 || m.text.startsWith(QStringLiteral("Board %1 ").arg(b))))
                ++n;
        return n;
    }
    // Where a ZZT record made by ZZTRecord with `runs` tile runs holds its north exit.
    static size_t NorthAt(size_t runs) { return 2 + 1 + 50 + 3 * runs + 2; }
    // Board 1's record in the world as saving would write it.
    std::vector<uint8_t> SavedRecord() {
        std::vector<uint8_t> out;
        std::string error;
        EXPECT_TRUE(World().EncodeWorld(out, error)) << error;
        size_t p = 512;
        p += 2 + static_cast<uint16_t>(I16At(out, p));
        const size_t size = 2 + static_cast<uint16_t>(I16At(out, p));
        return std::vector<uint8_t>(out.begin() + static_cast<long>(p), out.begin() + static_cast<long>(p + size));
    }
};

TEST_F(DamagedBoardTest, LoadSaysWhatCouldNotBeReadAndTheMenuMarksTheBoard) {
    f->LoadFile(MakeDamagedWorld(QStringLiteral("broken.zzt")), false);
    ASSERT_EQ(World().BoardCount(), 2);
    ASSERT_EQ(msgs.seen.size(), 1u);
    EXPECT_EQ(msgs.seen[0].icon, toolkit::MsgIcon::Exclamation);
    EXPECT_TRUE(msgs.seen[0].text.contains(QStringLiteral("Board 1's stat count (8224) is out of range")));
    EXPECT_TRUE(msgs.seen[0].text.contains(QStringLiteral("Board 1 could not be read completely; it is shown as far "
                                                           "as it could be read and kept as it was read until it is "
                                                           "edited.")))
        << msgs.seen[0].text.toStdString();
    EXPECT_EQ(MenuText(0), QStringLiteral("0: Title"));
    EXPECT_EQ(MenuText(1), QStringLiteral("1: Broken (damaged)"));
    EXPECT_EQ(MenuText(2), QStringLiteral("2: Fine"));
    EXPECT_FALSE(Document().IsModified());
}

// No keeps the board exactly as read, however many cells a stroke crosses; Yes edits it, and
// undoing brings back the board that is written as it was read.
TEST_F(DamagedBoardTest, TheFirstEditAsksAndNoChangesNothing) {
    f->LoadFile(MakeDamagedWorld(QStringLiteral("broken.zzt")), false);
    f->mnuBoards->Item(2)->trigger();
    ASSERT_EQ(CurrentBoard(), 1);
    msgs.seen.clear();

    // A key that paints: asked, No.
    SpaceAt(10, 10);
    EXPECT_EQ(Questions(), 1);
    EXPECT_EQ(msgs.seen.back().title, QStringLiteral("Confirmation"));
    EXPECT_EQ(msgs.seen.back().buttons, toolkit::MsgButtons::YesNo);
    EXPECT_EQ(World().BoardID(1, 10, 10), 21);
    EXPECT_TRUE(World().IsBoardDamaged(1));
    EXPECT_FALSE(Document().IsModified());
    EXPECT_EQ(Document().UndoStack().count(), 0);

    // A mouse stroke across five cells: asked once.
    msgs.seen.clear();
    f->activateWindow();
    QApplication::setActiveWindow(f);
    RunCycles(2);
    Move(20, 5);
    QTest::mousePress(f->picMain, Qt::LeftButton, {}, Centre(20, 5));
    ASSERT_TRUE(Document().StrokeOpen()) << "the press starts a stroke";
    for (int x = 21; x <= 25; ++x) Move(x, 5, Qt::LeftButton);
    QTest::mouseRelease(f->picMain, Qt::LeftButton, {}, Centre(25, 5));
    RunCycles(2);
    EXPECT_EQ(Questions(), 1);
    for (int x = 20; x <= 25; ++x) EXPECT_EQ(World().BoardID(1, x, 5), 21) << x;
    EXPECT_TRUE(World().IsBoardDamaged(1));
    EXPECT_EQ(SavedRecord(), damagedRecord);
    EXPECT_EQ(MenuText(1), QStringLiteral("1: Broken (damaged)"));

    // Yes: the board takes the edit, with a player, and the menu no longer marks it.
    msgs.seen.clear();
    msgs.answers = {MsgResult::Yes};
    SpaceAt(10, 10);
    EXPECT_EQ(Questions(), 1);
    EXPECT_NE(World().BoardID(1, 10, 10), 21);
    EXPECT_FALSE(World().IsBoardDamaged(1));
    EXPECT_GE(World().StatCount(1), 0);
    EXPECT_EQ(MenuText(1), QStringLiteral("1: Broken"));
    EXPECT_TRUE(Document().IsModified());
    // Further edits do not ask again.
    SpaceAt(11, 10);
    EXPECT_EQ(Questions(), 1);

    // Undone, the board is the damaged one again and is written back byte for byte.
    while (Document().UndoStack().canUndo()) Document().UndoStack().undo();
    EXPECT_TRUE(World().IsBoardDamaged(1));
    EXPECT_EQ(World().BoardID(1, 10, 10), 21);
    EXPECT_EQ(MenuText(1), QStringLiteral("1: Broken (damaged)"));
    EXPECT_EQ(SavedRecord(), damagedRecord);
    EXPECT_FALSE(Document().IsModified());
}

// Commands that replace the whole board ask the same way.
TEST_F(DamagedBoardTest, ClearingADamagedBoardAsksFirst) {
    f->LoadFile(MakeDamagedWorld(QStringLiteral("broken.zzt")), false);
    f->mnuBoards->Item(2)->trigger();
    msgs.seen.clear();
    msgs.answers = {MsgResult::Yes, MsgResult::No};  // Clear Board's own question, then ours
    QTest::keyClick(f->picMain, Qt::Key_Z);
    EXPECT_EQ(Questions(), 1);
    EXPECT_TRUE(World().IsBoardDamaged(1));
    EXPECT_EQ(World().BoardID(1, 10, 10), 21);
}

TEST_F(DamagedBoardTest, AFileCutShortOffersTheBoardsBeforeTheCut) {
    const QString whole = MakeWorld(QStringLiteral("whole.zzt"), false, [](clsZZTWorld& w) {
        w.CreateNewBoard();
        w.SetBoardName(1, "Second");
        w.SetBoardName(2, "Third");
    });
    QByteArray bytes = ReadBytes(whole);
    bytes.chop(40);  // inside board 2's stats
    WriteBytes(Path(QStringLiteral("cut.zzt")), bytes);
    for (const MsgResult answer : {MsgResult::No, MsgResult::Yes}) {
        SCOPED_TRACE(answer == MsgResult::Yes ? "Yes" : "No");
        Document().NewWorld(false);
        msgs.seen.clear();
        msgs.answers = {answer};
        f->LoadFile(Path(QStringLiteral("cut.zzt")), false);
        ASSERT_GE(msgs.seen.size(), 1u);
        EXPECT_EQ(msgs.seen[0].text, QStringLiteral("The file ends inside board 2. Open the 2 boards before it?"));
        EXPECT_EQ(msgs.seen[0].buttons, toolkit::MsgButtons::YesNo);
        if (answer == MsgResult::Yes) {
            EXPECT_EQ(World().BoardCount(), 1);
            EXPECT_EQ(World().BoardName(1), "Second");
            EXPECT_EQ(MenuText(1), QStringLiteral("1: Second"));
        } else {
            // Refused with the reason; the open world stays.
            ASSERT_EQ(msgs.seen.size(), 2u);
            EXPECT_TRUE(msgs.seen[1].text.contains(QStringLiteral("Board 2 is cut short")));
            EXPECT_EQ(World().BoardName(1), "Untitled");
        }
    }
}

// Delete unused boards renumbers a damaged board's exits inside the record it keeps, asks
// nothing, and never puts a board's content at another number.
TEST_F(DamagedBoardTest, DeletingUnusedBoardsRenumbersADamagedBoardInsideItsRecord) {
    struct Case {
        const char* name;
        std::vector<std::string> names;  // the board with the name "Broken" is the damaged one
        std::vector<int> north;
    };
    const Case cases[] = {
        {"damaged board after the deleted one", {"Title", "Unused", "Broken", "Fine"}, {2, 0, 3, 0}},
        {"damaged board before the deleted one", {"Title", "Broken", "Unused", "Fine"}, {1, 3, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::vector<uint8_t>> records;
        std::vector<uint8_t> broken;
        for (size_t b = 0; b < c.names.size(); ++b) {
            const bool damaged = c.names[b] == "Broken";
            auto r = damaged ? ZZTRecord("Broken", FillRuns(1500, 21, 0x0C), {{30, 12}, {3, 3}}, 8224)
                             : ZZTRecord(c.names[b], FillRuns(1500, 0, 0), {{30, 12}});
            r[NorthAt(FillRuns(1500, 0, 0).size())] = static_cast<uint8_t>(c.north[b]);
            if (damaged) broken = r;
            records.push_back(r);
        }
        const auto bytes = ZZTWorldFile(records);
        WriteBytes(Path("unused.zzt"), QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())));
        Document().NewWorld(false);
        f->LoadFile(Path("unused.zzt"), false);
        ASSERT_EQ(World().BoardCount(), 3);
        msgs.seen.clear();
        msgs.answers = {MsgResult::No, MsgResult::No, MsgResult::No};
        f->mnuOptimizeDelete->trigger();
        RunCycles(1);
        EXPECT_EQ(DamagedQuestions(), 0);
        ASSERT_EQ(World().BoardCount(), 2);
        EXPECT_EQ(World().BoardName(0), "Title");
        EXPECT_EQ(World().BoardName(1), "Broken");
        EXPECT_EQ(World().BoardName(2), "Fine");
        EXPECT_TRUE(World().IsBoardDamaged(1));
        EXPECT_EQ(World().board(0).Info().BoardN, 1);
        EXPECT_EQ(World().board(1).Info().BoardN, 2);
        // Written back as read but for the one exit that followed its board.
        broken[NorthAt(FillRuns(1500, 0, 0).size())] = 2;
        EXPECT_EQ(SavedRecord(), broken);
        Document().UndoStack().undo();
        EXPECT_EQ(World().BoardName(c.names[1] == "Broken" ? 1 : 2), "Broken");
        EXPECT_EQ(World().BoardCount(), 3);
    }
}

// Perform All Optimizations asks about a damaged board by the number it has when asked. No
// keeps it as read (its exit still follows its board) while the others are optimized; Yes
// optimizes it too.
TEST_F(DamagedBoardTest, PerformAllOptimizationsKeepsADeclinedDamagedBoardAtItsNewNumber) {
    for (const MsgResult answer : {MsgResult::No, MsgResult::Yes}) {
        SCOPED_TRACE(answer == MsgResult::Yes ? "Yes" : "No");
        const auto runs = Cat(FillRuns(1, 0, 0x1F), FillRuns(1499, 21, 0x0C));
        auto title = ZZTRecord("Title", Cat(FillRuns(1, 0, 0x1F), FillRuns(1499, 0, 0)), {{30, 12}});
        title[NorthAt(runs.size())] = 2;
        auto unused = ZZTRecord("Unused", FillRuns(1500, 0, 0), {{30, 12}});
        auto broken = ZZTRecord("Broken", runs, {{30, 12}, {3, 3}}, 8224);
        broken[NorthAt(runs.size())] = 3;
        auto fine = ZZTRecord("Fine", Cat(FillRuns(1, 0, 0x1F), FillRuns(1499, 0, 0)), {{30, 12}});
        const auto bytes = ZZTWorldFile({title, unused, broken, fine});
        WriteBytes(Path("all.zzt"), QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())));
        Document().NewWorld(false);
        f->LoadFile(Path("all.zzt"), false);
        msgs.seen.clear();
        msgs.answers = {answer, MsgResult::OK, MsgResult::OK};
        f->mnuOptimizeAll->trigger();
        RunCycles(1);
        EXPECT_EQ(DamagedQuestions(2), 1);
        EXPECT_EQ(DamagedQuestions(), 1);
        ASSERT_EQ(World().BoardCount(), 2);
        EXPECT_EQ(World().BoardName(1), "Broken");
        EXPECT_EQ(World().BoardName(2), "Fine");
        EXPECT_EQ(World().BoardCol(0, 0, 0), 0);
        EXPECT_EQ(World().BoardCol(2, 0, 0), 0);
        EXPECT_EQ(World().board(1).Info().BoardN, 2);
        if (answer == MsgResult::No) {
            EXPECT_TRUE(World().IsBoardDamaged(1));
            broken[NorthAt(runs.size())] = 2;
            EXPECT_EQ(SavedRecord(), broken);
        } else {
            EXPECT_FALSE(World().IsBoardDamaged(1));
            EXPECT_EQ(World().BoardCol(1, 0, 0), 0);
        }
        EXPECT_EQ(Document().UndoStack().count(), 1);
    }
}

// A named pipe dropped or named on the command line is refused with a word, never opened.
TEST_F(DamagedBoardTest, ANamedPipeIsRefusedUnopened) {
    Fifo pipe(Path(QStringLiteral("pipe.zzt")).toStdString());
    Document().NewWorld(false);
    f->LoadFile(Path(QStringLiteral("pipe.zzt")), false);
    ASSERT_EQ(msgs.seen.size(), 1u);
    EXPECT_TRUE(msgs.seen[0].text.endsWith(QStringLiteral("This is a named pipe (FIFO), not a file.")))
        << msgs.seen[0].text.toStdString();
    EXPECT_EQ(World().BoardName(1), "Untitled");
}

}  // namespace
