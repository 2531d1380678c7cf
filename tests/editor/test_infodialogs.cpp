// The board and world information dialogs through the real window: the keys, buttons and menu
// items that open them, the window held while one is open, what they write, and each closing
// with a change as one undo step that undo takes back exactly.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <functional>

#include "dialogs/dialog_support.h"
#include "dialogs/frmBoardInfo.h"
#include "dialogs/frmWorldInfo.h"
#include "dialogs/nameedit.h"
#include "editor/filecmd_support.h"
#include "editor/toolpanel.h"
#include "world/zztworld.h"

using kovtest::RunCycles;

namespace {

// Drives the dialogs by real keys and clicks. They are modal but do not block the caller, so a
// test opens one, fills it in and closes it step by step, with a main loop cycle after each
// action.
class InfoDialogTest : public kovtest::FileEditorTest {
protected:
    void TearDown() override {
        // A failed assertion can leave a test with its dialog open. It is closed first, since it
        // holds the window that the base class is about to shut down.
        if (f && f->InfoDialog()) f->InfoDialog()->close();
        FileEditorTest::TearDown();
    }
    void Key(int qtKey, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        // Keys are commands only in the board view, and an earlier step may have left the focus
        // elsewhere.
        f->picMain->setFocus();
        QTest::keyClick(f->picMain, static_cast<Qt::Key>(qtKey), mods);
        RunCycles(1);
    }
    template <class D>
    D* Open(const std::function<void()>& how) {
        // Runs the opening action, then one cycle so that the dialog can appear. The result is
        // null when no dialog opened or when it is of another kind, so callers must check it
        // before use.
        how();
        RunCycles(1);
        return qobject_cast<D*>(f->InfoDialog());
    }
    frmBoardInfo* BoardDialog() { return Open<frmBoardInfo>([this] { Key(Qt::Key_I); }); }
    frmWorldInfo* WorldDialog() { return Open<frmWorldInfo>([this] { Key(Qt::Key_I, Qt::ShiftModifier); }); }
    void Click(QPushButton* b) {
        QTest::mouseClick(b, Qt::LeftButton);
        // Gives the window a cycle to finish closing the dialog, after which InfoDialog and
        // InputEnabled can be relied on.
        RunCycles(1);
    }
    // Loads a world of boards 0 to last, each named after its number, changed by `edit`.
    void LoadWorld(int last, bool super, const std::function<void(clsZZTWorld&)>& edit = {}) {
        const QString path = MakeWorld(super ? "w.szt" : "w.zzt", super, [&](clsZZTWorld& w) {
            while (w.BoardCount() < last) w.CreateNewBoard();
            // Starts at 1, so the title screen keeps its own name. The caller's edit runs last and
            // may therefore override the names.
            for (int b = 1; b <= last; ++b) w.SetBoardName(b, "Board " + std::to_string(b));
            if (edit) edit(w);
        });
        f->LoadFile(path, false);
        RunCycles(1);
    }
};

}  // namespace

TEST_F(InfoDialogTest, BoardInformationOpensFromTheKeyTheButtonAndTheMenu) {
    const std::function<void()> openers[] = {
        [this] { Key(Qt::Key_I); },
        [this] { QTest::mouseClick(f->Tools->cmdBoardInfo, Qt::LeftButton); },
        [this] { f->mnuFunctionsBoardInfo->trigger(); },
    };
    EXPECT_EQ(f->mnuFunctionsBoardInfo->text(), "[&I] Board Information");
    EXPECT_TRUE(f->mnuFunctions->actions().contains(f->mnuFunctionsBoardInfo));
    // The rounds share one window, so the second and third also prove that the dialog before them
    // was fully let go.
    for (const auto& open : openers) {
        frmBoardInfo* d = Open<frmBoardInfo>(open);
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(d->isVisible());
        EXPECT_TRUE(d->isModal());
        EXPECT_EQ(d->parentWidget(), f);
        // The window refuses input while the dialog is open and must take it again once it has
        // closed.
        EXPECT_FALSE(f->InputEnabled());
        Click(d->Command1);
        EXPECT_EQ(f->InfoDialog(), nullptr);
        EXPECT_TRUE(f->InputEnabled());
    }
    EXPECT_EQ(Steps(), 0);  // nothing changed: no step
}

