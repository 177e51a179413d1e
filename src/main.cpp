// quorvale: the app (src/app/) reads the command line, chooses a frontend
// and runs the program on it.
#include <csignal>
#include <cstdio>
#include <exception>

#include "app/app.h"
#include "platform/shown_text.h"

namespace {

// The status of a run that ended on a fault of the program itself.
constexpr int internalFault = 70;

}  // namespace

int main(int argc, char** argv) {
    // A file size limit makes the write that passes it fail (EFBIG), as a
    // full disk would, instead of ending the program halfway through a save.
    std::signal(SIGXFSZ, SIG_IGN);
    // Nothing leaves main as an exception: caught here, the stack has been
    // unwound, so the terminal has been given back before the message. The
    // fault's words may hold a path or a name from outside, shown escaped.
    try {
        return quorvale::runApp(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quorvale: internal fault: %s\n",
                     quorvale::shownText(e.what(), 400).c_str());
    } catch (...) {
        std::fprintf(stderr, "quorvale: internal fault\n");
    }
    return internalFault;
}
