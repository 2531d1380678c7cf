#include "editor/filecommands.h"

#include <QAction>
#include <algorithm>
#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenu>
#include <QScrollBar>
#include <utility>

#include "dialogs/boardsize.h"
#include "editor/fontcommands.h"
#include "editor/recentfiles.h"
#include "editor/statcommands.h"
#include "editor/frmEdit.h"
#include "editor/worldcheckwindow.h"
#include "platform/modCOMDLG32.h"
#include "platform/toolkit.h"
#include "world/bytes.h"
#include "world/zztworld.h"

namespace {

const QString kCannotLoad = QStringLiteral("Cannot load this file.");
const QString kCannotSave = QStringLiteral("Cannot save this file.");

// Whether the file's first word is a kind the model does not know (-1 ZZT, -2 Super ZZT).
// A file too short to have one is left to the model, which says what is wrong with it.
bool HasUnknownType(const QString& path) {
    QFile f(path);
    unsigned char w[2] = {0, 0};
    if (!f.open(QIODevice::ReadOnly) || f.read(reinterpret_cast<char*>(w), 2) != 2) return false;
    const auto type = static_cast<int16_t>(w[0] | (w[1] << 8));
    return type != -1 && type != -2;
}

void ReportLoadError(const QString& fname, const std::string& error) {
    toolkit::MsgBox(fname + QStringLiteral("\r\n") + QString::fromStdString(error), toolkit::MsgButtons::OK,
                    toolkit::MsgIcon::Critical, kCannotLoad);
}

}  // namespace

// ---- new, load, save ----

void FileCommands::NewWorldAsked(bool bSuperZZT) {
    const QString kind = bSuperZZT ? QStringLiteral("Super ZZT") : QStringLiteral("Classic ZZT");
    if (toolkit::MsgBox(QStringLiteral("Make a new ") + kind + QStringLiteral(" world? All unsaved changes will be lost."),
                        toolkit::MsgButtons::YesNo, toolkit::MsgIcon::None,
                        QStringLiteral("Confirmation")) != toolkit::MsgResult::Yes)
        return;
    doc_.NewWorld(bSuperZZT);  // the window follows the document's worldReplaced
}

void FileCommands::LoadWorld() {
    // In the open world's folder, as Save World; the current folder for a world without a file.
    const QString folder = doc_.FilePath().isEmpty() ? QString() : QFileInfo(doc_.FilePath()).absolutePath();
    const QString path = ShowOpenDialog(
        &window_, QStringLiteral("Open ZZT World"),
        QStringLiteral("All Openable Files|*.ZZT;*.SZT;*.SAV|ZZT World Files (*.ZZT)|*.ZZT|Super ZZT World Files "
                       "(*.SZT)|*.SZT|Save Files (*.SAV)|*.SAV|All Files|*.*"),
        QString(), folder);
    // A file that could not be opened is not worth offering again; one the user chose not to
    // open just now still is. A code library is opened but is no file of the list.
    if (!path.isEmpty()) {
        const LoadResult r = LoadFile(path, false);
        if (r == LoadResult::Opened || r == LoadResult::Declined) AddRecentFile(path);
    }
    window_.RefreshBoard();
    window_.ConstructMenus();
}

void FileCommands::SaveWorld() {
    if (!WorldCheckAllowsSave(window_, doc_)) return;
    const bool super = doc_.World().IsSuperZZT();
    // A world with a file offers that file, in its folder; a new one its name in the current folder.
    const QFileInfo file(doc_.FilePath());
    const QString name = !doc_.FilePath().isEmpty() ? file.fileName()
                                                    : toolkit::FromCP437(doc_.World().WorldName()) +
                                                          (super ? QStringLiteral(".szt") : QStringLiteral(".zzt"));
    const QString folder = doc_.FilePath().isEmpty() ? QString() : file.absolutePath();
    const QString path =
        super ? ShowSaveDialog(&window_, QStringLiteral("Save Super ZZT World"),
                               QStringLiteral("All World Files|*.SZT;*.SAV|Super ZZT World Files (*.SZT)|*.SZT|Save "
                                              "Files (*.SAV)|*.SAV|All Files|*.*"),
                               name, folder)
              : ShowSaveDialog(&window_, QStringLiteral("Save ZZT World"),
                               QStringLiteral("All World Files|*.ZZT;*.SAV|ZZT World Files (*.ZZT)|*.ZZT|Save Files "
                                              "(*.SAV)|*.SAV|All Files|*.*"),
                               name, folder);
    if (path.isEmpty()) return;
    SaveWorldAs(path);
}

