// The tool panel on its own: element list, colour boxes, preview, tile buffer and shortcuts,
// driven by mouse and key events.
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>

#include "app/config.h"
#include "display/modFont.h"
#include "editor/toolpanel.h"
#include "platform/toolkit.h"
#include "world/elements.h"
#include "world/zztworld.h"

namespace {

// Works a fresh tool panel with synthetic clicks and keys and checks both sides of it: the brush
// held by the ToolSelection, and the texts, check boxes and drawn pixels of the panel. Input
// enters through a widget or through the selection, and the other side has to follow. Images are
// compared pixel by pixel with the palette and font loaded once for the suite, which is how the
// helpers tell a marked colour box from a plain one and find a glyph in a strip.
class ToolPanelTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(modFont::LoadBuiltInFont());
        modFont::LoadDefaultPalette();
    }
    void SetUp() override {
        // The phase outlives a panel: the blink test leaves it hidden, and without this line a
        // later test of a colour with bit 7 set could look for a glyph that is not drawn.
        modFont::SetBlinkPhase(-1);  // phase 0: blinking glyphs shown
        panel = std::make_unique<clsToolPanel>(world, tool);
        panel->show();
    }

    void ClickBox(int i, Qt::MouseButton button) { QTest::mouseClick(panel->Picture1[i], button, {}, QPoint(10, 10)); }
    // Clicks cell k of a strip (8 pixels per cell inside the frame).
    static void ClickStrip(toolkit::clsPictureBox* strip, int k, Qt::MouseButton button) {
        // The click lands in the middle of the cell, so a pixel of frame does not push it into a
        // neighbour: cell 3 covers x 24 to 31 and is hit at 28.
        QTest::mouseClick(strip, button, {}, QPoint(k * 8 + 4, 8));
    }
    static QRgb Palette(int i) {
        uint8_t r, g, b;
        modFont::DefaultPaletteRGB(i, r, g, b);
        return qRgb(r, g, b);
    }
    // Whether pixel (x, y) of colour box i shows its colour inverted.
    bool Inverted(int i, int x, int y) const {
        const QRgb plain = Palette(i);
        const QRgb px = panel->Picture1[i]->Image.pixel(x, y);
        // A pixel must be the plain colour or its bitwise complement, for example 0x0000AA or
        // 0xFFFF55. A third colour fails the test here, yet still counts as inverted below.
        EXPECT_TRUE((px & 0xFFFFFF) == (plain & 0xFFFFFF) || (px & 0xFFFFFF) == (~plain & 0xFFFFFF))
            << "box " << i << " pixel " << x << "," << y;
        return (px & 0xFFFFFF) != (plain & 0xFFFFFF);
    }
    // The rectangle's left and right sides are sampled at x 2 and 16. Requiring a plain centre
    // keeps a wholly inverted box from passing.
    bool HasRect(int i) const { return Inverted(i, 2, 10) && Inverted(i, 16, 10) && !Inverted(i, 10, 10); }
    // The top of the circle is looked for on column 10 in rows 3 to 6, so its exact row may vary
    // within that range. A rectangle has to stay clear of these pixels, since a box with just a
    // rectangle must give false.
    bool HasCircle(int i) const {
        bool any = false;
        for (int y = 3; y <= 6; ++y) any = any || Inverted(i, 10, y);
        return any && !Inverted(i, 10, 10);
    }
    bool Plain(int i) const {
        const QImage& img = panel->Picture1[i]->Image;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (Inverted(i, x, y)) return false;
        return true;
    }
    // Whether the cell at pixel (px, py) of img shows glyph g in colour c, magnified by zoom.
    static bool ShowsGlyph(const QImage& img, int px, int py, int g, int c, int zoom = 1) {
        // The low four bits pick the foreground and bits 4 to 6 the background. Bit 7, the blink
        // bit, is left out: 0xCF is read as colour 15 on colour 4.
        const QRgb fg = Palette(c & 15), bg = Palette((c >> 4) & 7);
        for (int y = 0; y < 16 * zoom; ++y)
            for (int x = 0; x < 8 * zoom; ++x) {
                // Integer division spreads a glyph pixel over a block of zoom by zoom pixels; at
                // zoom 2, x 0 and 1 both read glyph column 0.
                const QRgb want = modFont::GlyphPixel(g, x / zoom, y / zoom) ? fg : bg;
                if ((img.pixel(px + x, py + y) & 0xFFFFFF) != (want & 0xFFFFFF)) return false;
            }
        return true;
    }

    // The panel is constructed from world and tool, so it is declared after them: members are
    // destroyed in reverse order and the panel goes first.
    clsZZTWorld world;
    ToolSelection tool;
    std::unique_ptr<clsToolPanel> panel;
};

