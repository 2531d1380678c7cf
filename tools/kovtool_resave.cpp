// kovtool resave: loads a world or board file and saves it again with the editor's own code.
#include "tools/kovtool.h"
#include "world/zztworld.h"

// Reads the words into an input, an output and a flag, loads the input through kovtool::Load and
// saves it by the call for the kind that Load reports. The output's extension must suit that kind,
// so it can be checked only after loading. Unusable words give -1 before a file is touched.
int ResaveCommand(int argc, char** argv) {
    bool super = false;
    std::string in, out;
    for (int i = 0; i < argc; ++i) {
        const std::string a = argv[i];
        // The flag may stand before, between or after the two file names.
        if (a == "--szt") super = true;
        else if (!a.empty() && a[0] == '-') return -1;
        else if (in.empty()) in = a;
        else if (out.empty()) out = a;
        else return -1;
    }
    if (in.empty() || out.empty()) return -1;
    clsZZTWorld world;
    bool isBoard = false;
    std::string error, warning;
    if (!kovtool::Load(world, in, super, isBoard, error, warning)) return kovtool::Fail(in, error);
    kovtool::Warn(in, warning);
    const std::string outExt = kovtool::Extension(out);
    if (isBoard) {
        if (outExt != "brd") return kovtool::Fail(out, "a board file must be saved as a .brd file");
        if (!world.SaveBoard(0, out, error)) return kovtool::Fail(out, error);
        return 0;
    }
    if (!kovtool::IsWorldExtension(outExt))
        return kovtool::Fail(out, "a world must be saved as a .zzt, .sav or .szt file");
    if (!world.SaveWorld(out, false, error)) return kovtool::Fail(out, error);
    return 0;
}
