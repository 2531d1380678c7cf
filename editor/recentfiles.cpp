/*
 * Keeps the recent paths in one global array and carries them between the settings store and the
 * menu. Menu item i stands for array entry i - 1, as item 0 is the template. AddRecentFile changes
 * only the array: the menu shows the change after ConstructRecentMenu, and the store holds it
 * after SaveRecentFiles.
 */
#include "editor/recentfiles.h"

#include <QAction>
#include <QDir>
#include <QMenu>

#include "platform/modRegistry.h"
#include "display/fontfiles.h"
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
    // Letter case makes another file here: Town.zzt and TOWN.ZZT may both exist.
    const QString clean = QDir::cleanPath(path);
    for (const QString& e : RecentFiles)
        if (!e.isEmpty() && QDir::cleanPath(e) == clean) return;
    // Runs from the end, so each entry is copied before it is overwritten; upwards, entry 0 would
    // fill the whole list.
    for (int i = RecentFileCount - 1; i > 0; --i)
        RecentFiles[static_cast<size_t>(i)] = RecentFiles[static_cast<size_t>(i - 1)];
    // Stored as given, not cleaned, which is why the comparison above cleans both sides.
    RecentFiles[0] = path;
}

QString RecentFolderText(const QString& path) {
    const QString name = fontfiles::FileNameOf(path);
    QString folder = path.left(path.size() - name.size());
    // A lone "/" is kept, as chopping it would leave the root folder without a name.
    if (folder.size() > 1 && (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\'))))
        folder.chop(1);
    const QString home = QDir::homePath();
    // The added slash keeps /home/user2 from matching the home /home/user, while /home/user/zzt
    // becomes ~/zzt.
    if (home.size() > 1 && (folder == home || folder.startsWith(home + QLatin1Char('/'))))
        folder = QStringLiteral("~") + folder.mid(home.size());
    return folder;
}

QString RecentFileCaption(int item) {
    // Both separators count: entries come from Windows and from this system's dialogs.
    const QString& path = RecentFiles.at(static_cast<size_t>(item - 1));
    const QString name = fontfiles::FileNameOf(path);
    QString caption = QStringLiteral("[&%1] ").arg(item) + toolkit::MenuLiteral(name);
    // Two entries of the same name are told apart by their folders.
    for (int i = 1; i <= RecentFileCount; ++i) {
        const QString& other = RecentFiles[static_cast<size_t>(i - 1)];
        if (i != item && !other.isEmpty() && fontfiles::FileNameOf(other) == name) {
            const QString folder = RecentFolderText(path);
            if (!folder.isEmpty()) caption += QStringLiteral("  (") + toolkit::MenuLiteral(folder) + QLatin1Char(')');
            break;
        }
    }
    return caption;
}

void ConstructRecentMenu(toolkit::clsMenuArray& items, QAction* submenu) {
    QAction* templ = items.Item(0);
    if (!templ) templ = items.Load(0, QStringLiteral("-"));
    templ->setVisible(true);
    // Item 0 stays, since further items are loaded from it.
    for (int i = items.UBound(); i >= 1; --i) items.Unload(i);

    bool any = false;
    for (int i = 1; i <= RecentFileCount; ++i) {
        // Gaps do not renumber the rest: entry 2 is item 3 even when entry 1 is empty.
        if (RecentFiles[static_cast<size_t>(i - 1)].isEmpty()) continue;
        QAction* a = items.Load(i, RecentFileCaption(i));
        a->setToolTip(RecentFiles[static_cast<size_t>(i - 1)]);
        any = true;
    }
    // With no entries the template stays visible inside the hidden submenu.
    if (!any) {
        if (submenu) submenu->setVisible(false);
        return;
    }
    templ->setVisible(false);
    if (submenu) submenu->setVisible(true);
    // The full path of each entry shows when the pointer rests on it.
    items.Menu()->setToolTipsVisible(true);
}
