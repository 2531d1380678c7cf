/*
 * Builds the tool panel's controls and element menus and keeps them in step with the tool
 * selection, which holds the brush, the tile buffer and the shortcuts. User actions go into the
 * selection through its setters; its signals come back to ShowBrush, ShowWorldKind and the redraw
 * methods, which update the controls with their own signals blocked where they would otherwise
 * write back. The boxes and strips are images painted here, so a change of colour, buffer or world
 * kind needs the matching redraw. Keys caught by the element list or a colour box leave the panel
 * as simulateKey.
 */
#include "editor/toolpanel.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardItemModel>
#include <algorithm>
#include <cmath>

#include "display/modFont.h"
#include "editor/boardedit/placement.h"
#include "editor/elementlist.h"
#include "platform/toolkit.h"
#include "world/elements.h"
#include "world/zztworld.h"

using toolkit::clsPictureBox;

// The signal goes out before the list opens, and also when the user then picks the entry already
// chosen, for which currentIndexChanged stays silent.
void clsElementCombo::showPopup() {
    emit DropDown();
    QComboBox::showPopup();
}

namespace {

// Border of the framed boxes (preview, strips, colour boxes), as a sunken 3D frame draws it.
constexpr int kBorder = 2;

const char* const kColorNames[16] = {"Black",      "Dark Blue",   "Dark Green",   "Dark Cyan",
                                     "Dark Red",   "Dark Purple", "Dark Brown",   "Light Gray",
                                     "Dark Gray",  "Light Blue",  "Light Green",  "Light Cyan",
                                     "Light Red",  "Light Purple", "Yellow",      "White"};

// The element code of a menu item that chooses nothing and exists only in Super ZZT.
constexpr int kSuperZZTOnly = -2;

// A menu entry: caption, the name looked up in the element list, the "S" box; no name = no action.
struct MenuEntry {
    const char* caption;
    const char* name;
    bool stats;
};

// The third field goes to SelectFromMenu with the name, so two items can share an element and
// differ in whether a stat is placed.
const MenuEntry kItems[] = {
    {"[&Z] Player", "Player", true},
    {"[&X] Player CLONE", "Player clone", true},
    {"[&A] Ammo", "ammo", false},
    {"[&T] Torch", "torch", false},
    {"[&G] Gem", "gem", false},
    {"[&K] Key", "key", false},
    {"[&D] Door", "door", false},
    {"[&S] Scroll", "scroll", true},
    {"[&P] Passage", "passage", true},
    {"[&U] Duplicator", "duplicator", true},
    {"[&B] Bomb", "bomb", true},
    {"[&E] Energizer", "energizer", false},
    {"[&1] Clockwise", "conveyor: clockwise", true},
    {"[&2] Counter", "conveyor: counter cw", true},
    {"[&O] Stone of Power", nullptr, false},  // the list has no such entry; "[89] Stone" is another
};

const MenuEntry kCreatures[] = {
    {"[&B] Bear", "bear", true},
    {"[&R] Ruffian", "ruffian", true},
    {"[&O] Object", "object", true},
    {"[&V] Slime", "slime", true},
    {"[&Y] Shark", "shark", true},
    {"[&G] Spinning Gun", "spinning gun", true},
    {"[&P] Pusher", "pusher", true},
    {"[&L] Lion", "lion", true},
    {"[&T] Tiger", "tiger", true},
    {"[&H] Head", "centipede head", true},
    {"[&S] Segment", "centipede segment", true},
    {"[&U] Bullet", "bullet", true},
    {"[&A] Star", "star", true},
    {"[&N] Roton", "roton", true},
    {"[&D] Dragon Pup", "dragon pup", true},
    {"[&I] Pairer", "pairer", true},
    {"[&E] Spider", "spider", true},
};

const MenuEntry kTerrain[] = {
    {"[&W] Water", "water", false},
    {"[&F] Forest", "forest", false},
    {"[&S] Solid", "solid", false},
    {"[&N] Normal", "normal", false},
    {"[&B] Breakable", "breakable wall", false},
    {"[&O] Boulder", "boulder", false},
    {"[&1] Slider (NS)", "slider: NS", false},
    {"[&2] Slider (EW)", "slider: EW", false},
    {"[&A] Fake", "fake wall", false},
    {"[&I] Invisible", "invisible wall", false},
    {"[&L] Blink Wall", "blink wall", true},
    {"[&T] Transporter", "transporter", true},
    {"[&R] Ricochet", "ricochet", false},
    {"[&E] Board Edge", "board edge", false},
    {"[&M] Monitor", "monitor", true},
    {"[&H] Horiz Blink", "blink ray: horizontal", false},
    {"[&V] Vert Blink", "blink ray: vertical", false},
    {"[&D] Dead Smiley", "player", false},  // the Player entry without a stat
    {"[&X] Empty", "empty", false},
    {"[&Z] Floor", "floor", false},
    {"[&8] Water N", "water n", false},
    {"[&5] Water S", "water s", false},
    {"[&4] Water W", "water w", false},
    {"[&6] Water E", "water e", false},
};

// These seven codes, 47 to 53, take their colour from the element when the tile buffer is drawn,
// not from the slot.
bool IsTextElement(int e) { return e >= 47 && e <= 53; }

// A picture box inside a sunken frame at the given place; the box is the frame's inside.
clsPictureBox* FramedBox(QWidget* parent, int x, int y, int w, int h, const QString& tip) {
    // The size given is the frame's outside: 25 by 25 leaves an image of 21 by 21. The frame owns
    // the box and the parent owns the frame, so the caller deletes neither.
    auto* frame = new QFrame(parent);
    frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    frame->setLineWidth(kBorder);
    frame->setGeometry(x, y, w, h);
    frame->setToolTip(tip);
    auto* box = new clsPictureBox(frame);
    box->move(kBorder, kBorder);
    box->ResizeImage(w - 2 * kBorder, h - 2 * kBorder);
    box->setToolTip(tip);
    box->setAcceptDrops(false);
    return box;
}

QLabel* BorderedLabel(QWidget* parent, int x, int y, int w, int h, const QString& text, const QString& tip) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(x, y, w, h);
    l->setAlignment(Qt::AlignCenter);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setToolTip(tip);
    return l;
}

