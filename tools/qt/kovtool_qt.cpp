// kovtool-qt: the kovtool commands that need Qt, run by kovtool in their place (see tools/kovtool.cpp).
#include <cstdio>
#include <exception>
#include <string>

int RenderCommand(int argc, char** argv);
int MapCommand(int argc, char** argv);

namespace {

struct Command {
    const char* name;
    int (*run)(int argc, char** argv);  // argv holds the words after the command's name
};

// One line per command; its code goes in tools/qt/kovtool_<command>.cpp.
const Command kCommands[] = {
    {"render", RenderCommand},
    {"map", MapCommand},
};

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2) {
        const std::string name = argv[1];
        try {
            for (const Command& command : kCommands)
                if (name == command.name) return command.run(argc - 2, argv + 2);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "kovtool: %s\n", e.what());
            return 1;
        }
    }
    std::fputs("usage: kovtool-qt COMMAND ...; it is run by kovtool (see kovtool --help)\n", stderr);
    return 2;
}
