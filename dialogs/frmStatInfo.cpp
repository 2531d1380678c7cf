// frmStatInfo: building the two pages, filling them from a stat's values, and closing with the
// checked values as the result.
#include "dialogs/frmStatInfo.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <limits>

#include "dialogs/clsCodeBox.h"
#include "dialogs/clsZZTLibrary.h"
#include "dialogs/numberbox.h"
#include "display/modFont.h"
#include "platform/modCOMDLG32.h"
#include "platform/toolkit.h"
#include "sound/clsZZTSound.h"
#include "sound/playmusic.h"
#include "world/elements.h"
#include "world/zztworld.h"

namespace {

// Carries one stat from the world through a dialog and back. ReadStatInfo takes a snapshot,
// SetObjectNumber puts it into the controls and notes what they then show, and TryClose compares
// the controls with those notes to build the result that WriteStatInfo applies. A control left
// alone therefore keeps the byte that was read, even one it could not show. SetObjectNumber
// expects a freshly built dialog, because it adds to the board and bind lists without emptying
// them. OK, Escape and closing the window all go through CloseAsOK, and Cancel reaches TryClose by
// its own way.
constexpr int kPassage = 11, kScroll = 10, kObject = 36, kSpinningGun = 39, kTiger = 42;

// One labelled text box of the "Other Info" group. The position in the table ties it to txtInfo,
// to the ranges in CheckNumberBoxes and to the numbers TryClose picks up.
struct InfoBox {
    const char* label;
    const char* initial;
    const char* tip;
};
// The order is fixed: TryClose reads entry 0 as the cycle, 1 and 2 as the steps, 5 and 6 as what
// lies under the stat, 7 as the pointer and 8 as the instruction. Entries 5 and 6 start blank and
// SetObjectNumber does not fill them, so a blank there keeps the present value.
const std::array<InfoBox, 9> kInfoBoxes{{
    {"Cycle", "1", "Cycle. This determines how quickly an object is able to execute movement."},
    {"Step X", "0",
     "X-Step. This has many uses. You can set a specific step-direction using the arrows on the right side."},
    {"SY", "0",
     "Y-Step. This has many uses. You can set a specific step-direction using the arrows on the right side."},
    {"Follow", "0", "Follow. When unsure, it's best to leave this at zero."},
    {"Leader", "0", "Leader. When unsure, it's best to leave this at zero."},
    {"UnderID", "",
     "Under ID. This determines what is under the stat object. Leave it blank to leave it unchanged."},
    {"Col", "",
     "Under Color. This determines what color is under the stat object. Leave it blank to leave it unchanged."},
    {"Pointer", "0", "Pointer. For internal ZZT use. This should be left at zero."},
    {"oop inst.", "0", "Current OOP instruction. This determines where an object is currently executing its code."},
}};

// A shortcut that writes a pair of steps into the two step boxes. Y grows downwards, so "v" is +1
// and "^" is -1.
struct StepButton {
    const char* caption;
    int xstep, ystep;
    const char* tip;
};
// BuildControls places the buttons by index (3 on top, 0 left, 4 in the middle, 1 right, 2 below),
// so a new order here needs a new layout there.
const std::array<StepButton, 5> kStepButtons{{
    {"<", -1, 0,
     "Step-Left. For objects, this is the walk direction. For transporters, this is the teleport direction."},
    {">", 1, 0,
     "Step-Right. For objects, this is the walk direction. For transporters, this is the teleport direction."},
    {"v", 0, 1,
     "Step-Down. For objects, this is the walk direction. For transporters, this is the teleport direction."},
    {"^", 0, -1,
     "Step-Up. For objects, this is the walk direction. For transporters, this is the teleport direction."},
    {"X", 0, 0, "Step-None. This resets the step-positions."},
}};

const QString kParameterCaption[3] = {"Parameter 1:", "Parameter 2:", "Parameter 3:"};

// Call it only with a length above MaxCodeLength: the subtraction is unsigned and would wrap to a
// huge number below it. With a limit of 32767, a length of 32800 asks for 33 bytes less.
QString CodeTooLongText(size_t length) {
    return QStringLiteral("The code is %1 bytes long; a stat can hold at most %2 bytes. Shorten the code by %3 "
                          "bytes before closing.")
        .arg(length)
        .arg(MaxCodeLength)
        .arg(length - MaxCodeLength);
}

}  // namespace

// ---- values ----

StatInfoValues ReadStatInfo(const clsZZTWorld& w, int b, int n) {
    StatInfoValues v;
    v.StatNumber = n;
    int x = 0, y = 0;
    w.GetStatLocation(b, n, x, y);
    // The location counts from one and BoardID is asked from zero, so a stat at (1,1) is looked up
    // and shown as (0,0).
    v.X = x - 1;
    v.Y = y - 1;
    v.Element = w.BoardID(b, v.X, v.Y);
    const clsZZTBoard& board = w.board(b);
    // When the board has no stat list or the number is outside 0 to 150, Fields keeps its default
    // values and the rest is still read.
    if (board.HasStatList() && n >= 0 && n <= 150) {
        v.Fields = board.GetStat(n);
        // The code travels in v.Code alone; a second copy inside Fields could fall out of step
        // with it.
        v.Fields.Code.clear();
    }
    v.Code = w.ObjectOOP(b, n);
    v.Name = w.ObjectName(b, n);
    // Candidates for a bind start at stat 1, leave out the stat being edited and need a name. The
    // numbers stay in rising order.
    for (int k = 1; k <= w.StatCount(b) && k <= 150; ++k) {
        if (k == n) continue;
        std::string name = w.ObjectName(b, k);
        if (!name.empty()) v.Binds.emplace_back(k, std::move(name));
    }
    // BoardCount() is itself the last index, hence the <=. A name's position in the list equals
    // its board number, which the passage list depends on.
    for (int k = 0; k <= w.BoardCount(); ++k) v.BoardNames.push_back(w.BoardName(k));
    v.SuperZZT = w.IsSuperZZT();
    return v;
}

