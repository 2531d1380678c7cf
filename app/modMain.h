// modMain: process-wide state and helpers of the editor — the one world, main window and
// music player, the current board, modal depth, view scale — and start-up, the main loop
// and shut-down as separate steps so that tests can drive them.
#pragma once
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

#include "editor/testrun.h"
#include "world/types.h"

class clsZZTWorld;
class clsZZTSound;
class frmEdit;

// ---- process-wide state ----
extern bool EditorRunning;           // the main loop runs while set; form Unload clears it
extern int32_t CurrentBoard;         // board shown and edited
extern BoardInfo CurrentBoardInfo;   // Shots, Dark, Restart, exits and Time of CurrentBoard
extern int32_t ModalDepth;           // modal dialogs open now
extern float ViewScale;              // display scale of the board view, 1.0 or 2.0

// The single instances; valid between Startup and Shutdown.
clsZZTWorld& World();
clsZZTSound& Sound();
frmEdit* MainWindow();  // nullptr when no main window exists

// ---- helpers ----
// The executable's folder with the platform separator appended; callers append a file name.
QString AppFolder();
// Tests point the program folder at a folder of their own; nullopt restores the real one.
void SetAppFolderOverride(std::optional<QString> folder);
// Makes boardnumber current and caches its information; draws nothing.
void SelectBoard(int boardnumber);
// Called by each modal dialog as it loads and unloads: the main window takes no input
// while any of them is open.
void BeginModal();
void EndModal();
void LoadDrumSounds();
void SetDefaultPalette();
// Scale > -1 becomes ViewScale; -1 keeps it. Sizes the window around the view and remakes
// the frames; callers redraw afterwards.
void SetViewScale(float scale);

// ---- start-up, main loop, shut-down ----
// The file a command line names: the whole text, or the text between a leading double quote
// and the next one; nothing for an empty text or an unclosed quote.
std::optional<QString> CommandLineFile(const QString& commandLine);
// Start-up through the command-line file, up to the main loop. False when the user declined
// to run on a small screen; nothing has been created then.
bool Startup(const QString& commandLine);
// Runs until EditorRunning is cleared, or until `stop` (checked after each dispatch) says so.
void RunMainLoop(const std::function<bool()>& stop = {});
// Frees the window, display and world, deletes the test run's temporary files, stops music.
void Shutdown();
// All three, for the entry routine.
int RunEditor(const QString& commandLine);

// Names of the temporary files of the test run, deleted from the game folder at shut-down.
using testrun::TempFileNames;