TEST_F(ToolPanelTest, StartsWithNormalWhiteOnBlack) {
    EXPECT_EQ(panel->Combo1->count(), 74);
    EXPECT_EQ(panel->Combo1->currentText(), "[22] Normal");
    EXPECT_EQ(panel->Tool().CurrentBrush().Element, 22);
    EXPECT_FALSE(panel->chkStats->isChecked());
    EXPECT_TRUE(panel->chkBlinks->isChecked());
    EXPECT_EQ(panel->lblColor->text(), "col: 0x0F / 15");
    EXPECT_EQ(panel->Tool().CurrentBrush().Color, 0x0F);
    // The rectangle marks the background colour and the circle the foreground colour.
    EXPECT_TRUE(HasRect(0));
    EXPECT_TRUE(HasCircle(15));
    for (int i = 1; i < 15; ++i) EXPECT_TRUE(Plain(i)) << i;
    EXPECT_EQ(panel->Picture1[9]->toolTip(), "09: Light Blue");
}

TEST_F(ToolPanelTest, ColourBoxClicksSetColoursAndLabel) {
    struct Case { int fore, back; const char* label; };
    // The label's value is back * 16 + fore: 14 on 9 gives 9 * 16 + 14 = 158, or 0x9E. The cases
    // share one panel, so a later one also has to replace the colours of the one before.
    const Case cases[] = {{15, 0, "col: 0x0F / 15"}, {14, 9, "col: 0x9E / 158"}, {0, 15, "col: 0xF0 / 240"}};
    for (const Case& c : cases) {
        ClickBox(c.fore, Qt::LeftButton);
        ClickBox(c.back, Qt::RightButton);
        EXPECT_EQ(panel->Tool().CurrentBrush().Fore, c.fore);
        EXPECT_EQ(panel->Tool().CurrentBrush().Back, c.back);
        EXPECT_EQ(panel->lblColor->text(), c.label);
    }
}

TEST_F(ToolPanelTest, MarksFollowTheClickedBox) {
    ClickBox(3, Qt::RightButton);
    EXPECT_TRUE(HasRect(3));
    EXPECT_FALSE(HasCircle(3));
    EXPECT_TRUE(Plain(0)) << "the rectangle left box 0";
    EXPECT_TRUE(HasCircle(15));
    ClickBox(3, Qt::LeftButton);
    EXPECT_TRUE(HasRect(3)) << "both marks show on one box";
    EXPECT_TRUE(HasCircle(3));
    EXPECT_TRUE(Plain(15));
    // A second round of marks without clearing removes them: the marks invert.
    panel->ShowToolColors();
    EXPECT_TRUE(Plain(3));
    // Box 3 is plain at this point, its marks toggled off, although the brush still uses colour 3
    // for both parts; a redraw has to bring them back.
    panel->RedrawColorBoxes();
    EXPECT_TRUE(HasRect(3));
    EXPECT_TRUE(HasCircle(3));
}

// Stepping on from colour 15 comes round to 0. Box 0 then carries both marks, because the
// background is still 0 until NextBack.
TEST_F(ToolPanelTest, NextColourWrapsAtSixteen) {
    panel->Tool().NextFore();
    EXPECT_EQ(panel->Tool().CurrentBrush().Fore, 0);
    EXPECT_TRUE(HasCircle(0));
    EXPECT_TRUE(HasRect(0));
    panel->Tool().NextBack();
    EXPECT_EQ(panel->Tool().CurrentBrush().Back, 1);
    EXPECT_EQ(panel->lblColor->text(), "col: 0x10 / 16");
}