// Applies a result to the board, or does nothing when TryClose found no change. A negative Length
// means a bind to another stat, so no code is written for it. A Length of zero or more should be
// read here as "has its own code" and not as a byte count, since TryClose does not recount it
// after an edit.
void WriteStatInfo(clsZZTBoard& board, int n, const StatInfoResult& r) {
    if (!r.Written) return;
    const StatTemplate& t = r.Template;
    board.SetObjectInfo1(n, t.XStep, t.YStep, t.Cycle, t.P1, t.P2, t.P3);
    board.SetObjectInfo2(n, t.Follower, t.Leader, r.UnderID, r.UnderColor, t.Pointer, t.Instruction, t.Length);
    if (t.Length >= 0) board.SetObjectOOP(n, t.Code);
}

std::vector<std::string> MusicLinesOf(const std::string& code) { return playmusic::CollectPlayLines(code); }

// Both functions ask for the player at the moment of the call. Without a player they do nothing,
// and one that appears after the dialog was set up is still found.
StatInfoMusic ProgramMusic() {
    return {[] {
                if (clsZZTSound* p = ProgramPlayer()) p->StopPlaying();
            },
            [](const std::string& notes) {
                if (clsZZTSound* p = ProgramPlayer()) p->AddToBuffer(notes);
            }};
}

// ---- the dialog ----

frmStatInfo::frmStatInfo(clsZZTLibrary& library, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint), library_(library) {
    // The window flags ask for a title bar without the usual close button, so leaving goes mainly
    // by OK, Cancel or Escape. A close request from the window system is still handled in
    // closeEvent.
    setObjectName("frmStatInfo");
    setWindowTitle("Stat Element Information");
    setWindowModality(Qt::ApplicationModal);
    BuildControls();
}

