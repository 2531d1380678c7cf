// The stat dialog on its own, filled from a board's stat and closed with OK, Cancel or Esc:
// parameter meanings and ranges, number boxes, steps, binds, code, libraries and music.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/clsCodeBox.h"
#include "dialogs/clsZZTLibrary.h"
#include "dialogs/frmStatInfo.h"
#include "display/modFont.h"
#include "editor/test_frmEdit_fixture.h"
#include "platform/modCOMDLG32.h"
#include "sound/clsZZTSound.h"
#include "support/paths.h"
#include "world/zztworld.h"

using kovtest::MsgRecorder;
using toolkit::MsgResult;

namespace {

// Runs the stat dialog against a board held in memory. Each fixture test puts a stat on a board,
// opens the dialog on what ReadStatInfo returns, drives the widgets with simulated clicks and
// keys, and checks the board after WriteStatInfo has stored the dialog's result. The dialog itself
// never writes to the board, so a result has to be passed on before the stat is compared. Message
// boxes go to a recorder: answers are queued before the click that asks, and the questions are
// read afterwards. The music tests swap in callbacks or a logging sound output.
class StatDialogTest : public ::testing::Test {
protected:
    MsgRecorder msgs;
    std::unique_ptr<clsZZTWorld> w = std::make_unique<clsZZTWorld>();
    clsZZTLibrary lib;
    // Owned by the fixture, so a closed dialog can still be asked for its result and box texts. A
    // reference returned by Open is good only until the next Open or reset.
    std::unique_ptr<frmStatInfo> dlg;

    void SetUp() override {
        msgs.Install();
        ASSERT_TRUE(modFont::LoadBuiltInFont());
        modFont::LoadDefaultPalette();
    }
    // The dialog goes first, while the world, the library and the message recorder still exist.
    void TearDown() override { dlg.reset(); }

    // Element e with a stat at cell (x, y) of board 0; set adjusts the stat's fields.
    int Place(int e, int x, int y, const std::function<void(Stat&)>& set = {}) {
        w->SetBoardID(0, x, y, e);
        const int s = w->CreateStat(0, x, y);
        // A non-fatal check, because the ASSERT macros return without a value and cannot be used
        // in a function that returns an int.
        EXPECT_GT(s, 0);
        // The default argument is an empty std::function, which tests false. Calling it would
        // throw std::bad_function_call, so the stat simply stays as created.
        if (set) set(w->board(0).StatRef(s));
        return s;
    }
    // Element 36 is the object. The code goes in through the world, with CR LF line ends, so the
    // stat's Length and Code are set together.
    int PlaceObject(int x, int y, const std::string& code) {
        const int s = Place(36, x, y);
        w->SetObjectOOP(0, s, code);
        return s;
    }
    frmStatInfo& Open(int s) {
        // The new dialog is built before the assignment destroys the previous one, which may still
        // be open if a test opens two in a row.
        dlg = std::make_unique<frmStatInfo>(lib);
        dlg->SetObjectNumber(ReadStatInfo(*w, 0, s));
        dlg->show();
        // setFocus takes hold only in the active window, and the tests that type or press keys
        // focus their target first.
        QApplication::setActiveWindow(dlg.get());
        return *dlg;
    }
    // Clicks OK and stores the result the way the window does.
    void ClickOK(int s) {
        QTest::mouseClick(dlg->Command1, Qt::LeftButton);
        // A refused OK leaves the dialog visible, and then nothing is stored. Tests that expect a
        // refusal can therefore check that the board is unchanged.
        if (!dlg->isVisible()) WriteStatInfo(w->board(0), s, dlg->Result());
    }
    // Deletes the old text with a key press before typing, so an empty text still leaves the box
    // emptied by the user: keyClicks alone would send nothing for it.
    void Type(QLineEdit* box, const QString& text) {
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
    }
    const Stat& StatOf(int s) const { return w->board(0).GetStat(s); }
};

// How a parameter is shown: "off" (no meaning: frame disabled), "lo-hi" (slider), "[caption]"
// (check box), "boards" (the board list).
std::string Shown(frmStatInfo& d, int i) {
    // The disabled frame is tested first, since a parameter without a meaning counts as "off"
    // whichever widget its frame holds. The later checks use isHidden rather than isVisible,
    // because a widget can be invisible merely through its parent or an unselected tab.
    if (!d.Frame1[i]->isEnabled()) return "off";
    // The board list exists once and belongs to the third parameter, index 2, so the other two
    // parameters must not report it.
    if (!d.cmbBoard->isHidden() && i == 2) return "boards";
    if (!d.chkStat[i]->isHidden()) return "[" + d.chkStat[i]->text().toStdString() + "]";
    EXPECT_FALSE(d.HScroll1[i]->isHidden());
    return std::to_string(d.HScroll1[i]->minimum()) + "-" + std::to_string(d.HScroll1[i]->maximum());
}

}  // namespace

