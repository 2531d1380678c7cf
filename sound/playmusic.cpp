/*
 * Picks the #PLAY text out of a stat's code in one pass and queues it in the player line by line.
 */
#include "sound/playmusic.h"

#include <cctype>
#include <string_view>

#include "sound/clsZZTSound.h"

namespace playmusic {

std::vector<std::string> CollectPlayLines(const std::string& code) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < code.size()) {
        size_t end = code.find_first_of("\r\n", start);
        if (end == std::string::npos) end = code.size();
        std::string line = code.substr(start, end - start);
        for (char& c : line) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        const size_t play = line.find("#PLAY ");
        // A match means the line is not empty, so line[0] exists; 6 is the length of the text
        // searched for.
        if (play != std::string::npos && (line[0] == '#' || line[0] == '/')) lines.push_back(line.substr(play + 6));
        start = end;
        // Taking CR and then LF makes CR LF one line end, while either alone also counts.
        if (start < code.size() && code[start] == '\r') ++start;
        if (start < code.size() && code[start] == '\n') ++start;
    }
    return lines;
}

bool IsNotation(char c) {
    const char u = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return u != 0 && std::string_view("WHQIST.3+-XCDEFGAB0124567890#!").find(u) != std::string_view::npos;
}

void PlayMusic(clsZZTSound& player, const std::string& code) {
    player.StopPlaying();
    // Each line gets its own AddToBuffer, so octave and length start afresh.
    for (const std::string& line : CollectPlayLines(code)) player.AddToBuffer(line);
}

}  // namespace playmusic