// Creates the controls with neutral contents and connects them, before any stat is known. The
// handlers are live from then on, which is why SetObjectNumber sets filling_ while it works and
// clears modified_ when it is done.
void frmStatInfo::BuildControls() {
    auto* outer = new QVBoxLayout(this);
    TabStrip = new QTabWidget(this);
    TabStrip->setObjectName("TabStrip");
    outer->addWidget(TabStrip);
    for (int i = 0; i < 2; ++i) {
        frameTab[i] = new QWidget;
        frameTab[i]->setObjectName(QStringLiteral("frameTab%1").arg(i));
    }
    TabStrip->addTab(frameTab[0], "Stats");
    TabStrip->addTab(frameTab[1], "Code");

    // ---- Stats page ----
    auto* stats = new QHBoxLayout(frameTab[0]);
    auto* params = new QVBoxLayout;
    stats->addLayout(params);
    // A group box hands its font down to its children, so every child below gets font() back to
    // keep the bold for the titles.
    QFont bold = font();
    bold.setBold(true);
    for (int i = 0; i < 3; ++i) {
        Frame1[i] = new QGroupBox(kParameterCaption[i], frameTab[0]);
        Frame1[i]->setObjectName(QStringLiteral("Frame1_%1").arg(i));
        Frame1[i]->setFont(bold);
        Frame1[i]->setMinimumWidth(280);
        auto* box = new QVBoxLayout(Frame1[i]);
        HScroll1[i] = new QScrollBar(Qt::Horizontal, Frame1[i]);
        HScroll1[i]->setObjectName(QStringLiteral("HScroll1_%1").arg(i));
        // A parameter is one byte. SetObjectNumber narrows the range where the element has a
        // smaller one, and Command3_Click opens it again.
        HScroll1[i]->setRange(0, 255);
        HScroll1[i]->setPageStep(16);
        HScroll1[i]->installEventFilter(this);
        chkStat[i] = new QCheckBox(Frame1[i]);
        chkStat[i]->setObjectName(QStringLiteral("chkStat%1").arg(i));
        chkStat[i]->setFont(font());
        chkStat[i]->hide();
        Label1[i] = new QLabel("0", Frame1[i]);
        Label1[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
        Label1[i]->setAlignment(Qt::AlignCenter);
        Label1[i]->setFont(font());
        box->addWidget(HScroll1[i]);
        box->addWidget(chkStat[i]);
        if (i == 2) {
            cmbBoard = new QComboBox(Frame1[i]);
            cmbBoard->setObjectName("cmbBoard");
            cmbBoard->setFont(font());
            cmbBoard->hide();
            box->addWidget(cmbBoard);
        }
        box->addWidget(Label1[i]);
        if (i == 0) {
            picChar = new toolkit::clsPictureBox(Frame1[i]);
            picChar->setObjectName("picChar");
            picChar->ScaleWidth = 25;
            picChar->ScaleHeight = 1;
            // Room for 25 glyphs of 8 pixels, 200 in all. The height is at least 1 so that the
            // image is not empty while no glyph height is known; DrawCharStrip adjusts it later.
            picChar->ResizeImage(25 * 8, std::max(1, modFont::GlyphHeight()));
            picChar->hide();
            box->addWidget(picChar, 0, Qt::AlignHCenter);
        }
        // A parameter without a meaning for the element stays disabled, and TryClose leaves the
        // byte of a disabled box as it was.
        Frame1[i]->setEnabled(false);
        params->addWidget(Frame1[i]);

        connect(HScroll1[i], &QScrollBar::valueChanged, this, [this, i](int v) {
            Label1[i]->setText(QString::number(v));
            if (i == 0) DrawCharStrip();
            SetModified();
        });
        // The clicked signal comes from the user and not from setChecked, so filling the dialog
        // does not run this.
        connect(chkStat[i], &QCheckBox::clicked, this, [this, i](bool on) {
            HScroll1[i]->setValue(on ? 1 : 0);
            // Needed besides the slider's own signal, which is silent when its value stays the
            // same. A gun with P3 at 0 has its slider at 0 already, so clearing its check box
            // would otherwise pass unnoticed.
            SetModified();
        });
    }
    Command3 = new QPushButton("Unlock Sliders", frameTab[0]);
    Command3->setObjectName("Command3");
    connect(Command3, &QPushButton::clicked, this, &frmStatInfo::Command3_Click);
    params->addWidget(Command3);
    connect(cmbBoard, &QComboBox::currentIndexChanged, this, [this] { SetModified(); });

    Frame2 = new QGroupBox("Other Info", frameTab[0]);
    Frame2->setObjectName("Frame2");
    Frame2->setFont(bold);
    auto* info = new QGridLayout(Frame2);
    const QFont fixed = dialogs::BoxFont();
    for (int i = 0; i < 9; ++i) {
        auto* label = new QLabel(kInfoBoxes[i].label, Frame2);
        label->setFont(font());
        txtInfo[i] = new QLineEdit(kInfoBoxes[i].initial, Frame2);
        txtInfo[i]->setObjectName(QStringLiteral("txtInfo%1").arg(i));
        txtInfo[i]->setFont(fixed);
        txtInfo[i]->setToolTip(kInfoBoxes[i].tip);
        txtInfo[i]->setMaximumWidth(90);
        txtInfo[i]->installEventFilter(this);
        label->setBuddy(txtInfo[i]);
        info->addWidget(label, i, 0);
        info->addWidget(txtInfo[i], i, 1);
    }
    auto* bindsLabel = new QLabel("Binds", Frame2);
    bindsLabel->setFont(font());
    cmbBinds = new QComboBox(Frame2);
    cmbBinds->setObjectName("cmbBinds");
    cmbBinds->setFont(font());
    cmbBinds->setToolTip(
        "Binds. This allows you to make an object copy another object's code - and save space while doing so.");
    // Index 0 stays "[none]", so an index above 0 means "bound" everywhere in this dialog. Adding
    // the first item also changes the current index, and the handler connected below uses
    // txtCode1, which does not exist yet; the item must therefore come before the connection.
    cmbBinds->addItem("[none]", 0);
    cmbBinds->setEnabled(false);
    info->addWidget(bindsLabel, 9, 0);
    info->addWidget(cmbBinds, 9, 1, 1, 2);
    connect(cmbBinds, &QComboBox::currentIndexChanged, this, [this] {
        SetModified();
        // A bound object has no code of its own to edit; choosing "[none]" gives it one again.
        txtCode1->setReadOnly(values_.Fields.Length < 0 && cmbBinds->currentIndex() > 0);
    });
    auto* steps = new QGridLayout;
    for (int i = 0; i < 5; ++i) {
        Command2[i] = new QPushButton(kStepButtons[i].caption, Frame2);
        Command2[i]->setObjectName(QStringLiteral("Command2_%1").arg(i));
        Command2[i]->setFont(font());
        Command2[i]->setToolTip(kStepButtons[i].tip);
        Command2[i]->setFixedWidth(28);
        // Otherwise the focused button would take over Enter from OK.
        Command2[i]->setAutoDefault(false);
        connect(Command2[i], &QPushButton::clicked, this, [this, i] {
            txtInfo[1]->setText(QString::number(kStepButtons[i].xstep));
            txtInfo[2]->setText(QString::number(kStepButtons[i].ystep));
            // Text set by the program brings no key press, and key presses are how edits in these
            // boxes are noticed, so the change is reported here.
            SetModified();
        });
    }
    // Arrows laid out as a cross around the "X".
    steps->addWidget(Command2[3], 0, 1);
    steps->addWidget(Command2[0], 1, 0);
    steps->addWidget(Command2[4], 1, 1);
    steps->addWidget(Command2[1], 1, 2);
    steps->addWidget(Command2[2], 2, 1);
    info->addLayout(steps, 1, 2, 3, 1);
    stats->addWidget(Frame2);

    // ---- Code page ----
    auto* code = new QVBoxLayout(frameTab[1]);
    txtCode1 = new clsCodeBox(frameTab[1]);
    txtCode1->setObjectName("txtCode1");
    txtCode1->installEventFilter(this);
    code->addWidget(txtCode1, 1, Qt::AlignHCenter);
    connect(txtCode1, &QPlainTextEdit::textChanged, this, [this] { SetModified(); });
    // The code box reports Escape by this signal, and eventFilter leaves the key to it, so that
    // one press closes the dialog once.
    connect(txtCode1, &clsCodeBox::escapePressed, this, &frmStatInfo::CloseAsOK);
    lblCode = new QLabel(frameTab[1]);
    lblCode->setObjectName("lblCode");
    lblCode->setAlignment(Qt::AlignCenter);
    lblCode->setFrameStyle(QFrame::Box | QFrame::Plain);
    code->addWidget(lblCode);

    auto* libs = new QGridLayout;
    cmbCode1 = new QComboBox(frameTab[1]);
    cmbCode1->setObjectName("cmbCode1");
    cmbCode1->setToolTip("Select your library here.");
    cmdCommand2 = new QPushButton("Load Library...", frameTab[1]);
    cmdCommand2->setObjectName("cmdCommand2");
    cmdCommand2->setToolTip("Load an object library from disk.");
    cmbCode2 = new QComboBox(frameTab[1]);
    cmbCode2->setObjectName("cmbCode2");
    cmbCode2->setToolTip("Within the library, you can select code fragments here.");
    cmdCommand3 = new QPushButton("Insert", frameTab[1]);
    cmdCommand3->setObjectName("cmdCommand3");
    cmdCommand3->setToolTip("Insert code from a library into this object's code.");
    cmdCommand4 = new QPushButton("Play Music", frameTab[1]);
    cmdCommand4->setObjectName("cmdCommand4");
    cmdCommand4->setToolTip("Play all music in this code. This will not process loops or jumps.");
    cmdCommand5 = new QPushButton("Stop Music", frameTab[1]);
    cmdCommand5->setObjectName("cmdCommand5");
    cmdCommand5->setToolTip("Stop music playback.");
    for (QPushButton* b : {cmdCommand2, cmdCommand3, cmdCommand4, cmdCommand5}) b->setAutoDefault(false);
    libs->addWidget(cmbCode1, 0, 0);
    libs->addWidget(cmdCommand2, 0, 1);
    libs->addWidget(cmbCode2, 1, 0);
    libs->addWidget(cmdCommand3, 1, 1);
    libs->addWidget(cmdCommand4, 2, 0);
    libs->addWidget(cmdCommand5, 2, 1);
    libs->setColumnStretch(0, 1);
    code->addLayout(libs);
    connect(cmdCommand2, &QPushButton::clicked, this, &frmStatInfo::cmdCommand2_Click);
    connect(cmbCode1, &QComboBox::currentIndexChanged, this, &frmStatInfo::cmbCode1_Click);
    connect(cmdCommand3, &QPushButton::clicked, this, &frmStatInfo::cmdCommand3_Click);
    connect(cmdCommand4, &QPushButton::clicked, this, &frmStatInfo::cmdCommand4_Click);
    connect(cmdCommand5, &QPushButton::clicked, this, &frmStatInfo::cmdCommand5_Click);

    // ---- OK and Cancel ----
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    Command1 = new QPushButton("OK", this);
    Command1->setObjectName("Command1");
    Command1->setDefault(true);
    Command5 = new QPushButton("Cancel", this);
    Command5->setObjectName("Command5");
    Command5->setAutoDefault(false);
    buttons->addWidget(Command1);
    buttons->addWidget(Command5);
    outer->addLayout(buttons);
    connect(Command1, &QPushButton::clicked, this, &frmStatInfo::CloseAsOK);
    connect(Command5, &QPushButton::clicked, this, &frmStatInfo::Command5_Click);
}

// Fills a freshly built dialog from a snapshot. The order matters: first the parameter
// descriptions set ranges and check boxes, then an unlock if a byte does not fit, then the values,
// and last the notes of what the controls show.
void frmStatInfo::SetObjectNumber(const StatInfoValues& v) {
    filling_ = true;
    values_ = v;
    const Stat& s = v.Fields;
    // record_ starts as an exact copy of the stat. TryClose changes parts of it and returns it, so
    // what is not edited goes back as it came.
    record_ = StatTemplate{};
    record_.XStep = s.XStep;
    record_.YStep = s.YStep;
    record_.Cycle = s.Cycle;
    record_.P1 = s.P1;
    record_.P2 = s.P2;
    record_.P3 = s.P3;
    record_.Follower = s.Follower;
    record_.Leader = s.Leader;
    record_.Pointer = s.Pointer;
    record_.Instruction = s.Instruction;
    record_.Length = s.Length;
    record_.Code = v.Code;
    const int e = v.Element;

    const QString where = QStringLiteral(" #%1 (%2,%3)").arg(v.StatNumber).arg(v.X).arg(v.Y);
    setWindowTitle((v.Name.empty() ? QStringLiteral("Stat Element Information")
                                   : "\"" + toolkit::FromCP437(v.Name) + "\"") + where);
    lblCode->setText(QStringLiteral("%1 #%2 at (%3,%4)")
                         .arg(e == kScroll ? "Scroll" : "Object")
                         .arg(v.StatNumber)
                         .arg(v.X)
                         .arg(v.Y));
    // The width of the game's text window: 45 columns in ZZT, 33 in Super ZZT.
    const int columns = v.SuperZZT ? 33 : 45;
    // Wide enough for one line of the game's window: the columns, plus line numbers, scroll bar,
    // frame and 8 pixels to spare. With an "M" 10 pixels wide, 45 columns need 450 before these
    // extras.
    txtCode1->setFixedWidth(columns * txtCode1->fontMetrics().horizontalAdvance(QChar('M')) +
                            txtCode1->LineNumberWidth() + txtCode1->verticalScrollBar()->sizeHint().width() +
                            2 * txtCode1->frameWidth() + 8);
    txtCode1->SetCode(v.Code);

    for (int i = 0; i < 3; ++i) {
        // The description is a range, a comma and a title. A text of the form "0-1,Kind (Stars)"
        // would give lo 0 and hi 1, a check box named "Stars" and the title "Kind". An empty one
        // leaves the group disabled.
        QString d = QString::fromStdString(ParameterDescription(e, i + 1));
        if (d.isEmpty()) continue;
        const int comma = d.indexOf(',');
        const QString range = d.left(comma);
        const int hyphen = range.indexOf('-');
        if (hyphen < 0) {
            // Without a range there is nothing to slide, but the group is still enabled below so
            // that its title can be read.
            HScroll1[i]->setEnabled(false);
        } else {
            const int lo = range.left(hyphen).toInt(), hi = range.mid(hyphen + 1).toInt();
            HScroll1[i]->setRange(lo, hi);
            // A range of just 0 and 1 is a yes or no, so a check box stands in for the slider. The
            // hidden slider goes on holding the value.
            if (lo == 0 && hi == 1) {
                asCheckBox_[i] = true;
                HScroll1[i]->hide();
                chkStat[i]->show();
                const int paren = d.indexOf('(');
                chkStat[i]->setText(d.mid(paren + 1).chopped(1));
                Label1[i]->hide();
                d = d.left(paren);
            }
        }
        Frame1[i]->setTitle(kParameterCaption[i] + " " + d.mid(comma + 1));
        Frame1[i]->setEnabled(true);
    }

    if (e == kPassage) {
        // A passage keeps its target board in P3, so the board is picked by name in place of a
        // number.
        HScroll1[2]->hide();
        Label1[2]->hide();
        Frame1[2]->setEnabled(true);
        cmbBoard->show();
        for (size_t n = 0; n < v.BoardNames.size(); ++n)
            cmbBoard->addItem(QStringLiteral("%1: %2").arg(n).arg(toolkit::FromCP437(v.BoardNames[n])));
        // A P3 beyond the last board shows entry 0. With 20 boards and a P3 of 200, the byte stays
        // 200 unless another entry is picked, because TryClose compares with the entry shown at
        // the start.
        cmbBoard->setCurrentIndex(s.P3 < cmbBoard->count() ? s.P3 : 0);
    }

    initialBind_ = 0;
    if (e == kObject) {
        picChar->show();
        Label1[0]->hide();
        bool targetListed = false;
        auto* model = qobject_cast<QStandardItemModel*>(cmbBinds->model());
        for (const auto& [n, name] : v.Binds) {
            cmbBinds->addItem(QStringLiteral("%1:%2").arg(n).arg(toolkit::FromCP437(name)), n);
            // The game resolves a bind while it reads the stats in order: only earlier ones are there.
            if (n > v.StatNumber && model) {
                // A disabled entry cannot be picked by hand, but setCurrentIndex still reaches it,
                // so an existing bind to a later stat is shown.
                model->item(cmbBinds->count() - 1)->setEnabled(false);
                cmbBinds->setItemData(
                    cmbBinds->count() - 1,
                    QStringLiteral("The game binds an object only to a stat numbered before it (#%1).").arg(v.StatNumber),
                    Qt::ToolTipRole);
            }
            // A bind is stored as the negated stat number: a Length of -5 selects the entry for
            // stat 5.
            if (s.Length < 0 && s.Length == -n) {
                cmbBinds->setCurrentIndex(cmbBinds->count() - 1);
                targetListed = true;
            }
        }
        // A bind to a stat without a name still shows, so that keeping or leaving it is a choice.
        if (s.Length < 0 && !targetListed && -s.Length != v.StatNumber) {
            cmbBinds->addItem(QStringLiteral("%1:").arg(-s.Length), -s.Length);
            cmbBinds->setCurrentIndex(cmbBinds->count() - 1);
        }
        initialBind_ = cmbBinds->currentIndex();
        cmbBinds->setEnabled(true);
    }
    // Set here as well, since the list's handler does not run when the index never moved.
    txtCode1->setReadOnly(s.Length < 0 && cmbBinds->currentIndex() > 0);
    if (s.Length < 0) txtCode1->setPlaceholderText(QStringLiteral("Bound to the code of stat #%1.").arg(-s.Length));

    // Boxes 5 and 6 are passed over on purpose: blank stands for "unchanged".
    txtInfo[0]->setText(QString::number(s.Cycle));
    txtInfo[1]->setText(QString::number(s.XStep));
    txtInfo[2]->setText(QString::number(s.YStep));
    txtInfo[3]->setText(QString::number(s.Follower));
    txtInfo[4]->setText(QString::number(s.Leader));
    txtInfo[7]->setText(QString::number(s.Pointer));
    txtInfo[8]->setText(QString::number(s.Instruction));

    const std::array<int, 3> p{s.P1, s.P2, s.P3};
    const bool firing = e == kSpinningGun || e == kTiger;
    // A slider would cut a byte above its maximum, so the ranges are opened first. For guns and
    // tigers P2 and P3 are left out of the test: P2 carries a flag in its top bit, so 0x85 is an
    // ordinary value there although it exceeds a small range.
    if (p[0] > HScroll1[0]->maximum() || (!firing && (p[1] > HScroll1[1]->maximum() || p[2] > HScroll1[2]->maximum())))
        Command3_Click();
    // Unlocked, the sliders show the bytes as they are.
    firing_ = firing && asCheckBox_[2];
    for (int i = 0; i < 3; ++i) {
        // For a gun with P2 at 0x85 the second slider gets 5 and the third check box is ticked.
        HScroll1[i]->setValue(firing_ && i == 1 ? p[1] & 0x7F : p[i]);
        // Written directly because a slider that already stands at its value sends no signal.
        Label1[i]->setText(QString::number(HScroll1[i]->value()));
        if (asCheckBox_[i]) chkStat[i]->setChecked(firing_ && i == 2 ? (p[1] & 0x80) != 0 : p[i] == 1);
    }
    filling_ = false;
    // Only what the user does counts as a change.
    modified_ = false;
    discard_ = false;
    // The notes are taken from the controls and not from v. A value that a control cut or rewrote
    // is then compared with what was on show, and does not pass for an edit.
    for (int i = 0; i < 9; ++i) filledText_[i] = txtInfo[i]->text();
    // firing_ must be settled by now, since ParameterValue joins P2 and the flag according to it.
    for (int i = 0; i < 3; ++i) filledParameter_[i] = ParameterValue(i);
    filledBoard_ = cmbBoard->currentIndex();
    filledCode_ = txtCode1->Code();
    // Drawn once by hand, in case the slider's value did not change and its handler never ran.
    DrawCharStrip();
}

// Shows the characters around the value of slider 1, with the chosen one in the middle cell in
// another colour. At 65 the 25 cells run from 53 to 77; at 5 the first 7 cells lie below 0 and are
// drawn as character 0 with colour 0.
void frmStatInfo::DrawCharStrip() {
    const int v = HScroll1[0]->value();
    picChar->setToolTip(QStringLiteral("Char #%1 (%2h)").arg(v).arg(QString::number(v, 16).toUpper()));
    // The image follows the glyph height, should that have changed since the dialog was built.
    if (picChar->Image.height() != modFont::GlyphHeight() && modFont::GlyphHeight() > 0)
        picChar->ResizeImage(25 * 8, modFont::GlyphHeight());
    if (!modFont::HasGlyphSheet()) return;
    for (int k = 0; k < 25; ++k) {
        const int ch = v - 12 + k;
        if (ch < 0 || ch > 255) modFont::DrawGlyph(k, 0, 0, 0, &picChar->Image, 1.0f, true);
        else modFont::DrawGlyph(k, 0, ch, k == 12 ? 0x1E : 0x16, &picChar->Image, 1.0f, true);
    }
    picChar->update();
}

// The byte a parameter's controls stand for. With P2 split, a slider at 5 and a ticked box give
// 0x05 | 0x80, which is 0x85.
int frmStatInfo::ParameterValue(int i) const {
    if (firing_ && i == 1) return (HScroll1[1]->value() & 0x7F) | (chkStat[2]->isChecked() ? 0x80 : 0);
    if (firing_ && i == 2) return values_.Fields.P3;  // the game never reads it
    return HScroll1[i]->value();
}

// Opens the three parameters to the full byte and drops the check boxes. It serves the button and
// also SetObjectNumber, when a byte lies outside its described range.
void frmStatInfo::Command3_Click() {
    // Tigers and guns: from now on slider 2 is P2 whole and slider 3 is P3.
    const int p2 = ParameterValue(1);
    const bool wasFiring = std::exchange(firing_, false);
    for (int i = 0; i < 3; ++i) {
        Frame1[i]->setEnabled(true);
        HScroll1[i]->setEnabled(true);
        HScroll1[i]->setRange(0, 255);
        if (asCheckBox_[i]) {
            asCheckBox_[i] = false;
            // isHidden tells whether the control itself was hidden. isVisible would be false for
            // all of them while the dialog is not on screen yet, as during filling.
            const bool passageList = i == 2 && !cmbBoard->isHidden();
            HScroll1[i]->setVisible(!passageList);
            // The first label stays hidden when the character strip takes its place.
            Label1[i]->setVisible(!passageList && !(i == 0 && !picChar->isHidden()));
        }
        chkStat[i]->hide();
    }
    // With 5 and a ticked box the second slider moves to 133. ParameterValue gives 133 before and
    // after, so the comparison in TryClose sees no edit.
    if (wasFiring) {
        // The bytes the controls stood for: no change of the user's own.
        const bool filling = std::exchange(filling_, true);
        HScroll1[1]->setValue(p2);
        HScroll1[2]->setValue(values_.Fields.P3);
        filling_ = filling;
    }
}

// Cancel: music stops at once, even if the user then decides to stay. The question comes only
// after a change, and the dialog closes with Written false.
void frmStatInfo::Command5_Click() {
    if (music_.StopPlaying) music_.StopPlaying();
    if (modified_) {
        if (toolkit::MsgBox("Discard changes?", toolkit::MsgButtons::YesNo, toolkit::MsgIcon::None, "Confirmation") !=
            toolkit::MsgResult::Yes)
            return;
        discard_ = true;
    }
    if (!TryClose(false)) discard_ = false;
}

void frmStatInfo::CloseAsOK() {
    // done() can bring a close event after it; once closing has begun, nothing is checked or built
    // a second time.
    if (closing_) return;
    TryClose(true);
}

// The dialog's standard rejection counts as OK here, so leaving that way keeps the edits.
void frmStatInfo::reject() { CloseAsOK(); }

// Turns the nine boxes into numbers in the order of kInfoBoxes. A typed value out of range is
// replaced in the box too: a cycle of 0 becomes 1, a follower of 40000 becomes 0.
void frmStatInfo::CheckNumberBoxes(int32_t (&values)[9]) {
    struct Range {
        long long lo, hi;
        const char* replacement;
    };
    const Range ranges[9] = {
        {1, 32767, "1"},      {-32768, 32767, "0"}, {-32768, 32767, "0"},
        {-32768, 32767, "0"}, {-32768, 32767, "0"}, {0, 53, "0"},
        {0, 255, "0"},        {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), nullptr},
        {-1, 32767, "0"},  // -1: the object's code has ended (#end), as saved games keep it
    };
    const Stat& s = values_.Fields;
    const int32_t read[9] = {s.Cycle, s.XStep, s.YStep, s.Follower, s.Leader, s.UnderID, s.UnderColor, s.Pointer,
                             s.Instruction};
    for (int i = 0; i < 9; ++i) {
        // Left as filled: the value as read, also one outside the box's range.
        if (txtInfo[i]->text() == filledText_[i]) {
            // This also covers blank boxes 5 and 6, which were blank when filled and so return
            // what lies under the stat now.
            values[i] = read[i];
            continue;
        }
        long long v = dialogs::NumberBoxValue(txtInfo[i]->text());
        bool inRange = v >= ranges[i].lo && v <= ranges[i].hi;
        // Super ZZT's own elements may lie under a stat in a Super ZZT world.
        if (i == 5 && values_.SuperZZT && v >= 88 && v <= 99) inRange = true;
        if (!inRange) {
            if (ranges[i].replacement) {
                txtInfo[i]->setText(ranges[i].replacement);
                v = QString(ranges[i].replacement).toLongLong();
            } else {
                // A pointer of 3000000000 would become 2147483647.
                v = std::clamp(v, ranges[i].lo, ranges[i].hi);  // the pointer is held at its 32-bit range
            }
        }
        values[i] = static_cast<int32_t>(v);
    }
}