void FileCommands::QuickSave() {
    // Without a file yet, it asks for one as Save World does.
    if (doc_.FilePath().isEmpty()) SaveWorld();
    else if (WorldCheckAllowsSave(window_, doc_)) SaveWorldAs(QDir::toNativeSeparators(doc_.FilePath()));
}

bool FileCommands::SaveWorldAs(const QString& path) {
    std::string error;
    // On failure nothing was written and the world stays as it was before the command.
    if (!doc_.SaveWorld(path.toStdString(), error)) {
        toolkit::MsgBox(QStringLiteral("The world could not be saved as ") + path + QStringLiteral("\r\n") +
                            QString::fromStdString(error),
                        toolkit::MsgButtons::OK, toolkit::MsgIcon::Critical, kCannotSave);
        return false;
    }
    window_.ShowMode();
    // Saved as it is; the games may not load boards this large.
    const QString tooLarge = WorldSizeWarning(doc_.World());
    if (!tooLarge.isEmpty()) toolkit::MsgBox(tooLarge, toolkit::MsgButtons::OK, toolkit::MsgIcon::Exclamation);
    return true;
}

// ---- recent files ----

void frmEdit::ConstructRecentMenu() {
    if (mnuFileRecent) ::ConstructRecentMenu(*mnuFileRecent, mnuFileRecent2->menuAction());
}

void FileCommands::OpenRecent(int Index) {
    if (Index < 1 || Index > RecentFileCount) return;
    LoadFile(RecentFiles[static_cast<size_t>(Index - 1)], false);
}

// ---- opening any file ----

FileCommands::LoadResult FileCommands::LoadFile(const QString& fname, bool MakeNewBoards) {
    // A path that names nothing (or a folder) is passed over without a word; a named pipe or a
    // device is refused with a word, never opened (reading one could wait for ever).
    const QFileInfo info(fname);
    if (!info.isFile()) {
        if (info.exists() && !info.isDir())
            ReportLoadError(fname, kovbytes::NotARegularFile(QFile::encodeName(fname).toStdString()));
        return LoadResult::Failed;
    }
    const qsizetype dot = fname.lastIndexOf(QLatin1Char('.'));
    const QString ext = dot >= 0 ? fname.mid(dot + 1).toUpper() : QString();

    if (ext == QLatin1String("SAV") || ext == QLatin1String("ZZT") || ext == QLatin1String("SZT"))
        return LoadWorldFile(fname);
    if (ext == QLatin1String("BRD")) return LoadBoardFile(fname, MakeNewBoards) ? LoadResult::Opened : LoadResult::Failed;
    if (ext == QLatin1String("COM") || ext == QLatin1String("BIN")) {
        // The loader names the font only when it took it; a refused one keeps the old name.
        const QString before = std::exchange(window_.LoadedFontName, QString());
        FontCommands(context_).ImportFont(fname);
        const bool took = !window_.LoadedFontName.isEmpty();
        if (!took) window_.LoadedFontName = before;
        window_.RefreshBoard();
        return took ? LoadResult::Opened : LoadResult::Failed;
    }
    if (ext == QLatin1String("PLD") || ext == QLatin1String("ACT")) {
        const QString before = std::exchange(window_.LoadedPaletteName, QString());
        FontCommands(context_).ImportPalette(fname);
        const bool took = !window_.LoadedPaletteName.isEmpty();
        if (!took) window_.LoadedPaletteName = before;
        window_.RefreshBoard();
        return took ? LoadResult::Opened : LoadResult::Failed;
    }
    if (ext == QLatin1String("ZZL") || ext == QLatin1String("ZZM"))
        return StatCommands(context_).LoadLibraryFile(fname) ? LoadResult::Library : LoadResult::Failed;
    toolkit::MsgBox(QStringLiteral("Unrecognized format:\r\n") + fname, toolkit::MsgButtons::OK,
                    toolkit::MsgIcon::Critical, kCannotLoad);
    return LoadResult::Failed;
}

