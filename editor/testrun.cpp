#include "editor/testrun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <string>
#include <utility>
#include <vector>

#include "world/cp437.h"
#include "world/zztworld.h"

namespace testrun {

namespace {

const QString kGameFolderValue = QStringLiteral("GameFolder");

QSettings Settings() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Talvoren"),
                     QStringLiteral("Kov editor"));
}

QString WithSeparator(QString folder) {
    folder = QDir::toNativeSeparators(folder);
    if (!folder.endsWith(QDir::separator())) folder += QDir::separator();
    return folder;
}

// A configured command with "%N" standing for the file's name. The command is upper-cased
// first, so a "%n" is replaced too; the name itself goes in as it is.
QString CommandLine(const QString& command, const QString& name) {
    return command.toUpper().replace(QStringLiteral("%N"), name);
}

// Characters that would make a file name into DOS shell syntax (redirection, pipes,
// variables, quoting) or break the line.
bool SafeForDos(const QString& name) {
    for (const QChar c : name)
        if (c == u'<' || c == u'>' || c == u'|' || c == u'%' || c == u'"' || c.unicode() < 32) return false;
    return true;
}

QStringList& FoldersWritten() {
    static QStringList folders;
    return folders;
}

Launcher& Current() {
    static Launcher l;
    return l;
}

QString RealFindEmulator() { return QStandardPaths::findExecutable(QStringLiteral("dosbox")); }

bool RealStart(const Launch& l) {
    return QProcess::startDetached(l.Program, l.Arguments, l.WorkingDirectory);
}

}  // namespace

namespace {
// The commands the batch file runs before the game, each with the file name it is given.
std::vector<std::pair<QString, QString>> BatchCommands(const BatchOptions& o) {
    std::vector<std::pair<QString, QString>> out;
    if (!o.WithFontPalette) return out;
    if (!o.FontCommand.isEmpty() && !o.LoadedFontName.isEmpty()) out.emplace_back(o.FontCommand, o.LoadedFontName);
    if (!o.PaletteCommand.isEmpty() && !o.LoadedPaletteName.isEmpty())
        out.emplace_back(o.PaletteCommand, o.LoadedPaletteName);
    return out;
}
}  // namespace

QStringList BatchLines(const BatchOptions& o) {
    QStringList lines{QStringLiteral("@echo off"), QStringLiteral("cls")};
    for (const auto& [command, name] : BatchCommands(o)) lines << CommandLine(command, name);
    lines << (o.SuperZZT ? QStringLiteral("superz.exe @kovtest.szt") : QStringLiteral("zzt.exe @kovtest.zzt"));
    return lines;
}

QByteArray BatchFileBytes(const QStringList& lines) {
    QByteArray out;
    for (const QString& line : lines) {
        const std::string bytes = Utf8ToCp437(line.toStdString());
        out.append(bytes.data(), static_cast<qsizetype>(bytes.size()));
        out.append("\r\n");
    }
    return out;
}

QString FindGame(const QString& folder, const QString& gameName) {
    const QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& f : files)
        if (f.compare(gameName, Qt::CaseInsensitive) == 0) return f;
    return {};
}

QString GameFolder(const QString& defaultFolder) {
    const QString kept = Settings().value(kGameFolderValue).toString();
    return WithSeparator(kept.isEmpty() ? defaultFolder : kept);
}

void SetGameFolder(const QString& folder) {
    QSettings s = Settings();
    if (folder.isEmpty()) s.remove(kGameFolderValue);
    else s.setValue(kGameFolderValue, QDir::toNativeSeparators(folder));
    s.sync();
}

Launcher SetLauncher(Launcher launcher) {
    Launcher old = Current();
    Current() = std::move(launcher);
    return old;
}

Launch DosBoxLaunch(const QString& dosbox, const QString& gameFolder) {
    // The folder is DOSBox's working folder and mounted from there, so that its path never
    // becomes part of a DOS command (spaces, quotes and the like stay harmless). A batch
    // file named by -c without "call" would never come back to run "exit".
    return Launch{dosbox,
                  {QStringLiteral("-c"), QStringLiteral("mount c ."), QStringLiteral("-c"), QStringLiteral("c:"),
                   QStringLiteral("-c"), QStringLiteral("call @kovexec.bat"), QStringLiteral("-c"),
                   QStringLiteral("exit")},
                  QDir::toNativeSeparators(gameFolder)};
}

Result RunTest(clsZZTWorld& world, int currentBoard, const QString& gameFolder, const BatchOptions& o) {
    const QString folder = WithSeparator(gameFolder);
    const QString game = o.SuperZZT ? QStringLiteral("SuperZ.exe") : QStringLiteral("ZZT.exe");
    if (FindGame(folder, game).isEmpty())
        return {false,
                game + QStringLiteral(" could not be found in the game folder:\r\n") + folder +
                    QStringLiteral("\r\n\r\nOptions > Game Folder... chooses the folder that holds the game."),
                false};

    // Only a name the batch file holds can do harm there.
    for (const auto& [command, name] : BatchCommands(o))
        if (!SafeForDos(name))
            return {false,
                    QStringLiteral("The file name ") + name +
                        QStringLiteral(" cannot be given to a DOS command: it holds one of < > | % \" ."),
                    false};

    const Launcher& l = Current();
    const QString dosbox = l.FindEmulator ? l.FindEmulator() : RealFindEmulator();
    if (dosbox.isEmpty())
        return {false,
                QStringLiteral("The test run needs DOSBox, which is not installed.\r\n"
                               "On Debian or Ubuntu it is installed with:\r\n\r\n    sudo apt-get install dosbox"),
                false};

    // The copy starts on the board being edited; the world in the editor stays as it was
    // (a test run is no edit of it). The test switch keeps its name and unsaved state.
    if (!FoldersWritten().contains(folder)) FoldersWritten() << folder;
    const QString worldPath = folder + QLatin1String(o.SuperZZT ? TestWorldSZT : TestWorldZZT);
    const int oldStart = world.StartBoard();
    world.SetStartBoard(currentBoard);
    std::string error;
    const bool saved = world.SaveWorld(worldPath.toStdString(), true, error);
    world.SetStartBoard(oldStart);
    const QString notWritable = QStringLiteral("The test files could not be written into the game folder:\r\n") +
                                folder + QStringLiteral("\r\n\r\n");
    if (!saved) return {false, notWritable + QString::fromStdString(error), true};

    QFile bat(folder + QLatin1String(BatchFileName));
    const QByteArray bytes = BatchFileBytes(BatchLines(o));
    if (!bat.open(QIODevice::WriteOnly | QIODevice::Truncate) || bat.write(bytes) != bytes.size() || !bat.flush())
        return {false, notWritable + bat.errorString(), true};
    bat.close();

    const Launch launch = DosBoxLaunch(dosbox, folder);
    if (!(l.Start ? l.Start(launch) : RealStart(launch)))
        return {false, QStringLiteral("DOSBox could not be started:\r\n") + dosbox, true};
    return {true, {}, false};
}

void DeleteTestFiles(const QString& folder) {
    const QString dir = WithSeparator(folder);
    for (const char* name : TempFileNames) {
        const QString path = dir + QLatin1String(name);
        if (QFileInfo::exists(path)) QFile::remove(path);
    }
}

void DeleteAllTestFiles(const QString& gameFolder) {
    QStringList folders = FoldersWritten();
    const QString game = WithSeparator(gameFolder);
    if (!folders.contains(game)) folders << game;
    for (const QString& f : folders) DeleteTestFiles(f);
    FoldersWritten().clear();
}

}  // namespace testrun
