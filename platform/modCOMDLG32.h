// modCOMDLG32: the one wrapper through which every file is chosen — the open and save file
// dialogs, the conversion of the program's filter texts ("Board Files (*.BRD)|*.BRD|All
// Files|*.*") into the dialog's name filters, and the report of a dialog failure.
#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

class QWidget;

// Dialog flags, with the values of the system dialogs the callers were written for.
inline constexpr uint32_t OFN_OVERWRITEPROMPT = 0x2;
inline constexpr uint32_t OFN_ALLOWMULTISELECT = 0x200;
inline constexpr uint32_t OFN_PATHMUSTEXIST = 0x800;
inline constexpr uint32_t OFN_FILEMUSTEXIST = 0x1000;
inline constexpr uint32_t OFN_EXPLORER = 0x80000;
// What every open dialog and every save dialog of the program passes.
inline constexpr uint32_t OpenDialogFlags = OFN_EXPLORER | OFN_FILEMUSTEXIST;                       // 0x81000
inline constexpr uint32_t SaveDialogFlags = OFN_EXPLORER | OFN_PATHMUSTEXIST | OFN_OVERWRITEPROMPT;  // 0x80802

// Extended error codes: a chosen name the dialog would not accept, a name too long for the
// dialog, a dialog that could not be shown.
inline constexpr int FNERR_INVALIDFILENAME = 0x3002;
inline constexpr int FNERR_BUFFERTOOSMALL = 0x3003;
inline constexpr int CDERR_DIALOGFAILURE = 0xFFFF;

// Everything a dialog is asked to show; given to the chooser.
struct FileRequest {
    QWidget* owner = nullptr;
    bool open = true;        // open dialog, else save dialog
    uint32_t flags = 0;
    QString title;
    QString filter;          // the program's filter text
    QStringList nameFilters; // ConvertFilter(filter); the first one is selected
    QString initialName;
    QString initialFolder;   // the caller's, or the current folder when it gave none
    QString defaultExtension;
    bool folder = false;     // a folder is chosen, not a file (open is then true)
};

// Answers a request with a path, or an empty text for Cancel. Tests install one so that no
// person is needed; the real dialog is used while none is set.
using FileChooser = std::function<QString(const FileRequest&)>;
// Returns the chooser it replaces; an empty one restores the real dialog.
FileChooser SetFileChooser(FileChooser chooser);

// Shows the open dialog (bOpen) or the save dialog. True when a file was chosen: then
// fileName holds its full path, fileTitle its name without the folder, filter is emptied
// (no custom filter is kept) and flags hold the flags in force. False on Cancel or failure:
// flags 0, fileName, fileTitle and filter empty. A chosen name the flags forbid (a folder that
// does not exist, a file on the way to it, a folder chosen as a file, an open of a missing file)
// is a failure: ReportDialogError says what is wrong with it, in a box titled like the dialog.
bool CD_ShowOpen_Save(QWidget* owner, uint32_t& flags, QString& fileName, QString& fileTitle,
                      const QString& defaultExtension, const QString& title, QString& filter,
                      const QString& initialFolder, bool bOpen);

// The form every caller uses: the chosen path or empty.
// initialFolder empty: the current folder.
QString ShowOpenDialog(QWidget* owner, const QString& title, const QString& filter, const QString& initialName = {},
                       const QString& initialFolder = {});
QString ShowSaveDialog(QWidget* owner, const QString& title, const QString& filter, const QString& initialName = {},
                       const QString& initialFolder = {});
// Chooses an existing folder through the same chooser; the folder's path or empty on Cancel.
QString ShowFolderDialog(QWidget* owner, const QString& title, const QString& initialFolder);

// The filter text as Qt name filters: "Board Files (*.BRD)|*.BRD|All Files|*.*" gives
// "Board Files (*.BRD *.brd)" and "All Files (*)". Patterns get their lower-case twin so that
// "*.ZZT" finds town.zzt; "*.*" means every file. An empty text gives no filters.
QStringList ConvertFilter(const QString& filter);

// The message of an extended error code ("Unknown Error" for codes without one).
QString DialogErrorMessage(int code);
// For a non-zero code, when bShow is set, shows a box titled dialogTitle (the dialog the error
// came from) with `detail`, or the code's message when there is none; true when the code is not 0.
bool ReportDialogError(bool bShow, const QString& dialogTitle, int code, const QString& detail = {});