// Closes the dialog and builds the result, or returns false and leaves it open. Refusals and
// questions come before record_ is touched, so staying loses nothing. The dialog ends as Accepted
// after Cancel too; Result.Written tells whether there is something to store.
bool frmStatInfo::TryClose(bool ok) {
    const bool writing = ok && !discard_;
    const int bind = cmbBinds->currentIndex();
    const std::string code = txtCode1->Code();
    const bool codeEdited = code != filledCode_;
    if (writing) {
        // A stat's length field holds at most 32767 bytes: longer code is refused, never cut.
        const bool bound = bind > 0 || (values_.Fields.Length < 0 && initialBind_ == 0);
        // Code that was not edited is not measured, so a stat can still be closed with the code it
        // came with.
        if (!bound && codeEdited && code.size() > static_cast<size_t>(MaxCodeLength)) {
            toolkit::MsgBox(CodeTooLongText(code.size()), toolkit::MsgButtons::OK, toolkit::MsgIcon::Exclamation);
            TabStrip->setCurrentIndex(1);
            return false;
        }
        // Asked when the stat had code of its own and a bind is now chosen, because the bind takes
        // the place of the length.
        if (values_.Fields.Length > 0 && bind > 0 &&
            toolkit::MsgBox("This object has code. If you bind it to another object, the code is lost.\r\nContinue?",
                            toolkit::MsgButtons::YesNo, toolkit::MsgIcon::None,
                            "Confirmation") != toolkit::MsgResult::Yes)
            return false;
    }
    int32_t v[9];
    CheckNumberBoxes(v);
    result_ = StatInfoResult{};
    result_.UnderID = values_.Fields.UnderID;
    result_.UnderColor = values_.Fields.UnderColor;
    bool changed = false;
    if (writing) {
        record_.HasStats = true;
        record_.ParamsChosen = true;
        // The narrowing keeps the value: an edited number was held to a range within 16 bits, and
        // an untouched one came from the stat itself.
        record_.Cycle = static_cast<int16_t>(v[0]);
        record_.XStep = static_cast<int16_t>(v[1]);
        record_.YStep = static_cast<int16_t>(v[2]);
        record_.Follower = static_cast<int16_t>(v[3]);
        record_.Leader = static_cast<int16_t>(v[4]);
        record_.Pointer = v[7];
        record_.Instruction = static_cast<int16_t>(v[8]);
        if (bind != initialBind_) {
            // Choosing stat 7 stores -7. Going back to "[none]" stores 0, which marks the stat as
            // having its own code.
            if (bind > 0) record_.Length = static_cast<int16_t>(-cmbBinds->itemData(bind).toInt());
            else if (values_.Fields.Length < 0) record_.Length = 0;  // the bind was left
        }
        uint8_t* p[3] = {&record_.P1, &record_.P2, &record_.P3};
        // A byte is replaced when its control shows something else than at the start. An
        // out-of-range or undescribed byte therefore survives.
        for (int i = 0; i < 3; ++i)
            if (Frame1[i]->isEnabled() && ParameterValue(i) != filledParameter_[i])
                *p[i] = static_cast<uint8_t>(ParameterValue(i));
        // Comes after the sliders so that the board list decides P3 for a passage.
        if (!cmbBoard->isHidden() && cmbBoard->currentIndex() >= 0 && cmbBoard->currentIndex() != filledBoard_)
            record_.P3 = static_cast<uint8_t>(cmbBoard->currentIndex());
        if (!txtInfo[5]->text().isEmpty()) result_.UnderID = static_cast<uint8_t>(v[5]);
        if (!txtInfo[6]->text().isEmpty()) result_.UnderColor = static_cast<uint8_t>(v[6]);
        // Leaving a bind also takes the text in the box, edited or not, as the stat's own code.
        if (codeEdited || record_.Length != values_.Fields.Length) record_.Code = code;
        const Stat& s = values_.Fields;
        // Compares values and not key presses: a number typed and then put back counts as no
        // change. Code is compared only for a stat with its own code, since a bound one stores
        // none.
        changed = record_.Cycle != s.Cycle || record_.XStep != s.XStep || record_.YStep != s.YStep ||
                  record_.Follower != s.Follower || record_.Leader != s.Leader || record_.Pointer != s.Pointer ||
                  record_.Instruction != s.Instruction || record_.Length != s.Length || record_.P1 != s.P1 ||
                  record_.P2 != s.P2 || record_.P3 != s.P3 || result_.UnderID != s.UnderID ||
                  result_.UnderColor != s.UnderColor || (record_.Length >= 0 && record_.Code != values_.Code);
    }
    result_.Template = record_;
    result_.Written = changed;
    // Set before done(), so that a close event sent by it is accepted and does not start another
    // round through CloseAsOK.
    closing_ = true;
    modified_ = discard_ = false;
    done(QDialog::Accepted);
    return true;
}

