// The recent-file list of the File menu: eight paths, entry 0 the newest, empty entries
// free places. Read from the settings store at start-up, written back at shut-down.
#pragma once
#include "editor/layer.h"
#include <QString>
#include <array>

class QAction;
namespace toolkit {
class clsMenuArray;
}

inline constexpr int RecentFileCount = 8;
extern std::array<QString, RecentFileCount> RecentFiles;

// Fills RecentFiles from the values Recent0..Recent7 of the program's settings key.
void LoadRecentFiles();
// Writes all eight entries, empty ones as empty strings.
void SaveRecentFiles();
// Puts path at the head of the list, pushing the oldest entry out. A path already in the
// list leaves the list as it is; paths that differ in letter case are different files.
void AddRecentFile(const QString& path);

// Caption of menu item i (1..8) for entry i - 1: "[&i] " and the file name without its folder;
// when another entry has the same file name, its folder follows in parentheses.
QString RecentFileCaption(int item);
// The folder part of an entry as a caption shows it, the home folder written "~".
QString RecentFolderText(const QString& path);

// Rebuilds the item array of "[&C] Recent Files": item 0 is the hidden "-" template, item i
// exists for each non-empty entry i - 1, with the entry's full path as its tool tip; the
// submenu (its menu action) is hidden when no entry exists.
void ConstructRecentMenu(toolkit::clsMenuArray& items, QAction* submenu);
