// Font and palette files: raw and Font Mania fonts, .PLD palettes, every refusal message,
// the program-folder fallback, and what reaches the glyph sheet and the palette.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <vector>

#include "display/fontfiles.h"
#include "display/modFont.h"

using fontfiles::FileMessage;

namespace {

// Glyph g, row r of a test font: a pattern that differs between glyphs and rows.
uint8_t Row(int g, int r) { return static_cast<uint8_t>(g * 7 + r * 13 + 1); }

// Glyphs follow one another, each with its rows from top to bottom, one byte per row. A full font
// of height 14 has 256 * 14 = 3584 bytes; a smaller glyph count gives a file that is cut short.
QByteArray GlyphData(int height, int glyphs = 256) {
    QByteArray b;
    for (int g = 0; g < glyphs; ++g)
        for (int r = 0; r < height; ++r) b.append(static_cast<char>(Row(g, r)));
    return b;
}

// A Font Mania program: a jump, the data offset at 2, the height at 5, the name at 8.
QByteArray FontMania(int height, int offset = 64, bool signature = true, int glyphs = 256) {
    // The header is as long as the offset, so the glyph data starts exactly where the header says.
    // The offset must be at least 18 to hold the name in bytes 8 to 17.
    QByteArray b(offset, '\0');
    b[0] = char(0xEB);
    // Low byte first: 300 is stored as 0x2C, 0x01.
    b[2] = char(offset & 0xFF);
    b[3] = char((offset >> 8) & 0xFF);
    b[5] = char(height);
    if (signature) b.replace(8, 10, "FONT MANIA");
    return b + GlyphData(height, glyphs);
}

// Compares the loaded glyphs with the pattern, pixel by pixel. The height is checked first, since
// a font of another height cannot match. Glyphs from number `glyphs` on must be blank, which is
// how a cut file is tested.
bool SheetShows(int height, int glyphs = 256) {
    if (modFont::GlyphHeight() != height) return false;
    for (int g = 0; g < 256; ++g)
        for (int r = 0; r < height; ++r)
            for (int x = 0; x < 8; ++x) {
                // The highest bit of a row is its leftmost pixel.
                const bool want = g < glyphs && ((Row(g, r) >> (7 - x)) & 1);
                if (modFont::GlyphPixel(g, x, r) != want) return false;
            }
    return true;
}

class FontFilesTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // The messages in the order they were given, so a test can check both their wording and that
    // nothing else was said.
    std::vector<FileMessage> said;
    bool answer = true;  // the user's answer to a question

    fontfiles::Messenger Say() {
        // The lambda holds the fixture, not a copy of the answer, so a test can change the answer
        // between two imports. It returns the same answer to plain messages too.
        return [this](const FileMessage& m) {
            said.push_back(m);
            return answer;
        };
    }
    QString Write(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile f(path);
        // EXPECT and not ASSERT, because ASSERT returns without a value and this function has to
        // give back the path.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        // The file object is destroyed on return, which flushes and closes it before the import
        // opens the path.
        return path;
    }
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // Each test starts from the built-in 16-row font, so a height of 16 after a refused import
        // means that the font did not change.
        ASSERT_TRUE(modFont::LoadBuiltInFont(101, 8, 16));
        modFont::LoadDefaultPalette();
    }
    void TearDown() override { modFont::FreeDisplay(); }
};

// Compared as a whole, so both strings and both flags must match.
const FileMessage kBadFont{
    "This font is either not a fixed-width font, an invalid height, or cannot be processed.", "Oops.", false, true};

}  // namespace

