/*
 * Serves the tool panel's elements from one fixed table, in which an entry's position and its
 * element code are separate numbers. A name lookup walks the table from the top and gives a
 * position, which ElementEntryCode turns into a code by reading the digits in the entry's own
 * text. The lookups therefore depend on the exact "[cc] Name" layout of the strings.
 */
#include "editor/elementlist.h"

#include <cctype>

namespace {

// Upper case of the ASCII letters only: the names are plain ASCII, the values come from a file.
std::string Upper(const std::string& s) {
    std::string r = s;
    // toupper is undefined for negative values other than EOF, and a plain char above 127 can be
    // negative, hence the cast first.
    for (char& c : r) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return r;
}

bool IsElementEntry(const std::string& e) {
    // The size test comes first so that the indexing stays inside the string. A header fails at
    // its leading dash.
    return e.size() >= 5 && e[0] == '[' && std::isdigit(static_cast<unsigned char>(e[1])) &&
           std::isdigit(static_cast<unsigned char>(e[2])) && e[3] == ']';
}

}  // namespace

const std::vector<std::string>& ElementListEntries() {
    // Built at the first call and kept until the program ends, so callers may hold the reference.
    // A code does not identify an entry: 04 stands for both Player and Player CLONE.
    static const std::vector<std::string> entries = {
        "-====== ITEMS ======-",
        "[05] Ammo",
        "[13] Bomb",
        "[16] Conveyor: Clockwise",
        "[17] Conveyor: Counter CW",
        "[09] Door",
        "[12] Duplicator",
        "[14] Energizer",
        "[07] Gem",
        "[08] Key",
        "[11] Passage",
        "[04] Player",
        "[04] Player CLONE",
        "[10] Scroll",
        "[06] Torch",
        "-====== CREATURES ======-",
        "[34] Bear",
        "[44] Centipede Head",
        "[45] Centipede Segment",
        "[41] Lion",
        "[36] Object",
        "[40] Pusher",
        "[35] Ruffian",
        "[38] Shark",
        "[37] Slime",
        "[39] Spinning Gun",
        "[42] Tiger",
        "-====== TERRAIN ======-",
        "[29] Blink Wall",
        "[33] Blink Ray: Horizontal",
        "[43] Blink Ray: Vertical",
        "[01] Board Edge",
        "[24] Boulder",
        "[23] Breakable Wall",
        "[00] Empty",
        "[27] Fake Wall",
        "[20] Forest",
        "[28] Invisible Wall",
        "[31] Line",
        "[22] Normal",
        "[32] Ricochet",
        "[25] Slider: NS",
        "[26] Slider: EW",
        "[21] Solid",
        "[30] Transporter",
        "[19] Water",
        "-====== PROJECTILE ======-",
        "[18] Bullet",
        "[15] Star",
        "-====== TEXT ======-",
        "[47] Blue Text",
        "[52] Brown Text",
        "[49] Cyan Text",
        "[48] Green Text",
        "[50] Red Text",
        "[51] Purple Text",
        "[53] White Text",
        "-====== MISC ======-",
        "[02] Messenger",
        "[03] Monitor",
        "[46] Unknown 46",
        "-====== SUPERZ ======-",
        "[99] Lava",
        "[98] Water N",
        "[97] Water S",
        "[96] Water W",
        "[95] Water E",
        "[94] Roton",
        "[93] Dragon Pup",
        "[92] Pairer",
        "[91] Spider",
        "[90] Web",
        "[89] Stone",
        "[88] Floor",
    };
    return entries;
}

int ElementEntryCode(int index) {
    const auto& list = ElementListEntries();
    if (index < 0 || index >= static_cast<int>(list.size())) return -1;
    const std::string& e = list[static_cast<size_t>(index)];
    if (!IsElementEntry(e)) return -1;
    // For "[13] Bomb" this gives 1 * 10 + 3 = 13.
    return (e[1] - '0') * 10 + (e[2] - '0');
}

int ElementFromName(const std::string& eName) {
    const std::string wanted = Upper(eName);
    const auto& list = ElementListEntries();
    for (size_t i = 0; i < list.size(); ++i) {
        // The name starts at the sixth character, after "[cc] ".
        const std::string name = list[i].size() > 5 ? list[i].substr(5) : std::string();
        // The result is a position, not a code: "bomb" gives 2, the place of "[13] Bomb" after the
        // first header and Ammo. An empty name matches nothing, as every entry has text after its
        // fifth character.
        if (Upper(name) == wanted) return static_cast<int>(i);
    }
    return -1;
}

int ElementNumFromName(const std::string& eName) {
    // A failed lookup passes -1 on, which ElementEntryCode answers with -1 again, so one test at
    // the end covers both calls.
    const int code = ElementEntryCode(ElementFromName(eName));
    return code < 0 ? 0 : code;
}
