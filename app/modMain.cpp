#include "app/modMain.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QScrollBar>
#include <QTimer>
#include <cstdio>
#include <memory>

#include "editor/recentfiles.h"
#include "app/config.h"
#include "app/recovery.h"
#include "display/boardview.h"
#include "display/fontfiles.h"
#include "display/modFont.h"
#include "editor/fontcommands.h"
#include "editor/frmEdit.h"
#include "editor/modBMPtoBRD.h"
#include "editor/testrun.h"
#include "editor/recentfiles.h"
#include "editor/worlddocument.h"
#include "platform/termsignals.h"
#include "platform/toolkit.h"
#include "sound/clsZZTSound.h"
#include "sound/sdlaudiooutput.h"
#include "world/zztworld.h"

bool EditorRunning = false;

namespace {
std::unique_ptr<WorldDocument> g_doc;
std::unique_ptr<clsZZTSound> g_sound;
frmEdit* g_main = nullptr;
}  // namespace

WorldDocument& Document() { return *g_doc; }
clsZZTWorld& World() { return g_doc->EditWorld(); }
clsZZTSound& Sound() { return *g_sound; }
frmEdit* MainWindow() { return g_main; }

int CurrentBoard() { return g_doc ? g_doc->CurrentBoard() : 0; }

const BoardInfo& CurrentBoardInfo() {
    static const BoardInfo none;
    return g_doc ? g_doc->CurrentBoardInfo() : none;
}

void SelectBoard(int boardnumber) {
    if (g_doc) g_doc->SelectBoard(boardnumber);
}

namespace {
recovery::Keeper g_keeper;
std::optional<std::function<std::chrono::steady_clock::time_point()>> g_recoveryClock;
bool g_terminating = false;

void ReportLostRecovery(const std::string& error) {
    toolkit::MsgBox(QStringLiteral("The unsaved world could not be kept for the next start:\r\n") +
                        QString::fromStdString(error),
                    toolkit::MsgButtons::OK, toolkit::MsgIcon::Critical);
}
void ReportLostRecoveryOnStderr(const std::string& error) {
    std::fprintf(stderr, "kov: the unsaved world could not be kept for the next start: %s\n", error.c_str());
    std::fflush(stderr);
}
}  // namespace

bool WorldUnsaved() { return g_doc && g_doc->IsModified(); }

void SetRecoveryClockOverride(std::optional<std::function<std::chrono::steady_clock::time_point()>> clock) {
    g_recoveryClock = std::move(clock);
}

void OnTerminationSignal(int /*signo*/) {
    if (!g_doc || g_terminating) return;
    g_terminating = true;
    // Written now: a dialog's own loop could keep the main loop from ending for a while. The
    // session is ending, so no box can tell of a failure; standard error still can.
    std::string error;
    if (!g_keeper.Final(World(), WorldUnsaved(), error, g_doc->FilePath())) ReportLostRecoveryOnStderr(error);
    EditorRunning = false;
    // Dialogs and message boxes close as with Esc, which ends their loops; the main window's
    // closing ends the main loop, and the exit path runs as for File > Exit.
    QApplication::closeAllWindows();
}

void SetProgramIdentity() {
    QApplication::setOrganizationName(QStringLiteral("Talvoren"));
    QApplication::setApplicationName(QStringLiteral("Kov editor"));
    // Desktops match the window to its installed entry and icon by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.talvoren.kov"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("org.talvoren.kov")));
}

void LoadConfig(frmEdit& w) {
    const QString file = FindConfigFile(AppFolder());
    // A per-user configuration names its font and palette by bare names beside itself.
    const QString folder = file.isEmpty() ? QString() : QFileInfo(file).absolutePath();
    ConfigTarget t;
    t.SetShortcut = [&w](int slot, int element) {
        w.Tool.SetShortcut(slot, element);
    };
    t.LoadFont = [&w, folder](const QString& path) {
        commands::CommandContext c = w.Context();
        FontCommands(c).ImportFont(ConfigFilePath(path, AppFolder(), folder));
    };
    t.LoadPalette = [&w, folder](const QString& path) {
        commands::CommandContext c = w.Context();
        FontCommands(c).ImportPalette(ConfigFilePath(path, AppFolder(), folder));
    };
    t.SetFontCommand = [&w](const QString& c) { w.FontCommand = c; };
    t.SetPaletteCommand = [&w](const QString& c) { w.PaletteCommand = c; };
    t.SetBaseOne = [&w](bool on) {
        w.State.Set(EditorState::Option::BaseOne, on);
    };
    t.SetContinuousLines = [&w](bool on) {
        w.State.Set(EditorState::Option::ContinuousLines, on);
    };
    // As a click does: the item's mark flips, then its handler runs.
    t.ClickDoubleSize = [&w] { w.mnuOptionsGraphics2X->trigger(); };
    t.ClickAnimate = [&w] { w.mnuOptionsAnimate->trigger(); };
    ApplyConfigFile(file, t);
    w.RefreshBoard();
}

