/*
 * Checks the chart pictures by undoing their encoding: sixel and Kitty byte strings are decoded
 * back to pixels here and compared with the ChartScreen they were made from, so no terminal is
 * needed. Other tests feed canned terminal answers through KeyDecoder, whose reports decide the
 * image format, the cell size and the use of the sixel display mode. The rest mix such answers
 * with typed keys, and check that ScreenWriter sends a picture once and takes it off when text
 * returns.
 */
#include "platform/terminal/chart_image.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <map>

#include "platform/terminal/screen_writer.h"

namespace quorvale {
namespace {

// Uses colour 3 for the grid corner and the label and colour 1 for the curve, so that with the
// background registers 0, 1 and 3 all occur. The curve is a sawtooth, y = 100 + x % 40: x = 79
// gives 139 and x = 80 drops back to 100, so neighbouring columns differ.
ChartScreen testPicture() {
    ChartScreen chart;
    clearChart(chart);
    drawLine(chart, 27, 30, 315, 30);
    drawLine(chart, 27, 30, 27, 180);
    moveChartCursor(chart, 8, 2);
    writeChartText(chart, "EX");
    for (int x = 27; x <= 315; ++x) setPixel(chart, x, 100 + (x % 40), 1);
    setChartColours(chart, 1, 1);
    return chart;
}

// Reads a sixel image back into colour registers per pixel.
struct Sixels {
    int width = 0, height = 0;
    std::map<int, std::array<int, 3>> registers;  // percent RGB
    std::vector<int> pixels;                      // register per pixel, -1 where none was set
};

// Walks the stream with one index, i, which number() moves too, and a pen made of a column, a band
// and the current register. The raster size has to come before the first sixel, because it
// allocates the pixels. A byte that is none of the commands tested for counts as sixel data.
Sixels decodeSixels(const std::string& s) {
    Sixels out;
    size_t i = s.find('q');
    EXPECT_EQ(s.rfind("\x1bP", 0), 0u);
    ++i;
    // Leaves i on the first byte that is not a digit, so the caller steps over each ';' itself.
    // With no digit at i the result is 0.
    const auto number = [&] {
        int n = 0;
        while (i < s.size() && isdigit(static_cast<unsigned char>(s[i])))
            n = n * 10 + (s[i++] - '0');
        return n;
    };
    int x = 0, band = 0, colour = 0;
    while (i < s.size() && s[i] != '\x1b') {
        const char c = s[i++];
        if (c == '"') {
            // In "1;1;800;480 the first two numbers are the pixel aspect ratio, which is read only
            // to get past it.
            number(), ++i, number(), ++i;
            out.width = number();
            ++i;
            out.height = number();
            out.pixels.assign(out.width * out.height, -1);
        } else if (c == '#') {
            // A bare #1 selects register 1. The longer #1;2;0;67;67 defines it as well: 2 names
            // the RGB colour space, and the three values after it are percentages.
            colour = number();
            if (s[i] == ';') {
                ++i;
                number();
                std::array<int, 3> rgb{};
                for (int& v : rgb) ++i, v = number();
                out.registers[colour] = rgb;
            }
        } else if (c == '$') {
            // Returns to the left edge of the same band, so that the next colour can fill in
            // pixels the earlier ones left out.
            x = 0;
        } else if (c == '-') {
            // A band is six pixel rows high, so band 2 starts at y = 12.
            x = 0;
            ++band;
        } else {
            // A plain data byte draws one column; !5~ draws the ~ in five columns running.
            int repeat = 1;
            char sixel = c;
            if (c == '!') {
                repeat = number();
                sixel = s[i++];
            }
            // The byte less '?' holds six bits, the lowest for the top row: '?' sets nothing, '@'
            // the top pixel alone and '~' all six. Clear bits leave the pixel as it was, which is
            // what lets colours share a band.
            for (int r = 0; r < repeat; ++r, ++x)
                for (int dy = 0; dy < 6; ++dy)
                    if (((sixel - '?') >> dy) & 1) {
                        const int y = band * 6 + dy;
                        EXPECT_LT(x, out.width);
                        EXPECT_LT(y, out.height);
                        // EXPECT_LT notes a failure but lets the function go on, so the write
                        // needs its own bounds test.
                        if (x < out.width && y < out.height) out.pixels[y * out.width + x] = colour;
                    }
        }
    }
    // The loop stops at the first escape byte; nothing but the string terminator may follow it.
    EXPECT_EQ(s.substr(i), "\x1b\\");
    return out;
}

TEST(ChartImage, SixelsShowEveryPixelInItsPaletteColour) {
    const ChartScreen chart = testPicture();
    // Cells of 10 x 20 pixels: 24 rows of them, a row short of the bottom.
    const FrameImage image = sixelImage(chart, 24, 24, 800, 480);
    EXPECT_EQ(image.rows, 24);
    // A pixel the image never sets stays -1 and matches no chart colour, so the comparison below
    // also finds gaps.
    const Sixels s = decodeSixels(image.bytes);
    ASSERT_EQ(s.width, 800);
    ASSERT_EQ(s.height, 480);
    // The registers bear the chart's own colour numbers, so decoded pixels compare directly with
    // chart.pixels. 67 percent is two thirds of full brightness.
    EXPECT_EQ(s.registers.at(0), (std::array<int, 3>{0, 0, 67}));    // background: blue
    EXPECT_EQ(s.registers.at(1), (std::array<int, 3>{0, 67, 67}));   // cyan
    EXPECT_EQ(s.registers.at(3), (std::array<int, 3>{67, 67, 67}));  // light grey
    // 24 text rows are 192 chart rows, enlarged 2.5 times each way. Integer division makes chart
    // columns three and two pixels wide in turn: x = 0 to 2 show column 0, x = 3 and 4 column 1.
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 800; ++x)
            ASSERT_EQ(s.pixels[y * 800 + x], chart.pixels[y * 192 / 480][x * 320 / 800])
                << x << "," << y;
}

TEST(ChartImage, ADisplayModePictureIsTheWholeChartFromTheTopLeftWithoutScrolling) {
    const ChartScreen chart = testPicture();
    // 80 x 25 cells of 8 x 16 pixels, all covered: nothing may move the
    // terminal's cursor below its last row.
    const FrameImage image = sixelImage(chart, 25, 25, 640, 400, SixelPlacement::displayMode);
    EXPECT_EQ(image.rows, 25);
    const std::string set = "\x1b[?80h", reset = "\x1b[?80l";
    ASSERT_EQ(image.bytes.rfind(set, 0), 0u);
    ASSERT_TRUE(image.bytes.ends_with("\x1b\\" + reset));
    // With the mode switches cut off, the escape that opens the sixel string is at byte 0, where
    // decodeSixels expects it. The '-' characters can be counted because sixel data starts at '?'
    // and never contains one.
    const std::string picture =
        image.bytes.substr(set.size(), image.bytes.size() - set.size() - reset.size());
    // 67 bands of six pixel rows, with a graphics newline between each two
    // and none after the last.
    EXPECT_EQ(std::count(picture.begin(), picture.end(), '-'), 66);
    // 400 rows are 66 full bands and 4 rows over. In that last band the two lowest bits of the
    // picture must stay clear, or decodeSixels reports y = 400 as out of range.
    EXPECT_FALSE(picture.ends_with("-\x1b\\"));
    const Sixels s = decodeSixels(picture);
    ASSERT_EQ(s.width, 640);
    ASSERT_EQ(s.height, 400);
    // The scale is exactly two, so y = 399 shows chart row 199, the last one.
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 640; ++x)
            ASSERT_EQ(s.pixels[y * 640 + x], chart.pixels[y / 2][x / 2]) << x << "," << y;

