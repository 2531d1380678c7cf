// The configuration file "kov.cfg": one "KEY=value" per line, read once at start-up. The
// reader knows only the syntax and the keys; each effect goes to a callback of the window.
#pragma once
#include "app/layer.h"
#include <QString>
#include <array>
#include <functional>

// What the configuration can do to the editor. Unset callbacks are skipped.
struct ConfigTarget {
    std::function<void(int slot, int element)> SetShortcut;  // slot 0..9
    std::function<void(const QString& path)> LoadFont;       // as Load Font does
    std::function<void(const QString& path)> LoadPalette;    // as Load Palette does
    std::function<void(const QString& command)> SetFontCommand;
    std::function<void(const QString& command)> SetPaletteCommand;
    std::function<void(bool on)> SetBaseOne;
    std::function<void(bool on)> SetContinuousLines;
    std::function<void()> ClickDoubleSize;  // once per DOUBLESIZE line that is true
    std::function<void()> ClickAnimate;     // once per ANIMATESTUFF line that is false
};

// Element codes of shortcut slots 0..9 before any configuration:
// Solid, Normal, Breakable Wall, Water, Empty, Invisible Wall, Fake Wall, Forest, Line, Player.
inline constexpr std::array<int, 10> DefaultShortcuts = {21, 22, 23, 19, 0, 28, 27, 20, 31, 4};

// Name of the file in the program's folder or the per-user configuration folder.
inline constexpr const char* ConfigFileName = "kov.cfg";

// The per-user configuration folder of the program, with a separator at the end:
// $XDG_CONFIG_HOME/Talvoren/, or ~/.config/Talvoren/ when that is not set.
QString UserConfigFolder();
// The configuration file to read: kov.cfg in appFolder when there is one (a copy run from its
// build or unpacked folder), else the one in UserConfigFolder (an installed program's folder
// belongs to the system). Empty when neither exists.
QString FindConfigFile(const QString& appFolder);
// A FONT or PALETTE value as the loaders should get it: the value itself when it names a file
// as written or inside appFolder (the loaders look there), else the file of that name beside
// the configuration file when one is there, else the value unchanged.
QString ConfigFilePath(const QString& value, const QString& appFolder, const QString& configFolder);

// Applies one line of the file.
void ApplyConfigLine(const QString& line, const ConfigTarget& target);

// Sets the ten shortcut slots to their defaults, then applies every line of the file at
// `path` in order. A missing or unreadable file leaves the defaults.
void ApplyConfigFile(const QString& path, const ConfigTarget& target);

// A Boolean value: True or False in any letter case, or a number (0 false, others true).
// False is returned in `ok` for anything else.
bool ConfigBool(const QString& value, bool& ok);