TEST_F(InfoDialogTest, BoardInformationIsWrittenAsOneStepThatUndoTakesBack) {
    LoadWorld(3, false, [](clsZZTWorld& w) {
        uint8_t shots, dark, restart, n, s, we, e;
        int16_t time;
        w.GetBoardInfo(2, shots, dark, restart, n, s, we, e, time);
        // Board 9 does not exist in a world that ends at board 3, while east points to board 1.
        w.SetBoardInfo(2, 10, 0, 0, 9, 0, 0, 1, 30);  // north names no board
        w.SetStartBoard(2);
    });
    ASSERT_EQ(f->CurrentBoard(), 2);
    // The bytes of the whole world before the change, against which undo is measured.
    const auto before = Bytes();
    frmBoardInfo* d = BoardDialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->txtTitle->text(), "Board 2");
    EXPECT_EQ(d->txtShots->text(), "10");
    // One entry for each of the boards 0 to 3, so an entry's index is also its board number.
    EXPECT_EQ(d->Combo1[0]->count(), 4);
    EXPECT_EQ(d->Combo1[0]->currentIndex(), 2);  // the board itself stands for a missing one
    EXPECT_EQ(d->Combo1[3]->currentIndex(), 1);

    // A name with bytes above 127, shots and time past their ranges, a dark board, exits.
    kovtest::Retype(d->txtTitle, QString::fromUtf8("Caf\u00E9 \u2588"));
    // Numbers past a field's range are held at its limit: 300 shots become 255, and a time of
    // 40000.7 becomes 32767.
    kovtest::Retype(d->txtShots, "300");
    kovtest::Retype(d->txtTime, "40000.7");
    kovtest::ClickCheckBox(d->chkDark);
    d->Combo1[1]->setFocus();
    // End picks the last entry, board 3, for the south exit. The north exit is left alone on
    // purpose.
    QTest::keyClick(d->Combo1[1], Qt::Key_End);
    Click(d->Command1);

    const clsZZTBoard& b = W().board(2);
    // The text goes back to CP437, where the accented letter is byte 82 hex and the full block DB
    // hex.
    EXPECT_EQ(b.BoardName(), "Caf\x82 \xDB");
    EXPECT_EQ(b.Info().Shots, 255);
    EXPECT_EQ(b.Info().Time, 32767);
    EXPECT_EQ(b.Info().Dark, 255);
    // The dialog showed board 2 for this exit, but showing is not choosing: writing that back
    // would change data the user never touched.
    EXPECT_EQ(b.Info().BoardN, 9);  // a missing board stays unless its exit is chosen
    EXPECT_EQ(b.Info().BoardS, 3);
    EXPECT_EQ(b.Info().BoardE, 1);
    // All the fields together make a single step, so one undo takes the whole dialog back.
    EXPECT_EQ(Steps(), 1);
    EXPECT_EQ(f->Commands().Action(QStringLiteral("edit.undo"))->text(), "Undo Board Information");
    // The board menu and its title show the new name at once; the exits the keys use follow.
    EXPECT_EQ(f->mnuBoards->Item(3)->text(), QString::fromUtf8("2: Caf\u00E9 \u2588"));
    EXPECT_EQ(f->mnuBoardTitle->title(), QString::fromUtf8("2: Caf\u00E9 \u2588"));
    EXPECT_EQ(f->Doc.CurrentBoardInfo().BoardS, 3);

    // Undo must restore the world byte for byte, the missing north board included, and the menu
    // has to follow.
    f->Commands().Action(QStringLiteral("edit.undo"))->trigger();
    RunCycles(1);
    EXPECT_EQ(Bytes(), before);
    EXPECT_EQ(f->mnuBoards->Item(3)->text(), "2: Board 2");
    f->Commands().Action(QStringLiteral("edit.redo"))->trigger();
    EXPECT_EQ(W().board(2).BoardName(), "Caf\x82 \xDB");
}