TEST_F(ToolPanelTest, BlinkBoxKeepsOrDropsTheBlinkBit) {
    // Background 12 is 4 plus the bit worth 8, and that bit lands in bit 7 of the colour byte: 12
    // * 16 + 15 = 0xCF. Clearing the box takes off 0x80, which leaves 0x4F.
    ClickBox(12, Qt::RightButton);
    panel->RefreshPreview();
    EXPECT_EQ(panel->Tool().CurrentBrush().Color, 0xCF);
    QTest::mouseClick(panel->chkBlinks, Qt::LeftButton);
    ASSERT_FALSE(panel->chkBlinks->isChecked());
    panel->RefreshPreview();
    EXPECT_EQ(panel->Tool().CurrentBrush().Color, 0x4F);
    // The preview still blinks: in the hidden phase the glyph is gone.
    modFont::SetBlinkPhase(0);
    panel->RefreshPreview();
    // Glyph 0 is blank, so the cell must be solid background. ShowsGlyph ignores bit 7, and 0xCF
    // therefore asks for colour 4 throughout.
    EXPECT_TRUE(ShowsGlyph(panel->Picture3->Image, 24, 0, 0, 0xCF));
}

TEST_F(ToolPanelTest, DefaultColourUsesTheCatalogue) {
    struct Case { int element, fore, back; bool useDefault; int color; };
    // Foreground 14 on background 1 is 0x1E as it stands. For the door, 14 loses the bit worth 8
    // and becomes background 6 with foreground 15: 6 * 16 + 15 = 0x6F.
    const Case cases[] = {
        {5, 14, 1, true, 0x03},   // ammo is always cyan on black
        {5, 14, 1, false, 0x1E},
        {9, 14, 1, true, 0x6F},   // a door shows its colour as background
        {7, 14, 1, true, 0x1E},   // a gem keeps the chosen colour
    };
    for (const Case& c : cases) {
        panel->Tool().SetElement(c.element);
        ClickBox(c.fore, Qt::LeftButton);
        ClickBox(c.back, Qt::RightButton);
        // The box keeps its state between cases, so it is clicked just when it differs. A click
        // every time would turn it off for the gem, which follows another case that wants it on.
        if (panel->chkDefaultColor->isChecked() != c.useDefault) QTest::mouseClick(panel->chkDefaultColor, Qt::LeftButton);
        panel->RefreshPreview();
        EXPECT_EQ(panel->Tool().CurrentBrush().Color, c.color) << "element " << c.element;
    }
}

TEST_F(ToolPanelTest, TextElementPreviewShowsTheCharacterInItsOwnColour) {
    panel->Tool().SelectByName("blue text");
    ClickBox(1, Qt::LeftButton);
    ClickBox(4, Qt::RightButton);
    panel->RefreshPreview();
    EXPECT_EQ(panel->Tool().CurrentBrush().Element, 47);
    EXPECT_EQ(panel->Tool().CurrentBrush().Color, 0x41);
    EXPECT_EQ(panel->Tool().CurrentBrush().Char, 'A');
    const int shown = ElementColor(47, 0, 0);
    const QImage& img = panel->Picture3->Image;
    // At zoom 2 the enlarged cell takes 16 by 32 pixels from the left edge. The four cells of
    // normal size form a 2 by 2 block that starts at x 24.
    EXPECT_TRUE(ShowsGlyph(img, 0, 0, 'A', shown, 2)) << "enlarged";
    for (int x : {24, 32})
        for (int y : {0, 16}) EXPECT_TRUE(ShowsGlyph(img, x, y, 'A', shown)) << x << "," << y;
}

