// The board information dialog driven by keys and clicks: what it shows, what it gives back, and
// how it closes.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "dialog_support.h"
#include "dialogs/frmBoardInfo.h"
#include "dialogs/nameedit.h"

using namespace kovtest;

namespace {

BoardInfo SomeInfo() {
    BoardInfo i;
    i.Shots = 7;
    i.Dark = 1;
    i.Restart = 0;
    i.BoardN = 1;
    i.BoardS = 0;
    i.BoardW = 3;
    i.BoardE = 2;
    i.Time = 120;
    i.MessageLength = 3;
    i.Message[0] = 'H';
    i.EnterX = 5;
    i.StatCount = 4;
    return i;
}

const std::vector<std::string> kNames = {"Title Screen", "Town", "Caves", "Dungeon"};

TEST(BoardInfoDialog, ShowsTheBoardsValuesAndEveryBoardAsAnExit) {
    frmBoardInfo d;
    d.Fill(SomeInfo(), kNames, 2, false);
    ShowDialog(d);
    EXPECT_EQ(d.windowTitle(), "Board Information");
    EXPECT_EQ(d.txtTitle->text(), "Caves");
    EXPECT_EQ(d.txtShots->text(), "7");
    EXPECT_EQ(d.txtTime->text(), "120");
    EXPECT_TRUE(d.chkDark->isChecked());
    EXPECT_TRUE(d.chkDark->isEnabled());
    EXPECT_FALSE(d.chkRestart->isChecked());
    for (QComboBox* c : d.Combo1) {
        ASSERT_EQ(c->count(), 4);
        EXPECT_EQ(c->itemText(0), "*None*");
        EXPECT_EQ(c->itemText(1), "1: Town");
        EXPECT_EQ(c->itemText(3), "3: Dungeon");
    }
    EXPECT_EQ(d.Combo1[0]->currentIndex(), 1);
    EXPECT_EQ(d.Combo1[1]->currentIndex(), 0);
    EXPECT_EQ(d.Combo1[2]->currentIndex(), 3);
    EXPECT_EQ(d.Combo1[3]->currentIndex(), 2);

    // OK without a change gives back what came in, the flags' bytes too.
    QTest::mouseClick(d.Command1, Qt::LeftButton);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_FALSE(d.isVisible());
    EXPECT_TRUE(d.Info() == SomeInfo());
    EXPECT_EQ(d.Title(), "Caves");
}

// An exit that names no board shows the board edited and stays as it was unless it is chosen.
TEST(BoardInfoDialog, AnExitNamingNoBoardShowsTheBoardEditedAndStaysUnlessChosen) {
    BoardInfo info = SomeInfo();
    info.BoardN = 9;
    info.BoardE = 4;  // one past the last board
    frmBoardInfo d;
    d.Fill(info, kNames, 2, false);
    EXPECT_EQ(d.Combo1[0]->currentIndex(), 2);
    EXPECT_EQ(d.Combo1[3]->currentIndex(), 2);
    EXPECT_EQ(d.Info().BoardN, 9);
    EXPECT_EQ(d.Info().BoardE, 4);
    d.Combo1[0]->setCurrentIndex(1);
    EXPECT_EQ(d.Info().BoardN, 1);
}

// Untouched, the dialog gives back exactly what it was given: flags that are not 255, a time
// outside the box's range, and a Super ZZT name longer than the 50 characters the box holds.
TEST(BoardInfoDialog, OKWithoutAnEditGivesBackWhatItWasGiven) {
    for (const bool super : {false, true}) {
        SCOPED_TRACE(super ? "Super ZZT" : "ZZT");
        BoardInfo info = SomeInfo();
        info.Dark = 1;
        info.Restart = 1;
        info.Time = -5;
        std::vector<std::string> names = kNames;
        names[2] = std::string(super ? 57 : 50, 'n');
        frmBoardInfo d;
        d.Fill(info, names, 2, super);
        EXPECT_TRUE(d.Info() == info);
        EXPECT_EQ(d.Title(), names[2]);
        // Edited, the title is what the box holds.
        d.txtTitle->setText(QStringLiteral("Short"));
        EXPECT_EQ(d.Title(), "Short");
    }
}

TEST(BoardInfoDialog, ExitsAndFlagsChangeByKeysAndClicks) {
    frmBoardInfo d;
    d.Fill(SomeInfo(), kNames, 2, false);
    ShowDialog(d);
    d.Combo1[1]->setFocus();
    QTest::keyClick(d.Combo1[1], Qt::Key_Down);  // *None* -> 1: Town
    QTest::keyClick(d.Combo1[2], Qt::Key_Up);    // 3 -> 2
    d.Combo1[3]->setFocus();
    QTest::keyClick(d.Combo1[3], Qt::Key_Home);  // -> *None*
    ClickCheckBox(d.chkRestart);
    ClickCheckBox(d.chkDark);
    QTest::mouseClick(d.Command1, Qt::LeftButton);
    const BoardInfo out = d.Info();
    EXPECT_EQ(out.BoardN, 1);
    EXPECT_EQ(out.BoardS, 1);
    EXPECT_EQ(out.BoardW, 2);
    EXPECT_EQ(out.BoardE, 0);
    EXPECT_EQ(out.Restart, 255);
    EXPECT_EQ(out.Dark, 0);
    // What the dialog does not edit comes back as it was given.
    EXPECT_EQ(out.MessageLength, 3);
    EXPECT_EQ(out.EnterX, 5);
    EXPECT_EQ(out.StatCount, 4);
}

TEST(BoardInfoDialog, ShotsAndTimeAreReadAsNumbersInsideTheirRanges) {
    struct Case {
        const char* shots;
        const char* time;
        int expectedShots, expectedTime;
    } cases[] = {
        {"300", "40000", 255, 32767}, {"-5", "-1", 0, 0},        {"12.5", "99.5", 12, 100},
        {"abc", "", 0, 0},            {"3 shots", "60s", 3, 60}, {"99999999999", "99999999999", 255, 32767},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.shots) + " / " + c.time);
        frmBoardInfo d;
        d.Fill(SomeInfo(), kNames, 1, false);
        ShowDialog(d);
        Retype(d.txtShots, QString::fromUtf8(c.shots));
        Retype(d.txtTime, QString::fromUtf8(c.time));
        QTest::keyClick(d.txtTime, Qt::Key_Return);  // Enter presses OK
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_EQ(d.Info().Shots, c.expectedShots);
        EXPECT_EQ(d.Info().Time, c.expectedTime);
    }
}