// Rebuilds the list after a load. Each change of the current index runs cmbCode1_Click, which
// fills the fragments; with no libraries the index is -1 and the fragment list stays empty.
void frmStatInfo::RefreshLibraries() {
    cmbCode1->clear();
    for (const std::string& name : library_.GetLibList()) cmbCode1->addItem(QString::fromStdString(name));
    // The newest library is shown with its fragments.
    cmbCode1->setCurrentIndex(cmbCode1->count() - 1);
}

void frmStatInfo::cmdCommand2_Click() {
    uint32_t flags = OpenDialogFlags;
    QString path, title;
    QString filter = "All Openable Files|*.ZZM;*.ZZL;*.TXT|ZZM Music Library (*.ZZM)|*.ZZM|ZZL Object Library "
                     "(*.ZZL)|*.ZZL|Text File (*.TXT)|*.TXT|All Files|*.*";
    // Backing out of the file dialog, or an empty path, leaves the library lists as they are.
    if (!CD_ShowOpen_Save(this, flags, path, title, QString(), "Load Code Library", filter, QString(), true) ||
        path.isEmpty())
        return;
    std::string problem;
    const std::string name = library_.OpenLibrary(path.toStdString(), problem);
    // A problem is reported but does not stop the load: what could be read is listed below all the
    // same.
    if (!problem.empty())
        toolkit::MsgBox(QStringLiteral("The library %1 did not read cleanly:\n%2")
                            .arg(QString::fromStdString(name), QString::fromStdString(problem)),
                        toolkit::MsgButtons::OK, toolkit::MsgIcon::Exclamation);
    RefreshLibraries();
}

