/*
 * Turns the configuration file into calls on a ConfigTarget, so the parser itself changes no
 * editor state. FindConfigFile picks the path; ApplyConfigFile sends the shortcut defaults, then
 * passes the lines to ApplyConfigLine, which splits each at its first equals sign and chooses a
 * callback by key. Unknown keys and unreadable Booleans have no effect. ConfigFilePath serves the
 * font and palette callbacks, which resolve their values later.
 */
#include "app/config.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include "editor/elementlist.h"

bool ConfigBool(const QString& value, bool& ok) {
    const QString v = value.trimmed();
    ok = true;
    if (v.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0) return true;
    if (v.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0) return false;
    const double n = v.toDouble(&ok);
    // An empty value or a word such as "yes" returns false with ok false, so callers must test ok
    // to tell it from a real false.
    return ok && n != 0.0;
}

namespace {

template <typename F, typename... A>
void Call(const F& f, A&&... args) {
    if (f) f(std::forward<A>(args)...);
}

}  // namespace

void ApplyConfigLine(const QString& rawLine, const ConfigTarget& t) {
    QString line = rawLine;
    const qsizetype comment = line.indexOf(QLatin1String("//"));
    // Cutting comes before the search for the equals sign, so one inside a comment sets nothing.
    // "BASEONE=1 // x" leaves the value "1 ", whose space ConfigBool drops.
    if (comment >= 0) line.truncate(comment);
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0) return;
    // Neither part is trimmed: "FONT =x" names no key, "FONT= x" names the file " x".
    const QString key = line.left(eq).toUpper();
    const QString value = line.mid(eq + 1);

    // isDigit also accepts digits of other scripts; the limit of 128 keeps them out, so
    // subtracting '0' yields a slot from 0 to 9.
    if (key.size() == 9 && key.startsWith(QLatin1String("SHORTCUT")) && key[8].isDigit() && key[8].unicode() < 128) {
        Call(t.SetShortcut, key[8].unicode() - '0', ElementNumFromName(value.toStdString()));
        return;
    }
    bool ok = false;
    if (key == QLatin1String("FONT")) {
        Call(t.LoadFont, value);
    } else if (key == QLatin1String("PALETTE")) {
        Call(t.LoadPalette, value);
    } else if (key == QLatin1String("FONTCOMMAND")) {
        Call(t.SetFontCommand, value);
    } else if (key == QLatin1String("PALETTECOMMAND")) {
        Call(t.SetPaletteCommand, value);
    } else if (key == QLatin1String("BASEONE")) {
        const bool on = ConfigBool(value, ok);
        if (ok) Call(t.SetBaseOne, on);
    } else if (key == QLatin1String("CONTINUOUSLINES")) {
        const bool on = ConfigBool(value, ok);
        if (ok) Call(t.SetContinuousLines, on);
    } else if (key == QLatin1String("DOUBLESIZE")) {
        if (ConfigBool(value, ok) && ok) Call(t.ClickDoubleSize);
    } else if (key == QLatin1String("ANIMATESTUFF")) {
        // ConfigBool runs first and sets ok, which then keeps an unreadable value from counting as
        // false.
        if (!ConfigBool(value, ok) && ok) Call(t.ClickAnimate);
    }
}

void ApplyConfigFile(const QString& path, const ConfigTarget& t) {
    for (int slot = 0; slot < 10; ++slot) Call(t.SetShortcut, slot, DefaultShortcuts[static_cast<size_t>(slot)]);

    if (path.isEmpty()) return;  // no file was found: the defaults stand
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return;
    // Lines end in CR LF, LF or a lone CR, as text files from DOS, Unix and old Macs do.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|[\r\n]"));
    for (const QString& line : QString::fromLocal8Bit(file.readAll()).split(lineEnd)) ApplyConfigLine(line, t);
}

QString UserConfigFolder() {
    // Follows XDG_CONFIG_HOME, as the settings store beside it does.
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (base.isEmpty()) base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/Talvoren/");
}

QString FindConfigFile(const QString& appFolder) {
    for (const QString& folder : {appFolder, UserConfigFolder()}) {
        // The name is appended directly, so appFolder must end in a separator.
        const QString path = folder + QLatin1String(ConfigFileName);
        if (QFileInfo(path).isFile()) return path;
    }
    return {};
}

QString ConfigFilePath(const QString& value, const QString& appFolder, const QString& configFolder) {
    if (value.isEmpty() || QFileInfo(value).isFile() || QFileInfo(appFolder + value).isFile()) return value;
    // An absolute path already names one place, so only a relative value is tried beside the
    // configuration file.
    if (!configFolder.isEmpty() && QFileInfo(value).isRelative()) {
        const QString beside = QDir(configFolder).filePath(value);
        if (QFileInfo(beside).isFile()) return beside;
    }
    return value;
}