TEST_F(InfoDialogTest, BoardInformationEscWritesCancelDoesNot) {
    frmBoardInfo* d = BoardDialog();
    ASSERT_NE(d, nullptr);
    kovtest::Retype(d->txtShots, "12");
    Click(d->cmdCancel);
    EXPECT_EQ(f->InfoDialog(), nullptr);
    // The shots of a new board are 255, so the 12 that was typed has been dropped.
    EXPECT_EQ(W().board(0).Info().Shots, 255);
    EXPECT_EQ(Steps(), 0);

    d = BoardDialog();
    ASSERT_NE(d, nullptr);
    kovtest::Retype(d->txtShots, "12");
    // Esc is not Cancel here: it closes the dialog and keeps the change, as the button Command1
    // does.
    QTest::keyClick(d->txtShots, Qt::Key_Escape);
    RunCycles(1);
    EXPECT_EQ(f->InfoDialog(), nullptr);
    EXPECT_EQ(W().board(0).Info().Shots, 12);
    EXPECT_EQ(Steps(), 1);
}

TEST_F(InfoDialogTest, BoardInformationOfASuperZZTBoardHasNoDarkFlag) {
    LoadWorld(1, true);
    const auto before = Bytes();
    frmBoardInfo* d = BoardDialog();
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(d->chkDark->isEnabled());
    kovtest::ClickCheckBox(d->chkRestart);
    kovtest::Retype(d->txtTitle, "Big board");
    Click(d->Command1);
    // A set flag is stored as 255. Dark must stay 0, as its box cannot be used for this kind of
    // board.
    EXPECT_EQ(W().board(f->CurrentBoard()).Info().Restart, 255);
    EXPECT_EQ(W().board(f->CurrentBoard()).Info().Dark, 0);
    EXPECT_EQ(W().BoardName(f->CurrentBoard()), "Big board");
    f->Commands().Action(QStringLiteral("edit.undo"))->trigger();
    EXPECT_EQ(Bytes(), before);
}

TEST_F(InfoDialogTest, TheBoardTakesNoInputWhileADialogIsOpen) {
    frmBoardInfo* d = BoardDialog();
    ASSERT_NE(d, nullptr);
    // Taken once the dialog is open, so it covers only the keys and clicks that follow.
    const auto before = Bytes();
    // Keys and clicks meant for the board view change nothing while the dialog holds the window.
    QTest::keyClick(f->picMain, Qt::Key_Space);
    QTest::mouseClick(f->picMain, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    RunCycles(2);
    EXPECT_EQ(Bytes(), before);
    EXPECT_EQ(f->InfoDialog(), d);
    // A second opening does not stack another dialog.
    f->Commands().Run("info.world");
    // The world command finds a dialog already open and must leave that same one in place.
    EXPECT_EQ(f->InfoDialog(), d);
    Click(d->Command1);
}

TEST_F(InfoDialogTest, WorldInformationOpensFromTheKeyTheButtonAndTheMenu) {
    const std::function<void()> openers[] = {
        [this] { Key(Qt::Key_I, Qt::ShiftModifier); },
        [this] { QTest::mouseClick(f->Tools->cmdWorldInfo, Qt::LeftButton); },
        [this] { f->mnuFunctionsWorldInfo->trigger(); },
    };
    EXPECT_EQ(f->mnuFunctionsWorldInfo->text(), "[&W] World Information");
    for (const auto& open : openers) {
        frmWorldInfo* d = Open<frmWorldInfo>(open);
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(d->isVisible());
        EXPECT_FALSE(f->InputEnabled());
        // Closed by Cancel here, while the board dialog's counterpart uses Command1; neither way
        // may leave a step behind.
        Click(d->cmdCancel);
        EXPECT_EQ(f->InfoDialog(), nullptr);
        EXPECT_TRUE(f->InputEnabled());
    }
    EXPECT_EQ(Steps(), 0);
}

TEST_F(InfoDialogTest, WorldInformationIsWrittenAsOneStepThatUndoTakesBack) {
    const auto before = Bytes();
    frmWorldInfo* d = WorldDialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->txtPlayer[0]->text(), "100");
    // A ZZT world has ten flags, so the fields from index 10 on are hidden.
    for (int i = 10; i < 16; ++i) EXPECT_FALSE(d->Text2[i]->isVisible());
    kovtest::Retype(d->txtGameName, QString::fromUtf8("\u263A Town"));
    // Fractions are rounded, so 12.6 becomes 13. Text that is no number counts as 0, and 99999 is
    // held at 32767.
    kovtest::Retype(d->txtPlayer[0], "12.6");
    kovtest::Retype(d->txtPlayer[2], "lots");
    kovtest::Retype(d->txtPlayer[4], "99999");
    kovtest::Retype(d->Text2[9], "LASTFLAG");
    kovtest::ClickCheckBox(d->chkKeys[3]);
    kovtest::ClickCheckBox(d->chkSave);
    Click(d->Command1);

    const WorldInfo& i = W().Info();
    EXPECT_EQ(W().WorldName(), "\x01 Town");
    EXPECT_EQ(i.Health, 13);
    EXPECT_EQ(i.Gems, 0);
    EXPECT_EQ(i.Score, 32767);
    // Keys are stored as 255 when held, but the lock as 1.
    EXPECT_EQ(i.Keys[3], 255);
    EXPECT_EQ(i.Locked, 1);
    // A flag name sits in a fixed array with its length beside it, so only that many characters
    // are compared.
    EXPECT_EQ(std::string(i.FlagNames[9].Name.begin(), i.FlagNames[9].Name.begin() + i.FlagNames[9].Length),
              "LASTFLAG");
    EXPECT_EQ(Steps(), 1);
    EXPECT_EQ(f->Commands().Action(QStringLiteral("edit.undo"))->text(), "Undo World Information");
    // The caption must show the new world name once the dialog is closed, with the smiling face
    // turned back from byte 1.
    EXPECT_TRUE(kovtest::ShownCaption(f).contains(QString::fromUtf8("\u263A Town"))) << kovtest::ShownCaption(f).toStdString();

    f->Commands().Action(QStringLiteral("edit.undo"))->trigger();
    RunCycles(1);
    EXPECT_EQ(Bytes(), before);
}