TEST(RawFont, HeightComesFromTheLengthAndIsChecked) {
    // The height is the length divided by 256 and rounded, with halves going to the even number:
    // 2176 gives 8.5 and so 8, 3968 gives 15.5 and so 16. The length must also be a multiple of
    // 16.
    struct Case {
        int length;
        int height;  // 0 = refused
    } cases[] = {
        {4096, 16}, {3584, 14}, {2048, 8}, {4112, 16},  // 16.06 rounds to 16
        {4100, 0},                                      // not a multiple of 16
        {1792, 0}, {4352, 0},                           // heights 7 and 17
        {2176, 8},                                      // 8.5: halves go to even
        {3968, 16},                                     // 15.5 rounds up to 16; missing rows blank
        {0, 0},
    };
    for (const Case& c : cases) {
        // Every byte is 0xFF, so bytes taken from the file can be told apart from the zeros that
        // fill a short font.
        const QByteArray bytes(c.length, char(0xFF));
        const auto font = fontfiles::ParseRawFont(bytes);
        ASSERT_EQ(font.has_value(), c.height != 0) << c.length;
        if (!font) continue;
        EXPECT_EQ(font->Height, c.height) << c.length;
        // Must hold before the counts below, which step through the data by offsets worked out
        // from this size.
        ASSERT_EQ(font->Bits.size(), size_t(256 * c.height));
        // For 4112 bytes the 16 beyond 4096 are dropped. For 3968 bytes all are used and the last
        // 128 of the font must be 0.
        const size_t used = std::min<size_t>(size_t(c.length), font->Bits.size());
        EXPECT_EQ(std::count(font->Bits.begin(), font->Bits.begin() + long(used), 0xFF), long(used));
        EXPECT_EQ(std::count(font->Bits.begin() + long(used), font->Bits.end(), 0), long(font->Bits.size() - used));
    }
}

// Follows a raw font from the file to the drawn pixels. No folder is given because the full path
// already exists, and the reported name is the file name without its folder.
TEST_F(FontFilesTest, RawFontsOfEveryAcceptedHeightReachTheGlyphSheet) {
    for (int h : {8, 14, 16}) {
        const QString path = Write(QStringLiteral("f%1.bin").arg(h), GlyphData(h));
        const auto r = fontfiles::ImportFont(path, QString(), Say());
        EXPECT_TRUE(r.Loaded);
        EXPECT_TRUE(r.ResizeView);
        EXPECT_EQ(r.Name, QStringLiteral("f%1.bin").arg(h));
        EXPECT_TRUE(SheetShows(h)) << h;
    }
    EXPECT_TRUE(said.empty());
}

TEST_F(FontFilesTest, RefusedRawFontKeepsTheFontInForce) {
    // A 14-row font is loaded first. It differs from the built-in one, so the test shows that a
    // refused file keeps the font in force and does not bring the built-in one back.
    ASSERT_TRUE(fontfiles::ImportFont(Write("ok.fnt", GlyphData(14)), QString(), Say()).Loaded);
    for (int length : {4100, 1792, 4352, 100}) {
        // Cleared for each length, so that the count of one message belongs to this import.
        said.clear();
        const auto r = fontfiles::ImportFont(Write("bad.bin", QByteArray(length, 'x')), QString(), Say());
        EXPECT_FALSE(r.Loaded);
        EXPECT_FALSE(r.ResizeView);
        EXPECT_TRUE(r.Name.isEmpty());
        ASSERT_EQ(said.size(), 1u) << length;
        EXPECT_EQ(said[0], kBadFont);
        EXPECT_TRUE(SheetShows(14)) << length;
    }
}

TEST_F(FontFilesTest, FontManiaFontLoadsFromItsDataOffset) {
    // The extension is recognised in either case. Offset 300 needs both offset bytes, so reading
    // just the low one would start at 44 and fail.
    for (const char* name : {"ROM8X14.COM", "small.com"}) {
        const auto r = fontfiles::ImportFont(Write(name, FontMania(14, 300)), QString(), Say());
        EXPECT_TRUE(r.Loaded) << name;
        EXPECT_EQ(r.Name, name);
        EXPECT_TRUE(SheetShows(14)) << name;
        // Without this the second file could pass on the glyphs left by the first.
        modFont::RestoreBuiltInFont();
    }
    EXPECT_TRUE(said.empty());
}

TEST_F(FontFilesTest, TruncatedFontManiaFontHasBlankMissingGlyphs) {
    // Holds 100 glyphs of 8 rows, 800 bytes. The import accepts it, and glyphs 100 to 255 come out
    // blank.
    const auto r = fontfiles::ImportFont(Write("cut.com", FontMania(8, 64, true, 100)), QString(), Say());
    EXPECT_TRUE(r.Loaded);
    EXPECT_TRUE(SheetShows(8, 100));
}

