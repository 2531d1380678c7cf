// frmBoardInfo: the controls, filling them from a board's values and reading them back.
#include "dialogs/frmBoardInfo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

#include "dialogs/nameedit.h"
#include "dialogs/numberbox.h"

namespace {

// Builds the dialog once, then moves a board's values into the controls and back. Fill must run
// before Info or Title mean anything: it keeps the values it was given and also notes what each
// control showed. The two readers compare the controls with those notes and take a new value only
// where something differs, so a value the controls cannot show exactly survives an untouched
// dialog. The exits run north, south, west, east in every array here, and that order ties labels,
// boxes and board fields together.
constexpr const char* kExitLabels[4] = {"Board N", "Board S", "Board W", "Board E"};
constexpr const char* kExitTips[4] = {"North", "South", "West", "East"};

}  // namespace

frmBoardInfo::frmBoardInfo(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmBoardInfo"));
    setWindowTitle(QStringLiteral("Board Information"));
    // A fixed tool window without close, minimise or maximise buttons.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);

    auto* grid = new QGridLayout(this);
    // The window follows the layout's size and cannot be dragged larger, so it grows by itself
    // when lblNote appears.
    grid->setSizeConstraint(QLayout::SetFixedSize);

    txtTitle = new dialogs::clsNameEdit(TitleBytes, this);
    txtTitle->setObjectName(QStringLiteral("txtTitle"));
    txtTitle->setFont(dialogs::BoxFont());
    txtTitle->setText(QStringLiteral("Untitled"));
    // The width of fifty capital W would be far too wide for ordinary names, so it is divided by
    // 1.4; longer text scrolls inside the box.
    txtTitle->setMinimumWidth(txtTitle->fontMetrics().horizontalAdvance(QString(TitleBytes, u'W')) / 1.4);
    grid->addWidget(txtTitle, 0, 0, 1, 4);

    Label1 = new QLabel(QStringLiteral("Shots:"), this);
    txtShots = new QLineEdit(QStringLiteral("255"), this);
    txtShots->setObjectName(QStringLiteral("txtShots"));
    txtShots->setFont(dialogs::BoxFont());
    txtShots->setToolTip(
        QStringLiteral("Maximum number of player shots that can simultaneously exist on the board."));
    Label2 = new QLabel(QStringLiteral("Time Limit:"), this);
    txtTime = new QLineEdit(QStringLiteral("0"), this);
    txtTime->setObjectName(QStringLiteral("txtTime"));
    txtTime->setFont(dialogs::BoxFont());
    txtTime->setToolTip(QStringLiteral("Time limit of the board, in seconds."));
    grid->addWidget(Label1, 1, 0);
    grid->addWidget(txtShots, 1, 1);
    grid->addWidget(Label2, 1, 2);
    grid->addWidget(txtTime, 1, 3);

    for (int i = 0; i < 4; ++i) {
        Label3[i] = new QLabel(QString::fromLatin1(kExitLabels[i]), this);
        Combo1[i] = new QComboBox(this);
        Combo1[i]->setObjectName(QStringLiteral("Combo1_%1").arg(i));
        Combo1[i]->setToolTip(QStringLiteral("This determines where the player will go if they walk off the board "
                                             "on the %1 side.")
                                  .arg(QString::fromLatin1(kExitTips[i])));
        grid->addWidget(Label3[i], 2 + i, 0);
        grid->addWidget(Combo1[i], 2 + i, 1, 1, 3);
    }

    chkRestart = new QCheckBox(QStringLiteral("Restart when zapped"), this);
    chkRestart->setObjectName(QStringLiteral("chkRestart"));
    chkRestart->setToolTip(
        QStringLiteral("This determines whether a player will have its position reset when it is damaged."));
    chkDark = new QCheckBox(QStringLiteral("Dark"), this);
    chkDark->setObjectName(QStringLiteral("chkDark"));
    chkDark->setToolTip(QStringLiteral(
        "Regular ZZT only: determines if the board is dark - the player will need torches to see in it."));
    grid->addWidget(chkRestart, 6, 0, 1, 2);
    grid->addWidget(chkDark, 6, 2, 1, 2);

    lblNote = new QLabel(this);
    lblNote->setObjectName(QStringLiteral("lblNote"));
    lblNote->setWordWrap(true);
    lblNote->hide();
    grid->addWidget(lblNote, 7, 0, 1, 4);
    // The note stays until the user next edits the title. textEdited fires for typing but not for
    // text set by code, so Fill has to hide the note itself.
    connect(txtTitle, &dialogs::clsNameEdit::Refused, this, [this](const QString& note) {
        lblNote->setText(note);
        lblNote->show();
    });
    connect(txtTitle, &QLineEdit::textEdited, lblNote, &QWidget::hide);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    Command1 = new QPushButton(QStringLiteral("OK"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    // As the default button it also answers Enter.
    Command1->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    buttons->addWidget(Command1);
    buttons->addWidget(cmdCancel);
    grid->addLayout(buttons, 8, 0, 1, 4);
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmBoardInfo::Fill(const BoardInfo& info, const std::vector<std::string>& boardNames, int currentBoard,
                        bool superZZT) {
    // The whole record is kept because Info starts from it; fields without a control come back
    // through this copy.
    info_ = info;
    superZZT_ = superZZT;
    // Entry n stands for board n; entry 0 for no exit, so the title screen is never an exit.
    QStringList entries{QStringLiteral("*None*")};
    // Starting at 1 makes the list index equal the board number, with "*None*" at index 0. Info
    // depends on this when it writes an index back as an exit.
    for (size_t n = 1; n < boardNames.size(); ++n)
        entries << QString::number(n) + QStringLiteral(": ") + dialogs::NameToText(boardNames[n]);
    const std::array<uint8_t, 4> exits{info.BoardN, info.BoardS, info.BoardW, info.BoardE};
    for (int i = 0; i < 4; ++i) {
        Combo1[i]->clear();
        Combo1[i]->addItems(entries);
        // An exit that names no board shows (and keeps, unless changed) the board being edited.
        const int wanted = exits[i] < entries.size() ? exits[i] : currentBoard;
        // With five boards an exit of 9 has no entry, so the board being edited is shown instead.
        // The clamp covers a currentBoard that has no entry either.
        Combo1[i]->setCurrentIndex(std::clamp(wanted, 0, static_cast<int>(entries.size()) - 1));
    }
    // A negative board number becomes a huge size_t, fails the test against boardNames.size() and
    // gives an empty title.
    const size_t current = static_cast<size_t>(currentBoard);
    txtTitle->SetName(current < boardNames.size() ? boardNames[current] : std::string());
    lblNote->hide();
    txtShots->setText(QString::number(info.Shots));
    chkDark->setChecked(info.Dark != 0);
    chkDark->setEnabled(!superZZT);
    chkRestart->setChecked(info.Restart != 0);
    txtTime->setText(QString::number(info.Time));
    title_ = current < boardNames.size() ? boardNames[current] : std::string();
    // These are read back from the controls rather than taken from info, since the box may hold
    // less than it was given. They must come after every control is set, or Info would see changes
    // nobody made.
    shownTitle_ = txtTitle->Name();
    shownShots_ = txtShots->text();
    shownTime_ = txtTime->text();
    for (int i = 0; i < 4; ++i) shownExits_[static_cast<size_t>(i)] = Combo1[i]->currentIndex();
}

BoardInfo frmBoardInfo::Info() const {
    // What follows overwrites single fields of a copy, so Info can be called repeatedly and leaves
    // the dialog as it is.
    BoardInfo out = info_;
    // The limits passed fit the fields, 255 a uint8_t and 32767 an int16_t. They apply only to
    // edited text; an untouched box gives back the stored value even if it lies outside them.
    if (txtShots->text() != shownShots_) out.Shots = static_cast<uint8_t>(dialogs::ReadNumberBox(txtShots->text(), 0, 255));
    if (txtTime->text() != shownTime_) out.Time = static_cast<int16_t>(dialogs::ReadNumberBox(txtTime->text(), 0, 32767));
    // Only on and off are compared: a stored 1 stays 1 while the box is ticked, even if it was
    // cleared and ticked again. A real change writes 255 or 0.
    if (chkRestart->isChecked() != (info_.Restart != 0)) out.Restart = chkRestart->isChecked() ? 255 : 0;
    // A Super ZZT board record has no dark flag; whatever the board holds stays.
    if (!superZZT_ && chkDark->isChecked() != (info_.Dark != 0)) out.Dark = chkDark->isChecked() ? 255 : 0;
    // Pointers into out, in the same order as the combo boxes, let one loop write the four
    // separate fields.
    std::array<uint8_t*, 4> exits{&out.BoardN, &out.BoardS, &out.BoardW, &out.BoardE};
    for (int i = 0; i < 4; ++i)
        if (Combo1[i]->currentIndex() != shownExits_[static_cast<size_t>(i)])
            *exits[i] = static_cast<uint8_t>(std::max(Combo1[i]->currentIndex(), 0));
    return out;
}

// A Super ZZT name longer than the box holds comes back whole unless the box was edited.
std::string frmBoardInfo::Title() const { return txtTitle->Name() == shownTitle_ ? title_ : txtTitle->Name(); }

void frmBoardInfo::keyPressEvent(QKeyEvent* e) {
    // Esc in any field closes the dialog as OK does.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        // QDialog's own handler rejects on Esc, so the event must not reach it; the edits would be
        // dropped.
        accept();
        return;
    }
    QDialog::keyPressEvent(e);
}
