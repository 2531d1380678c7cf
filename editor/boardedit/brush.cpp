/*
 * Works out the placed colour byte, glyph and preview colour from the brush's settings.
 */
#include "editor/boardedit/brush.h"

#include "world/elements.h"

void Brush::Derive(bool bSuperZZT) {
    // Fore 14 on Back 9 gives 158; without Blinks, Color becomes 30.
    const int v = Fore + 16 * Back;
    Char = static_cast<uint8_t>(ElementGlyph(Element, v, 0, bSuperZZT));
    int c = v, shown = v;
    if (DefaultColor) {
        c = shown = ElementColor(Element, v, 0, bSuperZZT);
    } else if (Element >= 47 && Element <= 53) {
        shown = ElementColor(Element, 0, 0, bSuperZZT);
    }
    Color = static_cast<uint8_t>(Blinks ? c : (c & 0x7F));
    ShownColor = static_cast<uint8_t>(shown);
}