    // Drawn at the cursor, the same picture keeps the newline after its last band.
    const FrameImage atCursor = sixelImage(chart, 25, 25, 640, 400);
    EXPECT_EQ(atCursor.bytes.rfind("\x1bP", 0), 0u);
    EXPECT_TRUE(atCursor.bytes.ends_with("-\x1b\\"));
}

// Collects six bits a character and gives out a byte whenever eight are held. For "TWFu" the count
// goes 6, 12 to 4, 10 to 2 and 8 to 0, which yields the three bytes of "Man". Decoding ends at the
// first '=', so chunks must be joined before they are passed in.
std::vector<uint8_t> fromBase64(const std::string& text) {
    const std::string digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::vector<uint8_t> out;
    uint32_t bits = 0;
    int count = 0;
    for (char c : text) {
        if (c == '=') break;
        bits = (bits << 6) | static_cast<uint32_t>(digits.find(c));
        if ((count += 6) >= 8) out.push_back(static_cast<uint8_t>(bits >> (count -= 8)));
    }
    return out;
}

TEST(ChartImage, KittyPictureInChunksOfCompressedRgb) {
    const ChartScreen chart = testPicture();
    const FrameImage image = kittyImage(chart, 25, 640, 400);
    EXPECT_EQ(image.rows, 25);
    EXPECT_FALSE(image.erase.empty());
    std::string payload;
    size_t at = 0;
    int chunks = 0;
    // Each chunk is an escape string of keys, a semicolon and base64 data. The search resumes at
    // the chunk's end, so every pass moves forward.
    while ((at = image.bytes.find("\x1b_G", at)) != std::string::npos) {
        const size_t semicolon = image.bytes.find(';', at);
        const size_t end = image.bytes.find("\x1b\\", semicolon);
        const std::string keys = image.bytes.substr(at + 3, semicolon - at - 3);
        const std::string data = image.bytes.substr(semicolon + 1, end - semicolon - 1);
        EXPECT_LE(data.size(), 4096u);
        if (chunks == 0) {
            EXPECT_NE(keys.find("s=640,v=400"), std::string::npos) << keys;
        }
        // m=1 announces that more data follows, and m=0 closes the picture; only the chunk with no
        // other after it may carry m=0.
        const bool last = image.bytes.find("\x1b_G", end) == std::string::npos;
        EXPECT_NE(keys.find(last ? "m=0" : "m=1"), std::string::npos) << keys;
        payload += data;
        at = end;
        ++chunks;
    }
    const auto packed = fromBase64(payload);
    std::vector<uint8_t> rgb(640 * 400 * 3);
    // uncompress takes the buffer's capacity in size and leaves the length written there.
    // Requiring 640 * 400 * 3 = 768000 afterwards shows that no row is missing.
    uLongf size = rgb.size();
    ASSERT_EQ(uncompress(rgb.data(), &size, packed.data(), packed.size()), Z_OK);
    ASSERT_EQ(size, rgb.size());
    const auto rgbAt = [&](int x, int y) {
        const size_t i = (static_cast<size_t>(y) * 640 + x) * 3;
        return std::array<int, 3>{rgb[i], rgb[i + 1], rgb[i + 2]};
    };
    // A sample is enough here. Both steps are odd, so the samples fall on either half of the
    // doubled chart pixels.
    for (int y = 0; y < 400; y += 7)
        for (int x = 0; x < 640; x += 3) {
            // Unlike sixel registers, Kitty data holds final colours, so the chart's number goes
            // through its palette and background first.
            const Rgb want = pcColours[pcColourOfChart(chart, chart.pixels[y / 2][x / 2])];
            ASSERT_EQ(rgbAt(x, y), (std::array<int, 3>{want.red, want.green, want.blue}))
                << x << "," << y;
        }
}

