#include "platform/terminal/terminal_traits.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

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
    // The palette is set where the colours are the theme's sixteen; the
    // Linux console has no title.
    EXPECT_TRUE(traitsOf({"xterm", "", false, 8}).style.setsPalette);
    EXPECT_FALSE(traitsOf({"xterm-256color", "", false, 256}).style.setsPalette);
    EXPECT_FALSE(traitsOf({"xterm", "truecolor", false, 8}).style.setsPalette);
    EXPECT_TRUE(traitsOf({"xterm", "", false, 8}).style.titles);
    EXPECT_FALSE(traitsOf({"linux", "", false, 8}).style.titles);
    EXPECT_FALSE(traitsOf({"linux", "", false, 8}).style.setsPalette);
    // Without UTF-8, ASCII for the text and the chart, on any terminal.
    for (const char* term : {"xterm-256color", "linux"}) {
        const TerminalTraits t = traitsOf({term, "", false, 256, false});
        EXPECT_EQ(t.chartGlyphs, ChartGlyphs::ascii) << term;
        EXPECT_EQ(t.textGlyphs, TextGlyphs::ascii) << term;
    }
    EXPECT_EQ(traitsOf({"xterm-256color", "", false, 256}).textGlyphs, TextGlyphs::unicode);
    EXPECT_TRUE(isDumbTerminal(""));
    EXPECT_TRUE(isDumbTerminal("dumb"));
    EXPECT_FALSE(isDumbTerminal("xterm"));
}

TEST(TerminalTraits, LocaleCharacterSetFromTheEnvironment) {
    // LC_ALL first, as the C library reads them; a locale that is not
    // installed counts as C. C.UTF-8 is built into the C library.
    struct Case {
        const char* lcAll;
        bool utf8;
    };
    const char* saved = std::getenv("LC_ALL");
    const std::string before = saved ? saved : "";
    for (const Case c :
         {Case{"C.UTF-8", true}, {"C", false}, {"POSIX", false}, {"xx_NOWHERE.UTF-8", false}}) {
        setenv("LC_ALL", c.lcAll, 1);
        EXPECT_EQ(localeIsUtf8(), c.utf8) << c.lcAll;
    }
    if (saved) {
        setenv("LC_ALL", before.c_str(), 1);
    } else {
        unsetenv("LC_ALL");
    }
}

}  // namespace
}  // namespace quorvale