TEST_F(StatDialogTest, EachElementShowsItsParameterMeaningsAndRanges) {
    struct Case {
        int element;
        bool super;
        const char* title[3];
        const char* shown[3];
    };
    // Titles are compared exactly, including the trailing blank in some of them. Element numbers
    // from 91 on are tried in a Super ZZT world, the others in a ZZT world.
    const std::vector<Case> cases = {
        {11, false, {"Parameter 1:", "Parameter 2:", "Parameter 3: Destination"}, {"off", "off", "boards"}},
        {12, false, {"Parameter 1: Position (6=duplicate)", "Parameter 2: Rate", "Parameter 3:"}, {"0-6", "0-8", "off"}},
        {13, false, {"Parameter 1: Countdown (0=not set)", "Parameter 2:", "Parameter 3:"}, {"0-8", "off", "off"}},
        {15, false, {"Parameter 1: Origin ", "Parameter 2: Life Cycles Left", "Parameter 3:"},
         {"[From Enemy]", "0-255", "off"}},
        {18, false, {"Parameter 1: Origin ", "Parameter 2:", "Parameter 3:"}, {"[From Enemy]", "off", "off"}},
        {29, false, {"Parameter 1: Start Interval", "Parameter 2: Fire Interval", "Parameter 3: Current Position"},
         {"0-8", "0-8", "0-8"}},
        {34, false, {"Parameter 1: Sensitivity", "Parameter 2:", "Parameter 3:"}, {"0-8", "off", "off"}},
        {35, false, {"Parameter 1: Intelligence", "Parameter 2: Resting Time", "Parameter 3:"}, {"0-8", "0-8", "off"}},
        {36, false, {"Parameter 1: Object Character", "Parameter 2: #LOCKed? ", "Parameter 3:"},
         {"0-255", "[Unable to receive messages]", "off"}},
        {37, false, {"Parameter 1: Current Position", "Parameter 2: Spread Interval", "Parameter 3:"},
         {"0-8", "0-8", "off"}},
        {38, false, {"Parameter 1: Intelligence", "Parameter 2:", "Parameter 3:"}, {"0-8", "off", "off"}},
        {39, false, {"Parameter 1: Intelligence", "Parameter 2: Firing Rate", "Parameter 3: Firing Type "},
         {"0-8", "0-127", "[checked=stars]"}},
        {41, false, {"Parameter 1: Intellicence", "Parameter 2:", "Parameter 3:"}, {"0-8", "off", "off"}},
        {42, false, {"Parameter 1: Intelligence", "Parameter 2: Firing Rate", "Parameter 3: Firing Type "},
         {"0-8", "0-127", "[checked=stars]"}},
        {44, false, {"Parameter 1: Intelligence", "Parameter 2: Deviance", "Parameter 3:"}, {"0-8", "0-8", "off"}},
        {30, false, {"Parameter 1:", "Parameter 2:", "Parameter 3:"}, {"off", "off", "off"}},  // transporter
        {10, false, {"Parameter 1:", "Parameter 2:", "Parameter 3:"}, {"off", "off", "off"}},  // scroll
        {91, true, {"Parameter 1: Intelligence", "Parameter 2:", "Parameter 3:"}, {"0-8", "off", "off"}},
        {92, true, {"Parameter 1: Intelligence", "Parameter 2:", "Parameter 3:"}, {"0-8", "off", "off"}},
        {93, true, {"Parameter 1: Intelligence", "Parameter 2: Switch Rate", "Parameter 3:"}, {"0-8", "0-8", "off"}},
        {94, true, {"Parameter 1: Intelligence", "Parameter 2: Switch Rate", "Parameter 3:"}, {"0-8", "0-8", "off"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("element " + std::to_string(c.element));
        // The kind of world is fixed when it is constructed, so each case gets its own. The
        // previous dialog was already dropped at the end of the last pass.
        w = std::make_unique<clsZZTWorld>(c.super);
        frmStatInfo& d = Open(Place(c.element, 3, 3));
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(d.Frame1[i]->title().toStdString(), c.title[i]) << "parameter " << i + 1;
            EXPECT_EQ(Shown(d, i), c.shown[i]) << "parameter " << i + 1;
        }
        // Only objects show the character strip and can be bound.
        EXPECT_EQ(!d.picChar->isHidden(), c.element == 36);
        EXPECT_EQ(d.cmbBinds->isEnabled(), c.element == 36);
        EXPECT_EQ(d.cmbBinds->currentText(), "[none]");
        EXPECT_EQ(d.TabStrip->currentIndex(), 0);
        dlg.reset();
    }
}

TEST_F(StatDialogTest, AParameterBeyondItsRangeOpensWithTheSlidersUnlocked) {
    // A duplicator's P1 normally runs 0-6, so 7 does not fit. Instead of cutting it to 6, the
    // dialog opens with three enabled sliders of 0-255, even for P3, which has no meaning here.
    const int s = Place(12, 4, 4, [](Stat& st) { st.P1 = 7; st.P2 = 3; });
    frmStatInfo& d = Open(s);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(d.Frame1[i]->isEnabled()) << i;
        EXPECT_EQ(d.HScroll1[i]->maximum(), 255) << i;
    }
    EXPECT_EQ(d.HScroll1[0]->value(), 7);
    EXPECT_EQ(d.Label1[0]->text(), "7");
    // Nothing was edited, so this OK must leave both values alone, including the one above its
    // usual range.
    ClickOK(s);
    EXPECT_EQ(StatOf(s).P1, 7);
    EXPECT_EQ(StatOf(s).P2, 3);
}

TEST_F(StatDialogTest, UnlockSlidersLetsEveryParameterTakeAnyByte) {
    const int s = Place(30, 4, 4);  // a transporter: no parameter has a meaning
    frmStatInfo& d = Open(s);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(d.Frame1[i]->isEnabled());
    QTest::mouseClick(d.Command3, Qt::LeftButton);
    // The sliders start at 0, so 16 takes one Page Down and 48 takes three.
    const int want[3] = {255, 16, 48};  // End, and Page Down steps of 16
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(d.HScroll1[i]->isEnabled());
        d.HScroll1[i]->setFocus();
        if (want[i] == 255) QTest::keyClick(d.HScroll1[i], Qt::Key_End);
        else for (int k = 0; k < want[i] / 16; ++k) QTest::keyClick(d.HScroll1[i], Qt::Key_PageDown);
        EXPECT_EQ(d.Label1[i]->text().toInt(), want[i]);
    }
    ClickOK(s);
    EXPECT_EQ(StatOf(s).P1, 255);
    EXPECT_EQ(StatOf(s).P2, 16);
    EXPECT_EQ(StatOf(s).P3, 48);
}

TEST_F(StatDialogTest, ACheckBoxParameterWritesItsState) {
    const int s = Place(15, 4, 4, [](Stat& st) { st.P1 = 1; });
    frmStatInfo& d = Open(s);
    ASSERT_TRUE(d.chkStat[0]->isChecked());
    // A check box reacts to clicks only on its box and text. The middle of a wide widget can lie
    // beyond both, so the click is aimed near the left edge.
    QTest::mouseClick(d.chkStat[0], Qt::LeftButton, {}, QPoint(6, d.chkStat[0]->height() / 2));  // on the box
    ClickOK(s);
    EXPECT_EQ(StatOf(s).P1, 0);

    // Unlocking turns the box back into a slider that keeps the value.
    const int t = Place(36, 6, 4, [](Stat& st) { st.P2 = 1; });
    // This replaces the first dialog, so d must not be used from here on.
    frmStatInfo& e = Open(t);
    ASSERT_FALSE(e.chkStat[1]->isHidden());
    QTest::mouseClick(e.Command3, Qt::LeftButton);
    EXPECT_TRUE(e.chkStat[1]->isHidden());
    EXPECT_FALSE(e.HScroll1[1]->isHidden());
    // The box was checked for P2 = 1, and the slider that takes its place must show the same 1.
    EXPECT_EQ(e.HScroll1[1]->value(), 1);
    EXPECT_EQ(e.HScroll1[1]->maximum(), 255);
}