// Without a focus policy of NoFocus, a click on the box would take the keyboard focus.
QCheckBox* Check(QWidget* parent, const QString& caption, int x, int y, const QString& tip) {
    auto* c = new QCheckBox(caption, parent);
    c->setGeometry(x, y, 25, 17);
    c->setToolTip(tip);
    c->setFocusPolicy(Qt::NoFocus);
    // A small box, so that the caption fits the narrow control.
    c->setStyleSheet(QStringLiteral("QCheckBox { spacing: 2px; } QCheckBox::indicator { width: 11px; height: 11px; }"));
    return c;
}

}  // namespace

// The order matters: the controls and menus must exist before their children are searched for and
// before any Show or Redraw method touches them. The signals report later changes only, so the
// calls at the end show the selection's present state.
clsToolPanel::clsToolPanel(const clsZZTWorld& world, ToolSelection& tool, QWidget* parent)
    : QWidget(parent), world_(world), tool_(tool) {
    setFixedSize(PanelWidth, PanelHeight);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(11);
    f.setBold(false);  // the frame's caption is bold, its controls are not
    setFont(f);
    BuildControls();
    BuildMenus();
    // Plain mouse moves over the panel reach the frame around it (which hands the keyboard
    // focus back to the board); the boxes and the spinner would keep them.
    setMouseTracking(true);
    // The search goes down through all levels, so it also finds the picture boxes inside their
    // frames.
    for (QWidget* w : findChildren<QWidget*>()) {
        w->setMouseTracking(true);
        // The element list and the random-use label install the filter for themselves in
        // BuildControls.
        if (qobject_cast<clsPictureBox*>(w) || w == vsRBU) w->installEventFilter(this);
    }
    // The colours must be set before the first ShowBrush, which repaints the boxes from the kept
    // values.
    for (int i = 0; i < 16; ++i) {
        uint8_t r = 0, g = 0, b = 0;
        modFont::DefaultPaletteRGB(i, r, g, b);
        SetToolColor(i, qRgb(r, g, b));
    }
    connect(&tool_, &ToolSelection::brushChanged, this, &clsToolPanel::ShowBrush);
    connect(&tool_, &ToolSelection::worldKindChanged, this, &clsToolPanel::ShowWorldKind);
    connect(&tool_, &ToolSelection::bufferChanged, this, &clsToolPanel::RedrawBuffer);
    connect(&tool_, &ToolSelection::shortcutsChanged, this, &clsToolPanel::RedrawBuffer2);
    connect(&tool_, &ToolSelection::randomBufferUseChanged, this, [this](int n) {
        // The number comes from the selection, so the spinner must not send it back. With its
        // signal blocked vsRBU_Change does not run, and the label is set by hand.
        const QSignalBlocker quiet(vsRBU);
        vsRBU->setValue(n);
        lblRBU->setText(QString::number(n));
    });
    SetWorldKind(world_.IsSuperZZT());
    ShowBrush();
    RedrawBuffer();
}