void frmStatInfo::cmbCode1_Click() {
    cmbCode2->clear();
    if (cmbCode1->currentIndex() < 0) return;
    for (const std::string& item : library_.GetEntryList(cmbCode1->currentText().toStdString())) {
        // An entry is its title, a NUL and a number: "Door", NUL, "12" shows "Door" and keeps 12
        // for EntryData. The part after the NUL must start with a number, because std::stoi throws
        // otherwise. A title without a NUL carries no number.
        const size_t nul = item.find('\0');
        if (nul == std::string::npos) cmbCode2->addItem(toolkit::FromCP437(item));
        else cmbCode2->addItem(toolkit::FromCP437(item.substr(0, nul)), std::stoi(item.substr(nul + 1)));
    }
}

void frmStatInfo::cmdCommand3_Click() {
    if (cmbCode2->currentIndex() < 0) return;
    InsertCode(library_.EntryData(cmbCode2->currentData().toInt()));
}

// Adds a fragment at the end of the code. It returns false, with the text unchanged, when the stat
// is bound or the sum would be too long.
bool frmStatInfo::InsertCode(const std::string& add) {
    // A bound object's code is another object's: what went into the box would be dropped.
    if (txtCode1->isReadOnly()) {
        toolkit::MsgBox(QStringLiteral("This object uses the code of another object. Choose \"[none]\" under Binds "
                                       "to give it code of its own, then insert."),
                        toolkit::MsgButtons::OK, toolkit::MsgIcon::Exclamation);
        return false;
    }
    const std::string code = txtCode1->Code();
    // Code that does not end in CR LF needs a break before the fragment, and its 2 bytes count
    // too: 10 bytes of code and a fragment of 20 make 32.
    const bool needsBreak = !code.empty() && (code.size() < 2 || code.compare(code.size() - 2, 2, "\r\n") != 0);
    const size_t length = code.size() + (needsBreak ? 2 : 0) + add.size();
    if (length > static_cast<size_t>(MaxCodeLength)) {
        toolkit::MsgBox(QStringLiteral("With this fragment the code would be %1 bytes long; a stat can hold at most "
                                       "%2 bytes. The fragment was not inserted.")
                            .arg(length)
                            .arg(MaxCodeLength),
                        toolkit::MsgButtons::OK, toolkit::MsgIcon::Exclamation);
        return false;
    }
    txtCode1->AppendCode(add);
    return true;
}