// Tigers and spinning guns take stars from bit 7 of P2 and the firing rate from its low seven
// bits, as the game does; P3, which the game never reads, is left alone.
TEST_F(StatDialogTest, TheFiringTypeIsBitSevenOfP2) {
    for (const int e : {39, 42}) {
        SCOPED_TRACE(e);
        const int s = Place(e, 4, 4, [](Stat& st) {
            // 132 is 128 + 4: bit 7 is set, so the box is checked, and the low seven bits leave 4
            // for the slider, whose top is 127.
            st.P2 = 132;  // stars, rate 4: as the game's own demo world holds them
            st.P3 = 9;
        });
        frmStatInfo& d = Open(s);
        EXPECT_EQ(d.HScroll1[1]->value(), 4);
        EXPECT_EQ(d.HScroll1[1]->maximum(), 127);
        EXPECT_TRUE(d.chkStat[2]->isChecked());
        ClickOK(s);
        // Splitting P2 over two widgets and joining it again must not look like an edit.
        EXPECT_FALSE(d.Result().Written);

        // Unchecked: bullets at the same rate.
        Open(s);
        // From here the test goes through dlg, because d refers to the dialog that Open has just
        // replaced. Clearing the box takes 128 off 132 and leaves 4.
        QTest::mouseClick(dlg->chkStat[2], Qt::LeftButton, {}, QPoint(6, dlg->chkStat[2]->height() / 2));
        ClickOK(s);
        EXPECT_EQ(StatOf(s).P2, 4);
        EXPECT_EQ(StatOf(s).P3, 9);

        // Rate 127 with stars.
        Open(s);
        // This step starts from the P2 of 4 stored just before. The slider gives 127 and the box
        // adds 128, which makes 255.
        dlg->HScroll1[1]->setValue(127);
        QTest::mouseClick(dlg->chkStat[2], Qt::LeftButton, {}, QPoint(6, dlg->chkStat[2]->height() / 2));
        ClickOK(s);
        EXPECT_EQ(StatOf(s).P2, 255);
        EXPECT_EQ(StatOf(s).P3, 9);

        // Unlocked, the sliders show the bytes themselves.
        Open(s);
        // Unlocking ends the split of P2: its slider goes from 127 to the whole byte 255, and the
        // third parameter shows the real P3 of 9 instead of the stars box.
        QTest::mouseClick(dlg->Command3, Qt::LeftButton);
        EXPECT_EQ(dlg->HScroll1[1]->value(), 255);
        EXPECT_EQ(dlg->HScroll1[2]->value(), 9);
        // Unlocking changes only how the bytes are shown, so it does not count as a modification.
        EXPECT_FALSE(dlg->Modified());
        dlg->HScroll1[2]->setValue(3);
        ClickOK(s);
        // Only the P3 slider was moved, so P2 keeps both its rate and its stars bit.
        EXPECT_EQ(StatOf(s).P2, 255);
        EXPECT_EQ(StatOf(s).P3, 3);
        dlg.reset();
    }
}

TEST_F(StatDialogTest, APassageChoosesItsDestinationFromTheBoardList) {
    while (w->BoardCount() < 5) ASSERT_GT(w->CreateNewBoard(), 0);
    // Boards are numbered from 0 and BoardCount gives the highest number, so a count of 5 means
    // six boards. Board 0 keeps its own name.
    for (int i = 1; i <= 5; ++i) w->SetBoardName(i, "Room " + std::to_string(i));
    const int s = Place(11, 4, 4, [](Stat& st) { st.P3 = 5; });
    frmStatInfo& d = Open(s);
    // Six entries for boards 0 to 5, so an entry's index is the board number that P3 stores.
    ASSERT_EQ(d.cmbBoard->count(), 6);
    EXPECT_EQ(d.cmbBoard->itemText(5), "5: Room 5");
    EXPECT_EQ(d.cmbBoard->currentIndex(), 5);
    d.cmbBoard->setCurrentIndex(2);
    ClickOK(s);
    EXPECT_EQ(StatOf(s).P3, 2);

    // A destination that is no board shows board 0.
    const int t = Place(11, 6, 4, [](Stat& st) { st.P3 = 200; });
    // Index 0 is only what the list shows for 200. The stored P3 changes only when the user picks
    // a board.
    EXPECT_EQ(Open(t).cmbBoard->currentIndex(), 0);
}

TEST_F(StatDialogTest, NumberBoxesOutsideTheirRangeAreReplaced) {
    struct Case {
        // Index into txtInfo: 0 cycle, 1 and 2 the X and Y step, 3 follower, 4 leader, 5 and 6 the
        // element and colour under the stat, 7 pointer, 8 instruction.
        int box;
        const char* typed;
        const char* shown;  // the box's text after OK
        std::function<int(const Stat&)> field;
        int value;
    };
    // The leading number counts, so "7 cycles" gives 7 and "abc" gives 0, both with their text
    // kept. A value out of range is replaced in the box as well as in the stat: by 1 for the
    // cycle, by 0 for the steps, the under boxes and the instruction. The pointer is held at the
    // largest 32-bit value instead, and its text stays as typed.
    const std::vector<Case> cases = {
        {0, "0", "1", [](const Stat& s) { return s.Cycle; }, 1},
        {0, "40000", "1", [](const Stat& s) { return s.Cycle; }, 1},
        {0, "7 cycles", "7 cycles", [](const Stat& s) { return s.Cycle; }, 7},
        {0, "2.5", "2.5", [](const Stat& s) { return s.Cycle; }, 2},   // halves to even
        {0, "3.5", "3.5", [](const Stat& s) { return s.Cycle; }, 4},
        {0, "", "1", [](const Stat& s) { return s.Cycle; }, 1},
        {2, "-40000", "0", [](const Stat& s) { return s.YStep; }, 0},
        {2, "-32768", "-32768", [](const Stat& s) { return s.YStep; }, -32768},
        {1, "abc", "abc", [](const Stat& s) { return s.XStep; }, 0},
        {3, "5", "5", [](const Stat& s) { return s.Follower; }, 5},
        {4, "-1", "-1", [](const Stat& s) { return s.Leader; }, -1},
        {5, "60", "0", [](const Stat& s) { return s.UnderID; }, 0},
        {5, "19", "19", [](const Stat& s) { return s.UnderID; }, 19},
        {5, "88", "0", [](const Stat& s) { return s.UnderID; }, 0},  // floor is no ZZT element
        {6, "256", "0", [](const Stat& s) { return s.UnderColor; }, 0},
        {6, "31", "31", [](const Stat& s) { return s.UnderColor; }, 31},
        {7, "99999999999", "99999999999", [](const Stat& s) { return s.Pointer; }, 2147483647},
        {8, "32768", "0", [](const Stat& s) { return s.Instruction; }, 0},
        {8, "-1", "-1", [](const Stat& s) { return s.Instruction; }, -1},  // code ended: kept
        {8, "-2", "0", [](const Stat& s) { return s.Instruction; }, 0},
        {8, "12", "12", [](const Stat& s) { return s.Instruction; }, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("box ") + std::to_string(c.box) + " typed " + c.typed);
        // The under fields and the pointer start out nonzero. An expected 0 then proves that the
        // replacement was written and not that the field was left alone.
        const int s = Place(30, 7, 7, [](Stat& st) {
            st.UnderID = 27;
            st.UnderColor = 0x0E;
            st.Pointer = 1;
        });
        frmStatInfo& d = Open(s);
        Type(d.txtInfo[c.box], c.typed);
        ClickOK(s);
        ASSERT_FALSE(d.isVisible());
        // The dialog is closed but not yet destroyed, so its boxes can still be read for the text
        // that OK left in them.
        EXPECT_EQ(d.txtInfo[c.box]->text().toStdString(), c.shown);
        EXPECT_EQ(c.field(StatOf(s)), c.value);
        dlg.reset();
    }
}