TEST(ChartImage, TheTerminalsAnswersSayWhatItShows) {
    KeyDecoder decoder;
    // Four answers in one read: Kitty graphics accepted, cells 20 high and 10 wide, mode 80 reset,
    // and device attributes that include 4 for sixel. Kitty is preferred although sixel is offered
    // too.
    decoder.feed("\x1b_Gi=31;OK\x1b\\\x1b[6;20;10t\x1b[?80;2$y\x1b[?62;4;22c", 0);
    std::vector<TerminalReport> reports;
    while (auto r = decoder.nextReport()) reports.push_back(*r);
    EXPECT_FALSE(decoder.hasKey());
    EXPECT_EQ(imagesFromReports(reports), ChartImages::kitty);
    // The report gives height before width; the pair is width first.
    EXPECT_EQ(cellSizeFromReports(reports), (std::pair{10, 20}));
    // A size past belief is taken at the largest, before any picture is sized by it.
    EXPECT_EQ(cellSizeFromReports({{'t', "6;2147483647;2147483647"}}),
              (std::pair{largestCellPixels, largestCellPixels}));
    // This height does not fit an int, so it gives no size, while the largest int above is merely
    // capped.
    EXPECT_EQ(cellSizeFromReports({{'t', "6;99999999999;9"}}), std::nullopt);
    EXPECT_TRUE(sixelDisplayModeFromReports(reports));
    // Only a terminal that knows the display mode and has it reset (its
    // default, read the right way round) draws in it.
    for (const char* state : {"80;1", "80;0", "80;4", "1;2"}) {
        EXPECT_FALSE(sixelDisplayModeFromReports({{'y', state}})) << state;
    }
    EXPECT_FALSE(sixelDisplayModeFromReports({{'c', "62;4;22"}}));
    // xterm draws in the mode to the screen's last row from version 393.
    decoder.feed("\x1bP>|XTerm(379)\x1b\\", 0);
    const auto xterm379 = decoder.nextReport();
    ASSERT_TRUE(xterm379);
    EXPECT_EQ(*xterm379, (TerminalReport{'|', "XTerm(379)"}));
    // The mode report alone would allow it; xterm's version overrules it.
    EXPECT_FALSE(sixelDisplayModeFromReports({{'y', "80;2"}, *xterm379}));
    EXPECT_TRUE(sixelDisplayModeFromReports({{'|', "XTerm(393)"}, {'y', "80;2"}}));
    // The version limit applies to xterm's name only, since 1.16.2 would be below it.
    EXPECT_TRUE(sixelDisplayModeFromReports({{'|', "foot(1.16.2)"}, {'y', "80;2"}}));

    const auto only = [](std::vector<TerminalReport> r) { return imagesFromReports(r); };
    EXPECT_EQ(only({{'c', "62;4;22"}}), ChartImages::sixel);
    EXPECT_EQ(only({{'c', "64;1;2;6;9;15;18;21;22"}}), ChartImages::none);
    EXPECT_EQ(only({{'c', "4;6"}}), ChartImages::none) << "4 as the class is no sixel";
    // An error reply to the Kitty query counts as no support, and these attributes offer no sixel.
    EXPECT_EQ(only({{'_', "Gi=31;ENOTSUPPORTED:no graphics"}, {'c', "1;2"}}), ChartImages::none);
}

