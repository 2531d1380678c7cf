// frmStatInfo: the "Stat Element Information" dialog — one stat's parameters (with the meaning
// and range its element gives them), cycle, steps, links, the tile under it, pointer, instruction,
// bind and ZZT-OOP code. It edits values: the opener reads them from the board, shows the dialog
// (modal, without blocking the main loop) and takes the result when it closes.
#pragma once
#include <QDialog>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "editor/boardedit/stattemplate.h"
#include "world/types.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QTabWidget;
class clsCodeBox;
class clsZZTBoard;
class clsZZTLibrary;
class clsZZTWorld;
namespace toolkit {
class clsPictureBox;
}

// What the dialog shows: one stat of a board and what it needs to know about the board.
struct StatInfoValues {
    int StatNumber = 0;
    int Element = 0;   // element at the stat's cell
    int X = 0, Y = 0;  // the stat's cell, 0-based
    Stat Fields;       // as stored; Fields.Code is not used (Code below is)
    std::string Code;  // ObjectOOP: code page 437 bytes, lines separated by CR LF
    std::string Name;  // ObjectName: empty unless an object with an @name
    std::vector<std::pair<int, std::string>> Binds;  // the other named stats: number and name
    std::vector<std::string> BoardNames;             // board 0 .. the last board, for passages
    bool SuperZZT = false;
};
// The values of stat n of board b of the world.
StatInfoValues ReadStatInfo(const clsZZTWorld& w, int b, int n);

// What the dialog gives back when it closes.
struct StatInfoResult {
    StatTemplate Template;  // the working record; HasStats and ParamsChosen are set when closed with OK
    uint8_t UnderID = 0, UnderColor = 0;
    bool Written = false;   // closed with OK and a value differs from the stat as read: store it
};
// Stores a result that was Written into stat n of the board; the code of a bound stat is not stored.
void WriteStatInfo(clsZZTBoard& board, int n, const StatInfoResult& r);

// The #PLAY lines of code as "Play Music" queues them: the text after "#PLAY " of every line that
// holds "#PLAY " and begins with "#" or "/", upper-cased.
std::vector<std::string> MusicLinesOf(const std::string& code);

// The music player as the dialog uses it; unset functions do nothing.
struct StatInfoMusic {
    std::function<void()> StopPlaying;
    std::function<void(const std::string& notes)> AddToBuffer;
};
// The program's own player (ProgramPlayer), looked up at each call; what a new dialog plays on.
StatInfoMusic ProgramMusic();

// The longest code a stat can hold (its length is a 16-bit field).
inline constexpr int MaxCodeLength = 32767;

class frmStatInfo : public QDialog {
    Q_OBJECT
public:
    explicit frmStatInfo(clsZZTLibrary& library, QWidget* parent = nullptr);

    // Fills the dialog for a stat; called right after the dialog is made.
    void SetObjectNumber(const StatInfoValues& values);
    void SetMusicPlayer(StatInfoMusic music) { music_ = std::move(music); }
    // The result of the last close; valid once finished() was emitted.
    const StatInfoResult& Result() const { return result_; }
    bool Modified() const { return modified_; }
    // Fills cmbCode1 with the libraries loaded so far.
    void RefreshLibraries();
    // Appends code to the code box on a line of its own; refused, with a message, when the code
    // would grow past what a stat holds.
    bool InsertCode(const std::string& code);

    // ---- controls ----
    QTabWidget* TabStrip = nullptr;
    std::array<QWidget*, 2> frameTab{};
    std::array<QGroupBox*, 3> Frame1{};
    std::array<QScrollBar*, 3> HScroll1{};
    std::array<QCheckBox*, 3> chkStat{};
    std::array<QLabel*, 3> Label1{};
    toolkit::clsPictureBox* picChar = nullptr;
    QComboBox* cmbBoard = nullptr;
    QPushButton* Command3 = nullptr;  // "Unlock Sliders"
    QGroupBox* Frame2 = nullptr;      // "Other Info"
    std::array<QLineEdit*, 9> txtInfo{};
    QComboBox* cmbBinds = nullptr;
    std::array<QPushButton*, 5> Command2{};  // step buttons
    clsCodeBox* txtCode1 = nullptr;
    QLabel* lblCode = nullptr;
    QComboBox* cmbCode1 = nullptr;       // libraries
    QPushButton* cmdCommand2 = nullptr;  // "Load Library..."
    QComboBox* cmbCode2 = nullptr;       // fragments of the chosen library
    QPushButton* cmdCommand3 = nullptr;  // "Insert"
    QPushButton* cmdCommand4 = nullptr;  // "Play Music"
    QPushButton* cmdCommand5 = nullptr;  // "Stop Music"
    QPushButton* Command1 = nullptr;     // "OK"
    QPushButton* Command5 = nullptr;     // "Cancel"

    // ---- handlers ----
    void Command3_Click();  // Unlock Sliders
    void Command5_Click();  // Cancel
    void cmdCommand2_Click();
    void cmbCode1_Click();
    void cmdCommand3_Click();
    void cmdCommand4_Click();
    void cmdCommand5_Click();
    // OK, Esc and the window's own close: close, writing back what was modified.
    void CloseAsOK();

public slots:
    void reject() override;  // Esc closes as OK does

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void BuildControls();
    void DrawCharStrip();
    void SetModified() {
        if (!filling_) modified_ = true;
    }
    // Runs the close (ok: OK or Esc, else Cancel); false when the bind question kept the dialog
    // open or the code is too long.
    bool TryClose(bool ok);
    // The boxes' values; a box whose text is as the fill left it gives the value as read.
    void CheckNumberBoxes(int32_t (&values)[9]);
    // Parameter i (0..2) as the controls show it now.
    int ParameterValue(int i) const;

    clsZZTLibrary& library_;
    StatInfoMusic music_ = ProgramMusic();  // the program's player unless SetMusicPlayer says otherwise
    StatInfoValues values_;
    StatTemplate record_;
    StatInfoResult result_;
    bool modified_ = false;
    bool discard_ = false;
    bool filling_ = false;
    bool closing_ = false;
    int initialBind_ = 0;  // cmbBinds entry selected by the fill
    std::array<bool, 3> asCheckBox_{};
    // Tigers and spinning guns: the P3 box is bit 7 of P2 (stars) and slider 2 its low seven bits.
    bool firing_ = false;
    // What the fill put into the controls: a control that still shows it changes nothing.
    std::array<QString, 9> filledText_;
    std::array<int, 3> filledParameter_{};
    int filledBoard_ = -1;
    std::string filledCode_;
};