TEST_F(StatDialogTest, UnderBoxesLeftEmptyKeepTheTileUnder) {
    const int s = Place(36, 7, 7, [](Stat& st) {
        st.UnderID = 27;
        st.UnderColor = 0x0E;
    });
    frmStatInfo& d = Open(s);
    // The under boxes open empty although the stat holds 27 and 14. Empty stands for "keep what is
    // there", so it must not be read as 0 when another box is edited.
    EXPECT_EQ(d.txtInfo[5]->text(), "");
    EXPECT_EQ(d.txtInfo[6]->text(), "");
    // An edit elsewhere is needed here: without one OK would write nothing at all, and the test
    // would prove nothing about the empty boxes.
    Type(d.txtInfo[0], "3");
    ClickOK(s);
    EXPECT_EQ(StatOf(s).Cycle, 3);
    EXPECT_EQ(StatOf(s).UnderID, 27);
    EXPECT_EQ(StatOf(s).UnderColor, 0x0E);

    // In a Super ZZT world the elements of Super ZZT may lie under a stat.
    w = std::make_unique<clsZZTWorld>(true);
    const int t = Place(36, 7, 7);
    frmStatInfo& e = Open(t);
    Type(e.txtInfo[5], "88");
    ClickOK(t);
    // The same 88 is replaced by 0 in a ZZT world, so the range check depends on the kind of world
    // the stat was read from.
    EXPECT_EQ(StatOf(t).UnderID, 88);
}

TEST_F(StatDialogTest, StepButtonsSetTheStepPair) {
    // Y grows downwards, so the buttons in order are left, right, down, up and stop.
    const struct {
        int button;
        int xstep, ystep;
    } cases[] = {{0, -1, 0}, {1, 1, 0}, {2, 0, 1}, {3, 0, -1}, {4, 0, 0}};
    for (const auto& c : cases) {
        // Both steps start at 5, which no button sets. A button that changed only one half of the
        // pair would leave a 5 behind.
        const int s = Place(30, 9, 9, [](Stat& st) { st.XStep = 5; st.YStep = 5; });
        frmStatInfo& d = Open(s);
        QTest::mouseClick(d.Command2[c.button], Qt::LeftButton);
        ClickOK(s);
        EXPECT_EQ(StatOf(s).XStep, c.xstep) << c.button;
        EXPECT_EQ(StatOf(s).YStep, c.ystep) << c.button;
        dlg.reset();
    }
}

TEST_F(StatDialogTest, BindingAnObjectWithCodeAsksFirst) {
    // Alpha is placed before beta because an object can be bound only to a stat with a lower
    // number.
    const int a = PlaceObject(2, 2, "@alpha\r\n#end\r\n");
    const int b = PlaceObject(3, 2, "@beta\r\n:touch\r\n#die\r\n");
    PlaceObject(4, 2, "no name\r\n");
    frmStatInfo& d = Open(b);
    // The object being edited is missing from the list too, so it cannot be bound to itself.
    ASSERT_EQ(d.cmbBinds->count(), 2);  // "[none]" and alpha; the unnamed object is not listed
    EXPECT_EQ(d.cmbBinds->itemText(1), QStringLiteral("%1:alpha").arg(a));
    d.cmbBinds->setCurrentIndex(1);

    // Picking the bind asks nothing by itself. The question comes with OK, and its answer has to
    // be queued before that click.
    msgs.answers = {MsgResult::No};
    QTest::mouseClick(d.Command1, Qt::LeftButton);
    ASSERT_EQ(msgs.seen.size(), 1u);
    EXPECT_EQ(msgs.seen[0].text,
              "This object has code. If you bind it to another object, the code is lost.\r\nContinue?");
    EXPECT_EQ(msgs.seen[0].title, "Confirmation");
    EXPECT_EQ(msgs.seen[0].buttons, toolkit::MsgButtons::YesNo);
    EXPECT_TRUE(d.isVisible());  // No: the dialog stays open

    msgs.answers = {MsgResult::Yes};
    ClickOK(b);
    ASSERT_FALSE(d.isVisible());
    // A bind is stored as a negative Length: minus the number of the stat whose code is used.
    EXPECT_EQ(StatOf(b).Length, -a);
    // A bound object reads as having no code of its own, not as having alpha's.
    EXPECT_EQ(w->ObjectOOP(0, b), "");
    EXPECT_EQ(w->ObjectOOP(0, a), "@alpha\r\n#end\r\n");
}

TEST_F(StatDialogTest, ABoundObjectStaysBoundUnlessItsBindIsLeft) {
    const int a = PlaceObject(2, 2, "@alpha\r\n#end\r\n");
    // Sets up the bind directly in the stat, as a negative Length, without going through the
    // dialog.
    const int b = Place(36, 3, 2, [&](Stat& st) { st.Length = static_cast<int16_t>(-a); });
    {
        frmStatInfo& d = Open(b);
        EXPECT_EQ(d.cmbBinds->currentIndex(), 1);
        // The code box is locked while the object is bound, since text typed there would have
        // nowhere to go.
        EXPECT_TRUE(d.txtCode1->isReadOnly());
        Type(d.txtInfo[0], "9");
        ClickOK(b);
        EXPECT_TRUE(msgs.seen.empty());  // a bound object has no code to lose
        EXPECT_EQ(StatOf(b).Length, -a);
        EXPECT_EQ(StatOf(b).Cycle, 9);
    }
    {
        // Library code cannot go into a bound object's box, where it would be dropped.
        frmStatInfo& d = Open(b);
        // The refusal is reported twice: false to the caller, and a message that names "[none]" as
        // the way out.
        EXPECT_FALSE(d.InsertCode("#end\r\n"));
        ASSERT_EQ(msgs.seen.size(), 1u);
        EXPECT_NE(msgs.seen[0].text.indexOf("[none]"), -1);
        msgs.seen.clear();
        // Choosing "[none]" gives the object code of its own again.
        d.cmbBinds->setCurrentIndex(0);
        EXPECT_FALSE(d.txtCode1->isReadOnly());
        d.txtCode1->setFocus();
        // The box starts empty, since the bound object had no code, so the result is exactly the
        // typed text.
        QTest::keyClicks(d.txtCode1, "@gamma");
        ClickOK(b);
        EXPECT_EQ(w->ObjectOOP(0, b), "@gamma");
    }
    // A bind to an object without a name shows as that stat's number.
    const int c = Place(36, 5, 2, [&](Stat& st) { st.Length = static_cast<int16_t>(-b); });
    // The name comes from an @ line in the code, and this text has none. It is set before Open
    // because the dialog fills its list from what it reads then.
    w->SetObjectOOP(0, b, "unnamed\r\n");
    frmStatInfo& d = Open(c);
    EXPECT_EQ(d.cmbBinds->currentText(), QStringLiteral("%1:").arg(b));
    ClickOK(c);
    // The nameless target is still listed because it is the current bind. Without its entry the
    // list could not show that bind.
    EXPECT_EQ(StatOf(c).Length, -b);
}

