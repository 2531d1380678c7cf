/*
 * Runs a file or folder choice and returns the resulting path. The program's filter text is
 * converted to Qt name filters, and a filled request goes to the installed chooser, or to a Qt
 * dialog when none is set. A file path that comes back is tested against the request's flags,
 * whichever of the two supplied it; a refused one is reported in a message box and then handled
 * like Cancel, so callers of the open and save forms get an empty path. A folder choice returns
 * its answer without that test.
 */
#include "platform/modCOMDLG32.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include "platform/toolkit.h"
#include "world/bytes.h"

namespace {

// A function-local static is built on the first call, so a chooser can be installed even during
// static initialisation. While it is empty, the real dialog runs.
FileChooser& Chooser() {
    static FileChooser c;
    return c;
}

// The extension a saved name typed without one gets: the offered name's, else the first
// filter's ("*.BRD" gives "brd"). A world saved as plain "castle" could not be opened again.
QString SuffixFor(const FileRequest& r) {
    // An extension taken from the offered name keeps its letter case; one taken from the filter is
    // lowered.
    const QString offered = QFileInfo(r.initialName).suffix();
    if (!offered.isEmpty()) return offered;
    const QStringList parts = r.filter.split(QLatin1Char('|'));
    if (parts.size() < 2) return {};
    const QString first = parts[1].split(QLatin1Char(';')).front().trimmed();
    if (!first.startsWith(QLatin1String("*."))) return {};
    const QString ext = first.mid(2);
    // "*.*" leaves "*" here, which is a pattern and no extension, so the name is then left as
    // typed.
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
    // The suffix is given to the dialog, not added to its answer, so that the overwrite question
    // is asked about the completed name.
    if (!r.defaultExtension.isEmpty()) dlg.setDefaultSuffix(r.defaultExtension);
    else if (!r.open) dlg.setDefaultSuffix(SuffixFor(r));
    if (!r.initialName.isEmpty()) dlg.selectFile(r.initialName);
    if (dlg.exec() != QDialog::Accepted) return {};
    const QStringList files = dlg.selectedFiles();
    return files.isEmpty() ? QString() : files.front();
}

// Why the dialog would not take this name under the request's flags, naming the place; empty
// when it would.
QString NameProblem(const QString& path, uint32_t flags, bool open) {
    const QFileInfo fi(path);
    const QString shown = QDir::toNativeSeparators(fi.absoluteFilePath());
    // Comes before the empty name test: a folder path that ends in a separator has no file name
    // either and would get the less exact message.
    if (fi.isDir()) return shown + QStringLiteral(" is a folder, not a file.");
    if (fi.fileName().isEmpty()) return QStringLiteral("No file name was given.");
    if (flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST)) {
        // An obstacle on the way is reported ahead of the missing file below. A file that must
        // exist needs its folders too, so either flag leads here.
        const std::string obstacle = kovbytes::PathObstacle(QFile::encodeName(fi.absoluteFilePath()).toStdString());
        if (!obstacle.empty()) return QFile::decodeName(QByteArray::fromStdString(obstacle));
    }
    if (open && (flags & OFN_FILEMUSTEXIST) && !fi.isFile())
        return QStringLiteral("The file ") + shown + QStringLiteral(" does not exist.");
    return {};
}

// "*.BRD;*.ZZT" gives *.BRD, *.brd, *.ZZT and *.zzt in that order. Repeats are dropped, and a list
// without patterns becomes "*", so a filter has at least one pattern.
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
        // A text that begins with its last parenthesis is kept whole, since cutting there would
        // leave no description.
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
    // Descriptions and patterns alternate, hence the step of two. A last description without
    // patterns is dropped: "A|*.A|B" gives one filter.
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
    const QString problem = chosen.isEmpty() ? QString() : NameProblem(chosen, flags, bOpen);
    // Cancel passes code 0, which shows no box and returns false, so the second test catches it. A
    // refused name shows its box and enters through the first test. Both then clear the same
    // outputs.
    if (ReportDialogError(true, title, problem.isEmpty() ? 0 : FNERR_INVALIDFILENAME, problem) || chosen.isEmpty()) {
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
QString Show(QWidget* owner, const QString& title, const QString& filter, const QString& initialName,
             const QString& initialFolder, bool open) {
    uint32_t flags = open ? OpenDialogFlags : SaveDialogFlags;
    QString name = initialName, fileTitle, f = filter;
    // The result can be ignored because a failure empties name. Flags and filter are local copies,
    // as the call may clear them. The empty default extension makes a save dialog take its suffix
    // from SuffixFor.
    CD_ShowOpen_Save(owner, flags, name, fileTitle, QString(), title, f, initialFolder, open);
    return name;
}
}  // namespace

QString ShowOpenDialog(QWidget* owner, const QString& title, const QString& filter, const QString& initialName,
                       const QString& initialFolder) {
    return Show(owner, title, filter, initialName, initialFolder, true);
}

QString ShowSaveDialog(QWidget* owner, const QString& title, const QString& filter, const QString& initialName,
                       const QString& initialFolder) {
    return Show(owner, title, filter, initialName, initialFolder, false);
}

QString ShowFolderDialog(QWidget* owner, const QString& title, const QString& initialFolder) {
    FileRequest r;
    r.owner = owner;
    r.open = true;
    // Tells an installed chooser that a folder is wanted; flags stay 0 and no filters are set.
    r.folder = true;
    r.title = title;
    r.initialFolder = initialFolder;
    if (Chooser()) return Chooser()(r);
    return QFileDialog::getExistingDirectory(owner, title, initialFolder);
}

QString DialogErrorMessage(int code) {
    // Only these can come from a dialog of this program; anything else is unknown.
    switch (code) {
        case FNERR_INVALIDFILENAME: return QStringLiteral("A file name is invalid.");
        case FNERR_BUFFERTOOSMALL: return QStringLiteral("The file name is too long.");
        case CDERR_DIALOGFAILURE:
        case -1: return QStringLiteral("The dialog box could not be created.");
        default: return QStringLiteral("Unknown Error");
    }
}

bool ReportDialogError(bool bShow, const QString& dialogTitle, int code, const QString& detail) {
    // Code 0 means no failure, so callers can pass a result straight in without testing it first.
    if (code == 0) return false;
    if (bShow) {
        // Without a detail, code 0x3003 reads "The file dialog failed: The file name is too long.
        // (error 12291)", with the number in decimal.
        const QString text = !detail.isEmpty() ? detail
                                               : QStringLiteral("The file dialog failed: ") + DialogErrorMessage(code) +
                                                     QStringLiteral(" (error ") + QString::number(code) +
                                                     QLatin1Char(')');
        // Titled after the dialog, so that the box says which command was under way.
        toolkit::MsgBox(text, toolkit::MsgButtons::OK, toolkit::MsgIcon::Exclamation, dialogTitle);
    }
    // Also reached when bShow is false, so a caller that wants no box still learns of the failure.
    return true;
}
