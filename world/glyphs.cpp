// clsZZTBoard::ObjectCharAt: the glyph a cell shows, with the stat-dependent and animated glyphs.
#include <array>

#include "world/elements.h"
#include "world/zztboard.h"

namespace {

using Frames = std::array<uint8_t, 4>;

constexpr Frames kConveyorCW{179, 47, 196, 92};  // also the star
constexpr Frames kConveyorCCW{47, 179, 92, 196};
constexpr Frames kSpinningGun{24, 26, 25, 27};
constexpr Frames kDragonPup{149, 148, 162, 148};
constexpr Frames kTransporterW{60, 40, 179, 40};
constexpr Frames kTransporterN{126, 94, 196, 94};
constexpr Frames kTransporterS{95, 118, 196, 118};
constexpr Frames kTransporterE{62, 41, 179, 41};
constexpr Frames kTransporterOther{94, 196, 118, 95};

const Frames& TransporterFrames(int xs, int ys) {
    if (xs < 0 && ys == 0) return kTransporterW;
    if (xs == 0 && ys < 0) return kTransporterN;
    if (xs == 0 && ys > 0) return kTransporterS;
    if (xs > 0 && ys == 0) return kTransporterE;
    return kTransporterOther;
}

int PusherGlyph(int xs, int ys) {
    if (xs < 0 && ys == 0) return 17;
    if (xs == 0 && ys < 0) return 30;
    if (xs == 0 && ys > 0) return 31;
    return 16;
}

}  // namespace

int clsZZTBoard::ObjectCharAt(int x, int y, int anim) const {
    if (!Inside(x, y)) return 0;
    const Tile& t = TileAt(x, y);
    // The board knows its kind only by its size; the bear is the one element that cares.
    const bool super = width_ == 96;
    const int plain = ElementGlyph(t.ID, t.Color, 0, super);
    const int n = ObjectAt(x, y);
    if (n < 0) return plain;
    const Stat& s = stats_[static_cast<size_t>(n)];

    // An animated element outside frames 1..4 shows its plain glyph.
    auto frame = [&](const Frames& f) { return anim >= 1 && anim <= 4 ? f[static_cast<size_t>(anim - 1)] : plain; };
    switch (t.ID) {
    case 36: return s.P1;
    case 40: return PusherGlyph(s.XStep, s.YStep);
    case 30: return frame(TransporterFrames(s.XStep, s.YStep));
    case 15:
    case 16: return frame(kConveyorCW);
    case 17: return frame(kConveyorCCW);
    case 39: return frame(kSpinningGun);
    case 93: return frame(kDragonPup);
    default: return plain;
    }
}
