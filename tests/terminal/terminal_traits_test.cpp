#include "platform/terminal/terminal_traits.h"

#include <gtest/gtest.h>

namespace quorvale {
namespace {

TEST(TerminalTraits, ColourDepthCursorAndChartFromTheEnvironment) {
    struct Case {
        TerminalEnvironment environment;
        ColourDepth depth;
        CursorShapes cursor;
        ChartGlyphs glyphs;
        bool multiplexed;
    };
    using enum ColourDepth;
    const Case cases[] = {
        {{"xterm-256color", "truecolor", false, 256},
         direct,
         CursorShapes::decscusr,
         ChartGlyphs::braille,
         false},
        {{"xterm-256color", "", false, 256},
         palette256,
         CursorShapes::decscusr,
         ChartGlyphs::braille,
         false},
        {{"foot-256color", "", false, -1},
         palette256,
         CursorShapes::decscusr,
         ChartGlyphs::braille,
         false},
        // terminfo says eight, but every xterm-like terminal shows SGR 90 to 97.
        {{"xterm", "", false, 8}, ansi16, CursorShapes::decscusr, ChartGlyphs::braille, false},
        {{"screen", "", false, 8}, ansi16, CursorShapes::decscusr, ChartGlyphs::braille, true},
        {{"tmux-256color", "24bit", true, 256},
         direct,
         CursorShapes::decscusr,
         ChartGlyphs::braille,
         true},
        {{"xterm-256color", "", true, 256},
         palette256,
         CursorShapes::decscusr,
         ChartGlyphs::braille,
         true},
        // The Linux console: bold for bright, its own cursor sizes, no braille.
        {{"linux", "truecolor", false, 8},
         ansi8,
         CursorShapes::linuxConsole,
         ChartGlyphs::halfBlocks,
         false},
        {{"vt100", "", false, -1}, ansi8, CursorShapes::decscusr, ChartGlyphs::braille, false},
    };
    for (const Case& c : cases) {
        const TerminalTraits t = traitsOf(c.environment);
        SCOPED_TRACE(std::string(c.environment.term) + " / " +
                     std::string(c.environment.colorTerm));
        EXPECT_EQ(t.style.depth, c.depth);
        EXPECT_EQ(t.style.cursorShapes, c.cursor);
        EXPECT_EQ(t.chartGlyphs, c.glyphs);
        EXPECT_EQ(t.multiplexed, c.multiplexed);
    }
    EXPECT_TRUE(isDumbTerminal(""));
    EXPECT_TRUE(isDumbTerminal("dumb"));
    EXPECT_FALSE(isDumbTerminal("xterm"));
}

}  // namespace
}  // namespace quorvale