// Without the name in the header the file is loaded only if the user agrees. A refusal changes
// nothing and gives no second message.
TEST_F(FontFilesTest, UnsignedFontManiaFileAsksFirst) {
    const QString path = Write("odd.com", FontMania(16, 64, false));
    answer = false;
    auto r = fontfiles::ImportFont(path, QString(), Say());
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0], (FileMessage{"This doesn't appear to be a FONT MANIA font. Attempt anyway?", "Confirmation",
                                    true, false}));
    EXPECT_FALSE(r.Loaded);
    EXPECT_FALSE(r.ResizeView);
    // The file has 16 rows like the built-in font, so the height cannot show which one is loaded;
    // the glyph comparison after it does.
    EXPECT_EQ(modFont::GlyphHeight(), 16);
    EXPECT_FALSE(SheetShows(16));  // still the built-in glyphs

    answer = true;
    r = fontfiles::ImportFont(path, QString(), Say());
    EXPECT_TRUE(r.Loaded);
    EXPECT_TRUE(SheetShows(16));
}

TEST_F(FontFilesTest, FontManiaHeaderOutOfRangeLoadsNothingSilently) {
    // Apart from height 17, each case takes a good 14-row file and breaks one header field. Bytes
    // 00 80 are negative as a signed 16-bit offset. The offset at the end is the file size, 64 +
    // 3584 = 3648, which leaves no glyph data.
    struct Case {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"offset 0", [] { auto b = FontMania(14); b[2] = 0; b[3] = 0; return b; }()},
        {"offset negative", [] { auto b = FontMania(14); b[2] = 0; b[3] = char(0x80); return b; }()},
        {"offset at the end", [] { auto b = FontMania(14); const int n = int(b.size()); b[2] = char(n & 0xFF); b[3] = char(n >> 8); return b; }()},
        {"height 0", [] { auto b = FontMania(14); b[5] = 0; return b; }()},
        {"height 17", FontMania(17)},
    };
    for (const Case& c : cases) {
        const auto r = fontfiles::ImportFont(Write("x.com", c.bytes), QString(), Say());
        EXPECT_FALSE(r.Loaded) << c.what;
        EXPECT_TRUE(r.ResizeView) << c.what;  // the window is still re-sized
        EXPECT_EQ(modFont::GlyphHeight(), 16) << c.what;
    }
    // These files carry the signature, so no question is asked, and the bad header values give no
    // message either.
    EXPECT_TRUE(said.empty());
}

