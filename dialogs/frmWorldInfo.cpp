// frmWorldInfo: the controls, filling them from the header's values and reading them back.
#include "dialogs/frmWorldInfo.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/nameedit.h"
#include "dialogs/numberbox.h"

namespace {

// One row of the Player box. A row's index is also the index of its box in txtPlayer and of its
// value in Fill and Values, so rows can't be reordered on their own.
struct PlayerField {
    const char* label;
    const char* tip;
};
// Captions and tips in their ZZT wording; Fill replaces those of two rows when the world is a
// Super ZZT one.
constexpr PlayerField kPlayer[8] = {
    {"Health", "The player's health. When this reaches 0, the game ends."},
    {"Ammo", "Player's ammunition. This allows the player to shoot bullets."},
    {"Gems", "Player's gems. Generally these are used for currency in games."},
    {"Torch", "Player's torches. Torches allow the player to see on dark boards."},
    {"Score", "Player's score."},
    {"Time", "Player's time. This is best kept zero even if some boards have time limits."},
    {"Torch Cycles", "This determines how many game cycles the player has left on his torch."},
    {"Energy Cycles", "This determines how many game cycles the player has left to be energized."},
};
// Rows of kPlayer, and so of Label2 and txtPlayer, whose caption and tip depend on the kind of
// world.
constexpr int kTorch = 3, kTorchCycles = 6;
// Patch colours as 0xRRGGBB for the first six keys. The alpha byte is zero, which does no harm
// because QColor's QRgb constructor ignores it and gives an opaque colour.
constexpr QRgb kKeyColours[6] = {0x8080FF, 0x00FF00, 0x00FFFF, 0xFF8080, 0xFF80FF, 0xFFFF00};

// Reads one counter box. The value is clamped to the 16-bit range before the cast, so the cast
// can't wrap: "40000" gives 32767, "12.5" gives 12 (halves go to even) and an empty box gives 0.
int16_t Counter(const QLineEdit* box) { return static_cast<int16_t>(dialogs::ReadNumberBox(box->text(), -32768, 32767)); }

}  // namespace

