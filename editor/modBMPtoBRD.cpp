/*
 * Turns image pixels into coloured wall tiles, and saves the board view as a picture.
 * BuildMatchTable works out the colour shown by 512 tile and colour pairs; MatchColour searches
 * that shared table for each pixel, and ImageToBoard writes the chosen tile to the board. The
 * table must therefore be built before the first conversion. The screenshot functions do not use
 * it.
 */
#include "editor/modBMPtoBRD.h"

#include <QFile>
#include <QImageReader>
#include <cmath>

#include "display/modFont.h"
#include "platform/modCOMDLG32.h"
#include "platform/toolkit.h"
#include "world/bytes.h"
#include "world/random.h"
#include "world/zztworld.h"

namespace {

// Until BuildMatchTable runs no entry is usable, so MatchColour would return index 0 for any
// pixel, which stands for element 0 in colour 0.
MatchTable g_table{};

// Goes in step with kShadeShare: the element at shade s shows the foreground with the share at s,
// so element 22 counts as 75 percent foreground.
constexpr uint8_t kShadeElement[4] = {19, 23, 22, 21};
constexpr double kShadeShare[4] = {0.25, 0.5, 0.75, 1.0};

// Mixing 0 and 170 at 0.25 gives 42.5 and returns 42; at 0.75 it gives 127.5 and returns 128.
uint8_t Mix(uint8_t back, uint8_t fore, double c) {
    // Halves go to the even neighbour, the default rounding mode.
    return static_cast<uint8_t>(std::nearbyint(back * (1.0 - c) + fore * c));
}

// The pairs the game's shaded walls cannot show well or that repeat another entry.
bool Usable(int b, int f, int s) {
    // At full share the background does not show, so the solid wall is kept on background 0 only.
    if (s == 3 && b != 0) return false;
    // The swapped pair gives the same mix at the opposite shade: foreground 2 on 4 at 0.25 equals
    // foreground 4 on 2 at 0.75.
    if (f < b) return false;
    // On background 0 this leaves the shaded walls foregrounds 1 to 6 and 8, while the solid wall
    // keeps all sixteen.
    if (b == 0 && s != 3 && (f == 7 || f >= 9)) return false;
    if (b == 1 && f == 14) return false;
    if (b == 2 && (f == 5 || f == 13)) return false;
    if (b == 3 && (f == 4 || f == 12)) return false;
    if (b == 4 && (f == 3 || f == 11)) return false;
    if (b == 5 && (f == 2 || f == 10)) return false;
    if (b == 6 && f == 9) return false;
    // Two equal colours mix to that same colour at any share, which the solid wall on background 0
    // already provides. Solid 0 on 0 is the one equal pair kept.
    if (f == b && !(b == 0 && s == 3)) return false;
    return true;
}

}  // namespace

void BuildMatchTable(const fontfiles::Palette16& pal) {
    // Backgrounds stop at 7, which gives 8 * 16 * 4 = 512 entries and keeps Colour at 127 or
    // below.
    for (int b = 0; b < 8; ++b)
        for (int f = 0; f < 16; ++f)
            for (int s = 0; s < 4; ++s) {
                // Background 1, foreground 9, shade 2 lands at 64 + 36 + 2 = 102, with element 22
                // and colour 25.
                MatchEntry& e = g_table[static_cast<size_t>(b * 64 + f * 4 + s)];
                const auto& bc = pal[static_cast<size_t>(b)];
                const auto& fc = pal[static_cast<size_t>(f)];
                e.Element = kShadeElement[s];
                e.Colour = static_cast<uint8_t>(b * 16 + f);
                e.Red = Mix(bc.Red, fc.Red, kShadeShare[s]);
                e.Green = Mix(bc.Green, fc.Green, kShadeShare[s]);
                e.Blue = Mix(bc.Blue, fc.Blue, kShadeShare[s]);
                e.Usable = Usable(b, f, s);
            }
}

const MatchTable& ColourMatchTable() { return g_table; }

