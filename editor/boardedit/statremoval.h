// Removing stats as the editor does, keeping what the other stats hold of stat numbers right.
#pragma once

class clsZZTBoard;

namespace boardedit {

// Removes stat n (1 or more; the player's never) as the game does when a stat goes: links to
// it are cut and later numbers move down with their stats. A stat bound to it takes over its
// code, and the other stats bound to it bind to that one.
void RemoveStat(clsZZTBoard& board, int n);

// Removes every stat standing on cell (x, y); nothing on the player's cell. With `restoreUnder`
// the cell gets the tile that was under the first of them; otherwise it keeps its tile.
void RemoveStatsAt(clsZZTBoard& board, int x, int y, bool restoreUnder);

}  // namespace boardedit
