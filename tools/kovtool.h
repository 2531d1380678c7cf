// What the kovtool commands share: their entry points, messages and loading a world or board file.
// Each command lives in tools/kovtool_<command>.cpp (or tools/qt/ when it needs Qt) and returns
// its exit code, or -1 for arguments it does not take (kovtool then prints the usage).
#pragma once
#include <string>

class clsZZTWorld;

int InfoCommand(int argc, char** argv);
int ResaveCommand(int argc, char** argv);
int MusicCommand(int argc, char** argv);
int FindCommand(int argc, char** argv);
int CheckCommand(int argc, char** argv);

namespace kovtool {

// "kovtool: WHAT: reason" on stderr; returns exitCode (check and find keep 1 for their findings).
int Fail(const std::string& what, const std::string& reason, int exitCode = 1);
// One "kovtool: FILE: warning: ..." line per line of the warning.
void Warn(const std::string& file, const std::string& warning);
// The extension in lower case, without the dot; empty when there is none.
std::string Extension(const std::string& path);
bool IsWorldExtension(const std::string& ext);
// Loads FILE into world: a world file, or a board file into board 0 of an empty world of its kind
// (Super ZZT with superBoard).
bool Load(clsZZTWorld& world, const std::string& file, bool superBoard, bool& retIsBoard, std::string& retError,
          std::string& retWarning);

}  // namespace kovtool
