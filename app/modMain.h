// modMain: the process-wide instances — the world document, the main window and the music
// player — and start-up, the main loop and shut-down as separate steps so that tests can
// drive them. The document and the window are made here and handed down; nothing below app/
// reaches back.
#pragma once
#include "app/layer.h"
#include <QString>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

#include "editor/testrun.h"
#include "platform/appfolder.h"
#include "world/types.h"

class WorldDocument;
class clsZZTWorld;
class clsZZTSound;
class frmEdit;

// ---- process-wide state ----
extern bool EditorRunning;  // the main loop runs while set; the window's unload clears it

// The single instances; valid between Startup and Shutdown.
WorldDocument& Document();
clsZZTWorld& World();  // the document's world, for start-up, recovery and tests
clsZZTSound& Sound();
frmEdit* MainWindow();  // nullptr when no main window exists

// ---- helpers ----
// The document's current board and its cached information, and selecting a board.
int CurrentBoard();
const BoardInfo& CurrentBoardInfo();
void SelectBoard(int boardnumber);
// The configuration file in the program's folder, applied to the window.
void LoadConfig(frmEdit& window);

// ---- start-up, main loop, shut-down ----
// The program's names and icon as the desktop and the settings know them; after the
// QApplication exists, before anything reads settings.
void SetProgramIdentity();
// The file a command line names: the whole text, or the text between a leading double quote
// and the next one; nothing for an empty text or an unclosed quote.
std::optional<QString> CommandLineFile(const QString& commandLine);
// Start-up through the command-line file, up to the main loop. False when the user declined
// to run on a small screen; nothing has been created then.
bool Startup(const QString& commandLine);
// Runs until EditorRunning is cleared, or until `stop` (checked after each dispatch) says so.
// While music plays (and with `stop`, for callers that count cycles) each pass is one music
// cycle of 50/3 ms; otherwise the loop sleeps in Qt's event loop until something happens.
// While the world is unsaved it refreshes the recovery file at most once a minute.
void RunMainLoop(const std::function<bool()>& stop = {});
// Whether the open world has changes not yet saved (what the recovery file follows).
bool WorldUnsaved();
// Tests drive the recovery file's clock; nullopt restores the steady clock.
void SetRecoveryClockOverride(std::optional<std::function<std::chrono::steady_clock::time_point()>> clock);
// What SIGTERM and SIGHUP do (installed by Startup, removed by Shutdown): the recovery file is
// written at once, as an exit writes it, and the editor then exits as File > Exit does.
void OnTerminationSignal(int signo);
// Frees the window, display and world, deletes the test run's temporary files, stops music.
void Shutdown();
// All three, for the entry routine.
int RunEditor(const QString& commandLine);

// Names of the temporary files of the test run, deleted from the game folder at shut-down.
using testrun::TempFileNames;
