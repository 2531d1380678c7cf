// Whole-board rendering: a board using every element and colour rule against its reference
// image, real worlds' boards, and the kovtool render command.
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdlib>
#include <filesystem>

#include "display/boardview.h"
#include "display_fixture.h"
#include "support/paths.h"
#include "world/elements.h"
#include "world/random.h"
#include "world/zztworld.h"

using kovtest::CellMismatch;
using kovtest::KovtoolPath;
using kovtest::RunKovtool;
using kovtest::ToolRun;

namespace {

// Writes element and colour on board 0 without creating a stat, so elements that need one go
// through PutStat.
void Put(clsZZTWorld& w, int x, int y, int e, int c) {
    w.SetBoardID(0, x, y, e);
    w.SetBoardCol(0, x, y, c);
}

int PutStat(clsZZTWorld& w, int x, int y, int e, int c, int16_t xs = 0, int16_t ys = 0, int16_t cycle = 1,
            uint8_t p1 = 0) {
    // The tile is written first because CreateStat gets only a position. The stat's fields are
    // then set through the index it returns, which is also handed back to the caller.
    Put(w, x, y, e, c);
    const int n = w.CreateStat(0, x, y);
    w.SetObjectInfo1(0, n, xs, ys, cycle, p1, 0, 0);
    return n;
}

// A ZZT board showing every element, the stat glyphs, lines and webs, text and all 256 colours.
void BuildShowcase(clsZZTWorld& w) {
    w.NewWorld(false);
    // The player is moved to a cell that nothing below writes to, so no Put overwrites it.
    w.MovePlayer(0, 1, 23);
    // Every element in a row, with a stat where it normally has one.
    std::vector<int> elements;
    // Elements 0 to 53 and 88 to 99 make 66 entries.
    for (int e = 0; e <= 53; ++e) elements.push_back(e);
    for (int e = 88; e <= 99; ++e) elements.push_back(e);
    for (size_t i = 0; i < elements.size(); ++i) {
        // The elements stand on every second cell, 29 to a row, so neighbours don't touch. Entry
        // 28 lands on (57, 1), entry 29 on (1, 3) and the last, entry 65, on (15, 5).
        const int e = elements[i], x = 1 + static_cast<int>(i % 29) * 2, y = 1 + static_cast<int>(i / 29) * 2;
        // Text elements 47 to 53 keep their character in the colour byte, so they get a letter:
        // entry 47 has 47 % 26 = 21, which is 'V'.
        const int c = (e >= 47 && e <= 53) ? 'A' + static_cast<int>(i % 26) : (e == 0 ? 0x4F : 0x0E);
        if (e == 4 || !ElementHasStats(e))
            Put(w, x, y, e, c);  // a player clone without a stat keeps its colour
        else
            PutStat(w, x, y, e, c, 0, 0, 3, e == 36 ? 1 : 0);
    }
    // Stat glyphs: objects, pushers, transporters in every direction; a player clone with a stat.
    const int16_t steps[5][2] = {{-1, 0}, {0, -1}, {0, 1}, {1, 0}, {0, 0}};
    for (int i = 0; i < 5; ++i) {
        // An object's first parameter is the character it shows, here 1, 41, 81, 121 and 161, in
        // colours 0x0A to 0x0E.
        PutStat(w, 1 + i * 2, 7, 36, 0x0A + i, 0, 0, 3, static_cast<uint8_t>(0x01 + i * 40));
        // Pushers and transporters take their look from the stat's step. The fifth pair, (0, 0),
        // covers one that has no direction.
        PutStat(w, 1 + i * 2, 8, 40, 0x0B, steps[i][0], steps[i][1], 4);
        PutStat(w, 1 + i * 2, 9, 30, 0x0C, steps[i][0], steps[i][1], 2);
    }
    PutStat(w, 11, 7, 4, 0x4E);
    PutStat(w, 11, 8, 36, 0x9D, 0, 0, 3, 1);  // a blinking object
    // A box of lines with a cross, touching the left edge, and a web figure.
    for (int x = 0; x <= 10; ++x) {
        Put(w, x, 11, 31, 0x0F);
        Put(w, x, 15, 31, 0x0F);
        Put(w, x, 13, 31, 0x07);
    }
    // The uprights are put after the rows and overwrite the colours where they cross: (5, 11) ends
    // as 0x07 and (0, 13) as 0x0F. Box corners, side joints and the centre cross all come from
    // these six lines.
    for (int y = 11; y <= 15; ++y) {
        Put(w, 0, y, 31, 0x0F);
        Put(w, 10, y, 31, 0x0F);
        Put(w, 5, y, 31, 0x07);
    }
    for (int x = 13; x <= 24; ++x) Put(w, x, 13, 90, 0x07);
    for (int y = 11; y <= 16; ++y) Put(w, 18, y, 90, 0x07);
    // One cell above the end of the web's row turns that end into a corner, next to the crossing
    // at (18, 13).
    Put(w, 24, 12, 90, 0x07);
    // Lines along the bottom edge and down the right edge.
    for (int x = 40; x <= 59; ++x) Put(w, x, 24, 31, 0x0B);
    for (int y = 21; y <= 24; ++y) Put(w, 59, y, 31, 0x0B);
    // All 256 colour bytes on gems (which draw their stored colour), 32 by 8.
    for (int c = 0; c < 256; ++c) Put(w, 27 + c % 32, 11 + c / 32, 7, c);
    // Text of every colour.
    const char* text = "Kov shows ZZT";
    // The letters go through elements 47 to 53 in turn, so the 13 characters use each text colour
    // at least once.
    for (int i = 0; text[i]; ++i) Put(w, 2 + i, 20, 47 + i % 7, static_cast<unsigned char>(text[i]));
}

std::filesystem::path ReferencePath() {
    // Without the variable, the path is relative to the directory the test runs in.
    const char* src = std::getenv("KOV_SOURCE_DIR");
    return std::filesystem::path(src ? src : ".") / "tests/display/data/reference_board.png";
}

// Adds nothing to the fixture and only gives these tests a suite name of their own.
class RenderTest : public kovtest::DisplayTest {};

TEST_F(RenderTest, ShowcaseBoardMatchesItsReferenceImage) {
    clsZZTWorld world;
    BuildShowcase(world);
    clsBoardView view(world);
    // Animated elements change with this counter, so it is fixed to make the picture repeatable.
    view.AnimFrame = 0;
    kovrandom::Seed(101);  // the stone's letter and colour
    // Nothing that draws random numbers may come between the seed and this call, or the result
    // would no longer match the stored image.
    const QImage image = view.RenderView();
    ASSERT_EQ(image.size(), QSize(480, 400));

    const QString path = QString::fromStdString(ReferencePath().string());
    const char* how = "regenerate with: env KOV_UPDATE_REFERENCE=1 ctest -R ShowcaseBoardMatchesItsReferenceImage";
    if (std::getenv("KOV_UPDATE_REFERENCE")) {
        // In update mode the new picture is saved and the test ends as skipped, so writing a
        // reference never counts as having passed against it.
        QDir().mkpath(QFileInfo(path).path());
        ASSERT_TRUE(image.save(path, "PNG")) << "cannot write " << path.toStdString();
        GTEST_SKIP() << "reference image written to " << path.toStdString() << "; check it by eye";
    }
    QImage reference(path);
    ASSERT_FALSE(reference.isNull()) << "missing " << path.toStdString() << "; " << how;
    reference = reference.convertToFormat(QImage::Format_RGB32);
    // The sizes must agree before the loop below, which reads both images at the same coordinates.
    ASSERT_EQ(reference.size(), image.size()) << how;
    int firstX = -1, firstY = -1, differing = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != reference.pixel(x, y)) {
                // The counter is zero only at the first difference, so the position is recorded
                // once while the count goes on. One failure line then stands for the whole image.
                if (!differing++) firstX = x, firstY = y;
            }
    // Dividing by the cell size turns a pixel into a board position: pixel (100, 40) lies in cell
    // (12, 2).
    EXPECT_EQ(differing, 0) << "first differing pixel (" << firstX << "," << firstY << ") in cell (" << firstX / 8
                            << "," << firstY / 16 << "); " << how;
}

