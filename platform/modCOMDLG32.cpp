#include "platform/modCOMDLG32.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include "platform/toolkit.h"

namespace {

FileChooser& Chooser() {
    static FileChooser c;
    return c;
}

// The extension a saved name typed without one gets: the offered name's, else the first
// filter's ("*.BRD" gives "brd"). A world saved as plain "castle" could not be opened again.
QString SuffixFor(const FileRequest& r) {
    const QString offered = QFileInfo(r.initialName).suffix();
    if (!offered.isEmpty()) return offered;
    const QStringList parts = r.filter.split(QLatin1Char('|'));
    if (parts.size() < 2) return {};
    const QString first = parts[1].split(QLatin1Char(';')).front().trimmed();
    if (!first.startsWith(QLatin1String("*."))) return {};
    const QString ext = first.mid(2);
    for (const QChar c : {QLatin1Char('*'), QLatin1Char('?'), QLatin1Char('.')})
        if (ext.contains(c)) return {};
    return ext.toLower();
}

// The real dialog. Qt's own checks stand in for the flags: ExistingFile for a file that must
// exist, the overwrite question unless the caller turned it off.
QString RunFileDialog(const FileRequest& r) {
    QFileDialog dlg(r.owner, r.title, r.initialFolder);
    dlg.setAcceptMode(r.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dlg.setFileMode(r.open && (r.flags & OFN_FILEMUSTEXIST) ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (!r.open && !(r.flags & OFN_OVERWRITEPROMPT)) dlg.setOption(QFileDialog::DontConfirmOverwrite);
    if (!r.nameFilters.isEmpty()) {
        dlg.setNameFilters(r.nameFilters);
        dlg.selectNameFilter(r.nameFilters.front());
    }
    if (!r.defaultExtension.isEmpty()) dlg.setDefaultSuffix(r.defaultExtension);
    else if (!r.open) dlg.setDefaultSuffix(SuffixFor(r));
    if (!r.initialName.isEmpty()) dlg.selectFile(r.initialName);
    if (dlg.exec() != QDialog::Accepted) return {};
    const QStringList files = dlg.selectedFiles();
    return files.isEmpty() ? QString() : files.front();
}

// Whether the dialog would have taken this name under the request's flags.
bool AcceptableName(const QString& path, uint32_t flags, bool open) {
    const QFileInfo fi(path);
    if (fi.fileName().isEmpty() || fi.isDir()) return false;
    if (open && (flags & OFN_FILEMUSTEXIST) && !fi.isFile()) return false;
    if ((flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST)) && !fi.absoluteDir().exists()) return false;
    return true;
}

QStringList Patterns(const QString& list) {
    QStringList out;
    for (QString p : list.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        p = p.trimmed();
        if (p.isEmpty()) continue;
        // On Windows "*.*" is every file; here it would need a dot in the name.
        if (p == QLatin1String("*.*")) p = QStringLiteral("*");
        if (!out.contains(p)) out << p;
        const QString lower = p.toLower();
        if (!out.contains(lower)) out << lower;
    }
    if (out.isEmpty()) out << QStringLiteral("*");
    return out;
}

// "Board Files (*.BRD)" -> "Board Files": Qt shows the patterns it is given in parentheses.
QString Description(const QString& text) {
    QString d = text.trimmed();
    if (d.endsWith(QLatin1Char(')'))) {
        const qsizetype open = d.lastIndexOf(QLatin1Char('('));
        if (open > 0) d = d.left(open).trimmed();
    }
    return d;
}

}  // namespace

FileChooser SetFileChooser(FileChooser chooser) {
    FileChooser old = std::move(Chooser());
    Chooser() = std::move(chooser);
    return old;
}

QStringList ConvertFilter(const QString& filter) {
    QStringList out;
    if (filter.isEmpty()) return out;
    const QStringList parts = filter.split(QLatin1Char('|'));
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        out << Description(parts[i]) + QStringLiteral(" (") + Patterns(parts[i + 1]).join(QLatin1Char(' ')) +
                   QLatin1Char(')');
    return out;
}

bool CD_ShowOpen_Save(QWidget* owner, uint32_t& flags, QString& fileName, QString& fileTitle,
                      const QString& defaultExtension, const QString& title, QString& filter,
                      const QString& initialFolder, bool bOpen) {
    FileRequest r;
    r.owner = owner;
    r.open = bOpen;
    r.flags = flags;
    r.title = title;
    r.filter = filter;
    r.nameFilters = ConvertFilter(filter);
    r.initialName = fileName;
    r.initialFolder = initialFolder.isEmpty() ? QDir::currentPath() : initialFolder;
    r.defaultExtension = defaultExtension;

    const QString chosen = Chooser() ? Chooser()(r) : RunFileDialog(r);
    int error = 0;
    if (!chosen.isEmpty() && !AcceptableName(chosen, flags, bOpen)) error = FNERR_INVALIDFILENAME;
    // Both dialogs report under the open dialog's name, as the program always has.
    if (ReportDialogError(true, QStringLiteral("DLG_GetOpenFileName"), error) || chosen.isEmpty()) {
        flags = 0;
        fileName.clear();
        fileTitle.clear();
        filter.clear();
        return false;
    }
    fileName = QDir::toNativeSeparators(QFileInfo(chosen).absoluteFilePath());
    fileTitle = QFileInfo(chosen).fileName();
    filter.clear();
    return true;
}

namespace {
QString Show(QWidget* owner, const QString& title, const QString& filter, const QString& initialName, bool open) {
    uint32_t flags = open ? OpenDialogFlags : SaveDialogFlags;
    QString name = initialName, fileTitle, f = filter;
    CD_ShowOpen_Save(owner, flags, name, fileTitle, QString(), title, f, QString(), open);
    return name;
}
}  // namespace

QString ShowOpenDialog(QWidget* owner, const QString& title, const QString& filter, const QString& initialName) {
    return Show(owner, title, filter, initialName, true);
}

QString ShowSaveDialog(QWidget* owner, const QString& title, const QString& filter, const QString& initialName) {
    return Show(owner, title, filter, initialName, false);
}

QString ShowFolderDialog(QWidget* owner, const QString& title, const QString& initialFolder) {
    FileRequest r;
    r.owner = owner;
    r.open = true;
    r.folder = true;
    r.title = title;
    r.initialFolder = initialFolder;
    if (Chooser()) return Chooser()(r);
    return QFileDialog::getExistingDirectory(owner, title, initialFolder);
}

QString DialogErrorMessage(int code) {
    switch (code) {
        case 1:
            return QStringLiteral("The lStructSize member of the initialization structure for the corresponding "
                                  "common dialog box is invalid.");
        case 2:
            return QStringLiteral("The common dialog box function failed during initialization. This error often "
                                  "occurs when sufficient memory is not available.");
        case 3:
            return QStringLiteral("The ENABLETEMPLATE flag was set in the Flags member of the initialization "
                                  "structure for the corresponding common dialog box, but a corresponding template "
                                  "was not provided.");
        case 4:
            return QStringLiteral("The ENABLETEMPLATE flag was set in the Flags member of the initialization "
                                  "structure for the corresponding common dialog box, but a corresponding instance "
                                  "handle was not provide.");
        case 5: return QStringLiteral("The common dialog box function failed to load a specified string.");
        case 6: return QStringLiteral("The common dialog box function failed to find a specified resource.");
        case 7: return QStringLiteral("The common dialog box function failed to load a specified resource.");
        case 8: return QStringLiteral("The common dialog box function failed to lock a specified resource.");
        case 9:
            return QStringLiteral("The common dialog box function was unable to allocate memory for internal "
                                  "structures.");
        case 10:
            return QStringLiteral("The common dialog box function was unable to lock the memory associated with a "
                                  "handle.");
        case 11:
            return QStringLiteral("The ENABLEHOOK flag was set in the Flags member of the initialization structure "
                                  "for the corresponding common dialog box, but a pointer to a corresponding hook "
                                  "procedure was not provided.");
        case 12:
            return QStringLiteral("The RegisterWindowMessage function returned an error code when it was called by "
                                  "the common dialog box function.");
        case 0x3001:
            return QStringLiteral("An attempt to subclass a list box failed because sufficient memory was not "
                                  "available.");
        case 0x3002: return QStringLiteral("A filename is invalid.");
        case 0x3003:
            return QStringLiteral("The buffer pointed to by the lpstrFile member of the OPENFILENAME structure is "
                                  "too small for the filename specified by the user.");
        case 0xFFFF:
        case -1:
            return QStringLiteral("The dialog box could not be created.") + QStringLiteral("\r\n") +
                   QString::fromUtf8("The common dialog box function\u2019s call to the DialogBox function failed. "
                                     "For example, this error occurs if the common dialog box call specifies an "
                                     "invalid window handle.");
        default: return QStringLiteral("Unknown Error");
    }
}

bool ReportDialogError(bool bShow, const QString& functionName, int code) {
    if (code == 0) return false;
    if (bShow)
        toolkit::MsgBox(QStringLiteral("COMDLG32.DLL encountered the following error while calling the '") +
                            functionName + QStringLiteral("' function:\r\n\r\nError Number = ") +
                            QString::number(code) + QStringLiteral("\r\nError Description = ") +
                            DialogErrorMessage(code),
                        toolkit::MsgButtons::OK, toolkit::MsgIcon::Exclamation,
                        QStringLiteral("  Common Dialog Error"));
    return true;
}