std::optional<QString> CommandLineFile(const QString& commandLine) {
    if (commandLine.isEmpty()) return std::nullopt;
    if (commandLine.front() != QLatin1Char('"')) return commandLine;
    const qsizetype close = commandLine.indexOf(QLatin1Char('"'), 1);
    if (close < 0) return std::nullopt;
    return commandLine.mid(1, close - 1);
}

bool Startup(const QString& commandLine) {
    const QSize screen = toolkit::ScreenSize();
    if (screen.width() < 800 || screen.height() < 600) {
        if (toolkit::MsgBox(QStringLiteral("Your screen resolution may be too low to use this editor "
                                           "effectively.\r\nRun it anyway?"),
                            toolkit::MsgButtons::YesNo, toolkit::MsgIcon::None,
                            QStringLiteral("Low Resolution")) != toolkit::MsgResult::Yes)
            return false;
    }

    g_doc = std::make_unique<WorldDocument>();  // an empty ZZT world, board 0

    g_sound = std::make_unique<clsZZTSound>(std::make_unique<SdlAudioOutput>());
    SetProgramPlayer(g_sound.get());
    LoadRecentFiles();

    g_main = new frmEdit(*g_doc);
    g_main->Music = ProgramMusic();  // the stat editor's music buttons play on the program's player
    QObject::connect(g_main, &frmEdit::unloaded, [] { EditorRunning = false; });
    g_main->Form_Load();

    modFont::LoadBuiltInFont(101, 8, 16);
    g_main->SetViewScale(1.0f);
    modFont::CreateBackBuffers(&g_main->picMain->Image, g_main->ViewCols, g_main->ViewRows);
    g_main->SetDefaultPalette();

    EditorRunning = true;
    g_terminating = false;
    g_keeper = recovery::Keeper();
    termsignals::Install(OnTerminationSignal);
    DrawWholeBoard(World(), CurrentBoard());
    // The load handler's redraw ran before the font existed; the release below shows the board,
    // once, after the world of the command line and the configuration are in.
    g_main->HoldRefresh(true);
    g_main->RefreshBoard();

    // A world left unsaved at the last exit is offered before anything else is opened.
    recovery::Claim();
    QString from;
    if (recovery::OfferRecovery(World(),
                                [](const toolkit::MsgRequest& r) {
                                    return toolkit::MsgBox(r.text, r.buttons, r.icon, r.title);
                                },
                                &from) == recovery::Offer::Recovered) {
        // Unsaved until saved, and its file its own again; the window follows the document.
        g_doc->WorldReplaced(true, from);
    }
    if (const auto file = CommandLineFile(commandLine)) g_main->LoadFile(*file, false);
    LoadConfig(*g_main);
    g_main->HoldRefresh(false);
    // Shown only now, so that the first frame on screen is the world.
    g_main->show();
    g_main->activateWindow();
    toolkit::DoEvents();
    return true;
}

void RunMainLoop(const std::function<bool()>& stop) {
    // Wakes the loop once a minute for the recovery file's refresh (Keeper::Interval).
    QTimer recoveryWake;
    recoveryWake.start(std::chrono::duration_cast<std::chrono::milliseconds>(recovery::Keeper::Interval));
    while (EditorRunning && !g_terminating) {
        if (Sound().NeedsCycles() || stop) {
            // Music keeps its cycle of 50/3 ms exactly (and a caller's stop counts cycles).
            Sound().ProcessCycle();
            toolkit::DoEvents();
        } else {
            // Nothing to pace: the program sleeps until an event or one of its timers is due.
            toolkit::WaitForEvents();
        }
        if (g_doc)
            g_keeper.Tick(World(), WorldUnsaved(),
                          g_recoveryClock ? (*g_recoveryClock)() : std::chrono::steady_clock::now(), g_doc->FilePath());
        if (stop && stop()) break;
    }
}

void Shutdown() {
    termsignals::Remove();
    if (g_main) {
        if (g_main->isVisible()) g_main->close();
        g_main->Form_Unload();
        delete g_main;
        g_main = nullptr;
    }
    EditorRunning = false;
    modFont::FreeDisplay();

    // From here on nothing may stop the shut-down; a file that will not go is left behind.
    testrun::DeleteAllTestFiles(testrun::GameFolder(AppFolder()));
    if (g_sound) g_sound->StopPlaying();
    SaveRecentFiles();
    recovery::Release();
    SetProgramPlayer(nullptr);
    g_sound.reset();
    g_doc.reset();
}

int RunEditor(const QString& commandLine) {
    if (!Startup(commandLine)) return 0;
    RunMainLoop();
    // Exiting never asks; an unsaved world waits in the recovery file for the next start.
    // Should that fail, the user hears of it, so that the world is not lost without a word
    // (after a termination signal there is no one to tell: the session is ending).
    std::string error;
    const bool terminated = g_terminating;
    if (!g_keeper.Final(World(), WorldUnsaved(), error, g_doc->FilePath())) {
        if (terminated) ReportLostRecoveryOnStderr(error);
        else ReportLostRecovery(error);
    }
    Shutdown();
    return 0;
}