void frmStatInfo::cmdCommand4_Click() {
    // Stopping first makes a second click start over instead of queueing the same music behind
    // itself.
    if (music_.StopPlaying) music_.StopPlaying();
    // Either function may be unset, and calling an empty std::function would throw.
    if (!music_.AddToBuffer) return;
    for (const std::string& line : MusicLinesOf(txtCode1->Code())) music_.AddToBuffer(line);
}

void frmStatInfo::cmdCommand5_Click() {
    if (music_.StopPlaying) music_.StopPlaying();
}

void frmStatInfo::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        CloseAsOK();
        return;
    }
    QDialog::keyPressEvent(e);
}

void frmStatInfo::closeEvent(QCloseEvent* e) {
    if (closing_) {
        e->accept();
        return;
    }
    // The event is refused and the normal way out is tried instead. If TryClose succeeds, done()
    // ends the dialog; if it refuses, the window is still there.
    e->ignore();
    CloseAsOK();
}

// Sees keys before the watched controls do, to note typing and to catch Escape.
bool frmStatInfo::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const bool box = watched == txtCode1 ||
                         std::find(txtInfo.begin(), txtInfo.end(), watched) != txtInfo.end();
        // Arrow keys count as a change as well. That costs at most a question on Cancel, since
        // what is stored depends on the comparison in TryClose. The search keys are left out.
        if (box && !k->matches(QKeySequence::Find) && k->key() != Qt::Key_F3) {
            SetModified();
            // Typing code takes back an earlier decision to discard.
            if (watched == txtCode1) discard_ = false;
        }
        if (k->key() == Qt::Key_Escape && (box || watched == HScroll1[0] || watched == HScroll1[1] ||
                                           watched == HScroll1[2])) {
            if (watched != txtCode1) CloseAsOK();  // the code box says so itself
            // True swallows the key so that the dialog does not handle Escape again. For the code
            // box it is false, so the key goes on and the box sends its signal.
            return watched != txtCode1;
        }
    }
    return QDialog::eventFilter(watched, e);
}
