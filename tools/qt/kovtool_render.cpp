// kovtool render: draws the 60 x 25 view of one board with the editor's own renderer into a PNG.
#include <QImage>
#include <QString>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "display/boardview.h"
#include "display/modFont.h"
#include "world/zztworld.h"

namespace {

// Draws in two stages: clsBoardView puts the 60 x 25 view into modFont's back buffers, then
// modFont presents them, scaled, into the image that is saved. The options, the world, the board
// number and the scroll are all checked before the display is set up. The font has to be loaded
// before the target image is made, because its glyph size gives the image size. Problems are
// reported through Fail, whose 1 becomes the command's result.
int Fail(const std::string& message) {
    std::fprintf(stderr, "kovtool render: %s\n", message.c_str());
    return 1;
}

bool ParseInt(const char* text, int& out) {
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    // An empty text also leaves end at a zero byte, so it needs its own test. The range keeps the
    // cast to int exact and refuses numbers too big for a long, which strtol clamps to its limits.
    if (!text[0] || *end || v < -1000000 || v > 1000000) return false;
    out = static_cast<int>(v);
    return true;
}

bool EndsWithBrd(const std::string& path) {
    if (path.size() < 4) return false;
    std::string ext = path.substr(path.size() - 4);
    for (char& ch : ext) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return ext == ".BRD";
}

// A .BRD holds one board record of either kind. Without --szt the ZZT kind is tried first; the
// model refuses a file that is exactly a record of the other kind, which then reads as that kind.
bool LoadBoardFile(clsZZTWorld& world, const std::string& path, bool forceSuper, std::string& error) {
    std::string warning, zztError;
    if (!forceSuper) {
        world.NewWorld(false);
        if (world.LoadBoard(0, path, zztError, warning)) return true;
    }
    // The world is made anew as the Super ZZT kind before the second try, as the first one set it
    // up for ZZT.
    world.NewWorld(true);
    if (world.LoadBoard(0, path, error, warning)) return true;
    // When both kinds fail, the error of the ZZT try is the one reported.
    if (!forceSuper) error = zztError;
    return false;
}

}  // namespace

// argv holds the words after "render".
int RenderCommand(int argc, char** argv) {
    const char* usage = "usage: kovtool render FILE BOARD OUT.png [--frame 0|1] [--scale S] [--scroll X Y] [--szt]";
    if (argc < 3) return Fail(usage);
    const std::string file = argv[0];
    const std::string out = argv[2];
    int board = 0;
    if (!ParseInt(argv[1], board)) return Fail(std::string("board number expected, got \"") + argv[1] + "\"");
    int frame = 0, scrollX = 0, scrollY = 0;
    double scale = 1.0;
    bool forceSuper = false;
    for (int i = 3; i < argc; ++i) {
        const std::string opt = argv[i];
        // An option whose values are missing fails this length test and ends up as an unknown
        // option.
        if (opt == "--frame" && i + 1 < argc) {
            if (!ParseInt(argv[++i], frame) || (frame != 0 && frame != 1)) return Fail("--frame takes 0 or 1");
        } else if (opt == "--scale" && i + 1 < argc) {
            bool ok = false;
            scale = QString::fromLocal8Bit(argv[++i]).toDouble(&ok);
            if (!ok || !(scale > 0.0) || scale > 8.0) return Fail("--scale takes a number above 0, at most 8");
        } else if (opt == "--scroll" && i + 2 < argc) {
            if (!ParseInt(argv[i + 1], scrollX) || !ParseInt(argv[i + 2], scrollY))
                return Fail("--scroll takes two numbers");
            i += 2;
        } else if (opt == "--szt") {
            forceSuper = true;
        } else {
            return Fail("unknown option \"" + opt + "\"; " + usage);
        }
    }

    clsZZTWorld world;
    std::string error, warning;
    // The --szt flag matters only for board files; LoadWorld is not given it.
    if (EndsWithBrd(file)) {
        if (!LoadBoardFile(world, file, forceSuper, error)) return Fail(file + ": " + error);
    } else if (!world.LoadWorld(file, error, warning)) {
        return Fail(file + ": " + error);
    }
    if (board < 0 || board > world.BoardCount())
        return Fail("board " + std::to_string(board) + " does not exist (the file has boards 0 to " +
                    std::to_string(world.BoardCount()) + ")");
    // A 96 x 80 board can scroll to 36, 55; a 60 x 25 one only to 0, 0.
    const int maxX = world.Width() - 60, maxY = world.Height() - 25;
    if (scrollX < 0 || scrollY < 0 || scrollX > maxX || scrollY > maxY)
        return Fail("scroll " + std::to_string(scrollX) + " " + std::to_string(scrollY) + " out of range 0.." +
                    std::to_string(maxX) + ", 0.." + std::to_string(maxY));

    if (!modFont::LoadBuiltInFont(101, 8, 16)) return Fail("built-in font resource is missing");
    modFont::LoadDefaultPalette();
    QImage target(60 * modFont::GlyphWidth(), 25 * modFont::GlyphHeight(), QImage::Format_RGB32);
    modFont::CreateBackBuffers(&target, 60, 25);

    clsBoardView view(world);
    view.Board = board;
    view.BoardWidth = world.Width();
    view.BoardHeight = world.Height();
    view.HScroll = scrollX;
    view.VScroll = scrollY;
    view.AnimFrame = 0;
    view.DrawAllTiles();

    // With 8 x 16 glyphs, scale 1 gives 480 x 400 pixels and scale 0.5 gives 240 x 200.
    QImage image(modFont::RoundEven(60.0 * modFont::GlyphWidth() * scale),
                 modFont::RoundEven(25.0 * modFont::GlyphHeight() * scale), QImage::Format_RGB32);
    image.fill(0);
    modFont::SetBlinkPhase(frame == 0 ? -1 : 0);
    modFont::PresentBackBufferScaled(static_cast<float>(scale), &image);
    // The image holds its own pixels, so the display can be freed before saving, which also covers
    // a failed save.
    modFont::FreeDisplay();
    if (!image.save(QString::fromLocal8Bit(out.c_str()), "PNG")) return Fail(out + ": cannot write the PNG file");
    return 0;
}
