// Image import and screenshot: the colour match table, the choice between the two best
// matches, the conversion of small generated images into boards, and the screenshot files.
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "display/fontfiles.h"
#include "display/modFont.h"
#include "editor/modBMPtoBRD.h"
#include "platform/modCOMDLG32.h"
#include "platform/toolkit.h"
#include "support/box_recorder.h"
#include "world/random.h"
#include "world/zztworld.h"

using fontfiles::Palette16;

namespace {

Palette16 DefaultPalette() {
    Palette16 p{};
    for (int i = 0; i < 16; ++i) modFont::DefaultPaletteRGB(i, p[size_t(i)].Red, p[size_t(i)].Green, p[size_t(i)].Blue);
    return p;
}

// The table entry a converted cell shows.
const MatchEntry& EntryOf(const clsZZTWorld& w, int x, int y) {
    // Inverts the table's index formula: background * 64 + foreground * 4 + shade, with the
    // background in the colour's high nibble. Element 21 in colour 0x0C gives 0 * 64 + 12 * 4 + 3
    // = 51. An id other than 19, 23 or 22 counts as shade 3, so the caller has to rule out
    // non-wall cells such as the player. The background has to be 0 to 7 to stay within the 512
    // entries.
    const int id = w.BoardID(0, x, y), col = w.BoardCol(0, x, y);
    const int shade = id == 19 ? 0 : id == 23 ? 1 : id == 22 ? 2 : 3;
    return ColourMatchTable()[size_t((col >> 4) * 64 + (col & 15) * 4 + shade)];
}

using kovtest::BoxRecorder;

class ImageImportTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The match table is shared by the whole program and some tests below rebuild it from
        // their own palettes, so it is put back before each test.
        BuildMatchTable(DefaultPalette());
        // MatchColour picks at random between two candidates; a fixed seed makes the counts and
        // sets below repeatable.
        kovrandom::Seed(7);
    }
};

}  // namespace

// The layout rule by itself would let through 16 solid entries plus 3 * 92 shaded ones, 292 in
// all. As 244 are usable, the rule checked in the loop is necessary but not sufficient, and it is
// tested in that direction only.
TEST_F(ImageImportTest, DefaultPaletteOffers244EntriesOf13Grey) {
    int usable = 0, grey = 0;
    for (const MatchEntry& e : ColourMatchTable()) {
        if (!e.Usable) continue;
        ++usable;
        if (e.Red == e.Green && e.Green == e.Blue) ++grey;
    }
    EXPECT_EQ(usable, 244);
    EXPECT_EQ(grey, 13);
    // Solid only on black, shaded walls only with the foreground above the background.
    for (int i = 0; i < 512; ++i) {
        const MatchEntry& e = ColourMatchTable()[size_t(i)];
        // The right side comes down to i / 4: four neighbouring entries share one colour byte and
        // differ in element. Entry 51 has colour 12 and, as 51 % 4 is 3, element 21.
        EXPECT_EQ(e.Colour, i / 4 / 16 * 16 + i / 4 % 16);
        EXPECT_EQ(e.Element, (std::array<int, 4>{19, 23, 22, 21})[size_t(i % 4)]);
        if (!e.Usable) continue;
        const int b = e.Colour >> 4, f = e.Colour & 15;
        if (e.Element == 21) EXPECT_EQ(b, 0) << i;
        else EXPECT_GT(f, b) << i;
    }
}

