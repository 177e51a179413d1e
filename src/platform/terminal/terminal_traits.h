#pragma once
// What the terminal the program runs in can do, judged from its name, the
// environment and its terminfo entry. Pure, so the rules can be tested.
#include <string_view>

#include "platform/terminal/screen_frame.h"
#include "platform/terminal/screen_writer.h"

namespace quorvale {

struct TerminalTraits {
    TerminalStyle style;
    ChartGlyphs chartGlyphs = ChartGlyphs::braille;
    TextGlyphs textGlyphs = TextGlyphs::unicode;
    bool multiplexed = false;  // inside tmux or screen, which pass no images through
};

struct TerminalEnvironment {
    std::string_view term;       // $TERM
    std::string_view colorTerm;  // $COLORTERM
    bool tmux = false;           // $TMUX is set
    int terminfoColours = -1;    // the "colors" capability, -1 when unknown
    bool utf8 = true;            // the locale's character set is UTF-8
};

TerminalTraits traitsOf(const TerminalEnvironment& environment);

// A terminal on which the screen cannot be drawn: none named, or a dumb one.
bool isDumbTerminal(std::string_view term);

// Whether the character set of the user's locale (LC_ALL, LC_CTYPE, LANG)
// is UTF-8; the program's own locale is left as it is.
bool localeIsUtf8();

}  // namespace quorvale