TEST_F(RenderTest, RenderViewShowsFrameZeroAndKeepsTheBlinkPhase) {
    clsZZTWorld world;
    world.NewWorld(false);
    Put(world, 3, 3, 21, 0x9C);
    clsBoardView view(world);
    // Flag 0 selects phase 1, in which this blinking cell would show only its background.
    // RenderView must draw the glyph all the same and leave the phase as it found it.
    modFont::SetBlinkPhase(0);
    const QImage image = view.RenderView();
    EXPECT_EQ(CellMismatch(image, 3, 3, 219, 0x9C), "");
    EXPECT_EQ(modFont::BlinkPhase(), 1);
}

// ---- real worlds ----

std::vector<std::filesystem::path> RealWorldFiles() {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(kovtest::WorldsDir())) {
        std::string ext = entry.path().extension().string();
        // Extensions are compared in upper case, so "town.zzt" counts as well. The cast to
        // unsigned char is needed because toupper is undefined for negative values other than EOF.
        for (char& ch : ext) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        if (ext == ".ZZT" || ext == ".SZT" || ext == ".SAV") files.push_back(entry.path());
    }
    // A directory is listed in no fixed order, so sorting keeps runs and their failures in the
    // same sequence.
    std::sort(files.begin(), files.end());
    return files;
}