// Copies the brush into the controls. The blockers keep setChecked and setCurrentIndex from
// calling the selection's setters, which would treat the display as a new choice by the user.
void clsToolPanel::ShowBrush() {
    const Brush& b = tool_.CurrentBrush();
    {
        const QSignalBlocker q1(Combo1), q2(chkStats), q3(chkDefaultColor), q4(chkBlinks);
        if (Combo1->currentIndex() != tool_.Entry()) Combo1->setCurrentIndex(tool_.Entry());
        chkStats->setChecked(b.WithStats);
        chkDefaultColor->setChecked(b.DefaultColor);
        chkBlinks->setChecked(b.Blinks);
    }
    RedrawColorBoxes();
    RefreshPreview();
}

void clsToolPanel::BuildControls() {
    Combo1 = new clsElementCombo(this);
    Combo1->setGeometry(8, 16, 249, 22);
    Combo1->setMaxVisibleItems(20);
    // The list's index is the entry number used by ChooseEntry, ElementEntryCode and EntryEnabled,
    // so items must stay in this order with none added or left out.
    for (const std::string& entry : ElementListEntries()) {
        const QString text = QString::fromStdString(entry);
        // The item data is 1 for the one entry with exactly this text and 0 for the rest;
        // SelectedItemData returns it.
        Combo1->addItem(text, text == QLatin1String("[04] Player") ? 1 : 0);
    }
    // Adding the first item to an empty combo box selects it. The selection is taken back before
    // the handler is connected, so filling the list chooses no element.
    Combo1->setCurrentIndex(-1);
    Combo1->installEventFilter(this);
    // Selecting no entry changes nothing.
    connect(Combo1, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0) tool_.ChooseEntry(index);
    });
    // Opening the list takes back the mark that the stat's parameters are already chosen, even if
    // the same entry is picked again.
    connect(Combo1, &clsElementCombo::DropDown, this, [this] { tool_.SetParamsChosen(false); });

    chkStats = Check(this, QStringLiteral("S"), 8, 48, QStringLiteral("Has stats."));
    chkDefaultColor = Check(this, QStringLiteral("D"), 40, 48, QStringLiteral("Default color."));
    chkBlinks = Check(this, QStringLiteral("B"), 8, 64,
                      QStringLiteral("Allow blinks. (set background to bottom color row)"));
    // The check boxes write straight into the selection; what they then show comes back through
    // ShowBrush.
    connect(chkStats, &QCheckBox::toggled, &tool_, &ToolSelection::SetWithStats);
    connect(chkDefaultColor, &QCheckBox::toggled, &tool_, &ToolSelection::SetDefaultColor);
    connect(chkBlinks, &QCheckBox::toggled, &tool_, &ToolSelection::SetBlinks);

    Picture3 = FramedBox(this, 72, 46, 45, 36,
                         QStringLiteral("Character display - this shows you in both enlarged and tile view what "
                                        "the selected tile looks like."));
    Picture3->setFocusPolicy(Qt::NoFocus);
    Picture4 = FramedBox(this, 124, 42, 84, 20, QStringLiteral("Shortcuts"));
    Picture5 = FramedBox(this, 124, 64, 84, 20, QStringLiteral("Tile Buffer"));
    for (clsPictureBox* strip : {Picture4, Picture5}) {
        // With this scale the mouse position arrives counted in cells: X of 3.7 lies in slot 3.
        strip->ScaleWidth = BufferSlots;  // one unit per cell
        strip->ScaleHeight = 1;
        strip->setFocusPolicy(Qt::NoFocus);
    }
    connect(Picture4, &clsPictureBox::MouseDown, this, &clsToolPanel::Picture4_MouseDown);
    connect(Picture5, &clsPictureBox::MouseDown, this, &clsToolPanel::Picture5_MouseDown);

    lblObjCount = new QPushButton(QStringLiteral("objects"), this);
    lblObjCount->setGeometry(216, 42, 41, 20);
    lblObjCount->setCheckable(true);
    lblObjCount->setFocusPolicy(Qt::NoFocus);
    lblObjCount->setToolTip(QStringLiteral("Free objects remaining - when toggled, will show objects on-screen"));
    connect(lblObjCount, &QPushButton::toggled, this, &clsToolPanel::ObjectsToggled);

    vsRBU = new QScrollBar(Qt::Vertical, this);
    vsRBU->setGeometry(216, 67, 17, 17);
    vsRBU->setRange(0, 10);
    vsRBU->setFocusPolicy(Qt::NoFocus);
    // A spinner: the upper arrow counts up, the lower one down.
    connect(vsRBU, &QAbstractSlider::actionTriggered, this, [this](int action) {
        // When this signal comes, the slider position has already moved but value() is still the
        // old one. With value 4 the upper arrow has set position 3; the handler replaces it with
        // 5, and that becomes the value. At 10 and at 0 the limits hold it.
        if (action == QAbstractSlider::SliderSingleStepSub)
            vsRBU->setSliderPosition(std::min(vsRBU->maximum(), vsRBU->value() + 1));
        else if (action == QAbstractSlider::SliderSingleStepAdd)
            vsRBU->setSliderPosition(std::max(vsRBU->minimum(), vsRBU->value() - 1));
    });
    connect(vsRBU, &QScrollBar::valueChanged, this, &clsToolPanel::vsRBU_Change);
    lblRBU = new QLabel(QStringLiteral("0"), this);
    lblRBU->setGeometry(234, 67, 23, 17);
    lblRBU->setAlignment(Qt::AlignCenter);
    lblRBU->setToolTip(QStringLiteral("Random Buffer Use - determines how many tiles in the backbuffer will be "
                                      "used (randomly) while painting."));
    // A label has no click signal; the event filter turns a mouse press on it into lblRBU_Click.
    lblRBU->installEventFilter(this);

    cmdBoardInfo = new QPushButton(QStringLiteral("B"), this);
    cmdBoardInfo->setGeometry(264, 16, 25, 25);
    cmdBoardInfo->setToolTip(QStringLiteral("Board Information"));
    cmdBoardInfo->setFocusPolicy(Qt::NoFocus);
    connect(cmdBoardInfo, &QPushButton::clicked, this, &clsToolPanel::BoardInfoClick);
    cmdWorldInfo = new QPushButton(QStringLiteral("W"), this);
    cmdWorldInfo->setGeometry(264, 40, 25, 25);
    cmdWorldInfo->setToolTip(QStringLiteral("World Information"));
    cmdWorldInfo->setFocusPolicy(Qt::NoFocus);
    connect(cmdWorldInfo, &QPushButton::clicked, this, &clsToolPanel::WorldInfoClick);

    lblColor = BorderedLabel(this, 264, 67, 97, 17, {}, QStringLiteral("Currently selected color"));
    lblCoord = BorderedLabel(this, 368, 67, 121, 17, QStringLiteral("(0, 0)"),
                             QStringLiteral("Coordinates and, if applicable, [object number]"));

    // Two rows of eight: colour 9 stands at x 320, y 40 and its tip reads "09: Light Blue". Boxes
    // 25 wide stand 24 apart, so neighbours overlap by one pixel.
    for (int i = 0; i < 16; ++i) {
        const int x = 296 + 24 * (i % 8), y = i < 8 ? 16 : 40;
        const QString tip = QStringLiteral("%1: %2").arg(i, 2, 10, QLatin1Char('0')).arg(kColorNames[i]);
        clsPictureBox* box = FramedBox(this, x, y, 25, 25, tip);
        box->ScaleWidth = 1;
        box->ScaleHeight = 1;
        connect(box, &clsPictureBox::MouseDown, this,
                [this, i](int button, int, double, double) { Picture1_MouseDown(i, button); });
        // The colour boxes are not set to NoFocus here as the strips are, so the keys they receive
        // are passed on.
        connect(box, &clsPictureBox::KeyDown, this, &clsToolPanel::simulateKey);
        Picture1[static_cast<size_t>(i)] = box;
    }
}