TEST_F(ToolPanelTest, MenusSelectEntriesAndTheStatsBox) {
    // A pointer to member lets the table name a menu without a panel; the loop applies it. The
    // item data tells apart the two rows numbered 04: 1 for the player, 0 for the clone.
    struct Case { QMenu* clsToolPanel::*menu; int index; const char* entry; bool stats; int itemData; };
    const Case cases[] = {
        {&clsToolPanel::mnuTerrain, 17, "[04] Player", false, 1},  // Dead Smiley
        {&clsToolPanel::mnuItems, 0, "[04] Player", true, 1},
        {&clsToolPanel::mnuItems, 1, "[04] Player CLONE", true, 0},
        {&clsToolPanel::mnuItems, 12, "[16] Conveyor: Clockwise", true, 0},
        {&clsToolPanel::mnuCreatures, 2, "[36] Object", true, 0},
        {&clsToolPanel::mnuTerrain, 6, "[25] Slider: NS", false, 0},
        {&clsToolPanel::mnuTerrain, 19, "[88] Floor", false, 0},
    };
    // Floor is a Super ZZT element: its entries are enabled in a Super ZZT world.
    panel->SetWorldKind(true);
    for (const Case& c : cases) {
        // Set before each pick, so that the last check of the loop sees the menu clear the flag.
        panel->Tool().SetParamsChosen(true);
        QMenu* menu = (*panel).*c.menu;
        // QAction::trigger does nothing on a disabled action, so a greyed entry would leave the
        // previous row selected and fail the check below.
        menu->actions().at(c.index)->trigger();
        EXPECT_EQ(panel->Combo1->currentText(), c.entry);
        EXPECT_EQ(panel->chkStats->isChecked(), c.stats) << c.entry;
        EXPECT_EQ(panel->Tool().CurrentBrush().Template.HasStats, c.stats) << c.entry;
        EXPECT_EQ(panel->SelectedItemData(), c.itemData) << c.entry;
        EXPECT_FALSE(panel->Tool().CurrentBrush().Template.ParamsChosen);
    }
    EXPECT_EQ(panel->mnuTerrain->actions().at(17)->text(), "[&D] Dead Smiley");
    // Stone of Power has no action.
    panel->mnuItems->actions().at(14)->trigger();
    EXPECT_EQ(panel->Combo1->currentText(), "[88] Floor");
    // Super ZZT's own, it is greyed in a ZZT world like the other Super ZZT elements.
    EXPECT_TRUE(panel->mnuItems->actions().at(14)->isEnabled());
    panel->SetWorldKind(false);
    EXPECT_FALSE(panel->mnuItems->actions().at(14)->isEnabled());
    EXPECT_EQ(panel->mnuItems->actions().at(14)->text(), "[&O] Stone of Power");
}

TEST_F(ToolPanelTest, ListSelectionResetsTheTemplate) {
    // The template is filled with other values first, so the defaults and the empty code found
    // later must come from the selection.
    panel->Tool().SetParamsChosen(true);
    panel->Tool().EditTemplate([](StatTemplate& t) { t.Code = "@old"; });
    panel->Combo1->setCurrentIndex(panel->ElementFromName("duplicator"));
    EXPECT_EQ(panel->Tool().CurrentBrush().Element, 12);
    EXPECT_TRUE(panel->chkStats->isChecked());
    const StatTemplate& t = panel->Tool().CurrentBrush().Template;
    EXPECT_EQ(t.Cycle, DefaultCycle(12));
    EXPECT_EQ(t.YStep, DefaultYStep(12));
    EXPECT_EQ(t.P2, DefaultP2(12));
    EXPECT_TRUE(t.Code.empty());
    EXPECT_TRUE(t.HasStats);
    EXPECT_TRUE(t.ParamsChosen) << "choosing in the list alone keeps it";
    panel->Combo1->setCurrentIndex(0);  // a section header
    EXPECT_EQ(panel->Tool().CurrentBrush().Element, 0);
    panel->Combo1->showPopup();
    EXPECT_FALSE(panel->Tool().CurrentBrush().Template.ParamsChosen) << "dropping the list down forgets it";
    panel->Combo1->hidePopup();
}