TEST_F(ImageImportTest, MixesRoundHalvesToEven) {
    Palette16 p{};
    // The channels are straight lines over the palette index, so a mix can be worked out by hand:
    // red is b + (f - b) * share, green twice that, blue four times that plus 2. The share is
    // 0.25, 0.5 or 0.75 for shade 0, 1 or 2. Having both 1.5 and 2.5 end at 2 is what tells
    // half-to-even from rounding halves up.
    for (int i = 0; i < 16; ++i) p[size_t(i)] = {uint8_t(i), uint8_t(2 * i), uint8_t(4 * i + 2)};
    BuildMatchTable(p);
    struct Case {
        int b, f, s;
        int red, green, blue;
    } cases[] = {
        {1, 2, 1, 2, 3, 8},    // halves of 1.5 -> 2, 3, (6 + 10) / 2 = 8
        {2, 3, 1, 2, 5, 12},   // 2.5 -> 2
        {0, 2, 0, 0, 1, 4},    // 0.25 of the way: 0.5 -> 0, 1, 2 * 0.75 + 10 * 0.25 = 4
        {0, 6, 0, 2, 3, 8},    // 1.5 -> 2, 3, 2 * 0.75 + 26 * 0.25 = 8
        {3, 8, 2, 7, 14, 29},  // 0.75 of the way: 6.75 -> 7, 13.5 -> 14, 29
    };
    for (const Case& c : cases) {
        const MatchEntry& e = ColourMatchTable()[size_t(c.b * 64 + c.f * 4 + c.s)];
        // Comparing the three channels as one vector prints the whole colour when a case fails.
        EXPECT_EQ(std::vector<int>({e.Red, e.Green, e.Blue}), std::vector<int>({c.red, c.green, c.blue}))
            << c.b << " " << c.f << " " << c.s;
    }
}

TEST_F(ImageImportTest, ExactColourIsTheBestMatchAndTheSecondBestAlsoAppears) {
    // Light red on black exists as a Solid tile: index 0 * 64 + 12 * 4 + 3.
    uint8_t r, g, b;
    modFont::DefaultPaletteRGB(12, r, g, b);
    // A multiset keeps repeats, so it gives both the number of different picks and how often one
    // was made.
    std::multiset<int> got;
    for (int i = 0; i < 400; ++i) got.insert(MatchColour(r, g, b));
    const std::set<int> distinct(got.begin(), got.end());
    ASSERT_EQ(distinct.size(), 2u);
    EXPECT_TRUE(distinct.count(51));
    // An even split of 400 draws would give 200 with a standard deviation of 10. The limits lie
    // eight deviations away, so they catch a lopsided choice without depending on the exact random
    // sequence.
    EXPECT_GT(got.count(51), 120u);
    EXPECT_LT(got.count(51), 280u);
    for (int i : distinct) EXPECT_TRUE(ColourMatchTable()[size_t(i)].Usable);
}

TEST_F(ImageImportTest, NearGreyPixelsOnlyBecomeGreyTiles) {
    for (auto [r, g, b] : std::vector<std::array<int, 3>>{{128, 128, 128}, {130, 128, 129}, {40, 42, 41}, {250, 252, 250}})
        for (int i = 0; i < 50; ++i) {
            // One call shows just one of the two candidates, hence the 50 repeats: the runner-up
            // has to be grey as well.
            const MatchEntry& e = ColourMatchTable()[size_t(MatchColour(uint8_t(r), uint8_t(g), uint8_t(b)))];
            EXPECT_TRUE(e.Usable);
            EXPECT_TRUE(e.Red == e.Green && e.Green == e.Blue) << r << "," << g << "," << b;
        }
    // Dark grey-brown: the two closest entries overall are dark grey (32) and a brown shade (24).
    // Inside the grey band the brown one is passed over for black (3); just outside it is not.
    auto picks = [](uint8_t r, uint8_t g, uint8_t b) {
        std::set<int> got;
        // With 100 draws it is practically certain that both candidates turn up, so the set can be
        // compared exactly.
        for (int i = 0; i < 100; ++i) got.insert(MatchColour(r, g, b));
        return got;
    };
    // The two pixels differ by one step of blue, which takes the gap between the highest and
    // lowest channel from 4 to 5, across the edge of the grey band. Index 32 is colour 8 at shade
    // 0, 24 is colour 6 at shade 0, and 3 is colour 0 as solid.
    EXPECT_EQ(picks(19, 17, 15), (std::set<int>{32, 3}));
    EXPECT_EQ(picks(19, 17, 14), (std::set<int>{32, 24}));
}

