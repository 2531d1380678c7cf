// toolkit: the window toolkit services every window of the editor relies on, on Qt Widgets —
// event dispatch from the program's own loop, message boxes, menu helpers, the picture box,
// key codes and modifier sums, and the process facts (title, revision, folder, screen size).
#pragma once
#include <QImage>
#include <QMenu>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <map>
#include <optional>
#include <string>

class QAction;

namespace toolkit {

// ---- event dispatch ----
// Runs every pending window event (input, paint, timers) and returns; never waits.
void DoEvents();
// As DoEvents, but first sleeps until there is an event to handle (input, a timer, a post).
void WaitForEvents();

// ---- message boxes ----
enum class MsgButtons { OK, YesNo };
enum class MsgIcon { None, Information, Exclamation, Critical };
enum class MsgResult { OK, Yes, No };

struct MsgRequest {
    QString text;
    MsgButtons buttons = MsgButtons::OK;
    MsgIcon icon = MsgIcon::None;
    QString title;  // already defaulted to the program's title
};

// Shows a modal message box and returns the button pressed. An empty title shows "Kov".
MsgResult MsgBox(const QString& text, MsgButtons buttons = MsgButtons::OK, MsgIcon icon = MsgIcon::None,
                 const QString& title = {});

// Replaces the real box with a function (tests record the boxes and answer them);
// an empty function restores the real box. Returns the one it replaced.
using MsgResponder = std::function<MsgResult(const MsgRequest&)>;
MsgResponder SetMsgBoxResponder(MsgResponder responder);

// A modal question with buttons of its own, the first the default; returns the index of the
// button pressed, or -1 when the box was closed without one. Tests answer it through a
// responder as for MsgBox (the same request, with the buttons' captions).
int ChooseBox(const QString& text, const QStringList& buttons, MsgIcon icon = MsgIcon::None,
              const QString& title = {});
using ChooseResponder = std::function<int(const MsgRequest&, const QStringList& buttons)>;
ChooseResponder SetChooseBoxResponder(ChooseResponder responder);

// ---- menus ----
// "-" makes a separator, as in the menu designs.
QAction* AddMenuItem(QMenu* menu, const QString& caption, bool checkable = false, bool checked = false);
void SetChecked(QAction* item, bool checked);
bool IsChecked(const QAction* item);
// Pops a menu up at the mouse pointer and returns after it closes.
void PopupMenu(QMenu* menu);
// A caption that shows every "&" as it is instead of taking it as an access key.
QString MenuLiteral(QString text);

// An array of menu items created and removed at run time (board list, recent files).
// Items keep their index order in the menu; they sit before `anchor` when one is given.
class clsMenuArray : public QObject {
    Q_OBJECT
public:
    explicit clsMenuArray(QMenu* menu, QAction* anchor = nullptr, QObject* parent = nullptr);
    QAction* Load(int index, const QString& caption);  // replaces an item of that index
    void Unload(int index);
    QAction* Item(int index) const;  // nullptr when absent
    int UBound() const;              // highest index that exists, -1 when empty
    QMenu* Menu() const { return menu_; }

signals:
    void Click(int index);

private:
    QMenu* menu_;
    QAction* anchor_;
    std::map<int, QAction*> items_;
};

// ---- keys and mouse ----
// Modifier sum of the key and mouse events: 1 Shift, 2 Ctrl, 4 Alt.
int ShiftSum(Qt::KeyboardModifiers modifiers);
// Button sum of the mouse events: 1 left, 2 right, 4 middle.
int ButtonSum(Qt::MouseButtons buttons);
// The virtual key code of a Qt key: letters their capital ASCII code, digits theirs,
// Backspace 8, Tab 9, Enter 13, Shift 16, Ctrl 17, Alt 18, Esc 27, Space 32, Page Up 33,
// Page Down 34, End 35, Home 36, Left 37, Up 38, Right 39, Down 40, Insert 45, Delete 46,
// F1 112 .. F12 123, backquote 192. 0 for keys without one.
int VirtualKey(int qtKey);
// The Qt key for a virtual key code (the reverse, for synthesised keys); 0 when none.
int QtKeyFromVirtual(int keyCode);

// ---- windows ----
// The window that has the keyboard focus of the desktop, or nullptr.
QWidget* ForegroundWindow();

// ---- process ----
QString ProgramTitle();  // "Kov"
int ProgramRevision();
// The process command line as one text: the arguments after the program, joined with spaces.
QString CommandLineText(int argc, const char* const* argv);
// Folder of the executable, ending in the platform's separator.
QString ExecutableFolder();
// Size of the primary screen in pixels; tests set an override (nullopt removes it).
QSize ScreenSize();
void SetScreenSizeOverride(std::optional<QSize> size);

// ---- text ----
// Code page 437 bytes (board and world names) as display text, with the glyphs the game shows.
QString FromCP437(const std::string& bytes);

// ---- picture box ----
// A picture box: keeps its image between paints, maps a user coordinate system of
// ScaleWidth x ScaleHeight units onto its pixels, and reports keys and mouse in those terms.
class clsPictureBox : public QWidget {
    Q_OBJECT
public:
    explicit clsPictureBox(QWidget* parent = nullptr);

    QImage Image;  // the persistent image, drawn by paintEvent
    double ScaleWidth = 480, ScaleHeight = 400;

    // Makes the image w x h pixels (cleared to black) and the widget that size.
    void ResizeImage(int w, int h);
    // User units to pixels and back.
    QPointF ToUnits(QPointF pixels) const;
    QRect UnitsToPixels(double x1, double y1, double x2, double y2) const;
    // Repaints the pixels covering the unit rectangle from (x1, y1) to (x2, y2), both ends included.
    void UpdateUnits(double x1, double y1, double x2, double y2);

signals:
    void KeyDown(int KeyCode, int Shift);
    void KeyUp(int KeyCode, int Shift);
    void KeyPress(int KeyAscii);
    void MouseDown(int Button, int Shift, double X, double Y);
    void MouseMove(int Button, int Shift, double X, double Y);
    void MouseUp(int Button, int Shift, double X, double Y);
    void FilesDropped(const QStringList& paths);

protected:
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    // Tab and Shift+Tab are keys of the editor here, not focus moves.
    bool focusNextPrevChild(bool next) override;
};

}  // namespace toolkit