TEST_F(ToolPanelTest, NamesResolveIgnoringCase) {
    EXPECT_EQ(panel->ElementNumFromName("LINE"), 31);
    EXPECT_EQ(panel->ElementNumFromName("stone of power"), 0);
    EXPECT_EQ(panel->ElementNumFromName("water n"), 98);
    EXPECT_EQ(panel->ElementFromName("PLAYER CLONE"), panel->ElementFromName("player") + 1);
    panel->Tool().SelectByName("gem");
    panel->Tool().SelectByName("no such thing");
    // An unknown name clears the row in the list but not the brush, so the two can disagree: row
    // -1 here, while the tool still holds element 7.
    EXPECT_EQ(panel->Combo1->currentIndex(), -1);
    EXPECT_EQ(panel->Tool().CurrentBrush().Element, 7) << "an unknown name leaves the tool alone";
    panel->Tool().SetElement(60);  // no entry carries it
    EXPECT_EQ(panel->Tool().CurrentBrush().Element, 7);
}

TEST_F(ToolPanelTest, SetElementLeavesTheStatsBoxAlone) {
    panel->Tool().SetElement(36);  // Object: has stats, but the box stays clear
    EXPECT_EQ(panel->Combo1->currentText(), "[36] Object");
    EXPECT_FALSE(panel->chkStats->isChecked());
    panel->Tool().SetElement(4);
    EXPECT_EQ(panel->Combo1->currentText(), "[04] Player") << "never the clone";
}

TEST_F(ToolPanelTest, FillStatsCopiesTheStatOnTheCell) {
    clsZZTWorld w;
    w.SetBoardID(0, 5, 5, 36);
    const int s = w.CreateStat(0, 5, 5);
    w.SetObjectInfo1(0, s, 1, -1, 3, 65, 2, 9);
    // The length goes in as 0, while the template is expected to hold 9, counted from the code: 4
    // for @bob, 1 for the line end and 4 for #end.
    w.SetObjectInfo2(0, s, 7, 8, 0, 0, 1234, 5, 0);
    w.SetObjectOOP(0, s, "@bob\r\n#end");
    ToolSelection pt;
    clsToolPanel p(w, pt);
    p.Tool().FillStats(w, 0, 5, 5);
    const StatTemplate& t = p.Tool().CurrentBrush().Template;
    EXPECT_TRUE(t.HasStats);
    EXPECT_EQ(t.XStep, 1);
    EXPECT_EQ(t.YStep, -1);
    EXPECT_EQ(t.Cycle, 3);
    EXPECT_EQ(t.P1, 65);
    EXPECT_EQ(t.P3, 9);
    EXPECT_EQ(t.Follower, 7);
    EXPECT_EQ(t.Leader, 8);
    EXPECT_EQ(t.Pointer, 1234);
    EXPECT_EQ(t.Instruction, 5);
    EXPECT_EQ(t.Length, 9);  // CR LF is stored as one byte
    EXPECT_EQ(t.Code, "@bob\r\n#end");
    // Cell 6, 5 has no stat, and the fields copied before stay in place. A reader of the template
    // has to look at HasStats first.
    p.Tool().FillStats(w, 0, 6, 5);
    EXPECT_FALSE(p.Tool().CurrentBrush().Template.HasStats);
    EXPECT_EQ(p.Tool().CurrentBrush().Template.Code, "@bob\r\n#end") << "only the flag changes on a cell without a stat";
}