TEST_F(RenderTest, EveryCellOfRealBoardsIsDrawnByTheRules) {
    KOV_REQUIRE_WORLDS();
    // No palette entry is pure black, so an undrawn cell of the fresh frames shows up.
    modFont::SetPaletteEntry(0, 1, 2, 3);
    // Counted so that the last check fails if no board was drawn at all, where the loops would
    // otherwise pass without testing anything.
    int boardsDrawn = 0;
    for (const auto& file : RealWorldFiles()) {
        clsZZTWorld world;
        std::string error, warning;
        // The callback answers yes to every question the loader asks, so no file waits for a
        // decision. One that still fails is reported and the rest go on.
        if (!world.LoadWorld(file.string(), error, warning, [](clsZZTWorld::LoadQuestion, const std::string&) { return true; })) {
            ADD_FAILURE() << file.filename() << " did not load: " << error;
            continue;
        }
        clsBoardView view(world);
        view.BoardWidth = world.Width();
        view.BoardHeight = world.Height();
        std::vector<std::pair<int, int>> scrolls = {{0, 0}};
        // A Super ZZT board is larger than the 60 x 25 view, so the opposite corner is drawn too.
        // For 96 x 80 that is a scroll of (36, 55).
        if (world.IsSuperZZT()) scrolls.push_back({world.Width() - 60, world.Height() - 25});
        for (int b = 0; b <= world.BoardCount(); ++b)
            for (auto [h, v] : scrolls) {
                // New frames for each view keep cells of the previous board from hiding one that
                // this board failed to draw.
                MakeTarget(1.0f);
                view.Board = b;
                view.HScroll = h;
                view.VScroll = v;
                // Varies the animation step from board to board but keeps it repeatable: board 8
                // gets 136 % 120 = 16.
                view.AnimFrame = (b * 17) % 120;
                const QImage image = view.RenderView();
                ++boardsDrawn;
                for (int vy = 0; vy < 25; ++vy)
                    for (int vx = 0; vx < 60; ++vx) {
                        int glyph, color;
                        // TileLook takes board coordinates, so the scroll is added, while the
                        // image is addressed by view cell. Every cell inside the view must have a
                        // look, also those skipped next.
                        ASSERT_TRUE(view.TileLook(vx + h, vy + v, glyph, color));
                        if (world.BoardID(b, vx + h, vy + v) == 89) continue;  // random on every draw
                        ASSERT_EQ(CellMismatch(image, vx, vy, glyph, color), "")
                            << file.filename() << " board " << b << " scroll " << h << "," << v;
                    }
                // This pass also covers the cells of element 89 skipped above: their glyph can't
                // be predicted, but they must have been drawn.
                for (int y = 0; y < image.height(); ++y)
                    for (int x = 0; x < image.width(); ++x)
                        ASSERT_NE(image.pixel(x, y), qRgb(0, 0, 0))
                            << file.filename() << " board " << b << " pixel " << x << "," << y << " undrawn";
            }
    }
    EXPECT_GT(boardsDrawn, 0);
}

// ---- kovtool render ----

