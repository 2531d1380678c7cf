// frmWorldInfo: the "World Information" dialog. It edits the world header: the game name, the
// saved-game flag, the flags (ten in ZZT, sixteen in Super ZZT), the seven keys and the player's
// counters. It is an editor of values: Fill gives it the world's WorldInformation, Values gives
// back what the user set; it writes nothing itself. OK and Esc in any field close it as accepted, Cancel as
// rejected.
#pragma once
#include <QDialog>
#include <array>
#include <cstdint>
#include <string>

#include "editor/boardedit/worldinfo.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace dialogs {
class clsNameEdit;
}

class frmWorldInfo : public QDialog {
    Q_OBJECT
public:
    static constexpr int NameBytes = 20;  // the world name and each flag hold 20 bytes

    explicit frmWorldInfo(QWidget* parent = nullptr);

    // Super ZZT worlds show flags 10 to 15 and the Super ZZT captions of two counters.
    void Fill(const WorldInformation& values, bool superZZT);
    // The values as the dialog would write them: numbers read from their boxes and kept inside
    // -32768..32767, a checked key 255, a checked "Saved Game" 1, every flag box's text.
    WorldInformation Values() const;

    dialogs::clsNameEdit* txtGameName = nullptr;
    QCheckBox* chkSave = nullptr;
    QGroupBox* Frame1 = nullptr;  // "Flags"
    std::array<dialogs::clsNameEdit*, 16> Text2{};
    QGroupBox* Frame2 = nullptr;  // "Player"
    // Health, Ammo, Gems, Torch, Score, Time, Torch Cycles, Energy Cycles.
    std::array<QLineEdit*, 8> txtPlayer{};
    std::array<QCheckBox*, 7> chkKeys{};
    std::array<QLabel*, 7> Picture1{};  // the key colours under the key boxes
    std::array<QLabel*, 9> Label2{};    // the player labels and "Keys"
    QLabel* Label1 = nullptr;           // "Game Name"
    QPushButton* Command1 = nullptr;    // "OK"
    QPushButton* cmdCancel = nullptr;
    QLabel* lblNote = nullptr;  // why an edit of a name was refused; hidden until one is

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void ShowNote(const QString& note);
    WorldInformation filled_;  // a key or the saved flag left as shown gives back its byte
};
