// kovtool info: the kind, name, start board and one line per board of a world or board file.
#include <cstdint>
#include <cstdio>

#include "tools/kovtool.h"
#include "world/zztworld.h"

namespace {

void PrintBoard(const clsZZTWorld& world, int b) {
    // GetBoardInfo fills all of these by reference, so each needs a variable, though only the four
    // exits are printed, in the order north, south, west, east.
    uint8_t shots, dark, restart, n, s, w, e;
    int16_t time;
    world.GetBoardInfo(b, shots, dark, restart, n, s, w, e, time);
    std::printf("%3d  %-50s  stats %3d  exits %d %d %d %d\n", b, world.BoardName(b).c_str(), world.StatCount(b), n,
                s, w, e);
}

}  // namespace

int InfoCommand(int argc, char** argv) {
    bool super = false;
    std::string file;
    for (int i = 0; i < argc; ++i) {
        const std::string a = argv[i];
        // This affects only .brd files, since Load does not use it for a world.
        if (a == "--szt") super = true;
        else if (file.empty() && !a.empty() && a[0] != '-') file = a;
        else return -1;
    }
    if (file.empty()) return -1;
    clsZZTWorld world;
    bool isBoard = false;
    std::string error, warning;
    // Fail's default exit code of 1 applies here, unlike in check and find, which use 2 for a
    // failed load.
    if (!kovtool::Load(world, file, super, isBoard, error, warning)) return kovtool::Fail(file, error);
    kovtool::Warn(file, warning);
    // Load put the board into slot 0 of an otherwise empty world, so the world's name and start
    // board would say nothing about the file.
    if (isBoard) {
        std::printf("kind: %s\n", world.IsSuperZZT() ? "Super ZZT board" : "ZZT board");
        PrintBoard(world, 0);
        return 0;
    }
    std::printf("kind: %s\n", world.IsSuperZZT() ? "Super ZZT world" : "ZZT world");
    std::printf("name: %s\n", world.WorldName().c_str());
    std::printf("start board: %d\n", world.StartBoard());
    // BoardCount() is used as the highest board number, not the number of boards: if it returns 3,
    // this prints 4 and the loop below covers boards 0 to 3.
    std::printf("boards: %d\n", world.BoardCount() + 1);
    for (int b = 0; b <= world.BoardCount(); ++b) PrintBoard(world, b);
    return 0;
}
