// kovtool find: the editor's Find in World on the command line, one matching line per output
// line as BOARD:STAT:LINE: text, like grep -n. Titles and flags, which have no stat or line, show 0.
#include <algorithm>
#include <cstdio>
#include <string>

#include "editor/boardedit/find.h"
#include "tools/kovtool.h"
#include "world/cp437.h"
#include "world/zztworld.h"

int FindCommand(int argc, char** argv) {
    std::string file, text;
    bool regex = false, haveText = false;
    for (int i = 0; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--regex") regex = true;
        else if (file.empty() && !a.empty() && a[0] != '-') file = a;
        else if (!haveText && !file.empty()) {
            text = a;
            haveText = true;
        } else return -1;
    }
    if (file.empty() || !haveText) return -1;

    clsZZTWorld world;
    std::string error, warning;
    if (!world.LoadWorld(file, error, warning)) return kovtool::Fail(file, error, 2);
    kovtool::Warn(file, warning);
    boardedit::Finder finder;
    if (!finder.Compile({Utf8ToCp437(text), regex}, error)) return kovtool::Fail("find", error, 2);
    const auto matches = boardedit::FindInWorld(world, finder);
    const boardedit::FindMatch* last = nullptr;
    for (const auto& m : matches) {
        // Several matches in one line print it once.
        if (last && last->Kind == m.Kind && last->Board == m.Board && last->Stat == m.Stat && last->Line == m.Line &&
            last->Flag == m.Flag)
            continue;
        last = &m;
        std::printf("%d:%d:%d: %s\n", std::max(m.Board, 0), std::max(m.Stat, 0), m.Line, Cp437ToUtf8(m.Text).c_str());
    }
    return matches.empty() ? 1 : 0;
}