TEST_F(ImageImportTest, GreyPixelWithTooFewGreyEntriesFallsBackToIndexZero) {
    Palette16 reds{};
    // Red runs from 10 to 235 while green and blue stay 0, so no entry or mix can have three equal
    // channels. A grey pixel then finds no candidate at all.
    for (int i = 0; i < 16; ++i) reds[size_t(i)] = {uint8_t(10 + 15 * i), 0, 0};
    BuildMatchTable(reds);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(MatchColour(100, 100, 100), 0);

    reds[0] = {0, 0, 0};  // now exactly one grey entry: Solid black, index 3
    BuildMatchTable(reds);
    std::set<int> got;
    for (int i = 0; i < 100; ++i) got.insert(MatchColour(100, 100, 100));
    // The single grey entry fills one of the two places and the other stays at index 0, so both
    // values are drawn. A result of 0 can therefore mean that nothing matched.
    EXPECT_EQ(got, (std::set<int>{0, 3}));
}

TEST_F(ImageImportTest, SixtyByTwentyFiveImageBecomesWallsWithThePlayerBottomRight) {
    clsZZTWorld w;
    w.NewWorld(false);
    // One stat stands in the middle of the converted area and the other on the very cell the
    // player will take, so both removal and the clash in the corner are covered.
    const int obj = w.CreateStat(0, 10, 10);
    ASSERT_GT(obj, 0);
    w.SetBoardID(0, 10, 10, 36);
    const int lastCorner = w.CreateStat(0, 59, 24);
    ASSERT_GT(lastCorner, 0);
    w.SetBoardID(0, 59, 24, 36);

    QImage img(60, 25, QImage::Format_RGB32);
    // The left half is a ramp of exact greys from 10 to 126, the right half a single strong red.
    for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 60; ++x) img.setPixel(x, y, x < 30 ? qRgb(4 * x + 10, 4 * x + 10, 4 * x + 10) : qRgb(200, 40, 10));
    ASSERT_TRUE(ImageToBoard(w, 0, img));

    int sx = 0, sy = 0;
    // Stat locations count from 1 while tile coordinates count from 0, so 60, 25 here is the same
    // cell as 59, 24 below.
    w.GetStatLocation(0, 0, sx, sy);
    EXPECT_EQ(sx, 60);
    EXPECT_EQ(sy, 25);
    EXPECT_EQ(w.BoardID(0, 59, 24), 4);
    // The count leaves out stat 0, the player, whose position was just read; 0 means the player is
    // the one stat left.
    EXPECT_EQ(w.StatCount(0), 0);  // both other stats are gone
    for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 60; ++x) {
            if (x == 59 && y == 24) continue;
            const int id = w.BoardID(0, x, y);
            // This has to stop the test before EntryOf is used, because EntryOf would take an
            // unexpected element for a solid wall.
            ASSERT_TRUE(id == 19 || id == 21 || id == 22 || id == 23) << x << "," << y;
            const MatchEntry& e = EntryOf(w, x, y);
            ASSERT_TRUE(e.Usable);
            if (x < 30) {
                // The tile picked for a pixel is random, so the checks name a property that both
                // candidates share rather than one exact tile.
                EXPECT_TRUE(e.Red == e.Green && e.Green == e.Blue) << x << "," << y;
            } else {
                EXPECT_GT(e.Red, e.Green) << x << "," << y;
                EXPECT_GT(e.Red, e.Blue) << x << "," << y;
            }
        }
    EXPECT_TRUE(w.UnsavedChanges());
}

TEST_F(ImageImportTest, SixtyByFiftyImageUsesTheEvenRowsOnly) {
    clsZZTWorld w;
    w.NewWorld(true);  // a 96 x 80 board: only the top-left 60 x 25 cells change
    const int outsideID = w.BoardID(0, 70, 30), outsideCol = w.BoardCol(0, 70, 30);
    QImage img(60, 50, QImage::Format_RGB32);
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 60; ++x) img.setPixel(x, y, y % 2 == 0 ? qRgb(170, 0, 0) : qRgb(0, 0, 170));
    ASSERT_TRUE(ImageToBoard(w, 0, img));
    for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 60; ++x) {
            if (x == 59 && y == 24) continue;
            const MatchEntry& e = EntryOf(w, x, y);
            EXPECT_GT(e.Red, e.Blue) << x << "," << y;
        }
    // Cell 70, 30 lies right of and below the 60 x 25 area and exists only on the larger board, so
    // it shows that the conversion stops at its own limits.
    EXPECT_EQ(w.BoardID(0, 70, 30), outsideID);
    EXPECT_EQ(w.BoardCol(0, 70, 30), outsideCol);
    EXPECT_EQ(w.BoardID(0, 59, 24), 4);
}