TEST(ChartImage, AnswersTakenWheneverTheyArriveAmongTheKeys) {
    struct Case {
        const char* name;
        bool asked;
        std::vector<std::string> reads;  // what each read from the terminal gave
        std::vector<bool> completedBy;   // whether the answers were complete after each read
        ChartImages images;
        std::string keys;  // the characters typed among the answers
    };
    // The device attributes close the exchange: until they arrive, even an accepted Kitty query
    // leaves images at none.
    const Case cases[] = {
        {"sixel, after keys typed at the start",
         true,
         {"ab", "\x1b[?62;4;22c", "c"},
         {false, true, true},
         ChartImages::sixel,
         "abc"},
        {"kitty, its answers cut across reads and keys",
         true,
         {"\x1b_Gi=31;O", "K\x1b\\x", "\x1b[6;16;8t\x1b[?62", ";22cy"},
         {false, false, false, true},
         ChartImages::kitty,
         "xy"},
        {"a terminal without images", true, {"\x1b[?1;2c"}, {true}, ChartImages::none, ""},
        {"no answer yet", true, {"\x1b_Gi=31;OK\x1b\\q"}, {false}, ChartImages::none, "q"},
        // Inside tmux nothing is asked, so a stray report turns nothing on.
        {"unasked", false, {"\x1b[?62;4c\x1b_Gi=31;OK\x1b\\"}, {false}, ChartImages::none, ""},
        // Only the first device attributes count.
        {"a second answer",
         true,
         {"\x1b[?1;2c", "\x1b[?62;4c"},
         {true, true},
         ChartImages::none,
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeyDecoder decoder;
        ImageAnswers answers;
        answers.asked = c.asked;
        std::string keys;
        for (size_t i = 0; i < c.reads.size(); ++i) {
            // The decoder is never told that time has run out, so an answer cut in two waits for
            // its other half.
            decoder.feed(c.reads[i], static_cast<int64_t>(i));
            const bool completed = takeImageAnswers(answers, decoder);
            EXPECT_EQ(answers.complete, c.completedBy[i]) << "after read " << i;
            // The call returns true on just the one read that completes the answers, while
            // answers.complete stays set.
            EXPECT_EQ(completed, c.completedBy[i] && (i == 0 || !c.completedBy[i - 1]));
            while (auto key = decoder.nextKey()) keys += static_cast<char>(key->code);
        }
        EXPECT_EQ(answers.images, c.images);
        EXPECT_EQ(keys, c.keys) << "an answer's bytes came out as keys";
    }
    // The cell size comes with the answers.
    KeyDecoder decoder;
    ImageAnswers answers;
    answers.asked = true;
    decoder.feed("\x1b[6;20;10t\x1b[?62;4c", 0);
    EXPECT_TRUE(takeImageAnswers(answers, decoder));
    EXPECT_EQ(answers.cellPixels, (std::pair{10, 20}));
}

TEST(ChartImage, WriterSendsThePictureOnceAndRepaintsWhenItGoes) {
    ScreenWriter writer({});
    ScreenFrame frame = frameOfChart(testPicture(), ChartGlyphs::braille);
    // The placeholder strings are easy to find in the output. The picture covers 24 rows, which
    // leaves row 25 to the cells.
    auto image = std::make_shared<FrameImage>(FrameImage{"<picture>", "<erase>", 24, 1});
    frame.image = image;
    const std::string first = writer.update(frame, 25, 80);
    EXPECT_NE(first.find("\x1b[H<picture>"), std::string::npos);
    EXPECT_EQ(writer.update(frame, 25, 80), "");
    // Row 25 stays in cells and follows the model.
    frame.cells[24][9].character = U'E';
    EXPECT_EQ(writer.update(frame, 25, 80).find("<picture>"), std::string::npos);
    // Back to text: the picture is taken off and every cell drawn again.
    PcTextScreen text;
    clearScreen(text);
    // This frame has no image. The erase bytes have to lead, ahead of the black background and the
    // clear.
    const std::string back = writer.update(frameOfText(text), 25, 80);
    EXPECT_EQ(back.rfind("<erase>\x1b[0;48;2;0;0;0m\x1b[2J", 0), 0u);
}

}  // namespace
}  // namespace quorvale