TEST_F(StatDialogTest, CancelAsksBeforeDiscardingAndThenWritesNothing) {
    const int s = PlaceObject(5, 5, "@thing\r\n#end\r\n");
    // A copy, not a reference, because the stat is compared with its old state after WriteStatInfo
    // has run.
    const Stat before = StatOf(s);
    frmStatInfo& d = Open(s);
    Type(d.txtInfo[0], "7");
    // The first answer keeps the dialog open with the edit in place, so the second click on Cancel
    // asks again.
    msgs.answers = {MsgResult::No};
    QTest::mouseClick(d.Command5, Qt::LeftButton);
    ASSERT_EQ(msgs.seen.size(), 1u);
    EXPECT_EQ(msgs.seen[0].text, "Discard changes?");
    EXPECT_EQ(msgs.seen[0].title, "Confirmation");
    EXPECT_TRUE(d.isVisible());

    msgs.answers = {MsgResult::Yes};
    QTest::mouseClick(d.Command5, Qt::LeftButton);
    ASSERT_FALSE(d.isVisible());
    const StatInfoResult& r = d.Result();
    EXPECT_FALSE(r.Written);
    // Calling the write with a result whose Written is false must have no effect, so a caller need
    // not check the flag first.
    WriteStatInfo(w->board(0), s, r);
    EXPECT_EQ(StatOf(s), before);
    // The template still carries the stat as it was read, not chosen.
    EXPECT_EQ(r.Template.Cycle, before.Cycle);
    EXPECT_EQ(r.Template.Code, "@thing\r\n#end\r\n");
    EXPECT_FALSE(r.Template.HasStats);
    // Cancel leaves ParamsChosen false. OK sets it even when nothing was edited, which
    // OnlyTheEditedBoxIsWritten checks.
    EXPECT_FALSE(r.Template.ParamsChosen);
}

// OK on a stat the user did not touch writes nothing, whatever the stat holds, and Cancel asks
// nothing; a touch makes Cancel ask.
TEST_F(StatDialogTest, OKWithoutAnEditWritesNothingAndCancelAsksNothing) {
    struct Case {
        const char* what;
        int element;
        std::function<void(Stat&)> set;
        std::string code;
    };
    // Several of these stats hold values that would be replaced if they were typed into a box,
    // such as a cycle of 0 or an instruction of -5. Writing every box back would therefore change
    // them, and comparing the whole stat would show it.
    const std::vector<Case> cases = {
        {"transporter with nothing set", 30, {}, ""},
        {"object with code and cycle 0", 36, [](Stat& st) { st.Cycle = 0; st.P1 = 2; }, "@door\r\n#end\r\n"},
        {"bear with a parameter", 34, [](Stat& st) { st.P1 = 3; }, ""},
        {"duplicator with a parameter above its range", 12, [](Stat& st) { st.P1 = 9; }, ""},
        {"passage with cycle 0", 11, [](Stat& st) { st.Cycle = 0; st.P3 = 1; }, ""},
        {"passage to a board that is not there", 11, [](Stat& st) { st.P3 = 200; }, ""},
        {"object bound to the first one, cycle 0", 36, [](Stat& st) { st.Length = -1; st.Cycle = 0; }, ""},
        {"instruction out of range", 36, [](Stat& st) { st.Instruction = -5; }, "#end\r\n"},
    };
    for (const bool cancel : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (cancel ? ", Cancel" : ", OK"));
            // A fresh world in each pass makes the object placed next stat 1, which the case with
            // Length -1 relies on for its bind.
            w = std::make_unique<clsZZTWorld>();
            PlaceObject(20, 20, "@first\r\n");
            const int s = Place(c.element, 8, 8, c.set);
            if (!c.code.empty()) w->SetObjectOOP(0, s, c.code);
            const Stat before = StatOf(s);
            msgs.seen.clear();
            // No answer is queued for this dialog, since neither button may ask anything about an
            // untouched stat.
            frmStatInfo& d = Open(s);
            EXPECT_FALSE(d.Modified());
            if (cancel) QTest::mouseClick(d.Command5, Qt::LeftButton);
            else ClickOK(s);
            EXPECT_FALSE(d.isVisible());
            EXPECT_TRUE(msgs.seen.empty());
            EXPECT_FALSE(d.Result().Written);
            EXPECT_EQ(StatOf(s), before);
            dlg.reset();
        }
    }
    // Touched, Cancel asks.
    const int s = Place(30, 9, 9);
    frmStatInfo& d = Open(s);
    // Unlike the cases above, one box is really edited, so the same Cancel button has to ask now.
    Type(d.txtInfo[3], "4");
    msgs.seen.clear();
    msgs.answers = {MsgResult::Yes};
    QTest::mouseClick(d.Command5, Qt::LeftButton);
    ASSERT_EQ(msgs.seen.size(), 1u);
    EXPECT_EQ(msgs.seen[0].text, "Discard changes?");
}

// Only the box the user edited is written: a cycle of 0 or a destination that is no board stays
// as it was beside it.
TEST_F(StatDialogTest, OnlyTheEditedBoxIsWritten) {
    // Three values that the dialog would not accept if typed. They show whether OK checks and
    // writes boxes the user never touched.
    const int s = Place(11, 4, 4, [](Stat& st) {
        st.Cycle = 0;
        st.P3 = 200;
        st.Instruction = -7;
    });
    frmStatInfo& d = Open(s);
    Type(d.txtInfo[3], "5");
    ClickOK(s);
    ASSERT_TRUE(d.Result().Written);
    EXPECT_EQ(StatOf(s).Follower, 5);
    EXPECT_EQ(StatOf(s).Cycle, 0);
    EXPECT_EQ(StatOf(s).P3, 200);
    EXPECT_EQ(StatOf(s).Instruction, -7);
    // Replacing a bad value is part of reading an edited box, so the 0 is not turned into 1 here.
    EXPECT_EQ(d.txtInfo[0]->text(), "0") << "an unedited box keeps its text";
    // The template is chosen by OK all the same, for the stats painted next.
    EXPECT_TRUE(d.Result().Template.ParamsChosen);
    dlg.reset();
    Open(s);
    ClickOK(s);
    EXPECT_FALSE(dlg->Result().Written);
    // The two flags are independent: Written tells whether this stat changes, ParamsChosen whether
    // the template was accepted for later stats.
    EXPECT_TRUE(dlg->Result().Template.ParamsChosen);
}

