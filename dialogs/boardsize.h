// Warnings for boards larger than the games can load. The games keep a board in a buffer of
// clsZZTWorld::GameBoardLimit bytes: a larger one corrupts their memory when the player leaves
// it or saves. Other versions of the games allow more, so these warn and never refuse.
#pragma once
#include <QString>

class clsZZTWorld;

// The warning for board b after an edit; empty when the board fits.
QString BoardSizeWarning(const clsZZTWorld& w, int b);
// The warning for every board of the world that does not fit, for saving; empty when all fit.
QString WorldSizeWarning(const clsZZTWorld& w);
