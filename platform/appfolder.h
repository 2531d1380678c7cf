// The program's folder: where the configuration file, fonts named without a folder and the
// test run's files are found.
#pragma once
#include <QString>
#include <optional>

// The executable's folder with the platform separator appended; callers append a file name.
QString AppFolder();
// Tests point the program folder at a folder of their own; nullopt restores the real one.
void SetAppFolderOverride(std::optional<QString> folder);
