// The PNG beside each JSON snapshot: the renderer's frame, and for a chart
// the model's colour numbers through its background and palette.
#include "platform/headless/png_snapshot.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

#include "platform/headless/headless_runner.h"
#include "render/png_reader.h"
#include "shell/program.h"
#include "support/fake_keyboard.h"
#include "support/program_run.h"
#include "support/temp_dir.h"

namespace quorvale::testing {
namespace {

// The writer returns an error text, empty on success. The screen mixes a border, a blinking
// colour, characters outside ASCII and a changed cursor, so a picture that left one of them out
// would differ from the rendered frame.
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
    // The directory does not exist, and the failure must come back as text.
    EXPECT_NE(writePngSnapshot(dir.file("missing/text.png"), m), "");
}

TEST(PngSnapshot, ChartPictureMatchesItsJsonThroughThePalette) {
    TempDir data, shots;
    data.write("LOCFILE.DAT", "River\r\n 40 \r\n-90 \r\nY\r\nYes\r\n");
    HeadlessFrontend frontend(keysOf("Enter \"10/6/90\" Enter Enter"));
    // The frontend serves as both keyboard and clock, so it has to exist before the machine and
    // can be attached to it only afterwards.
    Machine machine(frontend, frontend);
    frontend.attach(machine);
    machine.files.directory = data.path();
    MemoryPrinter printer;
    machine.printer.sink = &printer;
    SnapshotWriter writer(machine, shots.path());
    frontend.onSnapshot = [&](const std::string& reason, double time_s) {
        writer.write(reason, time_s);
    };
    auto ctx = std::make_unique<Context>(machine);
    // Running out of scripted keys is the expected end of this run, not a fault.
    EXPECT_THROW(runProgram(*ctx), ScriptExhausted);

    // The script ran out at the chart's key wait: the last snapshot.
    char name[16];
    // Snapshot files are named by their number in four digits, so a count of 7 gives 0007.json and
    // 0007.png.
    std::snprintf(name, sizeof name, "%04d", writer.count());
    const auto json = nlohmann::json::parse(shots.read(std::string(name) + ".json"));
    ASSERT_EQ(json["mode"], "chart");
    const int background = json["background"], palette = json["palette"];
    ASSERT_EQ(background, 1);
    ASSERT_EQ(palette, 1);
    // Maps the chart's colour numbers 0 to 3 to PC colours. It holds only for background 1 and
    // palette 1, which is why both are asserted first.
    const int shown[4] = {background, 3, 5, 7};
    const RgbImage png = readPng(shots.file(std::string(name) + ".png"));
    ASSERT_EQ(png.width, frameWidth);
    ASSERT_EQ(png.height, frameHeight);
    int curve = 0;
    for (int y = 0; y < chartHeight; ++y) {
        const std::string row = json["pixels"][y];
        for (int x = 0; x < chartWidth; ++x) {
            // The JSON stores a row as digits: '2' is colour number 2, which is shown as PC colour
            // 5.
            const int colour = shown[row[x] - '0'];
            curve += row[x] == '1';
            // A chart pixel covers 2 x 2 picture pixels inside the border: x 10, y 20 starts at
            // 20, 40 from the border's inner corner.
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx)
                    ASSERT_EQ(png.at(borderWidth + 2 * x + dx, borderHeight + 2 * y + dy),
                              pcColourTable[colour])
                        << "x " << x << " y " << y;
        }
    }
    EXPECT_GT(curve, 200);  // the curve is there, in cyan
    // In chart mode the border takes the background colour, here 1.
    EXPECT_EQ(png.at(0, 0), pcColourTable[1]);
}

}  // namespace
}  // namespace quorvale::testing
