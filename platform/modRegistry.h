// modRegistry: the per-user settings store, read and written as string values under a key
// path such as "SOFTWARE\Talvoren\Kov editor" (organisation "Talvoren", application
// "Kov editor" in QSettings terms).
#pragma once
#include <QString>

class QSettings;

enum class RegRoot { CurrentUser };

// The settings key of the program.
inline constexpr const char* ProgramKeyPath = "SOFTWARE\\Talvoren\\Kov editor";

// The value's text, empty when the key or the value does not exist.
QString GetRegString(RegRoot root, const QString& keyPath, const QString& valueName);
// Creates the key when needed and writes the value as a string. Write errors are ignored.
void SetRegString(RegRoot root, const QString& keyPath, const QString& valueName, const QString& text);
// The text of a value in an open key up to its first NUL; empty when the value does not exist.
QString ReadRegValue(const QSettings& key, const QString& valueName);