// The game binds an object only to a stat numbered before it: later ones are listed disabled,
// saying why.
TEST_F(StatDialogTest, TheBindListOffersOnlyEarlierStats) {
    const int a = PlaceObject(2, 2, "@alpha\r\n");
    const int b = PlaceObject(3, 2, "@beta\r\n");
    const int c = PlaceObject(4, 2, "@gamma\r\n");
    frmStatInfo& d = Open(b);
    // "[none]", alpha and gamma. Beta is left out because it is the object being edited.
    ASSERT_EQ(d.cmbBinds->count(), 3);
    // A combo box uses a QStandardItemModel by default, and the enabled state of an entry can be
    // read only through it. Another kind of model would make the cast null.
    auto* model = qobject_cast<QStandardItemModel*>(d.cmbBinds->model());
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(d.cmbBinds->itemText(1), QStringLiteral("%1:alpha").arg(a));
    EXPECT_TRUE(model->item(1)->isEnabled());
    EXPECT_EQ(d.cmbBinds->itemText(2), QStringLiteral("%1:gamma").arg(c));
    EXPECT_FALSE(model->item(2)->isEnabled());
    EXPECT_EQ(d.cmbBinds->itemData(2, Qt::ToolTipRole).toString(),
              QStringLiteral("The game binds an object only to a stat numbered before it (#%1).").arg(b));
    // The keyboard passes over it.
    d.cmbBinds->setFocus();
    d.cmbBinds->setCurrentIndex(1);
    // The only entry below alpha is disabled, so the key has nowhere to go and the selection
    // stays.
    QTest::keyClick(d.cmbBinds, Qt::Key_Down);
    EXPECT_EQ(d.cmbBinds->currentIndex(), 1);
}

TEST_F(StatDialogTest, EscClosesAsOKFromTheBoxesSlidersAndCode) {
    // The last target is a button, so Esc must reach the dialog from a control that takes no text
    // as well.
    const std::vector<std::function<QWidget*(frmStatInfo&)>> targets = {
        [](frmStatInfo& d) -> QWidget* { return d.txtInfo[0]; },
        [](frmStatInfo& d) -> QWidget* { return d.txtInfo[8]; },
        [](frmStatInfo& d) -> QWidget* { return d.HScroll1[0]; },
        [](frmStatInfo& d) -> QWidget* { return d.txtCode1; },
        [](frmStatInfo& d) -> QWidget* { return d.Command3; },
    };
    for (size_t k = 0; k < targets.size(); ++k) {
        const int s = PlaceObject(10, 10, "@x\r\n");
        frmStatInfo& d = Open(s);
        Type(d.txtInfo[0], "4");
        QWidget* target = targets[k](d);
        // The code box is on the second tab, and a widget on a page that is not shown cannot take
        // the focus.
        if (target == d.txtCode1) d.TabStrip->setCurrentIndex(1);
        target->setFocus();
        QTest::keyClick(target, Qt::Key_Escape);
        ASSERT_FALSE(d.isVisible()) << "target " << k;
        // Esc closed the dialog without ClickOK, so the result has to be stored here.
        WriteStatInfo(w->board(0), s, d.Result());
        // The 4 typed before Esc must arrive, and without a question: that is what tells OK from
        // Cancel here.
        EXPECT_EQ(StatOf(s).Cycle, 4) << "target " << k;
        EXPECT_TRUE(msgs.seen.empty());
        dlg.reset();
    }
}

TEST_F(StatDialogTest, CaptionAndLabelNameTheStatWithItsCell) {
    const int door = PlaceObject(10, 5, "@door\r\n#end\r\n");
    frmStatInfo& d = Open(door);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("\"door\" #%1 (10,5)").arg(door));
    EXPECT_EQ(d.lblCode->text(), QStringLiteral("Object #%1 at (10,5)").arg(door));
    dlg.reset();
    const int scroll = Place(10, 0, 24);
    // The code starts with an @ line, but only an object takes a name from it. The scroll keeps
    // the general title with its number and cell.
    w->SetObjectOOP(0, scroll, "@named scrolls have no name\r\n");
    frmStatInfo& e = Open(scroll);
    EXPECT_EQ(e.windowTitle(), QStringLiteral("Stat Element Information #%1 (0,24)").arg(scroll));
    EXPECT_EQ(e.lblCode->text(), QStringLiteral("Scroll #%1 at (0,24)").arg(scroll));
}

TEST_F(StatDialogTest, CodeEditsKeepBytesAboveSevenBitsAndControlCharacters) {
    // The length is given because the text holds a zero byte, at which a plain C string would end.
    // There are 21 bytes: 8 in the first two-part count of CR LF ends and their first art byte
    // onwards would not be evident, so count them again when the text changes.
    const std::string code = std::string("@art\r\n\xC9\xCD\xBB \x01\x02\x03\r\n\xBA\x00\x0A\xBA\r\n", 21);
    const int s = PlaceObject(3, 3, code);
    frmStatInfo& d = Open(s);
    d.TabStrip->setCurrentIndex(1);
    QTextCursor c = d.txtCode1->textCursor();
    c.movePosition(QTextCursor::Start);
    c.movePosition(QTextCursor::EndOfBlock);
    d.txtCode1->setTextCursor(c);
    d.txtCode1->setFocus();
    // Typed at the end of the first line through the editor, so the lines behind it are carried
    // through a real edit and not just set and read back.
    QTest::keyClicks(d.txtCode1, "!");
    ClickOK(s);
    EXPECT_EQ(w->ObjectOOP(0, s), std::string("@art!\r\n\xC9\xCD\xBB \x01\x02\x03\r\n\xBA\x00\x0A\xBA\r\n", 22));
    const Stat& st = StatOf(s);
    // A line end is stored as a single CR. The 22 bytes hold three CR LF pairs, so 19 remain.
    EXPECT_EQ(st.Length, 19);
    EXPECT_EQ(st.Code[10], 0x01);
    EXPECT_EQ(st.Code[14], 0xBA);
    EXPECT_EQ(st.Code[15], 0x00);
    // This line feed has no CR before it, so it is a character of the code and not half of a line
    // end. It must survive as it is.
    EXPECT_EQ(st.Code[16], 0x0A);
}

TEST_F(StatDialogTest, CodeLongerThanAStatHoldsIsRefusedNotCut) {
    const int s = PlaceObject(3, 3, "@short\r\n");
    frmStatInfo& d = Open(s);
    // 33000 is above 32767, the most a stat's 16-bit Length can hold.
    d.txtCode1->SetCode(std::string(33000, 'x'));
    QTest::mouseClick(d.Command1, Qt::LeftButton);
    ASSERT_EQ(msgs.seen.size(), 1u);
    EXPECT_NE(msgs.seen[0].text.indexOf("33000"), -1) << msgs.seen[0].text.toStdString();
    EXPECT_NE(msgs.seen[0].text.indexOf("32767"), -1) << msgs.seen[0].text.toStdString();
    EXPECT_TRUE(d.isVisible());
    // The refusal also brings the code tab to the front, where the text has to be shortened.
    EXPECT_EQ(d.TabStrip->currentIndex(), 1);
    EXPECT_EQ(w->ObjectOOP(0, s), "@short\r\n");
    // The limit itself is still accepted. The text has no line ends, so its length in the box
    // equals its length in the stat.
    d.txtCode1->SetCode(std::string(MaxCodeLength, 'x'));
    ClickOK(s);
    EXPECT_EQ(StatOf(s).Length, MaxCodeLength);
}

