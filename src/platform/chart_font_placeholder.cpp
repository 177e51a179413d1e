#include "platform/chart_screen.h"

// Until the console font is built in, every glyph is empty.
namespace quorvale {
const Glyph8& chartGlyph(uint8_t) {
    static const Glyph8 empty{};
    return empty;
}
}  // namespace quorvale
