// Play Music of a stat's code: the notes of its #PLAY lines, in the code's order, without
// following labels, conditions, loops or jumps.
#pragma once
#include <string>
#include <vector>

class clsZZTSound;

namespace playmusic {

// The upper-cased text after the first "#PLAY " of every line that holds one and begins with
// "#" or "/". Lines may end in CR LF, LF or a lone CR.
std::vector<std::string> CollectPlayLines(const std::string& code);
// True for the characters the player acts on (either case), and for "#" and "!".
bool IsNotation(char c);
// Stops what plays, then queues the code's #PLAY lines, one line each.
void PlayMusic(clsZZTSound& player, const std::string& code);

}  // namespace playmusic