TEST_F(RenderTest, KovtoolRenderWritesTheViewAsPng) {
    if (!QFileInfo::exists(KovtoolPath())) GTEST_SKIP() << "kovtool is not built at " << KovtoolPath().toStdString();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    clsZZTWorld world;
    world.NewWorld(true);
    // The zigzag fills rows 50 to 79 in colours 1 to 15, so the window at scroll (30, 50) is full
    // of detail and a wrong offset changes the picture.
    for (int x = 0; x < 96; ++x) Put(world, x, 79 - x % 30, 21, 0x01 + x % 15);
    Put(world, 40, 60, 22, 0x9E);
    Put(world, 41, 60, 31, 0x0F);
    const std::string file = dir.filePath("show.szt").toStdString();
    std::string error;
    ASSERT_TRUE(world.SaveWorld(file, false, error)) << error;

    clsBoardView view(world);
    view.BoardWidth = 96;
    view.BoardHeight = 80;
    view.HScroll = 30;
    view.VScroll = 50;
    // The returned image is not needed. The call fills the frames, from which each case below
    // presents its expected picture, so nothing may redraw them in between.
    view.RenderView();
    const struct {
        QStringList options;
        // Flag 0 is the counterpart of "--frame 1", and -1 that of the default frame 0.
        int phaseFlag;
        float scale;
    } cases[] = {{{"--scroll", "30", "50"}, -1, 1.0f},
                 {{"--scroll", "30", "50", "--frame", "1"}, 0, 1.0f},
                 {{"--scale", "2", "--scroll", "30", "50"}, -1, 2.0f}};
    for (const auto& c : cases) {
        const QString out = dir.filePath("out.png");
        // The output of the previous case is removed, so a run that writes nothing can't pass with
        // an old file.
        QFile::remove(out);
        const ToolRun run = RunKovtool(QStringList{"render", QString::fromStdString(file), "0", out} + c.options);
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        QImage expected(modFont::RoundEven(480 * c.scale), modFont::RoundEven(400 * c.scale), QImage::Format_RGB32);
        modFont::SetBlinkPhase(static_cast<int16_t>(c.phaseFlag));
        modFont::PresentBackBufferScaled(c.scale, &expected);
        // QImage's comparison also looks at the pixel format, and a loaded PNG may have another
        // one, so it is converted first.
        EXPECT_EQ(QImage(out).convertToFormat(QImage::Format_RGB32), expected) << c.options.join(' ').toStdString();
    }

    // Board files of either kind, told apart by their record.
    for (bool super : {false, true}) {
        clsZZTWorld one;
        one.NewWorld(super);
        for (int x = 0; x < 60; ++x) Put(one, x, x % 25, super ? 90 : 31, 0x0A + x % 5);
        // Both kinds use the same extension, in either case of letters, so the name gives no hint
        // and the contents must decide.
        const QString brd = dir.filePath(super ? "s.brd" : "z.BRD");
        ASSERT_TRUE(one.SaveBoard(0, brd.toStdString(), error)) << error;
        clsBoardView oneView(one);
        oneView.BoardWidth = one.Width();
        oneView.BoardHeight = one.Height();
        const QImage expected = oneView.RenderView();
        const QString out = dir.filePath("brd.png");
        const ToolRun run = RunKovtool({"render", brd, "0", out});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(QImage(out).convertToFormat(QImage::Format_RGB32), expected) << (super ? "Super ZZT" : "ZZT");
    }

    // Each call has one thing wrong: a missing file, a board that isn't there, a scroll of 37
    // where 96 - 60 = 36 is the limit, a frame other than 0 or 1, and too few arguments.
    const struct {
        QStringList args;
        const char* mentions;
    } errors[] = {{{"render", dir.filePath("missing.zzt"), "0", dir.filePath("x.png")}, "missing.zzt"},
                  {{"render", QString::fromStdString(file), "7", dir.filePath("x.png")}, "board 7"},
                  {{"render", QString::fromStdString(file), "0", dir.filePath("x.png"), "--scroll", "37", "0"}, "scroll"},
                  {{"render", QString::fromStdString(file), "0", dir.filePath("x.png"), "--frame", "2"}, "--frame"},
                  {{"render", QString::fromStdString(file)}, "usage"}};
    for (const auto& e : errors) {
        const ToolRun run = RunKovtool(e.args);
        EXPECT_EQ(run.exitCode, 1) << e.args.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(e.mentions)) << run.err.toStdString();
        // Trimming removes the final line break, so any that is left means the message ran over
        // more than one line.
        EXPECT_EQ(run.err.trimmed().count('\n'), 0) << "one line: " << run.err.toStdString();
    }
    // None of the refused runs may leave an output file behind, not even an empty one.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("x.png")));
}

}  // namespace
