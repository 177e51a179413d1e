/*
 * Turns arbitrary bytes into text that can stand between tags or in a double-quoted attribute, by
 * repairing the UTF-8 first and then walking it byte by byte.
 */
#include "export/html_text.h"

#include "export/writer_text.h"

namespace quorvale::exporting {

std::string htmlText(std::string_view given) {
    const std::string sound = wellFormedUtf8(given);
    const std::string_view text = sound;
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A page's text holds no controls but the line end and the tab.
        if (c != '\n' && c != '\t' && isControlAt(text, i)) {
            // A control that starts with 0xc2 takes two bytes in UTF-8, so its second byte is
            // skipped too and no stray half is left.
            if (static_cast<unsigned char>(c) == 0xc2) ++i;
            continue;
        }
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

}  // namespace quorvale::exporting