TEST_F(StatDialogTest, TheCharacterStripShowsTheObjectsCharacterAndItsNeighbours) {
    const int s = Place(36, 1, 1, [](Stat& st) { st.P1 = 2; });
    frmStatInfo& d = Open(s);
    EXPECT_EQ(d.picChar->toolTip(), "Char #2 (2h)");
    d.HScroll1[0]->setValue(255);
    EXPECT_EQ(d.picChar->toolTip(), "Char #255 (FFh)");
    // The chosen character sits in cell 12, so cell k shows character value - 12 + k.
    d.HScroll1[0]->setValue(219);  // the full block: cell 12 is all foreground 14 on blue
    // A reference to the widget's own image, so later checks see the strip as redrawn after each
    // change of the slider.
    const QImage& img = d.picChar->Image;
    const int h = modFont::GlyphHeight();
    // Cells are 8 pixels wide, so this is a point inside cell 12, halfway down the glyph.
    EXPECT_EQ(img.pixel(12 * 8 + 3, h / 2), modFont::PaletteColor(14));
    // Cells before it show characters 207..218 in colour 6 on 1: the full block's neighbours differ.
    bool sawBlue = false, sawBrown = false;
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < h; ++y) {
            // Cell 11 holds character 218, which covers only part of its cell, so both its colour
            // and its background must turn up.
            sawBlue = sawBlue || img.pixel(11 * 8 + x, y) == modFont::PaletteColor(1);
            sawBrown = sawBrown || img.pixel(11 * 8 + x, y) == modFont::PaletteColor(6);
        }
    EXPECT_TRUE(sawBlue && sawBrown);
    // Characters past 255 show as character 0 in colour 0: black.
    d.HScroll1[0]->setValue(250);
    for (int k = 0; k < 8; ++k) EXPECT_EQ(img.pixel(24 * 8 + k, h / 2), modFont::PaletteColor(0));
    ClickOK(s);
    EXPECT_EQ(StatOf(s).P1, 250);
}

