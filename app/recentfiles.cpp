/*
 * Keeps a fixed number of file paths, newest first, with empty strings for unused places. The list
 * is loaded from and saved to numbered settings values, and ConstructRecentMenu rebuilds the menu
 * from it. Menu item i stands for array entry i - 1.
 */
#include "app/recentfiles.h"

#include <QAction>

#include "app/modRegistry.h"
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
    const QString upper = path.toUpper();
    // A path already listed, in whatever letter case, keeps its place instead of moving to the
    // front.
    for (const QString& e : RecentFiles)
        if (e.toUpper() == upper) return;
    // Copying from the end up saves each entry before it is overwritten; the oldest drops out.
    for (int i = RecentFileCount - 1; i > 0; --i)
        RecentFiles[static_cast<size_t>(i)] = RecentFiles[static_cast<size_t>(i - 1)];
    RecentFiles[0] = path;
}

QString RecentFileCaption(int item) {
    // Both separators count: entries come from Windows and from this system's dialogs.
    const QString name = fontfiles::FileNameOf(RecentFiles.at(static_cast<size_t>(item - 1)));
    return QStringLiteral("[&%1] ").arg(item) + toolkit::MenuLiteral(name);
}

void ConstructRecentMenu(toolkit::clsMenuArray& items, QAction* submenu) {
    QAction* templ = items.Item(0);
    if (!templ) templ = items.Load(0, QStringLiteral("-"));
    templ->setVisible(true);
    for (int i = items.UBound(); i >= 1; --i) items.Unload(i);

    bool any = false;
    for (int i = 1; i <= RecentFileCount; ++i) {
        // Empty places are skipped without renumbering: if only entries 0 and 2 are filled, items
        // 1 and 3 are loaded.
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
