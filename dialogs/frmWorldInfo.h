// frmWorldInfo: the "World Information" dialog. It edits the world header: the game name, the
// saved-game flag, the flags (ten in ZZT, sixteen in Super ZZT), the seven keys and the player's
// counters. It is an editor of values: Fill gives it a WorldInfoValues, Values gives back what the
// user set; it writes nothing itself. OK and Esc in any field close it as accepted, Cancel as
// rejected.
#pragma once
#include <QDialog>
#include <array>
#include <cstdint>
#include <string>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class clsZZTWorld;

namespace dialogs {
class clsNameEdit;
}

// What the world information dialog edits, as the world's header operations carry it. Texts are
// code page 437 bytes. In a Super ZZT world TorchCycles is the Z counter.
struct WorldInfoValues {
    int16_t Ammo = 0;
    int16_t Gems = 0;
    std::array<uint8_t, 7> Keys{};  // blue, green, cyan, red, purple, yellow, white; 0 = absent
    int16_t Health = 0;
    int16_t Torches = 0;
    int16_t TorchCycles = 0;
    int16_t EnergyCycles = 0;
    int16_t Score = 0;
    std::array<std::string, 16> FlagNames;
    int16_t TimePassed = 0;
    uint8_t Locked = 0;
    std::string WorldName;
    bool operator==(const WorldInfoValues&) const = default;

    static WorldInfoValues FromWorld(const clsZZTWorld& world);
    // Stores every value through the world's header operations (which trim and pad a changed name).
    void ToWorld(clsZZTWorld& world) const;
};

class frmWorldInfo : public QDialog {
    Q_OBJECT
public:
    static constexpr int NameBytes = 20;  // the world name and each flag hold 20 bytes

    explicit frmWorldInfo(QWidget* parent = nullptr);

    // Super ZZT worlds show flags 10 to 15 and the Super ZZT captions of two counters.
    void Fill(const WorldInfoValues& values, bool superZZT);
    // The values as the dialog would write them: numbers read from their boxes and kept inside
    // -32768..32767, a checked key 255, a checked "Saved Game" 1, every flag box's text.
    WorldInfoValues Values() const;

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
};
