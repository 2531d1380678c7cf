// The world information dialog driven by keys and clicks, for both kinds of world, and its values
// carried to a world file and back.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "dialog_support.h"
#include "dialogs/frmWorldInfo.h"
#include "dialogs/nameedit.h"
#include "world/zztworld.h"

using namespace kovtest;

namespace {

// The values differ from one another, so two fields swapped on the way would show. Keys holds 1,
// 255 and 7 as three different bytes for a key that is there, and Locked is 3, to tell a byte that
// was kept from one written anew.
WorldInformation SomeValues() {
    WorldInformation v;
    v.Health = 100;
    v.Ammo = 5;
    v.Gems = -3;
    v.Torches = 2;
    v.Score = 32767;
    v.TimePassed = 17;
    v.TorchCycles = -1;
    v.EnergyCycles = 75;
    v.Keys = {0, 1, 0, 255, 0, 0, 7};
    for (int i = 0; i < 16; ++i) v.FlagNames[static_cast<size_t>(i)] = "FLAG" + std::to_string(i);
    v.Locked = 3;
    v.Name = "Town";
    return v;
}

// Untouched, the dialog gives back exactly what it was given: keys that are not 255 and a saved
// flag that is not 1 stay as they are.
TEST(WorldInfoDialog, OKWithoutAnEditGivesBackWhatItWasGiven) {
    for (const bool super : {false, true}) {
        frmWorldInfo d;
        d.Fill(SomeValues(), super);
        EXPECT_TRUE(d.Values() == SomeValues()) << super;
        // A box that agrees with the byte it was filled from gives that byte back. Key 1 was
        // filled with 1, so clearing it gives 0 and setting it again gives 1, not 255.
        d.chkKeys[1]->setChecked(false);
        EXPECT_EQ(d.Values().Keys[1], 0);
        d.chkKeys[1]->setChecked(true);
        EXPECT_EQ(d.Values().Keys[1], 1) << "back as it was";
    }
}

TEST(WorldInfoDialog, ZZTShowsTenFlagsAndSuperZZTSixteenWithItsCaptions) {
    for (bool super : {false, true}) {
        SCOPED_TRACE(super ? "Super ZZT" : "ZZT");
        frmWorldInfo d;
        d.Fill(SomeValues(), super);
        // A widget counts as visible only while its window is shown, so the dialog must be open
        // before the flag boxes are checked.
        ShowDialog(d);
        EXPECT_EQ(d.windowTitle(), "World Information");
        for (int i = 0; i < 16; ++i) EXPECT_EQ(d.Text2[i]->isVisible(), i < 10 || super) << "flag " << i;
        EXPECT_EQ(d.Label2[6]->text(), super ? "Z elements" : "Torch Cycles");
        EXPECT_EQ(d.Label2[3]->text(), super ? "Unused" : "Torch");
        EXPECT_EQ(d.txtPlayer[6]->toolTip().startsWith("'Z' elements."), super);
        EXPECT_EQ(d.txtPlayer[3]->toolTip().startsWith("This value is said to be unused"), super);
    }
}

// Nothing here needs the window: Fill alone sets the texts and boxes, so the dialog is not shown.
TEST(WorldInfoDialog, ShowsEveryValueInItsBox) {
    frmWorldInfo d;
    d.Fill(SomeValues(), true);
    const char* counters[8] = {"100", "5", "-3", "2", "32767", "17", "-1", "75"};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(d.txtPlayer[i]->text(), counters[i]) << d.Label2[i]->text().toStdString();
    // A byte other than 0 sets its box: keys 1, 3 and 6 hold 1, 255 and 7.
    const bool keys[7] = {false, true, false, true, false, false, true};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(d.chkKeys[i]->isChecked(), keys[i]) << "key " << i;
    for (int i = 0; i < 16; ++i) EXPECT_EQ(d.Text2[i]->text(), QString("FLAG%1").arg(i));
    EXPECT_EQ(d.txtGameName->text(), "Town");
    EXPECT_TRUE(d.chkSave->isChecked());
}

TEST(WorldInfoDialog, OKWithoutChangesGivesBackTheValuesWithKeysAndSavedFlagAsTheGamesTrue) {
    frmWorldInfo d;
    d.Fill(SomeValues(), false);
    ShowDialog(d);
    // The click closes the window but the dialog object stays, so its result and values can still
    // be read afterwards.
    QTest::mouseClick(d.Command1, Qt::LeftButton);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_FALSE(d.isVisible());
    // Keys and the saved flag keep their bytes, not only the game's true (255).
    EXPECT_EQ(d.Values(), SomeValues());  // flags 10 to 15, hidden in a ZZT world, included
}

TEST(WorldInfoDialog, CountersAreReadAsNumbersInsideSixteenBits) {
    struct Case {
        const char* text;
        int16_t expected;
    } cases[] = {{"12.6", 13}, {"a12", 0}, {"", 0}, {"-7 lives", -7}, {"40000", 32767}, {"-40000", -32768},
                 {"2.5", 2}};
    // A new dialog for each pair of field and text keeps one entry from affecting the next.
    for (int field = 0; field < 8; ++field) {
        for (const Case& c : cases) {
            SCOPED_TRACE("field " + std::to_string(field) + ": " + c.text);
            frmWorldInfo d;
            d.Fill(SomeValues(), false);
            ShowDialog(d);
            Retype(d.txtPlayer[field], QString::fromUtf8(c.text));
            QTest::keyClick(d.txtPlayer[field], Qt::Key_Return);
            ASSERT_EQ(d.result(), QDialog::Accepted);
            const WorldInformation v = d.Values();
            // The order must follow the indexes of txtPlayer, since the field typed into is looked
            // up here by the same number.
            const int16_t got[8] = {v.Health, v.Ammo, v.Gems, v.Torches, v.Score, v.TimePassed, v.TorchCycles,
                                    v.EnergyCycles};
            EXPECT_EQ(got[field], c.expected);
        }
    }
}

TEST(WorldInfoDialog, KeysAndSavedGameFollowTheirBoxes) {
    frmWorldInfo d;
    d.Fill(SomeValues(), false);
    ShowDialog(d);
    ClickCheckBox(d.chkKeys[1]);  // present -> absent
    ClickCheckBox(d.chkKeys[2]);  // absent -> present
    ClickCheckBox(d.chkSave);
    QTest::mouseClick(d.Command1, Qt::LeftButton);
    WorldInformation v = d.Values();
    // Key 2 went from 0 to present and is written as 255, while key 3 was 255 from the start and
    // key 6 keeps its 7.
    EXPECT_EQ(v.Keys, (std::array<uint8_t, 7>{0, 0, 255, 255, 0, 0, 7}));  // untouched keys keep their bytes
    EXPECT_EQ(v.Locked, 0);

    // The same dialog is filled again, now with a world that is not a saved game. The new values
    // replace the old ones as the basis for comparison, so setting the box gives 1 and not the
    // earlier 3. A key newly set would give 255.
    WorldInformation unsaved = SomeValues();
    unsaved.Locked = 0;
    d.Fill(unsaved, false);
    ShowDialog(d);
    ClickCheckBox(d.chkSave);
    QTest::mouseClick(d.Command1, Qt::LeftButton);
    EXPECT_EQ(d.Values().Locked, 1);
}

TEST(WorldInfoDialog, NamesKeepTheirBytesAndRefuseWhatDoesNotFit) {
    WorldInformation in = SomeValues();
    // The literal is split after \x01 because C, a and f are hex digits and would be read into the
    // escape. In code page 437 the bytes 01, 82 and DB are ☺, é and █, the text expected in the
    // box below.
    in.Name = std::string("\x01" "Caf\x82\xDB", 6);
    in.FlagNames[12] = "\xB0\xB1\xB2";
    frmWorldInfo d;
    d.Fill(in, true);
    ShowDialog(d);
    EXPECT_EQ(d.txtGameName->text(), QString::fromUtf8("☺Café█"));

    // Twenty bytes is all a name holds; typing stops there, with a note.
    const QString twenty(frmWorldInfo::NameBytes, u'n');
    Retype(d.Text2[3], twenty + "more");
    EXPECT_EQ(d.Text2[3]->text(), twenty);
    EXPECT_TRUE(d.lblNote->isVisible());
    EXPECT_TRUE(d.lblNote->text().contains("20"));
    // Five characters fit, so the note from the field before goes away again. The letters are
    // stored as one byte each in code page 437: Ö as 99 and ß as E1, as checked at the end.
    Retype(d.Text2[4], QString::fromUtf8("Ölfaß"));
    EXPECT_FALSE(d.lblNote->isVisible());
    QTest::keyClick(d.Text2[4], Qt::Key_Escape);  // closes as OK does
    EXPECT_EQ(d.result(), QDialog::Accepted);

    const WorldInformation v = d.Values();
    EXPECT_EQ(v.Name, in.Name);
    EXPECT_EQ(v.FlagNames[12], in.FlagNames[12]);
    EXPECT_EQ(v.FlagNames[3], twenty.toStdString());
    EXPECT_EQ(v.FlagNames[4], "\x99lfa\xE1");
}

TEST(WorldInfoDialog, EscInAnyFieldClosesAsOKAndCancelAsRejected) {
    for (int i = 0; i < 4; ++i) {
        frmWorldInfo d;
        d.Fill(SomeValues(), false);
        ShowDialog(d);
        // The text boxes for the name, a flag and a counter, and a check box, since different
        // kinds of widget handle keys in their own way.
        QWidget* field[] = {d.txtGameName, d.Text2[0], d.txtPlayer[7], d.chkKeys[6]};
        SCOPED_TRACE(field[i]->objectName().toStdString());
        // Health is changed first, so that the 50 read at the end shows that Esc kept the edit.
        Retype(d.txtPlayer[0], "50");
        field[i]->setFocus();
        QTest::keyClick(field[i], Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_EQ(d.Values().Health, 50);
    }
    frmWorldInfo d;
    d.Fill(SomeValues(), false);
    ShowDialog(d);
    QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Rejected);
}

// The values reach the file at the offsets the game reads, for both kinds of world, and come back.
TEST(WorldInformation, GoesThroughAWorldFileAndBack) {
    for (bool super : {false, true}) {
        SCOPED_TRACE(super ? "Super ZZT" : "ZZT");
        clsZZTWorld w(super);
        WorldInformation v = SomeValues();
        // A ZZT file has room for ten flags. The last six would come back empty and make the
        // comparison fail, so they are emptied beforehand.
        if (!super)
            for (int i = 10; i < 16; ++i) v.FlagNames[static_cast<size_t>(i)].clear();  // not in a ZZT file
        v.WriteTo(w);
        // Reading from the world in memory first separates a mistake in WriteTo or Read from one
        // in encoding or loading the bytes.
        EXPECT_EQ(WorldInformation::Read(w), v);
        std::vector<uint8_t> bytes;
        std::string error, warning;
        ASSERT_TRUE(w.EncodeWorld(bytes, error)) << error;
        // This world is made without saying which kind it is; loading takes that from the bytes,
        // or the sixteen flags of Super ZZT would not all return.
        clsZZTWorld back;
        ASSERT_TRUE(back.LoadWorldFromBytes(bytes, error, warning)) << error;
        EXPECT_EQ(WorldInformation::Read(back), v);
    }
}

TEST(WorldInformation, AnUnchangedNameKeepsItsBytes) {
    // A name with spaces around it, as a file may hold it; storing a name would trim them.
    clsZZTWorld made;
    std::vector<uint8_t> bytes;
    std::string error, warning;
    ASSERT_TRUE(made.EncodeWorld(bytes, error)) << error;
    const std::string spaced = " Town ";
    // Byte 29 of the file holds the length of the name and its text starts at byte 30. The name is
    // put there directly because setting it through the world would trim it.
    bytes[29] = static_cast<uint8_t>(spaced.size());
    std::copy(spaced.begin(), spaced.end(), bytes.begin() + 30);
    clsZZTWorld w;
    ASSERT_TRUE(w.LoadWorldFromBytes(bytes, error, warning)) << error;
    ASSERT_EQ(w.WorldName(), spaced);

    // Only Health changes, and WriteTo must leave a name alone that equals the one the world
    // holds. A different name is stored the usual way, which turns " City " into "City".
    WorldInformation v = WorldInformation::Read(w);
    v.Health = 5;
    v.WriteTo(w);
    EXPECT_EQ(w.WorldName(), spaced);
    v.Name = " City ";
    v.WriteTo(w);
    EXPECT_EQ(w.WorldName(), "City");
}

}  // namespace
