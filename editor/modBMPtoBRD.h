// modBMPtoBRD: building a board from a small image — every pixel becomes the shaded wall
// (Water, Breakable, Normal, Solid) and colour pair that looks closest to it under the
// palette in force — and writing the screenshot of the board view to a picture file.
#pragma once
#include "editor/layer.h"
#include <QImage>
#include <QString>
#include <array>
#include <cstdint>

#include "display/fontfiles.h"

class QWidget;
class clsZZTWorld;

// One way to show a colour: a shaded wall in a foreground/background pair.
struct MatchEntry {
    uint8_t Element = 0;  // 19 Water, 23 Breakable, 22 Normal, 21 Solid (shade 0..3)
    uint8_t Colour = 0;   // background * 16 + foreground
    uint8_t Red = 0, Green = 0, Blue = 0;  // the mix the tile shows
    bool Usable = false;
};

// Index = background * 64 + foreground * 4 + shade.
using MatchTable = std::array<MatchEntry, 512>;

// Refills the table from the palette; called whenever the palette changes.
void BuildMatchTable(const fontfiles::Palette16& palette);
const MatchTable& ColourMatchTable();

// Index of the best or, at random, the second-best usable entry for the colour. A near-grey
// colour is matched only among grey entries.
int MatchColour(uint8_t red, uint8_t green, uint8_t blue);

// Converts a 60 x 25 or 60 x 50 image (even rows only) into columns 0..59, rows 0..24 of the
// board; the player goes to the bottom-right cell. False, with the board unchanged, for any
// other size.
bool ImageToBoard(clsZZTWorld& world, int boardnumber, const QImage& image);

// Reads the image file and converts it; a file that is not a readable image or has the wrong
// size is refused with a "Cannot convert" message box.
void ImageToBoard(clsZZTWorld& world, int boardnumber, const QString& path);

// The frame shown now, at one pixel per font pixel, top-left in a black 480 x 400 picture.
QImage ScreenshotImage();

// Writes the picture as a Windows bitmap, or as PNG when the name ends in ".png".
bool SaveScreenshot(const QImage& picture, const QString& path);

// "[&I] from 60x25 Image": the open dialog, then the conversion of the chosen file. The
// caller redraws in every case.
void ImportImageCommand(QWidget* owner, clsZZTWorld& world, int boardnumber);
// "[&S] to Screenshot": the save dialog offering boardName + ".bmp", pending events, then
// the frame shown now written to the chosen file. False when nothing was written.
bool ExportScreenshotCommand(QWidget* owner, const QString& boardName);

// Dialog texts of the transfer commands.
inline const QString BoardFileFilter = QStringLiteral("Board Files (*.BRD)|*.BRD|All Files|*.*");
inline const QString BitmapFileFilter = QStringLiteral("Bitmap Files (*.BMP)|*.BMP|All Files|*.*");