TEST_F(FontFilesTest, BareNameIsFoundInTheProgramFolderOrIgnored) {
    QTemporaryDir appFolder;
    QFile f(appFolder.filePath("myfont.com"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(FontMania(8));
    // Closed by hand because the import below reads the file while this object still exists;
    // unwritten bytes would be missing.
    f.close();
    // The folder is joined to the name as plain text, so it has to end with a separator.
    const QString folder = appFolder.path() + QDir::separator();
    const QString oldCwd = QDir::currentPath();
    // Moves to an empty folder, so the bare name cannot be found in the current one and the lookup
    // must go on to the program folder.
    QDir::setCurrent(dir.path());  // not there

    EXPECT_EQ(fontfiles::FindFontFile("myfont.com", folder), folder + "myfont.com");
    const auto r = fontfiles::ImportFont("myfont.com", folder, Say());
    EXPECT_TRUE(r.Loaded);
    EXPECT_EQ(r.Name, "myfont.com");
    EXPECT_EQ(modFont::GlyphHeight(), 8);

    // A name that is in neither place and an empty name are both passed over without a message,
    // and the window is not re-sized.
    for (const QString& missing : {QString("nofont.com"), QString()}) {
        const auto n = fontfiles::ImportFont(missing, folder, Say());
        EXPECT_FALSE(n.Loaded || n.ResizeView);
        const auto p = fontfiles::ImportPalette(missing, folder, Say());
        EXPECT_FALSE(p.Loaded);
    }
    EXPECT_TRUE(said.empty());
    // The current folder belongs to the whole process, so it is put back for the tests that run
    // later.
    QDir::setCurrent(oldCwd);
}

// Both separators are recognised on every platform, so a path written on another system still
// gives the bare file name.
TEST_F(FontFilesTest, NamesDropTheFolderOfEitherSeparator) {
    EXPECT_EQ(fontfiles::FileNameOf("C:\\fonts\\ROM.COM"), "ROM.COM");
    EXPECT_EQ(fontfiles::FileNameOf("/usr/share/fonts/a.bin"), "a.bin");
    EXPECT_EQ(fontfiles::FileNameOf("plain.pld"), "plain.pld");
}

TEST(PaletteFile, BothSizesAndTheRest) {
    // 64 colours of three bytes. The values have 6 bits and are multiplied by 4, so 42 becomes 168
    // and 63 becomes 252. Colours 57 and 63 supply entries 9 and 15, 48 places lower.
    QByteArray vga(192, '\0');
    vga[3 * 1 + 2] = 42;                                          // colour 1: 0, 0, 42
    vga[3 * 57 + 0] = 63;                                         // colour 57 -> entry 9
    vga[3 * 63 + 1] = 70;                                         // 280 kept to 8 bits: 24
    vga[3 * 8 + 0] = 50;                                          // colour 8 is not used
    auto p = fontfiles::ParsePalette(vga);
    ASSERT_TRUE(p);
    EXPECT_EQ((*p)[1], (fontfiles::PaletteColour{0, 0, 168}));
    EXPECT_EQ((*p)[9], (fontfiles::PaletteColour{252, 0, 0}));
    EXPECT_EQ((*p)[15], (fontfiles::PaletteColour{0, 24, 0}));
    EXPECT_EQ((*p)[8], (fontfiles::PaletteColour{0, 0, 0}));

    // Bytes 0, 5, 10 up to 235. Some are above 63, so the file counts as 8-bit and is taken over
    // unscaled: entry 1 is 15, 20, 25.
    QByteArray direct;
    for (int i = 0; i < 48; ++i) direct.append(char(i * 5));
    p = fontfiles::ParsePalette(direct);
    ASSERT_TRUE(p);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ((*p)[size_t(i)], (fontfiles::PaletteColour{uint8_t(15 * i), uint8_t(15 * i + 5), uint8_t(15 * i + 10)}));

    // The length alone decides here; one byte more or less than 48 or 192 is refused.
    for (int n : {0, 47, 49, 191, 193, 768}) EXPECT_FALSE(fontfiles::ParsePalette(QByteArray(n, '\1'))) << n;
}

// A 16-colour file is read as 6-bit VGA values exactly when no byte is above 63.
TEST(PaletteFile, SixteenColoursInSixBitValuesAreScaled) {
    // The choice is made for the file as a whole. A single 64 in byte 47, the blue of entry 15,
    // keeps the 21s of the other entries unscaled, while 63 throughout becomes 63 * 4 = 252. Byte
    // 17 is the blue of entry 5, as 5 * 3 + 2 = 17.
    struct Case {
        const char* what;
        uint8_t fill;       // every byte of the file
        int at;             // then this byte ...
        uint8_t value;      // ... is set to this
        fontfiles::PaletteColour entry0, entry5;
    } cases[] = {
        {"all 63: bright white", 63, 15, 63, {252, 252, 252}, {252, 252, 252}},
        {"all 0: black", 0, 15, 0, {0, 0, 0}, {0, 0, 0}},
        {"6-bit blue in entry 5", 0, 17, 42, {0, 0, 0}, {0, 0, 168}},
        {"one byte of 64 makes it 8-bit", 21, 47, 64, {21, 21, 21}, {21, 21, 21}},
        {"a byte of 255 too", 63, 0, 255, {255, 63, 63}, {63, 63, 63}},
    };
    for (const Case& c : cases) {
        QByteArray b(48, char(c.fill));
        b[c.at] = char(c.value);
        const auto p = fontfiles::ParsePalette(b);
        ASSERT_TRUE(p) << c.what;
        EXPECT_EQ((*p)[0], c.entry0) << c.what;
        EXPECT_EQ((*p)[5], c.entry5) << c.what;
    }
}

TEST_F(FontFilesTest, PaletteFileSetsTheEntriesAndReportsThem) {
    QByteArray vga(192, '\0');
    // Byte 5 is the blue of colour 1, and 42 * 4 = 168 is expected in entry 1.
    vga[5] = 42;
    const auto r = fontfiles::ImportPalette(Write("ega.PLD", vga), QString(), Say());
    EXPECT_TRUE(r.Loaded);
    EXPECT_EQ(r.Name, "ega.PLD");
    // Started at 1 so that the zeros expected for red and green must really have been written by
    // the call.
    uint8_t red = 1, green = 1, blue = 1;
    modFont::PaletteEntry(1, red, green, blue);
    EXPECT_EQ(std::vector<int>({red, green, blue}), std::vector<int>({0, 0, 168}));
    // The palette in the result is the one now in force, so the caller need not read it back.
    EXPECT_EQ(r.Palette, fontfiles::CurrentPalette());
    EXPECT_EQ(r.Palette[1], (fontfiles::PaletteColour{0, 0, 168}));
    EXPECT_TRUE(said.empty());
}

// The extension is looked at before the length: colours.pal has a valid 48 bytes and is still
// refused for its name. A .bin file gets an extra hint that it is a font, and .PLD is accepted in
// either case but then fails on its length.
TEST_F(FontFilesTest, RefusedPaletteFilesSayWhyAndChangeNothing) {
    // Taken before the loop and compared after each file, so a palette that was set in part would
    // be noticed.
    const fontfiles::Palette16 before = fontfiles::CurrentPalette();
    struct Case {
        const char* name;
        int length;
        FileMessage message;
    } cases[] = {
        {"photo.act", 768, {"Support has not been added for the .ACT palette format. (yet.)", "", false, false}},
        {"colours.pal", 48,
         {"Unrecognized file format.\r\nPalettes are read from .PLD files (16 colours in 48 bytes or 64 colours in "
          "192 bytes).",
          "Oops.", false, false}},
        {"font.bin", 48,
         {"Unrecognized file format.\r\nPalettes are read from .PLD files (16 colours in 48 bytes or 64 colours in "
          "192 bytes).\r\n.BIN and .COM files are fonts: load them with Fonts... > Load Font.",
          "Oops.", false, false}},
        {"short.pld", 47, {"This PLD file cannot be used.", "Oops.", false, true}},
        {"long.PLD", 768, {"This PLD file cannot be used.", "Oops.", false, true}},
    };
    for (const Case& c : cases) {
        said.clear();
        const auto r = fontfiles::ImportPalette(Write(c.name, QByteArray(c.length, '\x3F')), QString(), Say());
        EXPECT_FALSE(r.Loaded) << c.name;
        ASSERT_EQ(said.size(), 1u) << c.name;
        EXPECT_EQ(said[0], c.message) << c.name;
        EXPECT_EQ(fontfiles::CurrentPalette(), before) << c.name;
    }
}

// Files larger than the largest valid one are refused before they are read: a .COM program
// cannot exceed 65280 bytes, a raw font 4224, a palette 192.
TEST_F(FontFilesTest, FilesLargerThanAnyValidOneAreRefusedUnread) {
    // Valid glyphs at the start of the oversized raw file, so it is refused for its length and not
    // for its content. The limit of 4224 fits the rounding rule: 4224 / 256 is 16.5, which goes to
    // the even 16.
    const QByteArray sheet = GlyphData(14);
    struct Case {
        const char* name;
        qint64 length;  // made sparse past the content
        bool loads;
    } cases[] = {
        {"largest.com", fontfiles::MaxFontManiaBytes, true},
        {"huge.com", 300ll * 1024 * 1024, false},
        {"toolong.com", fontfiles::MaxFontManiaBytes + 1, false},
        {"huge.bin", 300ll * 1024 * 1024, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        said.clear();
        // The first case loads a 14-row font. Going back to the built-in one makes the height of
        // 16 checked further down meaningful for each case.
        ASSERT_TRUE(modFont::LoadBuiltInFont(101, 8, 16));
        const bool com = QString::fromLatin1(c.name).endsWith(QLatin1String(".com"));
        const QString path = Write(c.name, com ? FontMania(14) : sheet);
        // Growing a file this way adds zeros after the content. In the largest accepted .com file
        // they lie behind the glyph data and do not disturb it.
        ASSERT_TRUE(QFile::resize(path, c.length));
        const auto r = fontfiles::ImportFont(path, QString(), Say());
        EXPECT_EQ(r.Loaded, c.loads);
        if (c.loads) {
            EXPECT_TRUE(said.empty());
            EXPECT_TRUE(SheetShows(14));
        } else {
            ASSERT_EQ(said.size(), 1u);
            // An oversized file gets the same message as one with a wrong height, also when it has
            // a valid signature.
            EXPECT_EQ(said[0], kBadFont);
            EXPECT_EQ(modFont::GlyphHeight(), 16) << "the font in force stays";
        }
        // Removed at once, so the very large files do not pile up in the temporary folder until
        // the test ends.
        QFile::remove(path);
    }
    // A 193-byte palette is refused as one of a wrong length.
    said.clear();
    // One byte above the larger of the two valid lengths, so it checks the size limit at its edge.
    const QString pld = Write("big.pld", QByteArray(193, '\x10'));
    EXPECT_FALSE(fontfiles::ImportPalette(pld, QString(), Say()).Loaded);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0].text, fontfiles::BadPldText);
}
