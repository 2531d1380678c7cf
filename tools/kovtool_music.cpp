// kovtool music: renders music as the editor's player plays it into a mono 16-bit WAVE file —
// a #PLAY text given on the command line, or what Play Music plays for a stat of a world.
#include <cstdio>
#include <string>
#include <vector>

#include "sound/musicrender.h"
#include "sound/playmusic.h"
#include "sound/wave.h"
#include "tools/kovtool.h"
#include "world/zztworld.h"

namespace {

// Turns notes into a WAVE file by one of two routes that meet in Render. Text from the command
// line is split into lines by SplitText, while for a stat of a world CollectPlayLines takes the
// #PLAY lines out of its code. Render then gets the music from MusicRenderer cycle by cycle and
// appends each one to the file before asking for the next. The renderer and the file are both
// given the rate below, so pitch and tempo agree.
constexpr int kRate = 44100;

using kovtool::Fail;

// A whole decimal number in [lo, hi].
bool ParseNumber(const std::string& text, int lo, int hi, int& ret) {
    // Six digits at most keep v within 999999, so the multiplication below cannot overflow an int.
    // A sign is no digit, so "-1" is refused.
    if (text.empty() || text.size() > 6) return false;
    int v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    if (v < lo || v > hi) return false;
    ret = v;
    return true;
}

// The text's lines, each one #PLAY line's notes; an unknown character is reported with its place.
bool SplitText(const std::string& text, std::vector<std::string>& retLines, std::string& retError) {
    std::string line;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n' || c == '\r') {
            retLines.push_back(line);
            line.clear();
            // A CR LF pair ends one line; without this skip its LF would add an empty one.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else if (c == ' ' || playmusic::IsNotation(c)) {
            line += c;
        } else {
            // As a signed char, byte 0xE9 would reach %u as a huge number; the cast makes it "byte
            // 233".
            const unsigned char u = static_cast<unsigned char>(c);
            char shown[16];
            if (u >= 0x21 && u < 0x7f) std::snprintf(shown, sizeof shown, "'%c'", c);
            else std::snprintf(shown, sizeof shown, "byte %u", u);
            retError = std::string(shown) + " at position " + std::to_string(i + 1) + " is not music notation";
            return false;
        }
    }
    // A final line break adds no empty line, but an empty text still gives one line, so the result
    // is never empty.
    if (!line.empty() || retLines.empty()) retLines.push_back(line);
    return true;
}

int Render(const std::vector<std::string>& lines, const std::string& out, const std::string& what) {
    MusicRenderer renderer(lines, kRate);
    std::vector<int16_t> cycle;
    // The first cycle is made before the file is opened, so when there is nothing to play an
    // existing output file stays untouched.
    if (!renderer.NextCycle(cycle)) return Fail(what, "nothing to play: no notes, rests or drums");
    wave::FileWriter file;
    std::string error;
    if (!file.Open(out, kRate, error)) return Fail(out, error);
    do {
        if (!file.Append(cycle.data(), cycle.size(), error)) {
            std::remove(out.c_str());
            return Fail(out, error);
        }
        cycle.clear();
    } while (renderer.NextCycle(cycle));
    if (!file.Finish(error)) {
        std::remove(out.c_str());
        return Fail(out, error);
    }
    return 0;
}

int FromText(const std::string& text, const std::string& out) {
    std::vector<std::string> lines;
    std::string error;
    if (!SplitText(text, lines, error)) return Fail("music", error);
    return Render(lines, out, "music");
}

int FromStat(const std::string& file, const std::string& boardText, const std::string& statText,
             const std::string& out) {
    clsZZTWorld world;
    std::string error, warning;
    if (!world.LoadWorld(file, error, warning)) return Fail(file, error);
    int board = 0, stat = 0;
    // BoardCount is the highest board number, so it is itself allowed. The board comes first
    // because the stat's range depends on it.
    if (!ParseNumber(boardText, 0, world.BoardCount(), board))
        return Fail(file, "no board " + boardText + " (boards are 0 to " + std::to_string(world.BoardCount()) + ")");
    if (!ParseNumber(statText, 0, world.StatCount(board), stat))
        return Fail(file, "board " + std::to_string(board) + " has no stat " + statText + " (stats are 0 to " +
                              std::to_string(world.StatCount(board)) + ")");
    const std::vector<std::string> lines = playmusic::CollectPlayLines(world.ObjectOOP(board, stat));
    const std::string what = file + ": board " + std::to_string(board) + " stat " + std::to_string(stat);
    if (lines.empty()) return Fail(what, "the code has no #PLAY lines");
    return Render(lines, out, what);
}

}  // namespace

int MusicCommand(int argc, char** argv) {
    if (argc == 2) return FromText(argv[0], argv[1]);
    if (argc == 4) return FromStat(argv[0], argv[1], argv[2], argv[3]);
    return -1;
}
