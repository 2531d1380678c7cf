// testrun: trying the world in the game. Writes a copy of the world and the DOS batch file
// "@kovexec.bat" into the game folder (the folder that holds ZZT.exe or SuperZ.exe) and has
// DOSBox run the batch file there, without waiting for it. Knows no window: the main window
// gives it the world and its settings and shows the message it returns.
#pragma once
#include <QString>
#include <QStringList>
#include <functional>

class clsZZTWorld;

namespace testrun {

inline constexpr const char* BatchFileName = "@kovexec.bat";
inline constexpr const char* TestWorldZZT = "@kovtest.zzt";
inline constexpr const char* TestWorldSZT = "@kovtest.szt";
// The files a test run leaves behind, deleted from the game folder at shut-down.
inline constexpr const char* TempFileNames[] = {TestWorldZZT, TestWorldSZT, BatchFileName};

// What the batch file is made of.
struct BatchOptions {
    bool SuperZZT = false;
    bool WithFontPalette = false;  // "[&R] Test World (with font+palette)"
    QString FontCommand, PaletteCommand;        // from kov.cfg; "%N" stands for the file name
    QString LoadedFontName, LoadedPaletteName;  // file names without folder; empty when none
};

// The lines of "@kovexec.bat", without line ends.
QStringList BatchLines(const BatchOptions& o);
// The file's bytes: code page 437, every line ended by CR LF.
QByteArray BatchFileBytes(const QStringList& lines);

// The name in `folder` of the file `gameName` matched in any letter case, as DOS does;
// empty when there is none.
QString FindGame(const QString& folder, const QString& gameName);

// ---- game folder ----
// The chosen game folder from the settings, or `defaultFolder` when none is kept; always
// ending in the platform's separator.
QString GameFolder(const QString& defaultFolder);
// Keeps `folder` in the settings; an empty text goes back to the default.
void SetGameFolder(const QString& folder);

// ---- starting DOSBox ----
// A program start: no shell, every argument on its own.
struct Launch {
    QString Program;
    QStringList Arguments;
    QString WorkingDirectory;
};
// How DOSBox is found and started. Tests put their own in; an unset function uses the real one.
struct Launcher {
    std::function<QString()> FindEmulator;         // full path of dosbox, empty when not installed
    std::function<bool(const Launch&)> Start;      // true when the program started
};
// Returns the launcher it replaces.
Launcher SetLauncher(Launcher launcher);
// DOSBox started in the game folder, which it mounts as C:, then the batch file and exit.
Launch DosBoxLaunch(const QString& dosbox, const QString& gameFolder);

// ---- the run ----
struct Result {
    bool Started = false;
    QString Message;  // for the user when something stopped the run; empty when it started
    bool Critical = false;
};

// Writes the test world (the current board as start board) and the batch file into
// gameFolder and starts DOSBox on it. The world in the editor keeps its name, start board
// and unsaved state.
Result RunTest(clsZZTWorld& world, int currentBoard, const QString& gameFolder, const BatchOptions& o);

// Deletes the temporary files from `folder` where they exist; failures are ignored.
void DeleteTestFiles(const QString& folder);
// The same for `gameFolder` and for every folder a test run of this session wrote into
// (the game folder may have been changed since).
void DeleteAllTestFiles(const QString& gameFolder);

}  // namespace testrun
