// kovtool: command line over the world model — describe a world or board file, load and save
// it again through the editor's own reading and writing code, or render its music.
//
// This program links no GUI library, so that it starts as fast as the file work allows. The
// commands that need Qt (the board renderer, images) are in kovtool-qt (tools/qt/), which this
// program runs in their place.
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/kovtool.h"

namespace {

const char* const kUsage =
    "usage: kovtool info FILE [--szt]\n"
    "       kovtool resave IN OUT [--szt]\n"
    "       kovtool render FILE BOARD OUT.png [options]\n"
    "       kovtool map WORLD OUT.svg|OUT.png\n"
    "       kovtool music TEXT OUT.wav\n"
    "       kovtool music WORLD BOARD STAT OUT.wav\n"
    "       kovtool find WORLD TEXT [--regex]\n"
    "       kovtool check WORLD [--json]\n"
    "FILE is a world (.zzt .sav .szt) or a board (.brd; a ZZT board unless --szt is given).\n"
    "music renders a #PLAY text (one line per #PLAY), or the #PLAY lines of a stat's code, to a\n"
    "mono 16-bit WAVE file.\n";

struct Command {
    const char* name;
    int (*run)(int argc, char** argv);  // argv holds the words after the command's name
};

// One line per command; its code goes in tools/kovtool_<command>.cpp.
const Command kCommands[] = {
    {"info", InfoCommand},
    {"resave", ResaveCommand},
    {"music", MusicCommand},
    {"find", FindCommand},
    {"check", CheckCommand},
};

// Commands that need Qt: their code goes in tools/qt/ and one line in kovtool-qt's dispatch there;
// their name goes here.
const char* const kQtCommands[] = {"render", "map"};

int Usage() {
    std::fputs(kUsage, stderr);
    return 2;
}

// Next to this program in the build tree; in the private program folder once installed.
std::filesystem::path QtTool() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    const std::filesystem::path dir = self.parent_path();
    for (const std::filesystem::path& candidate : {dir / "kovtool-qt", dir / KOV_QT_TOOL_FROM_BIN / "kovtool-qt"})
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    return {};
}

int RunQtCommand(int argc, char** argv) {
    const std::filesystem::path tool = QtTool();
    if (!tool.empty()) {
        std::vector<char*> args{const_cast<char*>(tool.c_str())};
        args.insert(args.end(), argv + 1, argv + argc);
        args.push_back(nullptr);
        ::execv(tool.c_str(), args.data());
    }
    std::fprintf(stderr, "kovtool: %s needs kovtool-qt, which is not installed\n", argv[1]);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string name = argv[1];
    try {
        for (const Command& command : kCommands) {
            if (name != command.name) continue;
            const int code = command.run(argc - 2, argv + 2);
            return code < 0 ? Usage() : code;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kovtool: %s\n", e.what());
        return 1;
    }
    for (const char* qtCommand : kQtCommands)
        if (name == qtCommand) return RunQtCommand(argc, argv);
    if (name == "-h" || name == "--help" || name == "help") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    return Usage();
}