TEST(BoardInfoDialog, EscInAnyFieldClosesAsOKDoes) {
    const int fields = 10;
    for (int i = 0; i < fields; ++i) {
        frmBoardInfo d;
        d.Fill(SomeInfo(), kNames, 2, false);
        ShowDialog(d);
        QWidget* field[] = {d.txtTitle,  d.txtShots,  d.txtTime,    d.Combo1[0], d.Combo1[1],
                            d.Combo1[2], d.Combo1[3], d.chkRestart, d.chkDark,   d.Command1};
        SCOPED_TRACE(field[i]->objectName().toStdString());
        Retype(d.txtShots, "44");
        field[i]->setFocus();
        QTest::keyClick(field[i], Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_EQ(d.Info().Shots, 44);
    }
}

TEST(BoardInfoDialog, CancelClosesAsRejected) {
    frmBoardInfo d;
    d.Fill(SomeInfo(), kNames, 2, false);
    ShowDialog(d);
    Retype(d.txtShots, "1");
    QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Rejected);
}

TEST(BoardInfoDialog, TitleKeepsEveryByteAndTakesTheGamesCharacters) {
    // Bytes above 127, the glyph bytes 1 and 2, and the bytes text layout would swallow.
    const std::string name = std::string("\x01" "Caf\x82 \xDB\xB0\xFF", 9) + std::string("\x00\x09\x0A\x0D", 4) + "\x02";
    std::vector<std::string> names = kNames;
    names[2] = name;
    frmBoardInfo d;
    d.Fill(SomeInfo(), names, 2, false);
    ShowDialog(d);
    EXPECT_EQ(d.txtTitle->text(), QString::fromUtf8("☺Café █░\u00A0␀○◙♪☻"));
    EXPECT_EQ(d.Combo1[2]->itemText(2), QString::fromUtf8("2: ☺Café █░\u00A0␀○◙♪☻"));
    QTest::keyClick(d.txtTitle, Qt::Key_Escape);
    EXPECT_EQ(d.Title(), name);

    // Typed characters become the code page's bytes.
    ShowDialog(d);
    Retype(d.txtTitle, QString::fromUtf8("Ünder ½ ♥"));
    EXPECT_FALSE(d.lblNote->isVisible());
    QTest::mouseClick(d.Command1, Qt::LeftButton);
    EXPECT_EQ(d.Title(), std::string("\x9A" "nder \xAB \x03"));
}

TEST(BoardInfoDialog, TitleRefusesWhatTheGameCannotHoldWithANote) {
    frmBoardInfo d;
    d.Fill(SomeInfo(), kNames, 2, false);
    ShowDialog(d);
    // A character the code page does not have is not taken.
    d.txtTitle->setFocus();
    QTest::keyClick(d.txtTitle, Qt::Key_End);
    Type(d.txtTitle, QString::fromUtf8("€"));
    EXPECT_EQ(d.txtTitle->text(), "Caves");
    EXPECT_TRUE(d.lblNote->isVisible());
    EXPECT_FALSE(d.lblNote->text().isEmpty());
    QTest::keyClicks(d.txtTitle, "!");
    EXPECT_FALSE(d.lblNote->isVisible());  // a taken edit clears the note
    EXPECT_EQ(d.txtTitle->text(), "Caves!");

    // Typing past the field's 50 bytes stops at 50.
    const QString fifty(frmBoardInfo::TitleBytes, u'x');
    Retype(d.txtTitle, fifty + "yz");
    EXPECT_EQ(d.txtTitle->text(), fifty);
    EXPECT_TRUE(d.lblNote->isVisible());
    EXPECT_TRUE(d.lblNote->text().contains("50"));
    QTest::mouseClick(d.Command1, Qt::LeftButton);
    EXPECT_EQ(d.Title(), fifty.toStdString());
}

TEST(BoardInfoDialog, SuperZZTBoardsHaveNoDarkFlag) {
    BoardInfo info = SomeInfo();
    info.Dark = 0;
    frmBoardInfo d;
    d.Fill(info, kNames, 2, true);
    ShowDialog(d);
    EXPECT_FALSE(d.chkDark->isEnabled());
    ClickCheckBox(d.chkDark);  // a disabled box takes no click
    ClickCheckBox(d.chkRestart);
    QTest::mouseClick(d.Command1, Qt::LeftButton);
    EXPECT_EQ(d.Info().Dark, 0);
    EXPECT_EQ(d.Info().Restart, 255);

    // The same dialog filled again for a ZZT board offers the flag again.
    d.Fill(SomeInfo(), kNames, 2, false);
    EXPECT_TRUE(d.chkDark->isEnabled());
}

}  // namespace
