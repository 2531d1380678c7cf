// Warnings for boards larger than the games can load. The games keep a board in a buffer of
// clsZZTWorld::GameBoardLimit bytes: a larger one corrupts their memory when the player leaves
// it or saves. Other versions of the games allow more, so these warn and never refuse.
#pragma once
#include <QString>
#include <cstddef>

class clsZZTWorld;

// The warning for board b after an edit; empty when the board fits.
QString BoardSizeWarning(const clsZZTWorld& w, int b);
// Shows the warning for board b after an edit that took it past the limit. A board that was
// already too large (sizeBefore, 0 when unknown) is not warned about again.
void WarnBoardSize(const clsZZTWorld& w, int b, size_t sizeBefore = 0);
// The warning for every board of the world that does not fit, for saving; empty when all fit.
QString WorldSizeWarning(const clsZZTWorld& w);