// Fills the three element menus from the tables and records each action with its element code, so
// that ShowWorldKind can enable or disable it later without looking up names again.
void clsToolPanel::BuildMenus() {
    // The tables differ in length; taking them by reference to their own array type keeps the
    // length for the loop.
    auto build = [this](const QString& title, const auto& entries) {
        auto* menu = new QMenu(title, this);
        for (const MenuEntry& m : entries) {
            QAction* a = toolkit::AddMenuItem(menu, QString::fromLatin1(m.caption));
            if (!m.name) {
                // Stone of Power: Super ZZT's own, greyed with the others in a ZZT world.
                menuElements_.emplace_back(a, kSuperZZTOnly);
                continue;
            }
            const QString name = QString::fromLatin1(m.name);
            menuElements_.emplace_back(a, ElementNumFromName(name));
            // The handler holds its own copies of the name and the flag, as it runs long after the
            // loop has ended.
            const bool stats = m.stats;
            connect(a, &QAction::triggered, this, [this, name, stats] { tool_.SelectFromMenu(name, stats); });
        }
        return menu;
    };
    mnuItems = build(QStringLiteral("[&1] Elements: Items"), kItems);
    mnuCreatures = build(QStringLiteral("[&2] Elements: Creatures"), kCreatures);
    mnuTerrain = build(QStringLiteral("[&3] Elements: Terrain"), kTerrain);
}