TEST_F(StatDialogTest, LibrariesLoadIntoTheListsAndInsertAtTheEnd) {
    // The process number in the name keeps test runs at the same time out of each other's files.
    const auto dir = std::filesystem::temp_directory_path() / ("kov-statdialog-lib-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string zzl = (dir / "Doors.ZZL").string();
    // After a header line, each entry is a name, a number of lines and then that many lines: 2 for
    // the red door, 1 for the blue one. The stream is a temporary, so the file is closed and
    // complete when the statement ends.
    std::ofstream(zzl, std::ios::binary) << "header\r\nRed door\r\n2\r\n@red\r\n#end\r\nBlue door\r\n1\r\n@blue\r\n";
    const std::string bad = (dir / "bad.zzl").string();
    std::ofstream(bad, std::ios::binary) << "header\r\nname\r\nnot a count\r\n";
    std::vector<QString> chosen = {QString::fromStdString(zzl), QString::fromStdString(bad)};
    FileRequest asked;
    // The chooser stands in for the file dialog and hands out the two paths in turn. It holds
    // references to locals of this test, so the old chooser is put back before they go.
    const FileChooser old = SetFileChooser([&](const FileRequest& r) {
        asked = r;
        QString p = chosen.front();
        chosen.erase(chosen.begin());
        return p;
    });
    const int s = PlaceObject(3, 3, "@obj\r\n");
    frmStatInfo& d = Open(s);
    d.TabStrip->setCurrentIndex(1);
    QTest::mouseClick(d.cmdCommand2, Qt::LeftButton);
    EXPECT_EQ(asked.title, "Load Code Library");
    EXPECT_EQ(asked.flags, OpenDialogFlags);
    EXPECT_EQ(asked.owner, &d);
    ASSERT_EQ(d.cmbCode1->count(), 1);
    EXPECT_EQ(d.cmbCode1->itemText(0), "Doors.ZZL");
    ASSERT_EQ(d.cmbCode2->count(), 2);
    EXPECT_EQ(d.cmbCode2->itemText(1), "Blue door");
    EXPECT_TRUE(msgs.seen.empty());

    // The second entry is inserted first, so the expected text shows that code is added in the
    // order of the clicks and not in the order of the library.
    d.cmbCode2->setCurrentIndex(1);
    QTest::mouseClick(d.cmdCommand3, Qt::LeftButton);
    d.cmbCode2->setCurrentIndex(0);
    QTest::mouseClick(d.cmdCommand3, Qt::LeftButton);
    EXPECT_EQ(d.txtCode1->Code(), "@obj\r\n@blue\r\n@red\r\n#end\r\n");

    // A file that does not read cleanly says why; what it gave is still listed.
    QTest::mouseClick(d.cmdCommand2, Qt::LeftButton);
    ASSERT_EQ(msgs.seen.size(), 1u);
    EXPECT_NE(msgs.seen[0].text.indexOf("bad.zzl"), -1);
    EXPECT_NE(msgs.seen[0].text.indexOf("not a count"), -1) << msgs.seen[0].text.toStdString();
    // The library with the bad count gets its place in the list too, beside the first one.
    EXPECT_EQ(d.cmbCode1->count(), 2);
    ClickOK(s);
    EXPECT_EQ(w->ObjectOOP(0, s), "@obj\r\n@blue\r\n@red\r\n#end\r\n");
    SetFileChooser(old);
    std::filesystem::remove_all(dir);
}

TEST_F(StatDialogTest, PlayMusicQueuesThePlayLinesAndCancelStops) {
    std::vector<std::string> queued;
    int stops = 0;
    // Three lines count: a plain one, one behind a /n move, and one in capitals. "#playab" lacks
    // the blank after the command, and in "x #play no" the command does not start the line.
    const int s = PlaceObject(3, 3, "@band\r\n#play cde\r\n/n#play fg\r\n#playab\r\nx #play no\r\n#PLAY  +c\r\n");
    frmStatInfo& d = Open(s);
    // The first callback silences the player, the second takes one line of notes.
    d.SetMusicPlayer({[&] { ++stops; }, [&](const std::string& n) { queued.push_back(n); }});
    QTest::mouseClick(d.cmdCommand4, Qt::LeftButton);
    // Notes are turned into capitals, and just one blank after the command is dropped, so two
    // blanks leave " +C".
    EXPECT_EQ(queued, (std::vector<std::string>{"CDE", "FG", " +C"}));
    // Play Music stops what is playing before it queues, so pressing it again starts over instead
    // of adding to the queue.
    EXPECT_EQ(stops, 1);
    QTest::mouseClick(d.cmdCommand5, Qt::LeftButton);
    EXPECT_EQ(stops, 2);
    ClickOK(s);
    EXPECT_EQ(stops, 2);  // OK lets the music play on

    const int t = Place(30, 5, 5);
    frmStatInfo& e = Open(t);
    e.SetMusicPlayer({[&] { ++stops; }, {}});
    // Nothing was edited, so Cancel closes without a question, yet it still stops the music.
    QTest::mouseClick(e.Command5, Qt::LeftButton);
    EXPECT_EQ(stops, 3);
}

namespace {

// What the player asked of its output, as text: "loop RATE", "once RATE" or "stop".
class OutputLog : public SoundOutput {
public:
    explicit OutputLog(std::vector<std::string>& log) : log_(log) {}
    void Tone(MusicTime at, int hz) override { log_.push_back(std::to_string(hz) + " Hz at " + std::to_string(at)); }
    void StopSound() override { log_.push_back("stop"); }

private:
    // The log belongs to the test, since the player takes over this object and the test could not
    // reach it afterwards.
    std::vector<std::string>& log_;
};

}  // namespace

// A dialog left to itself plays on the program's player: Play Music queues the #PLAY lines
// there and they play in the loop's cycles, Stop Music silences it at once, OK lets it play on
// and Cancel stops it.
TEST_F(StatDialogTest, MusicButtonsPlayOnTheProgramsPlayer) {
    // Declared before the player, so it is destroyed after it and the output's reference stays
    // good.
    std::vector<std::string> log;
    clsZZTSound player(std::make_unique<OutputLog>(log));
    SetProgramPlayer(&player);
    const int s = PlaceObject(3, 3, "@band\r\n#play cde\r\n/n#play fg\r\n#playab\r\nx #play no\r\n");

    frmStatInfo& d = Open(s);
    d.TabStrip->setCurrentIndex(1);
    QTest::mouseClick(d.cmdCommand4, Qt::LeftButton);
    // Each queued line is closed with a CR, which keeps the notes of separate #PLAY lines apart.
    EXPECT_EQ(player.PendingNotes(), "CDE\rFG\r");
    // Starting the music may already have logged a stop, and the comparison below is of the tones
    // alone.
    log.clear();
    for (int i = 0; i < 4; ++i) player.RunCycle();
    // C, then D a timer tick later
    EXPECT_EQ(log, (std::vector<std::string>{"256 Hz at 0", "287 Hz at " + std::to_string(musictime::kTick)}));
    QTest::mouseClick(d.cmdCommand5, Qt::LeftButton);
    EXPECT_EQ(log.back(), "stop");
    EXPECT_FALSE(player.Playing());
    EXPECT_EQ(player.PendingNotes(), "");
    log.clear();
    // The queue was emptied along with the sound, so further cycles find no note to play.
    for (int i = 0; i < 30; ++i) player.RunCycle();
    EXPECT_TRUE(log.empty()) << "nothing plays after Stop Music";

    QTest::mouseClick(d.cmdCommand4, Qt::LeftButton);
    player.RunCycle();
    ClickOK(s);
    EXPECT_FALSE(d.isVisible());
    EXPECT_TRUE(player.Playing());
    // One cycle took C off the queue. The rest is still waiting, so OK has neither stopped the
    // player nor emptied it.
    EXPECT_EQ(player.PendingNotes(), "DE\rFG\r");

    frmStatInfo& e = Open(s);
    msgs.answers.push_back(MsgResult::Yes);  // discard the opening's changes
    // The music was started from the dialog before this one, but both share the program's player,
    // so Cancel silences it.
    QTest::mouseClick(e.Command5, Qt::LeftButton);
    EXPECT_FALSE(player.Playing());
    EXPECT_EQ(player.PendingNotes(), "");
    // The program keeps only a pointer to this local player, so it is taken back before the player
    // goes out of scope.
    SetProgramPlayer(nullptr);

    // Without a program player the buttons do nothing.
    frmStatInfo& f = Open(s);
    f.TabStrip->setCurrentIndex(1);
    QTest::mouseClick(f.cmdCommand4, Qt::LeftButton);
    QTest::mouseClick(f.cmdCommand5, Qt::LeftButton);
    EXPECT_FALSE(player.Playing());
}

TEST(StatMusic, MusicLinesOfCode) {
    // A line counts if it starts with #play and a blank, with or without a move such as /n or /i
    // before it. The ? form does not count. Everything after the first command belongs to the
    // notes, even a second #play. A command with no notes gives one empty line, while empty code
    // gives none.
    const struct {
        std::string code;
        std::vector<std::string> lines;
    } cases[] = {
        {"#play cde\r\n/n#play fg", {"CDE", "FG"}},
        {"#playcde\r\nplay #play c\r\n", {}},
        {"?i#play x\r\n", {}},
        {"/i#play x#play y\r\n", {"X#PLAY Y"}},
        {"", {}},
        {"#play \r\n", {""}},
    };
    for (const auto& c : cases) EXPECT_EQ(MusicLinesOf(c.code), c.lines) << c.code;
}

// Every stat with code in the player-made worlds: opened, one box edited, closed with OK and
// written back, its code and everything else comes back byte for byte.
TEST_F(StatDialogTest, RealWorldStatsComeBackUnchangedFromOK) {
    KOV_REQUIRE_WORLDS();
    // Counts the stats with code. It picks the sample below and lets the last check fail if the
    // worlds gave nothing to test.
    int checked = 0;
    for (const auto& e : std::filesystem::directory_iterator(kovtest::WorldsDir())) {
        std::string ext = e.path().extension().string();
        // The extension is compared in small letters. The cast to unsigned char is needed because
        // tolower is undefined for negative values.
        for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (ext != ".zzt" && ext != ".szt" && ext != ".sav") continue;
        auto world = std::make_unique<clsZZTWorld>();
        std::string error, warning;
        ASSERT_TRUE(world->LoadWorld(e.path().string(), error, warning)) << error;
        clsCodeBox box;
        for (int b = 0; b <= world->BoardCount(); ++b) {
            const clsZZTBoard& board = world->board(b);
            for (int n = 0; n <= std::min<int>(board.StatCount(), 150); ++n) {
                const Stat& st = board.GetStat(n);
                // Zero means no code and a negative Length means a bind, so neither has text to
                // carry through the box.
                if (st.Length <= 0) continue;
                const std::string code = world->ObjectOOP(b, n);
                box.SetCode(code);
                // Every stat with code passes through the code box alone, which is much cheaper
                // than building a dialog for each.
                ASSERT_EQ(box.Code(), code) << e.path().filename() << " board " << b << " stat " << n;
                // The 1st, 26th, 51st and so on go through the whole dialog.
                if (checked++ % 25 != 0) continue;  // the whole dialog for a sample
                frmStatInfo d(lib);
                d.SetObjectNumber(ReadStatInfo(*world, b, n));
                Stat want = st;
                // The new follower must differ from the old one, or OK would see no edit and write
                // nothing. So it is 7, or 8 where 7 is already there.
                want.Follower = static_cast<int16_t>(st.Follower == 7 ? 8 : 7);
                d.txtInfo[3]->setText(QString::number(want.Follower));
                // This dialog is never shown, so OK is called directly instead of being clicked.
                d.CloseAsOK();
                ASSERT_TRUE(d.Result().Written);
                // A copy takes the write, so the loaded world stays as it was for the stats that
                // follow.
                clsZZTBoard after = board;
                WriteStatInfo(after, n, d.Result());
                EXPECT_EQ(after.GetStat(n), want) << e.path().filename() << " board " << b << " stat " << n;
            }
        }
    }
    EXPECT_GT(checked, 0);
}
