#include "platform/terminal/terminal_traits.h"

#include <langinfo.h>
#include <locale.h>

#include <string>

namespace quorvale {

namespace {
bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}
}  // namespace

bool isDumbTerminal(std::string_view term) { return term.empty() || term == "dumb"; }

bool localeIsUtf8() {
    const locale_t users = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0));
    // A locale that is named but not installed falls back to C, as in setlocale().
    if (users == static_cast<locale_t>(0)) return false;
    const std::string codeset = nl_langinfo_l(CODESET, users);
    freelocale(users);
    return codeset == "UTF-8";
}

TerminalTraits traitsOf(const TerminalEnvironment& e) {
    TerminalTraits traits;
    const bool linuxConsole = e.term == "linux";
    traits.multiplexed = e.tmux || startsWith(e.term, "tmux") || startsWith(e.term, "screen");
    if (linuxConsole) {
        // Its font has no braille, and it knows the PC's cursor sizes.
        traits.chartGlyphs = ChartGlyphs::halfBlocks;
        traits.style.cursorShapes = CursorShapes::linuxConsole;
        // It has no title, and sets its colours in a way of its own.
        traits.style.titles = false;
    }
    if (!e.utf8) {
        // Braille, blocks and the PC's symbols would arrive as bytes of
        // another character set.
        traits.chartGlyphs = ChartGlyphs::ascii;
        traits.textGlyphs = TextGlyphs::ascii;
    }
    // COLORTERM is the only common way a terminal tells it has direct colour;
    // terminfo's colour count says nothing about it.
    if (!linuxConsole && (e.colorTerm == "truecolor" || e.colorTerm == "24bit")) {
        traits.style.depth = ColourDepth::direct;
    } else if (e.terminfoColours >= 256 || e.term.find("256color") != std::string_view::npos) {
        traits.style.depth = ColourDepth::palette256;
    } else if (linuxConsole || e.terminfoColours < 8) {
        // The Linux console shows bold as bright; old terminals know no more.
        traits.style.depth = ColourDepth::ansi8;
    } else {
        // Terminals whose terminfo entry claims eight colours (TERM=xterm,
        // screen) take the bright ones of SGR 90 to 107 all the same. Their
        // sixteen colours are the theme's: they are set to the PC's while
        // the program runs (a terminal that cannot set them ignores it).
        traits.style.depth = ColourDepth::ansi16;
        traits.style.setsPalette = true;
    }
    return traits;
}

}  // namespace quorvale