int MatchColour(uint8_t red, uint8_t green, uint8_t blue) {
    // Squared distances order entries as the distances do; the start value beats none.
    struct Slot {
        int index = 0;
        long dist = 250000L * 250000L;
    } slot[2];
    // Neighbouring channels may differ by 2, so red and blue may be 4 apart: 100, 102, 104 still
    // counts as grey.
    const bool grey = std::abs(green - blue) <= 2 && std::abs(red - green) <= 2;
    for (int i = 0; i < 512; ++i) {
        const MatchEntry& e = g_table[static_cast<size_t>(i)];
        if (!e.Usable) continue;
        if (grey && !(e.Red == e.Green && e.Green == e.Blue)) continue;
        const long dr = red - e.Red, dg = green - e.Green, db = blue - e.Blue;
        const long d = dr * dr + dg * dg + db * db;
        // A new best pushes the old one into second place. Distances 50, 20, 30 end as 20 and 30.
        // The comparisons are strict, so on a tie the lower index stays ahead.
        if (d < slot[0].dist) {
            slot[1] = slot[0];
            slot[0] = {i, d};
        } else if (d < slot[1].dist) {
            slot[1] = {i, d};
        }
    }
    // Picking either of the two best dithers large areas of one colour.
    return slot[kovrandom::Between(0, 1)].index;
}

bool ImageToBoard(clsZZTWorld& world, int boardnumber, const QImage& image) {
    if (image.width() != 60 || (image.height() != 25 && image.height() != 50)) return false;
    // 1 for 25 rows, 2 for 50: board row 24 then reads image row 48.
    const int rowStep = image.height() / 25;
    // The player is moved before any tile is written and the loop skips that cell, so later writes
    // cannot overwrite the player. The image fills the other 1499 cells, and its pixel for the
    // corner is not used.
    world.MovePlayer(boardnumber, 59, 24);
    for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 60; ++x) {
            if (x == 59 && y == 24) continue;
            const QRgb p = image.pixel(x, y * rowStep);
            const MatchEntry& e = g_table[static_cast<size_t>(
                MatchColour(static_cast<uint8_t>(qRed(p)), static_cast<uint8_t>(qGreen(p)),
                            static_cast<uint8_t>(qBlue(p))))];
            world.SetBoardID(boardnumber, x, y, e.Element);
            world.SetBoardCol(boardnumber, x, y, e.Colour);
        }
    return true;
}

void ImageToBoard(clsZZTWorld& world, int boardnumber, const QString& path) {
    QImageReader reader(path);
    const QImage image = reader.read();
    if (image.isNull()) {
        toolkit::MsgBox(QStringLiteral("The file could not be read as an image: ") + reader.errorString(),
                        toolkit::MsgButtons::OK, toolkit::MsgIcon::Critical, QStringLiteral("Cannot convert"));
        return;
    }
    if (!ImageToBoard(world, boardnumber, image))
        toolkit::MsgBox(QStringLiteral("The bitmap provided must be 60x25."), toolkit::MsgButtons::OK,
                        toolkit::MsgIcon::Critical, QStringLiteral("Cannot convert"));
}

QImage ScreenshotImage() {
    // Room for 60 columns of 8 pixels and 25 rows of 16. A new QImage has undefined contents, so
    // without the fill any part the frame does not cover would be random.
    QImage picture(480, 400, QImage::Format_RGB32);
    picture.fill(Qt::black);
    modFont::PresentBackBuffer(&picture);
    return picture;
}

bool SaveScreenshot(const QImage& picture, const QString& path) {
    const bool png = path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive);
    return picture.convertToFormat(QImage::Format_RGB888).save(path, png ? "PNG" : "BMP");
}

void ImportImageCommand(QWidget* owner, clsZZTWorld& world, int boardnumber) {
    const QString path = ShowOpenDialog(owner, QStringLiteral("Generate BRD from 60x25 Image"), BitmapFileFilter);
    if (!path.isEmpty()) ImageToBoard(world, boardnumber, path);
}

bool ExportScreenshotCommand(QWidget* owner, const QString& boardName) {
    // A separator in the board's name would make the offered name a path.
    QString offered = boardName + QStringLiteral(".bmp");
    offered.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    const QString path = ShowSaveDialog(owner, QStringLiteral("Save BMP screenshot"), BitmapFileFilter, offered);
    // Cancelling returns false silently, whereas a failed write returns false after a message.
    if (path.isEmpty()) return false;
    // The view must be up to date before its frame is copied.
    toolkit::DoEvents();
    if (SaveScreenshot(ScreenshotImage(), path)) return true;
    // The image writer gives no reason; the disk usually shows it.
    const std::string why = kovbytes::WriteObstacle(QFile::encodeName(path).toStdString());
    toolkit::MsgBox(QStringLiteral("The screenshot could not be written to ") + path +
                        (why.empty() ? QString() : QStringLiteral("\r\n") + QFile::decodeName(QByteArray::fromStdString(why))),
                    toolkit::MsgButtons::OK, toolkit::MsgIcon::Critical, QStringLiteral("Cannot save"));
    return false;
}
