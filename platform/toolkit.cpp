/*
 * Adapts Qt Widgets to plain integers, indices and callbacks. Message and choice boxes first look
 * for a responder, kept in a function-local static, and open a real modal box only when none is
 * set. Menu arrays keep a map from index to action and report a click as that index. The picture
 * box passes its key and mouse events through VirtualKey, ShiftSum, ButtonSum and ToUnits before
 * sending them out as signals, and paints by copying its stored image.
 */
#include "platform/toolkit.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <vector>

#include "world/cp437.h"

namespace toolkit {

void DoEvents() {
    // A loop that calls processEvents by itself does not get deferred deletes delivered. Without
    // this line, objects given to deleteLater, such as the items clsMenuArray::Unload drops, would
    // pile up.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void WaitForEvents() {
    // Comes before the wait, so that objects dropped in the last round are not kept alive while
    // the program sleeps.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

// ---- message boxes ----

namespace {
// Built on first use, so a responder can be set at any point of start-up. An empty function means
// the real box is shown.
MsgResponder& Responder() {
    static MsgResponder r;
    return r;
}
QMessageBox::Icon QtIcon(MsgIcon icon) {
    switch (icon) {
        case MsgIcon::Information: return QMessageBox::Information;
        case MsgIcon::Exclamation: return QMessageBox::Warning;
        case MsgIcon::Critical: return QMessageBox::Critical;
        case MsgIcon::None: break;
    }
    return QMessageBox::NoIcon;
}
}  // namespace

MsgResponder SetMsgBoxResponder(MsgResponder responder) {
    // The old responder is moved out before the new one goes in, so a caller can put it back
    // later.
    MsgResponder old = std::move(Responder());
    Responder() = std::move(responder);
    return old;
}

MsgResult MsgBox(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title) {
    MsgRequest req{text, buttons, icon, title.isEmpty() ? ProgramTitle() : title};
    // The responder gets the text as the caller wrote it; line ends are converted only for the
    // real box below.
    if (Responder()) return Responder()(req);

    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QMessageBox box(QtIcon(icon), req.title, shown,
                    buttons == MsgButtons::YesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok,
                    QApplication::activeWindow());
    const int r = box.exec();
    // With a single OK button the way the box was closed does not matter. For Yes/No, anything
    // other than Yes counts as No.
    if (buttons == MsgButtons::OK) return MsgResult::OK;
    return r == QMessageBox::Yes ? MsgResult::Yes : MsgResult::No;
}

namespace {
ChooseResponder& Chooser() {
    static ChooseResponder r;
    return r;
}
}  // namespace

ChooseResponder SetChooseBoxResponder(ChooseResponder responder) {
    ChooseResponder old = std::move(Chooser());
    Chooser() = std::move(responder);
    return old;
}

// Answers come from the choice responder first, then from the message-box responder, and from a
// real box only when neither is set.
int ChooseBox(const QString& text, const QStringList& buttons, MsgIcon icon, const QString& title) {
    MsgRequest req{text, MsgButtons::OK, icon, title.isEmpty() ? ProgramTitle() : title};
    if (Chooser()) return Chooser()(req, buttons);
    // A message-box responder answers it as it answers any box: OK or Yes is the first button.
    if (Responder()) {
        const MsgResult r = Responder()(req);
        // No stands for the last button: with three captions it returns 2, while OK and Yes return
        // 0.
        return r == MsgResult::No ? static_cast<int>(buttons.size()) - 1 : 0;
    }
    QMessageBox box(QtIcon(icon), req.title, text, QMessageBox::NoButton, QApplication::activeWindow());
    std::vector<QAbstractButton*> made;
    // The buttons are kept in caption order, so the position of the clicked one in this list is
    // the index to return.
    for (const QString& caption : buttons) made.push_back(box.addButton(caption, QMessageBox::AcceptRole));
    if (!made.empty()) box.setDefaultButton(static_cast<QPushButton*>(made.front()));
    box.exec();
    const auto it = std::find(made.begin(), made.end(), box.clickedButton());
    return it == made.end() ? -1 : static_cast<int>(it - made.begin());
}

// ---- menus ----

QAction* AddMenuItem(QMenu* menu, const QString& caption, bool checkable, bool checked) {
    if (caption == QLatin1String("-")) return menu->addSeparator();
    QAction* a = menu->addAction(caption);
    a->setCheckable(checkable);
    if (checkable) a->setChecked(checked);
    return a;
}

void SetChecked(QAction* item, bool checked) {
    // Made checkable first, because an action that is not checkable shows no check mark.
    item->setCheckable(true);
    item->setChecked(checked);
}

bool IsChecked(const QAction* item) { return item && item->isChecked(); }

void PopupMenu(QMenu* menu) { menu->exec(QCursor::pos()); }

QString MenuLiteral(QString text) { return text.replace(QLatin1Char('&'), QStringLiteral("&&")); }

clsMenuArray::clsMenuArray(QMenu* menu, QAction* anchor, QObject* parent)
    : QObject(parent), menu_(menu), anchor_(anchor) {}

QAction* clsMenuArray::Load(int index, const QString& caption) {
    Unload(index);
    // A separator keeps no caption: the style would draw it beside the line.
    const bool separator = caption == QLatin1String("-");
    auto* a = new QAction(separator ? QString() : caption, menu_);
    a->setSeparator(separator);
    // The first item with a higher index marks the place. With items 0, 2 and 5 present, 3 goes
    // before 5, and 7 goes before the anchor, or to the end of the menu when the anchor is null.
    auto next = items_.upper_bound(index);
    menu_->insertAction(next != items_.end() ? next->second : anchor_, a);
    // The index is captured by value, so a click reports the array index whatever the item's
    // position in the menu. With this object as context, the connection ends when the array is
    // destroyed.
    connect(a, &QAction::triggered, this, [this, index] { emit Click(index); });
    items_[index] = a;
    return a;
}

void clsMenuArray::Unload(int index) {
    auto it = items_.find(index);
    if (it == items_.end()) return;
    menu_->removeAction(it->second);
    // The item may be the one whose click is being handled right now.
    it->second->deleteLater();
    items_.erase(it);
}

QAction* clsMenuArray::Item(int index) const {
    auto it = items_.find(index);
    return it == items_.end() ? nullptr : it->second;
}

int clsMenuArray::UBound() const { return items_.empty() ? -1 : items_.rbegin()->first; }

// ---- keys and mouse ----

int ShiftSum(Qt::KeyboardModifiers m) {
    // The bits combine: Shift with Alt gives 1 | 4 = 5.
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}

int ButtonSum(Qt::MouseButtons b) {
    return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) | (b & Qt::MiddleButton ? 4 : 0);
}

namespace {
struct KeyPair {
    int qt;
    int vk;
};
// First entry of a virtual code is the one QtKeyFromVirtual gives back.
constexpr KeyPair kKeys[] = {
    {Qt::Key_Backspace, 8}, {Qt::Key_Tab, 9},       {Qt::Key_Backtab, 9},    {Qt::Key_Return, 13},
    {Qt::Key_Enter, 13},    {Qt::Key_Shift, 16},    {Qt::Key_Control, 17},   {Qt::Key_Alt, 18},
    {Qt::Key_Escape, 27},   {Qt::Key_Space, 32},    {Qt::Key_PageUp, 33},    {Qt::Key_PageDown, 34},
    {Qt::Key_End, 35},      {Qt::Key_Home, 36},     {Qt::Key_Left, 37},      {Qt::Key_Up, 38},
    {Qt::Key_Right, 39},    {Qt::Key_Down, 40},     {Qt::Key_Insert, 45},    {Qt::Key_Delete, 46},
    {Qt::Key_QuoteLeft, 192}, {Qt::Key_AsciiTilde, 192},
    // Shifted digits arrive as their symbols on a US layout; the key is still the digit.
    {Qt::Key_Exclam, '1'},  {Qt::Key_At, '2'},      {Qt::Key_NumberSign, '3'}, {Qt::Key_Dollar, '4'},
    {Qt::Key_Percent, '5'}, {Qt::Key_AsciiCircum, '6'}, {Qt::Key_Ampersand, '7'}, {Qt::Key_Asterisk, '8'},
    {Qt::Key_ParenLeft, '9'}, {Qt::Key_ParenRight, '0'},
};
}  // namespace

// Letters, digits and function keys are computed from their ranges (F12 is 112 + 11 = 123); the
// rest are looked up in the table. Several Qt keys may share one code, as Return and Enter do with
// 13.
int VirtualKey(int qtKey) {
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return 'A' + (qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return '0' + (qtKey - Qt::Key_0);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return 112 + (qtKey - Qt::Key_F1);
    for (const KeyPair& k : kKeys)
        if (k.qt == qtKey) return k.vk;
    return 0;
}

// The ranges are tested before the table, so '1' gives Key_1 and not the Key_Exclam entry that
// shares its code. For 13 the first table entry wins, which is Key_Return.
int QtKeyFromVirtual(int keyCode) {
    if (keyCode >= 'A' && keyCode <= 'Z') return Qt::Key_A + (keyCode - 'A');
    if (keyCode >= '0' && keyCode <= '9') return Qt::Key_0 + (keyCode - '0');
    if (keyCode >= 112 && keyCode <= 123) return Qt::Key_F1 + (keyCode - 112);
    for (const KeyPair& k : kKeys)
        if (k.vk == keyCode) return k.qt;
    return 0;
}

// ---- windows and process ----

QWidget* ForegroundWindow() { return QApplication::activeWindow(); }

QString ProgramTitle() { return QStringLiteral("Kov"); }

int ProgramRevision() { return 13; }

QString CommandLineText(int argc, const char* const* argv) {
    QStringList parts;
    for (int i = 1; i < argc; ++i) parts << QString::fromLocal8Bit(argv[i]);
    return parts.join(QLatin1Char(' '));
}

QString ExecutableFolder() {
    QString dir = QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
    // A root folder already ends in the separator, so one is added only when it is absent.
    if (!dir.endsWith(QDir::separator())) dir += QDir::separator();
    return dir;
}

namespace {
std::optional<QSize>& ScreenOverride() {
    static std::optional<QSize> s;
    return s;
}
}  // namespace

QSize ScreenSize() {
    // An override wins even when a screen exists. Without either, the size is 0 x 0.
    if (ScreenOverride()) return *ScreenOverride();
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->size() : QSize(0, 0);
}

void SetScreenSizeOverride(std::optional<QSize> size) { ScreenOverride() = size; }

// ---- text ----

namespace {
// The code page 437 byte of a typed character, -1 when it has none.
int ToCP437(QChar c) { return UnicodeToCp437(c.unicode()); }
}  // namespace

QString FromCP437(const std::string& bytes) { return QString::fromStdString(Cp437ToUtf8(bytes)); }

// ---- picture box ----

clsPictureBox::clsPictureBox(QWidget* parent) : QWidget(parent) {
    // paintEvent covers the whole exposed area itself, so Qt need not erase the background first,
    // which would flicker.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, Qt sends mouse moves only while a button is held.
    setMouseTracking(true);
    setAcceptDrops(true);
}

void clsPictureBox::ResizeImage(int w, int h) {
    // A call with the current size keeps the picture; a new size starts from black. The lower
    // bound of 1 keeps the image from being null, as a QImage of zero width or height would be.
    if (Image.width() != w || Image.height() != h) {
        Image = QImage(std::max(w, 1), std::max(h, 1), QImage::Format_RGB32);
        Image.fill(Qt::black);
    }
    setFixedSize(w, h);
}

QPointF clsPictureBox::ToUnits(QPointF p) const {
    // The lower bound of 1 avoids a division by zero. At 480 x 400 units on a 960 x 800 widget,
    // pixel (100, 50) becomes unit (50, 25).
    const double w = std::max(width(), 1), h = std::max(height(), 1);
    return {p.x() * ScaleWidth / w, p.y() * ScaleHeight / h};
}

// The corners may come in any order, and rounding goes outwards so that partly covered pixels
// count. The + 1 takes in the whole last unit: at two pixels per unit, units 10 to 19 give l = 20
// and r = 40, which is pixels 20 to 39.
QRect clsPictureBox::UnitsToPixels(double x1, double y1, double x2, double y2) const {
    const double sx = width() / ScaleWidth, sy = height() / ScaleHeight;
    const int l = static_cast<int>(std::floor(std::min(x1, x2) * sx));
    const int t = static_cast<int>(std::floor(std::min(y1, y2) * sy));
    const int r = static_cast<int>(std::ceil((std::max(x1, x2) + 1) * sx));
    const int b = static_cast<int>(std::ceil((std::max(y1, y2) + 1) * sy));
    // A QRect made from two points includes both, hence the - 1.
    return QRect(QPoint(l, t), QPoint(r - 1, b - 1));
}

void clsPictureBox::UpdateUnits(double x1, double y1, double x2, double y2) {
    update(UnitsToPixels(x1, y1, x2, y2).adjusted(-1, -1, 1, 1));
}

void clsPictureBox::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    const QRect r = e->rect();
    // Copies only the exposed part, using the same coordinates in image and widget. This relies on
    // ResizeImage giving both the same size.
    p.drawImage(r.topLeft(), Image, r);
}

void clsPictureBox::keyPressEvent(QKeyEvent* e) {
    const int vk = VirtualKey(e->key());
    const int shift = ShiftSum(e->modifiers());
    // KeyDown goes out before KeyPress, and one key may cause both: an unshifted A gives KeyDown
    // 65, then KeyPress 97. An arrow key has no text and gives KeyDown alone.
    if (vk) emit KeyDown(vk, shift);
    const QString t = e->text();
    if (!t.isEmpty()) {
        const int ch = ToCP437(t.at(0));
        if (ch >= 0) emit KeyPress(ch);
    }
}

void clsPictureBox::keyReleaseEvent(QKeyEvent* e) {
    // A held key therefore repeats KeyDown but gives a single KeyUp when it is really released.
    if (e->isAutoRepeat()) return;
    const int vk = VirtualKey(e->key());
    if (vk) emit KeyUp(vk, ShiftSum(e->modifiers()));
}

void clsPictureBox::mousePressEvent(QMouseEvent* e) {
    const QPointF u = ToUnits(e->position());
    emit MouseDown(ButtonSum(e->button()), ShiftSum(e->modifiers()), u.x(), u.y());
}

void clsPictureBox::mouseMoveEvent(QMouseEvent* e) {
    const QPointF u = ToUnits(e->position());
    // A move reports every button held, while press and release report just the one that changed.
    emit MouseMove(ButtonSum(e->buttons()), ShiftSum(e->modifiers()), u.x(), u.y());
}

void clsPictureBox::mouseReleaseEvent(QMouseEvent* e) {
    const QPointF u = ToUnits(e->position());
    emit MouseUp(ButtonSum(e->button()), ShiftSum(e->modifiers()), u.x(), u.y());
}

void clsPictureBox::dragEnterEvent(QDragEnterEvent* e) {
    // Qt delivers the drop only if the drag was accepted on entry.
    if (e->mimeData()->hasUrls()) e->acceptProposedAction();
}

void clsPictureBox::dropEvent(QDropEvent* e) {
    QStringList paths;
    for (const QUrl& u : e->mimeData()->urls())
        if (u.isLocalFile()) paths << QDir::toNativeSeparators(u.toLocalFile());
    // Links that are not local files are left out; if nothing remains, the drop is not accepted
    // and no signal is sent.
    if (paths.isEmpty()) return;
    e->acceptProposedAction();
    emit FilesDropped(paths);
}

// Returning false makes QWidget pass Tab on to keyPressEvent.
bool clsPictureBox::focusNextPrevChild(bool) { return false; }

}  // namespace toolkit