FileCommands::LoadResult FileCommands::LoadWorldFile(const QString& fname) {
    if (doc_.IsModified() &&
        toolkit::MsgBox(QStringLiteral("Load ") + fname + QStringLiteral("?\r\nAll unsaved changes will be lost."),
                        toolkit::MsgButtons::YesNo) != toolkit::MsgResult::Yes)
        return LoadResult::Declined;
    // The type question comes before the model reads anything, so that No keeps the open world.
    if (HasUnknownType(fname) &&
        toolkit::MsgBox(QStringLiteral("This world doesn't have an identifiable type. Load anyway?"),
                        toolkit::MsgButtons::YesNo) != toolkit::MsgResult::Yes)
        return LoadResult::Declined;

    std::string error, warning;
    // The type was asked about above; a file cut short asks which boards to open. The document
    // selects the start board; the window follows its worldReplaced.
    auto ask = [](clsZZTWorld::LoadQuestion kind, const std::string& question) {
        return kind == clsZZTWorld::LoadQuestion::UnidentifiedType ||
               toolkit::MsgBox(QString::fromStdString(question), toolkit::MsgButtons::YesNo, toolkit::MsgIcon::None,
                               QStringLiteral("Confirmation")) == toolkit::MsgResult::Yes;
    };
    if (!doc_.LoadWorld(fname.toStdString(), error, warning, ask)) {
        ReportLoadError(fname, error);
        return LoadResult::Failed;
    }
    if (!warning.empty())
        toolkit::MsgBox(fname + QStringLiteral("\r\n") + QString::fromStdString(warning), toolkit::MsgButtons::OK,
                        toolkit::MsgIcon::Exclamation);
    return LoadResult::Opened;
}

bool FileCommands::LoadBoardFile(const QString& fname, bool MakeNewBoards) {
    if (MakeNewBoards && doc_.World().BoardCount() >= 255) {
        ReportLoadError(fname, "The world already holds 256 boards.");
        return false;
    }
    // The file is read on the side; the world changes only when it was read whole, so a bad
    // file among several dropped ones leaves the world exactly as it was.
    clsZZTBoard board;
    std::string error, warning;
    const bool ok = doc_.World().IsSuperZZT() ? board.LoadSuperBoardFile(fname.toStdString(), error, warning)
                                              : board.LoadBoardFile(fname.toStdString(), error, warning);
    if (!ok) {
        ReportLoadError(fname, error);
        return false;
    }
    if (MakeNewBoards) {
        // The view stays on the current board.
        doc_.AddBoard(QStringLiteral("Import Board"), &board, false);
    } else {
        doc_.ReplaceBoard(doc_.CurrentBoard(), std::move(board), QStringLiteral("Load Board"));
    }
    if (!warning.empty())
        toolkit::MsgBox(fname + QStringLiteral("\r\n") + QString::fromStdString(warning), toolkit::MsgButtons::OK,
                        toolkit::MsgIcon::Exclamation);
    return true;
}

void FileCommands::OpenDropped(const QStringList& files) {
    // Board files dropped together are one step; a world among them replaces everything anyway.
    const bool boardsOnly = files.size() > 1 && std::all_of(files.begin(), files.end(), [](const QString& f) {
        return f.endsWith(QLatin1String(".brd"), Qt::CaseInsensitive);
    });
    if (boardsOnly) doc_.UndoStack().beginMacro(QStringLiteral("Import Boards"));
    for (int i = 0; i < files.size(); ++i) LoadFile(files[i], i > 0);
    if (boardsOnly) doc_.UndoStack().endMacro();
}

void frmEdit::ApplyWorldType() {
    // The size comes first: the scroll bars' change handlers redraw with it.
    const bool super = World().IsSuperZZT();
    BoardWidth = super ? 96 : 60;
    BoardHeight = super ? 80 : 25;
    // The view's cells and the scroll bars' range follow the board size; the scroll bars show
    // and take input only for the larger boards.
    Form_Resize();
    HScroll->setValue(super ? 18 : 0);
    VScroll->setValue(super ? 28 : 0);
    SyncView();
    Tool.SetWorldKind(super);
}


void FileCommands::Exit() { window_.close(); }

frmEdit::LoadResult frmEdit::LoadFile(const QString& fname, bool MakeNewBoards) {
    commands::CommandContext c = Context();
    return FileCommands(c).LoadFile(fname, MakeNewBoards);
}

void frmEdit::picMain_OLEDragDrop(const QStringList& files) {
    commands::CommandContext c = Context();
    FileCommands(c).OpenDropped(files);
}
