// Brush: what placing puts down — element, colours, the "S", "D" and "B" flags, whether the
// player entry is chosen, and the stat template new stats receive. A plain value: the tool
// panel edits it, the configuration and the stat editor write it, placement reads it.
#pragma once
#include <cstdint>

#include "editor/boardedit/stattemplate.h"

struct Brush {
    int Element = 22;           // element code (editor numbering)
    int Fore = 15;              // foreground index 0..15
    int Back = 0;               // background index 0..15; 8..15 give the blink bit
    bool WithStats = false;     // "S": place with a stat
    bool DefaultColor = false;  // "D": the element's own colour instead of Fore/Back
    bool Blinks = true;         // "B": keep the blink bit
    bool MovesPlayer = false;   // the "[04] Player" entry is chosen: placing moves the player
    StatTemplate Template;

    // Derived by Derive(): the colour byte placed, the glyph of the tile, and the colour the
    // preview shows (the blink bit kept; for text elements their own colour, since their colour
    // byte is the character).
    uint8_t Color = 15;
    uint8_t Char = 0;
    uint8_t ShownColor = 15;

    // Recomputes Color, Char and ShownColor from the element, the colours and "D" and "B".
    void Derive(bool bSuperZZT);

    bool operator==(const Brush&) const = default;
};
