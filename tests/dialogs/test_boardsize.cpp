// The board size warnings: only boards over the games' 20000-byte buffer are named, with their size.
#include <gtest/gtest.h>

#include <string>

#include "dialogs/boardsize.h"
#include "world/zztworld.h"

namespace {

// Puts an object with `bytes` of code on board b.
void AddCode(clsZZTWorld& w, int b, int x, size_t bytes) {
    // The element goes on the square first and the stat is created there second. SetObjectOOP
    // comes last because it needs the index that CreateStat returns.
    w.SetBoardID(b, x, 1, 36);
    const int s = w.CreateStat(b, x, 1);
    w.SetObjectOOP(b, s, std::string(bytes, 'x'));
}

}  // namespace

TEST(BoardSize, WarnsOnlyAboveTheGamesBuffer) {
    for (bool super : {false, true}) {
        clsZZTWorld w(super);
        EXPECT_TRUE(BoardSizeWarning(w, 0).isEmpty());
        // Exactly at the limit: no warning yet.
        AddCode(w, 0, 3, 0);
        // Measured with an object whose code is empty, so what remains up to the limit can be
        // filled with code one byte at a time. If base were 300, 19700 bytes of code would give
        // exactly 20000; the ASSERT below confirms the sum.
        const size_t base = w.BoardRecordSize(0);
        w.SetObjectOOP(0, w.ObjectAt(0, 3, 1), std::string(clsZZTWorld::GameBoardLimit - base, 'x'));
        ASSERT_EQ(w.BoardRecordSize(0), clsZZTWorld::GameBoardLimit);
        EXPECT_TRUE(BoardSizeWarning(w, 0).isEmpty());
        EXPECT_TRUE(WorldSizeWarning(w).isEmpty());
        // The new code replaces the old, so its length is again counted from base: one byte more
        // than before.
        w.SetObjectOOP(0, w.ObjectAt(0, 3, 1), std::string(clsZZTWorld::GameBoardLimit - base + 1, 'x'));
        const QString text = BoardSizeWarning(w, 0);
        EXPECT_NE(text.indexOf(QString::number(clsZZTWorld::GameBoardLimit + 1)), -1) << text.toStdString();
        EXPECT_NE(text.indexOf("20000"), -1);
        EXPECT_NE(text.indexOf(super ? "Super ZZT" : "ZZT"), -1);
        EXPECT_NE(text.indexOf("Board 0 (\"Title Screen\")"), -1) << text.toStdString();
    }
}

TEST(BoardSize, TheSaveWarningNamesEveryOversizedBoard) {
    clsZZTWorld w;
    while (w.BoardCount() < 3) w.CreateNewBoard();
    w.SetBoardName(1, "Big one");
    AddCode(w, 1, 3, 25000);
    AddCode(w, 3, 3, 21000);
    // Board 2 has code too but stays far below the limit, so it must be missing from the text.
    AddCode(w, 2, 3, 1000);
    const QString text = WorldSizeWarning(w);
    EXPECT_NE(text.indexOf("Board 1 (\"Big one\"): " + QString::number(w.BoardRecordSize(1)) + " bytes"), -1)
        << text.toStdString();
    EXPECT_NE(text.indexOf("Board 3"), -1);
    EXPECT_EQ(text.indexOf("Board 2"), -1);
    EXPECT_EQ(text.indexOf("Board 0"), -1);
}
