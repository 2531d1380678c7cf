/*
 * Turns a backslash path into a short-lived QSettings object for each call, so no open key is
 * shared between reads and writes. OpenKey leaves that object inside the sub-group when the path
 * names one, and value names are then relative to it.
 */
#include "platform/modRegistry.h"

#include <QSettings>
#include <QStringList>
#include <memory>

namespace {

// "SOFTWARE\Org\App\Sub" -> organisation "Org", application "App", group "Sub".
struct KeyParts {
    QString organisation, application, group;
};

KeyParts SplitKey(const QString& keyPath) {
    // Skipping empty parts keeps doubled or leading backslashes from shifting the organisation and
    // application.
    QStringList parts = keyPath.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    if (!parts.isEmpty() && parts.front().compare(QLatin1String("SOFTWARE"), Qt::CaseInsensitive) == 0)
        parts.removeFirst();
    KeyParts k;
    if (!parts.isEmpty()) k.organisation = parts.takeFirst();
    if (!parts.isEmpty()) k.application = parts.takeFirst();
    // QSettings nests groups with slashes: "SOFTWARE\Org\App\A\B" gives "A/B", and a path that
    // ends at the application gives an empty group.
    k.group = parts.join(QLatin1Char('/'));
    return k;
}

std::unique_ptr<QSettings> OpenKey(RegRoot, const QString& keyPath) {
    const KeyParts k = SplitKey(keyPath);
    auto s = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, k.organisation,
                                         k.application);
    if (!k.group.isEmpty()) s->beginGroup(k.group);
    return s;
}

}  // namespace

QString ReadRegValue(const QSettings& key, const QString& valueName) {
    const QVariant v = key.value(valueName);
    if (!v.isValid()) return {};
    QString text = v.toString();
    const qsizetype nul = text.indexOf(QChar(0));
    // A stored "abc", NUL, "def" reads as "abc".
    if (nul >= 0) text.truncate(nul);
    return text;
}

QString GetRegString(RegRoot root, const QString& keyPath, const QString& valueName) {
    const auto key = OpenKey(root, keyPath);
    return ReadRegValue(*key, valueName);
}

void SetRegString(RegRoot root, const QString& keyPath, const QString& valueName, const QString& text) {
    const auto key = OpenKey(root, keyPath);
    key->setValue(valueName, text);
    key->sync();
}
