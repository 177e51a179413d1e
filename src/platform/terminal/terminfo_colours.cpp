#include "platform/terminal/terminfo_colours.h"

#include <curses.h>
#include <term.h>

#include <string>

namespace quorvale {

int terminfoColours(std::string_view term) {
    if (term.empty()) return -1;
    const std::string name(term);
    int status = 0;
    // Only the entry is read: the screen itself is written without curses,
    // so that the program controls every byte and sends one write a flush.
    TERMINAL* previous = cur_term;
    if (setupterm(name.c_str(), -1, &status) != OK || status != 1) return -1;
    const int colours = tigetnum(const_cast<char*>("colors"));
    TERMINAL* entry = cur_term;
    set_curterm(previous);
    del_curterm(entry);
    return colours;
}

}  // namespace quorvale