// Builds the controls once, with no world's values in them yet; the opener calls Fill before
// showing the dialog and Values after it was accepted.
frmWorldInfo::frmWorldInfo(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmWorldInfo"));
    setWindowTitle(QStringLiteral("World Information"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);

    auto* top = new QVBoxLayout(this);
    // The window follows its layout's size hint, so it grows when the note appears and shrinks
    // when flag boxes are hidden; the user can't resize it.
    top->setSizeConstraint(QLayout::SetFixedSize);
    // Ties a name box to the shared note line: a refused edit shows its reason, and the next edit
    // that is taken hides it. textEdited is not emitted for setText, so filling a box doesn't
    // trigger this.
    auto noteOn = [this](dialogs::clsNameEdit* box) {
        connect(box, &dialogs::clsNameEdit::Refused, this, &frmWorldInfo::ShowNote);
        connect(box, &QLineEdit::textEdited, this, [this] { lblNote->hide(); });
    };

    auto* nameRow = new QHBoxLayout;
    Label1 = new QLabel(QStringLiteral("Game Name"), this);
    txtGameName = new dialogs::clsNameEdit(NameBytes, this);
    txtGameName->setObjectName(QStringLiteral("txtGameName"));
    txtGameName->setFont(dialogs::BoxFont());
    txtGameName->setToolTip(
        QStringLiteral("Game Title. This is what's shown on the title screen in place of the game's file name."));
    noteOn(txtGameName);
    chkSave = new QCheckBox(QStringLiteral("Saved Game"), this);
    chkSave->setObjectName(QStringLiteral("chkSave"));
    chkSave->setToolTip(QStringLiteral("Determines whether or not the world is marked as a Saved Game. In ZZT, Saved "
                                       "Games are not compatible with World files and vice versa."));
    nameRow->addWidget(Label1);
    nameRow->addWidget(txtGameName, 1);
    nameRow->addWidget(chkSave);
    top->addLayout(nameRow);

    auto* middle = new QHBoxLayout;
    Frame1 = new QGroupBox(QStringLiteral("Flags"), this);
    auto* flags = new QGridLayout(Frame1);
    for (int i = 0; i < 16; ++i) {
        Text2[i] = new dialogs::clsNameEdit(NameBytes, Frame1);
        Text2[i]->setObjectName(QStringLiteral("Text2_%1").arg(i));
        Text2[i]->setFont(dialogs::BoxFont());
        Text2[i]->setToolTip(QStringLiteral("Flags keep track of things not visible to the player. In SuperZZT, "
                                            "preceding a flag with \"Z\" changes the Z-element text."));
        // Flags run down two columns of eight: flag 7 ends the left column and flag 10 lands in
        // row 2 of the right one.
        flags->addWidget(Text2[i], i % 8, i / 8);
        noteOn(Text2[i]);
    }
    middle->addWidget(Frame1);

    Frame2 = new QGroupBox(QStringLiteral("Player"), this);
    auto* player = new QGridLayout(Frame2);
    for (int i = 0; i < 8; ++i) {
        Label2[i] = new QLabel(QString::fromLatin1(kPlayer[i].label), Frame2);
        txtPlayer[i] = new QLineEdit(QStringLiteral("0"), Frame2);
        txtPlayer[i]->setObjectName(QStringLiteral("txtPlayer_%1").arg(i));
        txtPlayer[i]->setFont(dialogs::BoxFont());
        txtPlayer[i]->setToolTip(QString::fromLatin1(kPlayer[i].tip));
        player->addWidget(Label2[i], i, 0);
        player->addWidget(txtPlayer[i], i, 1);
    }
    Label2[8] = new QLabel(QStringLiteral("Keys"), Frame2);
    player->addWidget(Label2[8], 8, 0);
    auto* keys = new QGridLayout;
    keys->setHorizontalSpacing(2);
    for (int i = 0; i < 7; ++i) {
        chkKeys[i] = new QCheckBox(Frame2);
        chkKeys[i]->setObjectName(QStringLiteral("chkKeys_%1").arg(i));
        chkKeys[i]->setToolTip(QStringLiteral("Player's keys. These allow the player to unlock doors."));
        Picture1[i] = new QLabel(Frame2);
        Picture1[i]->setFixedSize(13, 6);
        // A QLabel paints no background of its own; with this set, the Window colour chosen below
        // fills the patch.
        Picture1[i]->setAutoFillBackground(true);
        QPalette patch = Picture1[i]->palette();
        // There are seven key boxes but six colours, so the last patch takes the palette's Base
        // colour; the test also keeps the index inside kKeyColours.
        patch.setColor(QPalette::Window, i < 6 ? QColor(kKeyColours[i]) : palette().color(QPalette::Base));
        Picture1[i]->setPalette(patch);
        keys->addWidget(chkKeys[i], 0, i, Qt::AlignHCenter);
        keys->addWidget(Picture1[i], 1, i, Qt::AlignHCenter);
    }
    player->addLayout(keys, 8, 1);
    middle->addWidget(Frame2);
    top->addLayout(middle);

    lblNote = new QLabel(this);
    lblNote->setObjectName(QStringLiteral("lblNote"));
    lblNote->setWordWrap(true);
    lblNote->hide();
    top->addWidget(lblNote);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    Command1 = new QPushButton(QStringLiteral("OK"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    buttons->addWidget(Command1);
    buttons->addWidget(cmdCancel);
    top->addLayout(buttons);
    // Both buttons only close the dialog with a result code. Nothing is stored here, so after a
    // reject the opener simply doesn't use Values.
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Loads every control from v and keeps a copy in filled_, which Values compares the check boxes
// with. The captions are set in both cases, so the same dialog can be filled for one kind of world
// after the other.
void frmWorldInfo::Fill(const WorldInformation& v, bool superZZT) {
    filled_ = v;
    // Hiding doesn't empty a box: all sixteen are filled below, whichever are visible.
    for (int i = 10; i < 16; ++i) Text2[i]->setVisible(superZZT);
    // Same order as kPlayer; Values reads the boxes back by the same indices.
    const int16_t counters[8] = {v.Health, v.Ammo, v.Gems, v.Torches, v.Score, v.TimePassed, v.TorchCycles,
                                 v.EnergyCycles};
    for (int i = 0; i < 8; ++i) txtPlayer[i]->setText(QString::number(counters[i]));
    // Any nonzero byte shows as a held key; the exact byte survives only in filled_.
    for (int i = 0; i < 7; ++i) chkKeys[i]->setChecked(v.Keys[i] != 0);
    for (int i = 0; i < 16; ++i) Text2[i]->SetName(v.FlagNames[i]);
    txtGameName->SetName(v.Name);
    chkSave->setChecked(v.Locked != 0);
    // Drops a note left from edits made before this fill.
    lblNote->hide();

    // Super ZZT has no torches, and its "torch cycles" count the Z elements.
    Label2[kTorchCycles]->setText(superZZT ? QStringLiteral("Z elements") : QString::fromLatin1(kPlayer[kTorchCycles].label));
    txtPlayer[kTorchCycles]->setToolTip(
        superZZT ? QStringLiteral("'Z' elements. These are shown on the left side of the screen as a number. If set "
                                  "to -1, it is not visible at all.")
                 : QString::fromLatin1(kPlayer[kTorchCycles].tip));
    Label2[kTorch]->setText(superZZT ? QStringLiteral("Unused") : QString::fromLatin1(kPlayer[kTorch].label));
    txtPlayer[kTorch]->setToolTip(superZZT ? QStringLiteral("This value is said to be unused by SuperZZT. It is "
                                                            "still offered here for debug purposes.")
                                           : QString::fromLatin1(kPlayer[kTorch].tip));
}

// Collects the result from the controls without changing them, so it may be called more than once.
// It relies on filled_ from the last Fill to keep stored bytes that the user didn't change.
WorldInformation frmWorldInfo::Values() const {
    WorldInformation v;
    v.Health = Counter(txtPlayer[0]);
    v.Ammo = Counter(txtPlayer[1]);
    v.Gems = Counter(txtPlayer[2]);
    v.Torches = Counter(txtPlayer[3]);
    v.Score = Counter(txtPlayer[4]);
    v.TimePassed = Counter(txtPlayer[5]);
    v.TorchCycles = Counter(txtPlayer[6]);
    v.EnergyCycles = Counter(txtPlayer[7]);
    for (int i = 0; i < 7; ++i) {
        const uint8_t was = filled_.Keys[static_cast<size_t>(i)];
        // A box that still agrees with the stored byte returns that byte, otherwise 255 or 0. A
        // stored 1 left checked stays 1 and doesn't become 255; unchecked it gives 0, and a stored
        // 0 that gets checked gives 255.
        v.Keys[i] = chkKeys[i]->isChecked() == (was != 0) ? was : (chkKeys[i]->isChecked() ? 255 : 0);
    }
    // The hidden boxes of a ZZT world give back what they were filled with.
    for (int i = 0; i < 16; ++i) v.FlagNames[i] = Text2[i]->Name();
    v.Name = txtGameName->Name();
    // Same rule as for the keys, except that a newly checked box gives 1.
    v.Locked = chkSave->isChecked() == (filled_.Locked != 0) ? filled_.Locked : (chkSave->isChecked() ? 1 : 0);
    return v;
}

// Receives the Refused signal of the name boxes; a newer note replaces the one on show.
void frmWorldInfo::ShowNote(const QString& note) {
    lblNote->setText(note);
    lblNote->show();
}

void frmWorldInfo::keyPressEvent(QKeyEvent* e) {
    // Esc in any field closes the dialog as OK does.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        // QDialog's own handling of Esc is to reject, which would lose the edits, so the key must
        // be taken here and not passed on. Other keys still go to QDialog, which presses the
        // default button on Enter.
        accept();
        return;
    }
    QDialog::keyPressEvent(e);
}
