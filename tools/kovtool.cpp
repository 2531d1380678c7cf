// kovtool: command line over the world model — describe a world or board file, load and save
// it again through the editor's own reading and writing code, or render its music.
#include <cctype>
#include <cstdio>
#include <exception>
#include <string>

#include "world/zztworld.h"

int MusicCommand(int argc, char** argv);  // -1 for arguments it does not take
#ifdef KOV_HAVE_DISPLAY
int RenderCommand(int argc, char** argv);
#endif

namespace {

const char* const kUsage =
    "usage: kovtool info FILE [--szt]\n"
    "       kovtool resave IN OUT [--szt]\n"
    "       kovtool render FILE BOARD OUT.png [options]\n"
    "       kovtool music TEXT OUT.wav\n"
    "       kovtool music WORLD BOARD STAT OUT.wav\n"
    "FILE is a world (.zzt .sav .szt) or a board (.brd; a ZZT board unless --szt is given).\n"
    "music renders a #PLAY text (one line per #PLAY), or the #PLAY lines of a stat's code, to a\n"
    "mono 16-bit WAVE file.\n";

int Usage() {
    std::fputs(kUsage, stderr);
    return 2;
}

int Fail(const std::string& file, const std::string& reason) {
    std::fprintf(stderr, "kovtool: %s: %s\n", file.c_str(), reason.c_str());
    return 1;
}

void Warn(const std::string& file, const std::string& warning) {
    size_t start = 0;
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
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    std::string ext = path.substr(dot + 1);
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

bool IsWorldExtension(const std::string& ext) { return ext == "zzt" || ext == "sav" || ext == "szt"; }

// Loads FILE into world: a world file, or a board file into board 0 of an empty world of its kind.
bool Load(clsZZTWorld& world, const std::string& file, bool superBoard, bool& retIsBoard, std::string& retError,
          std::string& retWarning) {
    const std::string ext = Extension(file);
    retIsBoard = ext == "brd";
    if (retIsBoard) {
        world.NewWorld(superBoard);
        return world.LoadBoard(0, file, retError, retWarning);
    }
    if (!IsWorldExtension(ext)) {
        retError = "unknown file type; expected .zzt, .sav, .szt or .brd";
        return false;
    }
    return world.LoadWorld(file, retError, retWarning);
}

void PrintBoard(const clsZZTWorld& world, int b) {
    uint8_t shots, dark, restart, n, s, w, e;
    int16_t time;
    world.GetBoardInfo(b, shots, dark, restart, n, s, w, e, time);
    std::printf("%3d  %-50s  stats %3d  exits %d %d %d %d\n", b, world.BoardName(b).c_str(), world.StatCount(b), n,
                s, w, e);
}

int Info(int argc, char** argv) {
    bool super = false;
    std::string file;
    for (int i = 0; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--szt") super = true;
        else if (file.empty() && !a.empty() && a[0] != '-') file = a;
        else return Usage();
    }
    if (file.empty()) return Usage();
    clsZZTWorld world;
    bool isBoard = false;
    std::string error, warning;
    if (!Load(world, file, super, isBoard, error, warning)) return Fail(file, error);
    Warn(file, warning);
    if (isBoard) {
        std::printf("kind: %s\n", world.IsSuperZZT() ? "Super ZZT board" : "ZZT board");
        PrintBoard(world, 0);
        return 0;
    }
    std::printf("kind: %s\n", world.IsSuperZZT() ? "Super ZZT world" : "ZZT world");
    std::printf("name: %s\n", world.WorldName().c_str());
    std::printf("start board: %d\n", world.StartBoard());
    std::printf("boards: %d\n", world.BoardCount() + 1);
    for (int b = 0; b <= world.BoardCount(); ++b) PrintBoard(world, b);
    return 0;
}

int Resave(int argc, char** argv) {
    bool super = false;
    std::string in, out;
    for (int i = 0; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--szt") super = true;
        else if (!a.empty() && a[0] == '-') return Usage();
        else if (in.empty()) in = a;
        else if (out.empty()) out = a;
        else return Usage();
    }
    if (in.empty() || out.empty()) return Usage();
    clsZZTWorld world;
    bool isBoard = false;
    std::string error, warning;
    if (!Load(world, in, super, isBoard, error, warning)) return Fail(in, error);
    Warn(in, warning);
    const std::string outExt = Extension(out);
    if (isBoard) {
        if (outExt != "brd") return Fail(out, "a board file must be saved as a .brd file");
        if (!world.SaveBoard(0, out, error)) return Fail(out, error);
        return 0;
    }
    if (!IsWorldExtension(outExt)) return Fail(out, "a world must be saved as a .zzt, .sav or .szt file");
    if (!world.SaveWorld(out, false, error)) return Fail(out, error);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string command = argv[1];
    try {
        if (command == "info") return Info(argc - 2, argv + 2);
        if (command == "resave") return Resave(argc - 2, argv + 2);
        if (command == "music") {
            const int code = MusicCommand(argc - 2, argv + 2);
            return code < 0 ? Usage() : code;
        }
        if (command == "render") {
#ifdef KOV_HAVE_DISPLAY
            return RenderCommand(argc - 2, argv + 2);
#else
            std::fputs("kovtool: render needs the display library\n", stderr);
            return 1;
#endif
        }
        if (command == "-h" || command == "--help" || command == "help") {
            std::fputs(kUsage, stdout);
            return 0;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kovtool: %s\n", e.what());
        return 1;
    }
    return Usage();
}
