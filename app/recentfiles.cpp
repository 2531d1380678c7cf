#include "app/recentfiles.h"

#include <QAction>
#include <algorithm>

#include "app/modRegistry.h"
#include "platform/toolkit.h"

std::array<QString, RecentFileCount> RecentFiles;

namespace {
QString ValueName(int i) { return QStringLiteral("Recent%1").arg(i); }
}  // namespace

void LoadRecentFiles() {
    for (int i = 0; i < RecentFileCount; ++i)
        RecentFiles[static_cast<size_t>(i)] =
            GetRegString(RegRoot::CurrentUser, QString::fromLatin1(ProgramKeyPath), ValueName(i));
}

void SaveRecentFiles() {
    for (int i = 0; i < RecentFileCount; ++i)
        SetRegString(RegRoot::CurrentUser, QString::fromLatin1(ProgramKeyPath), ValueName(i),
                     RecentFiles[static_cast<size_t>(i)]);
}

void AddRecentFile(const QString& path) {
    const QString upper = path.toUpper();
    for (const QString& e : RecentFiles)
        if (e.toUpper() == upper) return;
    for (int i = RecentFileCount - 1; i > 0; --i)
        RecentFiles[static_cast<size_t>(i)] = RecentFiles[static_cast<size_t>(i - 1)];
    RecentFiles[0] = path;
}

QString RecentFileCaption(int item) {
    const QString& path = RecentFiles.at(static_cast<size_t>(item - 1));
    // Both separators count: entries come from Windows and from this system's dialogs.
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    // An "&" in the name is shown, not taken as the item's mnemonic.
    return QStringLiteral("[&%1] ").arg(item) + path.mid(cut + 1).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

void ConstructRecentMenu(toolkit::clsMenuArray& items, QAction* submenu) {
    QAction* templ = items.Item(0);
    if (!templ) templ = items.Load(0, QStringLiteral("-"));
    templ->setVisible(true);
    for (int i = items.UBound(); i >= 1; --i) items.Unload(i);

    bool any = false;
    for (int i = 1; i <= RecentFileCount; ++i) {
        if (RecentFiles[static_cast<size_t>(i - 1)].isEmpty()) continue;
        items.Load(i, RecentFileCaption(i));
        any = true;
    }
    if (!any) {
        if (submenu) submenu->setVisible(false);
        return;
    }
    templ->setVisible(false);
    if (submenu) submenu->setVisible(true);
}
