/*
 * Picks the loading path for a file from its extension alone, and sends failures and warnings to
 * stderr so that stdout carries only a command's results.
 */
#include <cctype>
#include <cstdio>

#include "tools/kovtool.h"
#include "world/zztworld.h"

namespace kovtool {

int Fail(const std::string& what, const std::string& reason, int exitCode) {
    std::fprintf(stderr, "kovtool: %s: %s\n", what.c_str(), reason.c_str());
    return exitCode;
}

void Warn(const std::string& file, const std::string& warning) {
    size_t start = 0;
    // An empty warning prints nothing, and a final newline adds no extra line; a blank line in the
    // middle still prints one with no text.
    while (start < warning.size()) {
        size_t end = warning.find('\n', start);
        if (end == std::string::npos) end = warning.size();
        std::fprintf(stderr, "kovtool: %s: warning: %s\n", file.c_str(), warning.substr(start, end - start).c_str());
        start = end + 1;
    }
}

std::string Extension(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    const size_t dot = path.find_last_of('.');
    // A dot before the last separator belongs to a folder: "a.b/town" has no extension, while
    // "a.b/TOWN.ZZT" gives "zzt".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    std::string ext = path.substr(dot + 1);
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

bool IsWorldExtension(const std::string& ext) { return ext == "zzt" || ext == "sav" || ext == "szt"; }

bool Load(clsZZTWorld& world, const std::string& file, bool superBoard, bool& retIsBoard, std::string& retError,
          std::string& retWarning) {
    const std::string ext = Extension(file);
    retIsBoard = ext == "brd";
    if (retIsBoard) {
        // The empty world comes first because the board is loaded into its board 0. superBoard
        // matters only here; world files ignore it.
        world.NewWorld(superBoard);
        return world.LoadBoard(0, file, retError, retWarning);
    }
    if (!IsWorldExtension(ext)) {
        retError = "unknown file type; expected .zzt, .sav, .szt or .brd";
        return false;
    }
    return world.LoadWorld(file, retError, retWarning);
}

}  // namespace kovtool
