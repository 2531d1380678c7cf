// frmBoardInfo: the "Board Information" dialog. It edits one board's title, the maximum number of
// player shots, the time limit, the dark and restart flags and the four exits (chosen by board
// name). It is an editor of values: Fill gives it the board's values and the names of the world's
// boards, Info and Title give back what the user set; it writes nothing itself. OK and Esc in any
// field close it as accepted, Cancel as rejected.
#pragma once
#include <QDialog>
#include <array>
#include <string>
#include <vector>

#include "world/types.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace dialogs {
class clsNameEdit;
}

class frmBoardInfo : public QDialog {
    Q_OBJECT
public:
    // A board name field holds 50 bytes.
    static constexpr int TitleBytes = 50;

    explicit frmBoardInfo(QWidget* parent = nullptr);

    // boardNames[n] is the name of board n (code page 437 bytes), for every board of the world;
    // currentBoard is the board edited. Super ZZT boards have no dark flag: its box is disabled.
    void Fill(const BoardInfo& info, const std::vector<std::string>& boardNames, int currentBoard, bool superZZT);
    // The board information as the dialog would write it: the values given to Fill with shots,
    // dark, restart, the exits and the time limit read from the controls the user changed.
    BoardInfo Info() const;
    std::string Title() const;

    dialogs::clsNameEdit* txtTitle = nullptr;
    QLineEdit* txtShots = nullptr;
    QLineEdit* txtTime = nullptr;
    std::array<QComboBox*, 4> Combo1{};  // exits north, south, west, east; entry n = board n
    QCheckBox* chkRestart = nullptr;
    QCheckBox* chkDark = nullptr;
    QPushButton* Command1 = nullptr;  // "OK"
    QPushButton* cmdCancel = nullptr;
    QLabel* Label1 = nullptr;  // "Shots:"
    QLabel* Label2 = nullptr;  // "Time Limit:"
    std::array<QLabel*, 4> Label3{};
    QLabel* lblNote = nullptr;  // why an edit of the title was refused; hidden until one is

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    BoardInfo info_;
    bool superZZT_ = false;
    // What Fill gave and showed: a control left as it was gives back the value it was given.
    std::string title_, shownTitle_;
    QString shownShots_, shownTime_;
    std::array<int, 4> shownExits_{};
};