// Groups count from 0 in the order of the menus' captions; other numbers give null, which the
// caller must expect.
QMenu* clsToolPanel::ElementMenu(int group) const {
    switch (group) {
        case 0: return mnuItems;
        case 1: return mnuCreatures;
        case 2: return mnuTerrain;
        default: return nullptr;
    }
}

// Handles three cases and leaves the rest to the base class: mouse moves without a button, a press
// on the random-use label, and keys pressed in the element list.
bool clsToolPanel::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::MouseMove && static_cast<QMouseEvent*>(e)->buttons() == Qt::NoButton &&
        watched != Combo1 && watched != lblRBU) {
        // Both steps are needed: true keeps the box from handling the move, and the ignored event
        // then travels on to its parent. Moves with a button held do not come here, so the widget
        // still gets drags.
        e->ignore();  // passed on to the parent
        return true;
    }
    if (watched == lblRBU && e->type() == QEvent::MouseButtonPress) {
        lblRBU_Click();
        return true;
    }
    // Board keys keep working while the element list has the focus.
    if (watched == Combo1 && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const int vk = toolkit::VirtualKey(k->key());
        // A key without a virtual key code gives 0 and stays with the combo box; for the others
        // the box does not see the press at all.
        if (vk) {
            emit simulateKey(vk, toolkit::ShiftSum(k->modifiers()));
            return true;
        }
    }
    return QWidget::eventFilter(watched, e);
}

// ---- selection ----

int clsToolPanel::SelectedItemData() const {
    return Combo1->currentIndex() < 0 ? 0 : Combo1->currentData().toInt();
}

bool clsToolPanel::HasStatsChecked() const { return chkStats->isChecked(); }

// The leading :: reaches the free function that the member of the same name hides.
int clsToolPanel::ElementFromName(const QString& eName) { return ::ElementFromName(eName.toStdString()); }

int clsToolPanel::ElementNumFromName(const QString& eName) {
    return ::ElementNumFromName(eName.toStdString());
}