TEST_F(ToolPanelTest, BufferKeepsTheLastTenPushes) {
    // Eleven pushes go into ten slots: the newest is slot 0, and the first, element 5, falls off
    // the end. Slot k holds elements[10 - k], so slot 9 has element 6.
    const int elements[11] = {5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    for (int e : elements) {
        panel->Tool().SetElement(e);
        panel->RefreshPreview();
        // The click is on cell 4, yet the push goes in at slot 0: the cell does not choose the
        // slot.
        ClickStrip(panel->Picture5, 4, Qt::RightButton);
        EXPECT_EQ(panel->Tool().CurrentBrush().Element, e) << "pushing keeps the selection";
    }
    for (int k = 0; k < 10; ++k) EXPECT_EQ(panel->Tool().TileBuffer()[k].Element, elements[10 - k]) << "slot " << k;
    EXPECT_EQ(panel->Tool().TileBuffer()[0].Glyph, ElementGlyph(15, 0x0F, 0));
    // The strip shows each slot's glyph in its colour.
    EXPECT_TRUE(ShowsGlyph(panel->Picture5->Image, 8, 0, panel->Tool().TileBuffer()[1].Glyph, panel->Tool().TileBuffer()[1].Color));
}

TEST_F(ToolPanelTest, SlotSelectionRestoresColourAndTemplate) {
    panel->Tool().SetElement(36);
    panel->chkStats->setChecked(true);
    panel->Tool().EditTemplate([](StatTemplate& t) {
        t.Code = "@door";
        t.P1 = 3;
    });
    // Adding to the buffer also sets the brush: 0x9E splits into foreground 14 and background 9,
    // and the marks move to those boxes.
    panel->Tool().AddToBuffer(36, 0x9E, 2);
    EXPECT_EQ(panel->Tool().CurrentBrush().Fore, 14);
    EXPECT_EQ(panel->Tool().CurrentBrush().Back, 9);
    EXPECT_EQ(panel->lblColor->text(), "col: 0x9E / 158");
    EXPECT_TRUE(HasRect(9));
    EXPECT_TRUE(HasCircle(14));

    panel->Tool().SelectByName("solid");  // a plain tile without a stat
    // This push moves the object to slot 1 and leaves the colour at 0x0C with the stats box clear,
    // so the click below has to restore both from the slot.
    panel->Tool().AddToBuffer(21, 0x0C, 219);
    EXPECT_FALSE(panel->chkStats->isChecked());

    ClickStrip(panel->Picture5, 1, Qt::LeftButton);
    EXPECT_EQ(panel->Tool().CurrentBrush().Element, 36);
    EXPECT_TRUE(panel->chkStats->isChecked());
    EXPECT_EQ(panel->Tool().CurrentBrush().Template.Code, "@door");
    EXPECT_EQ(panel->Tool().CurrentBrush().Template.P1, 3);
    EXPECT_EQ(panel->Tool().CurrentBrush().Color, 0x9E);
}

TEST_F(ToolPanelTest, ShortcutsSelectTheirElementWithoutStats) {
    for (int k = 0; k < 10; ++k) panel->Tool().SetShortcut(k, DefaultShortcuts[static_cast<size_t>(k)]);
    ClickBox(14, Qt::LeftButton);
    ClickBox(1, Qt::RightButton);
    panel->chkStats->setChecked(true);
    ClickStrip(panel->Picture4, 9, Qt::LeftButton);
    EXPECT_EQ(panel->Combo1->currentText(), "[04] Player");
    EXPECT_FALSE(panel->chkStats->isChecked());
    EXPECT_EQ(panel->SelectedItemData(), 1);
    // The strip shows Line as the vertical double line, in the selected colour.
    EXPECT_TRUE(ShowsGlyph(panel->Picture4->Image, 8 * 8, 0, ElementGlyph(31, 14, 3), 0x1E));
    // The right button selects on this strip too, unlike on the tile buffer, where it pushes.
    ClickStrip(panel->Picture4, 3, Qt::RightButton);
    EXPECT_EQ(panel->Tool().CurrentBrush().Element, 19);
}

// Changes made through the tool selection (keys, the stat editor, the configuration) show in
// the controls; an edit of several parts is one signal, and one that changes nothing none.
TEST_F(ToolPanelTest, ControlsFollowTheToolSelection) {
    // The spy starts after the panel is built, so its count begins at zero. Five edits then give
    // five signals: one for the menu pick, though it sets element and stats together, then default
    // colour, blinks, foreground and background.
    QSignalSpy changed(&tool, &ToolSelection::brushChanged);
    tool.SelectFromMenu("object", true);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(panel->Combo1->currentText(), "[36] Object");
    EXPECT_TRUE(panel->chkStats->isChecked());
    tool.SetDefaultColor(true);
    EXPECT_TRUE(panel->chkDefaultColor->isChecked());
    tool.SetBlinks(false);
    EXPECT_FALSE(panel->chkBlinks->isChecked());
    tool.SetFore(14);
    tool.SetBack(1);
    EXPECT_EQ(panel->lblColor->text(), "col: 0x1E / 30");
    EXPECT_TRUE(HasCircle(14));
    EXPECT_TRUE(HasRect(1));
    EXPECT_EQ(changed.count(), 5);
    tool.SetParamsChosen(true);
    // The same value again gives no signal. The three calls after it repeat the current state too:
    // foreground 14, the object and its stats are already set.
    tool.SetParamsChosen(true);
    tool.SetFore(14);
    tool.SelectByName("object");
    tool.SetWithStats(true);
    EXPECT_EQ(changed.count(), 6) << "only the first of these changed anything";
    tool.SetRandomBufferUse(4);
    EXPECT_EQ(panel->vsRBU->value(), 4);
    EXPECT_EQ(panel->lblRBU->text(), "4");
    tool.SetShortcut(2, 36);
    EXPECT_TRUE(ShowsGlyph(panel->Picture4->Image, 2 * 8, 0, ElementGlyph(36, 14, 3), tool.CurrentBrush().Color));
}

TEST_F(ToolPanelTest, RandomUseSpinnerAndItsLabel) {
    panel->vsRBU->setValue(7);
    EXPECT_EQ(panel->Tool().RandomBufferUse(), 7);
    EXPECT_EQ(panel->lblRBU->text(), "7");
    QTest::mouseClick(panel->lblRBU, Qt::LeftButton);
    EXPECT_EQ(panel->Tool().RandomBufferUse(), 0);
    EXPECT_EQ(panel->lblRBU->text(), "0");
    // The upper arrow counts up, the lower one down, within 0 to 10.
    const QPoint up(8, 2), down(8, 14);
    // Twelve clicks from 0 run two past the limit. The value stops at 10 and keeps no excess, so
    // one click down gives 9.
    for (int i = 0; i < 12; ++i) QTest::mouseClick(panel->vsRBU, Qt::LeftButton, {}, up);
    EXPECT_EQ(panel->Tool().RandomBufferUse(), 10);
    QTest::mouseClick(panel->vsRBU, Qt::LeftButton, {}, down);
    EXPECT_EQ(panel->Tool().RandomBufferUse(), 9);
    EXPECT_EQ(panel->lblRBU->text(), "9");
}

TEST_F(ToolPanelTest, KeysInTheListAndColourBoxesGoToTheBoard) {
    // The signal carries a key code and a Shift flag. The codes are Windows virtual key codes, not
    // Qt::Key values: 40 for Down, 16 for Shift and 'C' for the letter.
    QSignalSpy keys(panel.get(), &clsToolPanel::simulateKey);
    const int before = panel->Combo1->currentIndex();
    QTest::keyClick(panel->Combo1, Qt::Key_Down);
    // Given a modifier, QTest sends a press of the Shift key before the letter, which makes three
    // signals out of two clicks.
    QTest::keyClick(panel->Picture1[5], Qt::Key_C, Qt::ShiftModifier);
    // The Shift key itself goes along too (the board ignores it).
    ASSERT_EQ(keys.count(), 3);
    EXPECT_EQ(keys[0][0].toInt(), 40);
    EXPECT_EQ(keys[0][1].toInt(), 0);
    EXPECT_EQ(keys[1][0].toInt(), 16);
    EXPECT_EQ(keys[2][0].toInt(), 'C');
    EXPECT_EQ(keys[2][1].toInt(), 1);
    EXPECT_EQ(panel->Combo1->currentIndex(), before) << "the key reaches the board, not the list";
}

}  // namespace
