// FileCommands: the File menu's new worlds, loading and saving worlds, the recent-file list and
// Exit, and LoadFile, which opens any file the editor knows by its extension (also for drops
// and the command line, through the window's LoadFile). Given the document and the window that
// owns the file dialogs and follows a world just opened.
#pragma once
#include "editor/layer.h"
#include <QString>
#include <QStringList>

#include "editor/commands.h"

class FileCommands {
public:
    explicit FileCommands(commands::CommandContext& c) : doc_(c.Doc), window_(c.Window), context_(c) {}

    void NewWorld() { NewWorldAsked(false); }      // "[&N] New ZZT World"
    void NewSuperWorld() { NewWorldAsked(true); }  // "[&U] New Super ZZT World"
    void LoadWorld();                              // "[&L] Load World": the file joins the recent list
    void SaveWorld();                              // "[&S] Save World": asks for a file
    void QuickSave();                              // "[&V] Save": back to the world's own file
    void OpenRecent(int Index);                    // item Index of mnuFileRecent
    void Exit();                                   // "[&X] Exit"
    // Saves as path with the current board as start board; on failure says why and leaves
    // the world's name, start board and unsaved flag as they were.
    bool SaveWorldAs(const QString& path);

    // How LoadFile ended: the file was opened, a code library was opened (no file for the recent
    // list), the user chose not to open it (unsaved changes, an unidentified world), or it could
    // not be opened.
    enum class LoadResult { Opened, Library, Declined, Failed };
    LoadResult LoadFile(const QString& fname, bool MakeNewBoards);
    // Files dropped on the board view, opened in order; board files dropped together are one step.
    void OpenDropped(const QStringList& files);

private:
    void NewWorldAsked(bool bSuperZZT);
    LoadResult LoadWorldFile(const QString& fname);
    bool LoadBoardFile(const QString& fname, bool MakeNewBoards);

    WorldDocument& doc_;
    frmEdit& window_;
    commands::CommandContext& context_;
};