TEST_F(InfoDialogTest, WorldInformationEscWritesAndNoChangeIsNoStep) {
    frmWorldInfo* d = WorldDialog();
    ASSERT_NE(d, nullptr);
    // Closing with nothing changed must not add a step, even though this button writes.
    Click(d->Command1);
    EXPECT_EQ(Steps(), 0);

    d = WorldDialog();
    ASSERT_NE(d, nullptr);
    kovtest::Retype(d->txtPlayer[1], "7");
    QTest::keyClick(d->txtPlayer[1], Qt::Key_Escape);
    RunCycles(1);
    EXPECT_EQ(W().Info().Ammo, 7);
    EXPECT_EQ(Steps(), 1);
}

TEST_F(InfoDialogTest, SuperZZTWorldInformationReachesTheFileAtTheGamesOffsets) {
    LoadWorld(1, true);
    frmWorldInfo* d = WorldDialog();
    ASSERT_NE(d, nullptr);
    // Super ZZT has sixteen flags, so none of the fields is hidden.
    for (int i = 0; i < 16; ++i) EXPECT_TRUE(d->Text2[i]->isVisible());
    EXPECT_EQ(d->Label2[6]->text(), "Z elements");
    EXPECT_EQ(d->Label2[3]->text(), "Unused");
    EXPECT_EQ(d->txtPlayer[6]->text(), "-1");
    kovtest::Retype(d->txtPlayer[7], "321");  // energy cycles
    kovtest::Retype(d->txtPlayer[5], "654");  // time
    kovtest::Retype(d->txtPlayer[6], "3");    // Z elements
    kovtest::Retype(d->Text2[15], "ZSTONES");
    Click(d->Command1);

    chooser.answers.push_back(Path("saved.szt"));
    f->mnuFileSave->trigger();
    RunCycles(1);
    // Checked in the saved file and not in memory, as the places of these fields are what the game
    // reads.
    const QByteArray file = kovtest::ReadBytes(Path("saved.szt"));
    // Makes sure the offsets below lie inside the file before they are read.
    ASSERT_GE(file.size(), 1024);
    // Puts two bytes together, low byte first. The casts to unsigned keep a byte above 127 from
    // spreading its sign into the high half. 321 is stored as 65 and 1, since 1 * 256 + 65 = 321.
    auto i16 = [&](int p) { return static_cast<int16_t>(static_cast<uint8_t>(file[p]) | (static_cast<uint8_t>(file[p + 1]) << 8)); };
    EXPECT_EQ(i16(21), 321);
    EXPECT_EQ(i16(384), 654);
    EXPECT_EQ(i16(389), 3);
    // A flag takes 21 bytes, a length and up to 20 characters. The last one starts at 48 + 315 =
    // 363 and ends just before the time at 384; its first byte is the length 7.
    EXPECT_EQ(file.mid(48 + 21 * 15, 8), QByteArray("\x07ZSTONES"));
}
