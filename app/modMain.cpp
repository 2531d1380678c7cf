#include "app/modMain.h"

#include <QFile>
#include <QScrollBar>
#include <memory>

#include "app/recentfiles.h"
#include "app/recovery.h"
#include "display/boardview.h"
#include "display/fontfiles.h"
#include "display/modFont.h"
#include "editor/frmEdit.h"
#include "editor/modBMPtoBRD.h"
#include "editor/testrun.h"
#include "editor/toolpanel.h"
#include "platform/toolkit.h"
#include "sound/clsZZTSound.h"
#include "sound/soundclips.h"
#include "world/zztworld.h"

bool EditorRunning = false;
int32_t CurrentBoard = 0;
BoardInfo CurrentBoardInfo;
int32_t ModalDepth = 0;
float ViewScale = 1.0f;

namespace {
std::unique_ptr<clsZZTWorld> g_world;
std::unique_ptr<clsZZTSound> g_sound;
frmEdit* g_main = nullptr;
}  // namespace

clsZZTWorld& World() { return *g_world; }
clsZZTSound& Sound() { return *g_sound; }
frmEdit* MainWindow() { return g_main; }

namespace {
std::optional<QString> g_appFolderOverride;
}  // namespace

QString AppFolder() { return g_appFolderOverride ? *g_appFolderOverride : toolkit::ExecutableFolder(); }

void SetAppFolderOverride(std::optional<QString> folder) { g_appFolderOverride = std::move(folder); }

void SelectBoard(int boardnumber) {
    CurrentBoard = boardnumber;
    BoardInfo& i = CurrentBoardInfo;
    World().GetBoardInfo(boardnumber, i.Shots, i.Dark, i.Restart, i.BoardN, i.BoardS, i.BoardW, i.BoardE, i.Time);
}

void BeginModal() {
    ++ModalDepth;
    if (g_main) g_main->SetInputEnabled(false);
}

void EndModal() {
    if (ModalDepth < 2) {
        if (g_main) g_main->SetInputEnabled(true);
        ModalDepth = 0;
    } else {
        --ModalDepth;
    }
}

void LoadDrumSounds() {
    // Resource 111 (the tone clip) belongs in slot 3; 105 to 110 fill slots 4 to 9.
    for (const auto& s : soundclips::kSlots) Sound().LoadSoundResource(s.slot, s.ResNum);
}

void SetDefaultPalette() {
    modFont::LoadDefaultPalette();
    // The tool panel's colour boxes, with the marks of the selected colours, and the image
    // import's colour table follow the palette.
    if (g_main && g_main->Tools) {
        for (int i = 0; i < 16; ++i) g_main->Tools->SetToolColor(i, modFont::PaletteColor(i));
        g_main->Tools->ShowToolColors();
    }
    BuildMatchTable(fontfiles::CurrentPalette());
}

void SetViewScale(float scale) {
    if (scale > -1) ViewScale = scale;
    frmEdit* f = g_main;
    if (!f) return;
    const int vw = modFont::RoundEven(ViewScale * frmEdit::ViewCols * modFont::GlyphWidth());
    const int vh = modFont::RoundEven(ViewScale * frmEdit::ViewRows * modFont::GlyphHeight());
    f->picMain->ResizeImage(vw, vh);
    f->setFixedSize(vw + f->ChromeWidth, vh + f->ChromeHeight);
    f->Form_Resize();
    toolkit::DoEvents();
    modFont::CreateBackBuffers(&f->picMain->Image, frmEdit::ViewCols, frmEdit::ViewRows);
    f->SyncView();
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

    g_world = std::make_unique<clsZZTWorld>(false);  // an empty ZZT world
    ModalDepth = 0;
    ViewScale = 1.0f;
    SelectBoard(0);

    g_sound = std::make_unique<clsZZTSound>();
    LoadDrumSounds();
    LoadRecentFiles();

    g_main = new frmEdit();
    g_main->Form_Load();
    g_main->show();
    g_main->activateWindow();
    toolkit::DoEvents();

    modFont::LoadBuiltInFont(101, 8, 16);
    SetViewScale(1.0f);
    modFont::CreateBackBuffers(&g_main->picMain->Image, frmEdit::ViewCols, frmEdit::ViewRows);
    toolkit::DoEvents();
    SetDefaultPalette();

    EditorRunning = true;
    DrawWholeBoard(World(), CurrentBoard);
    // The load handler's redraw ran before the font existed; this one shows the board.
    g_main->RefreshBoard();

    // A world left unsaved at the last exit is offered before anything else is opened.
    if (recovery::OfferRecovery(World(), [](const toolkit::MsgRequest& r) {
            return toolkit::MsgBox(r.text, r.buttons, r.icon, r.title);
        }) == recovery::Offer::Recovered) {
        const int start = World().StartBoard();
        SelectBoard(start >= 0 && start <= World().BoardCount() ? start : 0);
        g_main->ConstructMenus();
        g_main->ApplyWorldType();
        g_main->RefreshBoard();
    }
    if (const auto file = CommandLineFile(commandLine)) g_main->LoadFile(*file, false);
    g_main->LoadConfig();
    return true;
}

void RunMainLoop(const std::function<bool()>& stop) {
    while (EditorRunning) {
        Sound().ProcessCycle();
        toolkit::DoEvents();
        if (stop && stop()) break;
    }
}

void Shutdown() {
    if (g_main) {
        if (g_main->isVisible()) g_main->close();
        g_main->Form_Unload();
        delete g_main;
        g_main = nullptr;
    }
    EditorRunning = false;
    modFont::FreeDisplay();
    g_world.reset();

    // From here on nothing may stop the shut-down; a file that will not go is left behind.
    testrun::DeleteAllTestFiles(testrun::GameFolder(AppFolder()));
    if (g_sound) g_sound->StopPlaying();
    SaveRecentFiles();
    g_sound.reset();
    ModalDepth = 0;
    CurrentBoard = 0;
    CurrentBoardInfo = BoardInfo{};
}

int RunEditor(const QString& commandLine) {
    if (!Startup(commandLine)) return 0;
    RunMainLoop();
    // Exiting never asks; an unsaved world waits in the recovery file for the next start.
    // Should that fail, the user hears of it, so that the world is not lost without a word.
    std::string error;
    if (!recovery::SaveRecovery(World(), error))
        toolkit::MsgBox(QStringLiteral("The unsaved world could not be kept for the next start:\r\n") +
                            QString::fromStdString(error),
                        toolkit::MsgButtons::OK, toolkit::MsgIcon::Critical);
    Shutdown();
    return 0;
}
