// The PNG beside each JSON snapshot: the renderer's frame, and for a chart
// the model's colour numbers through its background and palette; written as
// a palette image of the frame's colours.
#include "platform/headless/png_snapshot.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>

#include "app/program_session.h"
#include "platform/headless/headless_runner.h"
#include "support/fake_keyboard.h"
#include "support/locations.h"
#include "support/png_reader.h"
#include "support/program_run.h"
#include "support/temp_dir.h"

namespace quorvale::testing {
namespace {

// What a PNG file says of itself: its colour type and bit depth from the
// header, and the colours of its palette.
struct PngLayout {
    int colourType = -1;
    int bitDepth = -1;
    std::set<Rgb> palette;
};

PngLayout layoutOf(const std::string& bytes) {
    PngLayout layout;
    const auto byte = [&](std::size_t i) { return static_cast<uint8_t>(bytes.at(i)); };
    const auto word = [&](std::size_t i) {
        return uint32_t{byte(i)} << 24 | uint32_t{byte(i + 1)} << 16 | uint32_t{byte(i + 2)} << 8 |
               byte(i + 3);
    };
    // The signature, then chunks of a length, a type, the data and a CRC.
    for (std::size_t at = 8; at + 8 <= bytes.size(); at += 12 + word(at)) {
        const std::string type = bytes.substr(at + 4, 4);
        if (type == "IHDR") {
            layout.bitDepth = byte(at + 16);
            layout.colourType = byte(at + 17);
        } else if (type == "PLTE") {
            for (std::size_t i = 0; i < word(at); i += 3)
                layout.palette.insert({byte(at + 8 + i), byte(at + 9 + i), byte(at + 10 + i)});
        }
    }
    return layout;
}

std::set<Rgb> coloursOf(const RgbImage& image) {
    std::set<Rgb> colours;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) colours.insert(image.at(x, y));
    return colours;
}

TEST(PngSnapshot, ReadsBackAsTheRenderersFrame) {
    TempDir dir;
    FakeKeyboard keyboard;
    StillClock clock;
    Machine m(keyboard, clock);
    setBorder(m.text, 3);
    setColour(m.text, 16 + 14, 5);  // blinking: the picture shows it
    writeText(m.text, "Prime times \x01\xB0\xDB");
    setCursorShape(m.text, CursorShape::insert);
    ASSERT_EQ(writePngSnapshot(dir.file("text.png"), m), "");
    EXPECT_EQ(readPng(dir.file("text.png")), renderFrame(m));
    // An 8-bit palette of exactly the colours in the frame.
    const PngLayout layout = layoutOf(dir.read("text.png"));
    EXPECT_EQ(layout.colourType, 3);
    EXPECT_EQ(layout.bitDepth, 8);
    EXPECT_EQ(layout.palette, coloursOf(renderFrame(m)));
    EXPECT_EQ(layout.palette.size(), 5u);  // border, paper, ink, cursor, the blank screen's

    EXPECT_NE(writePngSnapshot(dir.file("missing/text.png"), m), "");
    EXPECT_FALSE(dir.exists("missing/text.png"));
}

// A palette holds 256 colours: an image of more is written as RGB, and both
// read back as they were.
TEST(PngSnapshot, MoreColoursThanAPaletteHoldsGoRgb) {
    struct Case {
        int colours;
        int colourType;
    };
    for (const Case c : {Case{1, 3}, Case{256, 3}, Case{257, 2}, Case{1000, 2}}) {
        SCOPED_TRACE(c.colours);
        TempDir dir;
        RgbImage image;
        image.width = 40;
        image.height = 30;
        for (int i = 0; i < image.width * image.height; ++i) {
            const int colour = i % c.colours * 7919;  // neighbours far apart
            image.rgb.insert(image.rgb.end(),
                             {static_cast<uint8_t>(colour), static_cast<uint8_t>(colour >> 8),
                              static_cast<uint8_t>(colour >> 16)});
        }
        ASSERT_EQ(coloursOf(image).size(), static_cast<std::size_t>(c.colours));
        ASSERT_EQ(writePng(dir.file("image.png"), image), "");
        EXPECT_EQ(readPng(dir.file("image.png")), image);
        EXPECT_EQ(layoutOf(dir.read("image.png")).colourType, c.colourType);
    }
}

TEST(PngSnapshot, ChartPictureMatchesItsJsonThroughThePalette) {
    TempDir data, shots;
    data.write("LOCFILE.DAT", riverFile);
    HeadlessFrontend frontend(keysOf("Enter \"10/6/90\" Enter Enter"));
    MemoryPrinter printer;
    ProgramSession session(frontend, frontend,
                           {.dataDirectory = data.path(),
                            .printer = {},
                            .printerSink = &printer,
                            .fileCalls = nullptr});
    SnapshotWriter writer(session.machine(), shots.path());
    frontend.onSnapshot = [&](const std::string& reason, double time_s) {
        writer.write(reason, time_s);
    };
    EXPECT_EQ(session.run(), ExitStatus::scriptRanOut);

    // The script ran out at the chart's key wait: the last snapshot.
    char name[16];
    std::snprintf(name, sizeof name, "%04d", writer.count());
    const auto json = nlohmann::json::parse(shots.read(std::string(name) + ".json"));
    ASSERT_EQ(json["mode"], "chart");
    const int background = json["background"], palette = json["palette"];
    ASSERT_EQ(background, 1);
    ASSERT_EQ(palette, 1);
    const int shown[4] = {background, 3, 5, 7};
    const RgbImage png = readPng(shots.file(std::string(name) + ".png"));
    ASSERT_EQ(png.width, frameWidth);
    ASSERT_EQ(png.height, frameHeight);
    int curve = 0;
    for (int y = 0; y < chartHeight; ++y) {
        const std::string row = json["pixels"][y];
        for (int x = 0; x < chartWidth; ++x) {
            const int colour = shown[row[x] - '0'];
            curve += row[x] == '1';
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx)
                    ASSERT_EQ(png.at(borderWidth + 2 * x + dx, borderHeight + 2 * y + dy),
                              pcColours[colour])
                        << "x " << x << " y " << y;
        }
    }
    EXPECT_GT(curve, 200);  // the curve is there, in cyan
    EXPECT_EQ(png.at(0, 0), pcColours[1]);
}

}  // namespace
}  // namespace quorvale::testing