TEST_F(ImageImportTest, OtherSizesAreRefusedAndLeaveTheBoard) {
    // The sizes miss by one column or one row, and 120 x 50 has the right proportions at twice the
    // scale, so neither cropping nor scaling is accepted.
    for (QSize size : {QSize(59, 25), QSize(60, 26), QSize(61, 50), QSize(60, 24), QSize(120, 50)}) {
        clsZZTWorld w;
        w.NewWorld(false);
        // This is a copy of the tiles, not a reference, so it still holds the old board after the
        // call.
        const auto before = w.board(0).Tiles();
        QImage img(size, QImage::Format_RGB32);
        img.fill(Qt::red);
        EXPECT_FALSE(ImageToBoard(w, 0, img));
        EXPECT_EQ(w.board(0).Tiles(), before);
        EXPECT_FALSE(w.UnsavedChanges());
    }
}

TEST_F(ImageImportTest, ImageFilesAreReadOrRefusedWithCannotConvert) {
    QTemporaryDir dir;
    QImage good(60, 25, QImage::Format_RGB32);
    good.fill(qRgb(0, 170, 0));
    for (const char* name : {"pic.bmp", "pic.png"}) {
        ASSERT_TRUE(good.save(dir.filePath(name)));
        clsZZTWorld w;
        w.NewWorld(false);
        // A new recorder for each file starts with an empty list, so a box from one file cannot be
        // counted against the next.
        BoxRecorder boxes;
        ImageToBoard(w, 0, dir.filePath(name));
        EXPECT_TRUE(boxes.boxes.empty()) << name;
        EXPECT_NE(w.BoardID(0, 0, 0), 0) << name;
        EXPECT_GT(EntryOf(w, 5, 5).Green, EntryOf(w, 5, 5).Red) << name;
    }

    {
        // Qt writes no GIF; this one is 60 x 25 of the same green, as a paint program saves it.
        const QByteArray gif = QByteArray::fromHex(
        "4749463839613c001900f0000000aa0000000021f90400000000002c000000003c00190000022684"
        "8fa9cbed0fa39cb4da8bb3debcfb0f86e24896e689a6eacab6ee0bc7f24cd7f68de7fa5400003b");
        QFile f(dir.filePath("pic.gif"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(gif);
        // The file object lives on to the end of the block, so it is closed here to get the
        // buffered bytes onto disk before the import opens the file.
        f.close();
        clsZZTWorld w;
        w.NewWorld(false);
        BoxRecorder boxes;
        ImageToBoard(w, 0, dir.filePath("pic.gif"));
        EXPECT_TRUE(boxes.boxes.empty()) << "pic.gif";
        EXPECT_GT(EntryOf(w, 5, 5).Green, EntryOf(w, 5, 5).Red) << "pic.gif";
    }

    // The pixels of this picture are left unset, since its height of 30 is enough to have it
    // refused.
    ASSERT_TRUE(QImage(60, 30, QImage::Format_RGB32).save(dir.filePath("tall.bmp")));
    {
        QFile f(dir.filePath("text.bmp"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("this is not a picture");
    }
    struct Case {
        const char* name;
        // A readable picture of the wrong size gets a fixed sentence. For a file that cannot be
        // read, the test asks just for some text and leaves the wording open.
        bool exactText;
    } cases[] = {{"tall.bmp", true}, {"text.bmp", false}, {"missing.bmp", false}};
    for (const Case& c : cases) {
        clsZZTWorld w;
        w.NewWorld(false);
        const auto before = w.board(0).Tiles();
        BoxRecorder boxes;
        ImageToBoard(w, 0, dir.filePath(c.name));
        // An assert, since the lines below index the first box.
        ASSERT_EQ(boxes.boxes.size(), 1u) << c.name;
        EXPECT_EQ(boxes.boxes[0].title, "Cannot convert");
        EXPECT_EQ(boxes.boxes[0].icon, toolkit::MsgIcon::Critical);
        if (c.exactText)
            EXPECT_EQ(boxes.boxes[0].text, "The bitmap provided must be 60x25.");
        else
            EXPECT_FALSE(boxes.boxes[0].text.isEmpty());
        EXPECT_EQ(w.board(0).Tiles(), before) << c.name;
    }
}

TEST(Screenshot, PictureIsTheShownFrameAndIsWrittenAsBmpOrPng) {
    // The display is global state and is set up in order: font, palette, back buffers, then
    // drawing. The 480 x 400 target is 60 cells of 8 pixels by 25 cells of 16.
    ASSERT_TRUE(modFont::LoadBuiltInFont(101, 8, 16));
    modFont::LoadDefaultPalette();
    QImage target(480, 400, QImage::Format_RGB32);
    modFont::CreateBackBuffers(&target, 60, 25);
    modFont::SetBlinkPhase(-1);
    modFont::DrawCell(3, 2, 2, 0x1E);

    const QImage shot = ScreenshotImage();
    ASSERT_EQ(shot.size(), QSize(480, 400));
    const QImage* frame = modFont::Frame(modFont::BlinkPhase());
    ASSERT_NE(frame, nullptr);
    // Both pictures are brought to one pixel format first, as QImage equality should judge the
    // picture here and not how it is stored.
    EXPECT_EQ(shot.convertToFormat(QImage::Format_RGB32), frame->copy(0, 0, 480, 400).convertToFormat(QImage::Format_RGB32));

    QTemporaryDir dir;
    struct Case {
        const char* name;
        QByteArray magic;
    } cases[] = {{"Title Screen.bmp", "BM"}, {"shot.BMP", "BM"}, {"noext", "BM"}, {"shot.png", "\x89PNG"},
                 {"SHOT.PNG", "\x89PNG"}};
    for (const Case& c : cases) {
        const QString path = dir.filePath(c.name);
        ASSERT_TRUE(SaveScreenshot(shot, path)) << c.name;
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.read(c.magic.size()), c.magic) << c.name;
        f.close();
        // The format is named outright so that reading back does not lean on the file name, which
        // for "noext" gives no hint.
        const QImage back(path, c.magic == "BM" ? "BMP" : "PNG");
        EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), shot.convertToFormat(QImage::Format_RGB32)) << c.name;
    }
    EXPECT_FALSE(SaveScreenshot(shot, dir.filePath("no/such/folder/x.bmp")));

    // A 14-row font leaves a black band under the 350 rows it fills.
    std::vector<uint8_t> bits(256 * 14, 0xFF);
    // With every bit set, a cell is filled entirely with its foreground colour, so a single pixel
    // is enough to test it.
    modFont::LoadFontBits(bits.data(), 14, 256);
    // The old buffers belong to the 400-row target, so they are released before new ones are made
    // for 25 * 14 = 350 rows.
    modFont::FreeBackBuffers();
    QImage target14(480, 350, QImage::Format_RGB32);
    modFont::CreateBackBuffers(&target14, 60, 25);
    modFont::DrawCell(0, 24, 219, 0x0F);
    const QImage shot14 = ScreenshotImage();
    // Text row 24 covers pixel rows 336 to 349, so this is the last row that the font reaches.
    EXPECT_EQ(shot14.pixel(0, 349), modFont::PaletteColor(15));
    // Steps of 7 from 350 end exactly at 399, so both the first and the last row of the band are
    // sampled.
    for (int y = 350; y < 400; y += 7) EXPECT_EQ(shot14.pixel(0, y), qRgb(0, 0, 0)) << y;
    // Ends the use of target14, a local image the display was given by pointer, before it goes out
    // of scope.
    modFont::FreeDisplay();
}

namespace {
// Gives the same answer to each request, where an empty one means Cancel, and keeps the requests
// for inspection. The installed function holds this object's address, so the object must stay
// where it was built; the destructor puts the earlier chooser back.
struct ChooserStub {
    std::vector<FileRequest> seen;
    QString answer;
    FileChooser old;
    ChooserStub() {
        old = SetFileChooser([this](const FileRequest& r) {
            seen.push_back(r);
            return answer;
        });
    }
    ~ChooserStub() { SetFileChooser(old); }
};
}  // namespace

TEST_F(ImageImportTest, ImageCommandAsksForABitmapThenConverts) {
    QTemporaryDir dir;
    QImage img(60, 25, QImage::Format_RGB32);
    img.fill(qRgb(170, 0, 170));
    ASSERT_TRUE(img.save(dir.filePath("face.bmp")));
    clsZZTWorld w;
    w.NewWorld(false);
    const auto before = w.board(0).Tiles();

    ChooserStub chooser;  // Cancel first
    ImportImageCommand(nullptr, w, 0);
    ASSERT_EQ(chooser.seen.size(), 1u);
    EXPECT_TRUE(chooser.seen[0].open);
    EXPECT_EQ(chooser.seen[0].flags, OpenDialogFlags);
    EXPECT_EQ(chooser.seen[0].title, "Generate BRD from 60x25 Image");
    EXPECT_EQ(chooser.seen[0].filter, "Bitmap Files (*.BMP)|*.BMP|All Files|*.*");
    // Cancel has to leave the board untouched, so the tile comparison comes before an answer is
    // set.
    EXPECT_EQ(w.board(0).Tiles(), before);

    chooser.answer = dir.filePath("face.bmp");
    ImportImageCommand(nullptr, w, 0);
    EXPECT_EQ(w.BoardID(0, 59, 24), 4);
    EXPECT_GT(EntryOf(w, 0, 0).Red, EntryOf(w, 0, 0).Green);
}

TEST(Screenshot, CommandOffersTheBoardNameAndWritesTheShownFrame) {
    ASSERT_TRUE(modFont::LoadBuiltInFont(101, 8, 16));
    modFont::LoadDefaultPalette();
    QImage target(480, 400, QImage::Format_RGB32);
    modFont::CreateBackBuffers(&target, 60, 25);
    modFont::DrawCell(10, 5, 1, 0x4E);
    QTemporaryDir dir;

    ChooserStub chooser;
    // Cancel returns false, yet the request has been recorded, so the offered name and flags can
    // be checked without writing a file.
    EXPECT_FALSE(ExportScreenshotCommand(nullptr, "Title Screen"));
    ASSERT_EQ(chooser.seen.size(), 1u);
    EXPECT_FALSE(chooser.seen[0].open);
    EXPECT_EQ(chooser.seen[0].flags, SaveDialogFlags);
    EXPECT_EQ(chooser.seen[0].title, "Save BMP screenshot");
    EXPECT_EQ(chooser.seen[0].initialName, "Title Screen.bmp");
    ExportScreenshotCommand(nullptr, "In/Out\\Back");
    // Both kinds of slash become underscores, as a board name may hold characters that would
    // otherwise be read as folders. The stub was not cleared, so this second request is at index
    // 1.
    EXPECT_EQ(chooser.seen[1].initialName, "In_Out_Back.bmp");

    chooser.answer = dir.filePath("Title Screen.bmp");
    ASSERT_TRUE(ExportScreenshotCommand(nullptr, "Title Screen"));
    const QImage back(chooser.answer);
    ASSERT_EQ(back.size(), QSize(480, 400));
    // Cell 10, 5 starts at pixel 80, 80. Colour 0x4E has 4 in its high nibble, the background,
    // which shows at this corner of the character.
    EXPECT_EQ(back.pixel(10 * 8, 5 * 16), modFont::PaletteColor(4));  // the cell's background

    // A folder that exists but takes no new files, even for root.
    BoxRecorder boxes;
    chooser.answer = "/proc/kov-shot.bmp";
    // A failed write returns false just as Cancel does, so the message box is what tells the user
    // that nothing was saved.
    EXPECT_FALSE(ExportScreenshotCommand(nullptr, "x"));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].title, "Cannot save");
    EXPECT_EQ(boxes.boxes[0].text, "The screenshot could not be written to /proc/kov-shot.bmp");
    modFont::FreeDisplay();
}