// Reads the flag that ShowWorldKind sets. An index outside the list has no item and counts as
// disabled.
bool clsToolPanel::EntryEnabled(int index) const {
    const auto* model = qobject_cast<const QStandardItemModel*>(Combo1->model());
    const QStandardItem* item = model ? model->item(index) : nullptr;
    return item && item->isEnabled();
}

void clsToolPanel::ShowWorldKind(bool bSuperZZT) {
    // Entries of elements the world's kind cannot store stay in the list, disabled.
    auto* model = qobject_cast<QStandardItemModel*>(Combo1->model());
    for (int i = 0; model && i < Combo1->count(); ++i) {
        // An entry whose code is negative keeps its enabled state in both kinds of world.
        const int code = ElementEntryCode(i);
        if (code >= 0) model->item(i)->setEnabled(boardedit::KindStores(code, bSuperZZT));
    }
    for (const auto& [action, code] : menuElements_)
        action->setEnabled(code == kSuperZZTOnly ? bSuperZZT : boardedit::KindStores(code, bSuperZZT));
    // The shortcut glyphs depend on the world's kind too; RefreshPreview redraws them as its last
    // step.
    RefreshPreview();
}

// ---- colours and preview ----

void clsToolPanel::SetToolColor(int i, QRgb c) {
    // Other indexes are ignored. The colour is kept as well as painted, because filling the image
    // wipes the marks and RedrawColorBoxes needs the plain colour again.
    if (i < 0 || i > 15) return;
    boxColor_[static_cast<size_t>(i)] = c;
    clsPictureBox* box = Picture1[static_cast<size_t>(i)];
    box->Image.fill(c);
    box->update();
}

// Inverts the pixels of a mark on colour box i, so that a second mark on the same box shows
// through the first and drawing a mark twice removes it.
void clsToolPanel::MarkBox(int i, bool rectangle) {
    // The caller must pass 0 to 15; there is no check here. The mark is drawn into an empty mask
    // of the same size, and the pixels it touched are then inverted in the box. In a 21 by 21
    // image the rectangle runs from 2 to 16 in both directions, and the ellipse lies inside it.
    clsPictureBox* box = Picture1[static_cast<size_t>(i)];
    QImage& img = box->Image;
    const double w = img.width(), h = img.height();
    QImage mask(img.size(), QImage::Format_ARGB32);
    mask.fill(Qt::transparent);
    {
        QPainter p(&mask);
        // A pixel counts as marked with any alpha above zero, so smoothed edges would make the
        // mark thicker.
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(Qt::black, 0));
        p.setBrush(Qt::NoBrush);
        if (rectangle)
            p.drawRect(QRectF(QPointF(std::floor(0.1 * w), std::floor(0.1 * h)),
                              QPointF(std::floor(0.8 * w), std::floor(0.8 * h))));
        else
            p.drawEllipse(QPointF(0.45 * w, 0.45 * h), 0.25 * w, 0.25 * h);
    }
    for (int y = 0; y < img.height(); ++y) {
        const QRgb* m = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        QRgb* px = reinterpret_cast<QRgb*>(img.scanLine(y));
        // The three colour bytes are inverted and the alpha is set to opaque: 0xFF0000AA becomes
        // 0xFFFFFF55.
        for (int x = 0; x < img.width(); ++x)
            if (qAlpha(m[x])) px[x] = 0xFF000000u | (~px[x] & 0x00FFFFFFu);
    }
    box->update();
}

void clsToolPanel::ShowToolColors() {
    // Expects boxes freshly filled by SetToolColor: over old marks, the inversion would remove
    // them or leave marks of two brushes. Masking with 15 keeps the index within the sixteen
    // boxes.
    const Brush& brush = tool_.CurrentBrush();
    MarkBox(brush.Back & 15, true);
    MarkBox(brush.Fore & 15, false);
    // Background 1 and foreground 14 show as "col: 0x1E / 30", the second number being 14 + 16 *
    // 1.
    const QString hex = QString::number(brush.Back, 16) + QString::number(brush.Fore, 16);
    lblColor->setText(QStringLiteral("col: 0x") + hex.toUpper() + QStringLiteral(" / ") +
                      QString::number(brush.Fore + 16 * brush.Back));
}

void clsToolPanel::RedrawColorBoxes() {
    // All sixteen boxes are filled again first, which removes the previous brush's marks wherever
    // they were.
    for (int i = 0; i < 16; ++i) SetToolColor(i, boxColor_[static_cast<size_t>(i)]);
    ShowToolColors();
}

// Draws the brush's character once at double size and as a block of two by two at normal size, so
// that it can be judged both alone and tiled.
void clsToolPanel::RefreshPreview() {
    const Brush& brush = tool_.CurrentBrush();
    const int shown = brush.ShownColor;  // the preview still blinks when "B" is clear

    QImage& img = Picture3->Image;
    img.fill(Qt::black);
    modFont::DrawGlyph(0, 0, brush.Char, shown, &img, 2.0f, true);
    for (int cx = 3; cx <= 4; ++cx)
        for (int cy = 0; cy <= 1; ++cy) modFont::DrawGlyph(cx, cy, brush.Char, shown, &img, 1.0f, true);
    Picture3->update();
    // The shortcuts are drawn in the brush's colour, so a new brush changes them as well.
    RedrawBuffer2();
}

// ---- tile buffer and shortcuts ----

void clsToolPanel::RedrawBuffer() {
    QImage& img = Picture5->Image;
    for (int i = 0; i < BufferSlots; ++i) {
        const TileBufferSlot& s = tool_.TileBuffer()[static_cast<size_t>(i)];
        // For text elements the slot's stored colour is not used for drawing; it stays in the slot
        // unchanged.
        const int c = IsTextElement(s.Element) ? ElementColor(s.Element, 0, 0) : s.Color;
        modFont::DrawGlyph(i, 0, s.Glyph, c, &img, 1.0f, true);
    }
    Picture5->update();
}

void clsToolPanel::RedrawBuffer2() {
    QImage& img = Picture4->Image;
    const bool sz = world_.IsSuperZZT();
    for (int i = 0; i < BufferSlots; ++i)
        modFont::DrawGlyph(i, 0, ElementGlyph(tool_.Shortcuts()[static_cast<size_t>(i)], 14, 3, sz),
                           tool_.CurrentBrush().Color, &img, 1.0f, true);
    Picture4->update();
}

// ---- handlers ----

void clsToolPanel::Picture1_MouseDown(int Index, int Button) {
    // Bit 1 sets the foreground and bit 2 the background; with both set, the foreground wins.
    if (Button & 1)
        tool_.SetFore(Index);
    else if (Button & 2)
        tool_.SetBack(Index);
    RedrawColorBoxes();
}

namespace {
// A press on the border or at the far right can fall outside the cells: -0.2 rounds down to -1 and
// becomes slot 0, and a value of BufferSlots or more becomes the last slot.
int SlotAt(double x) { return std::clamp(static_cast<int>(std::floor(x)), 0, clsToolPanel::BufferSlots - 1); }
}  // namespace

// The button is not looked at: whichever is pressed picks the shortcut.
void clsToolPanel::Picture4_MouseDown(int, int, double X, double) { tool_.ClickShortcut(SlotAt(X)); }

void clsToolPanel::Picture5_MouseDown(int Button, int, double X, double) {
    const Brush& brush = tool_.CurrentBrush();
    // The left button takes the slot's tile as the drawing tile; the right one puts the present
    // brush into the buffer, wherever in the strip the press was.
    if (Button & 1)
        tool_.SelectBufferSlot(SlotAt(X));
    else if (Button & 2)
        tool_.AddToBuffer(brush.Element, brush.Color, brush.Char);
}

// Runs when the user turns the spinner, and directly from lblRBU_Click. Changes coming from the
// selection are blocked before they get here.
void clsToolPanel::vsRBU_Change(int value) {
    lblRBU->setText(QString::number(value));
    tool_.SetRandomBufferUse(value);
}

void clsToolPanel::lblRBU_Click() {
    // Setting the value sends valueChanged only when it differs, so from 3 the change handler runs
    // twice with 0, and from 0 only through the direct call.
    vsRBU->setValue(0);
    vsRBU_Change(0);  // also when it already was 0
}
