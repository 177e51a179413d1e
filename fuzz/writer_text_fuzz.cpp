// The escaping of outside text in the export's formats, on any bytes: the
// CSV field and text cell, the calendar's text and its folding, the text
// made sound for every format, and the line for the terminal.
//
// Properties:
// - nothing crashes or throws;
// - a CSV field reads back (quotes doubled inside quotes) as the text, and a
//   text cell never starts a formula;
// - a calendar text holds no control but the tab, and unescaped (\\n a line
//   end, \\; \\, \\\\) it is the text without its other controls, a CR LF
//   one line end; a folded line has lines of at most 75 octets, each
//   continuation starting with a blank, never splitting a UTF-8 sequence;
// - a text made sound is well-formed UTF-8, and sound text stays as it is;
// - a line for the terminal holds no control and is well-formed UTF-8.
#include <string>

#include "export/csv_writer.h"
#include "export/ics_writer.h"
#include "export/writer_text.h"
#include "fuzz_support.h"
#include "platform/shown_text.h"

using namespace quorvale;
using namespace quorvale::exporting;
using namespace quorvale::fuzzing;

namespace {

std::string csvReadBack(const std::string& field) {
    if (field.empty() || field.front() != '"') return field;
    std::string text;
    for (std::size_t i = 1; i + 1 < field.size(); ++i) {
        text += field[i];
        if (field[i] == '"') ++i;  // a doubled quote
    }
    return text;
}

void checkCsv(std::string_view text) {
    FUZZ_CHECK(csvReadBack(csvField(text)) == text);
    const std::string cell = csvText(text);
    FUZZ_CHECK(cell.empty() ||
               std::string_view("=+-@\t\r").find(cell.front()) == std::string_view::npos);
}

void checkIcs(std::string_view text) {
    const std::string given(text);
    const std::string escaped = icsText(given);
    for (std::size_t i = 0; i < escaped.size(); ++i)
        FUZZ_CHECK(escaped[i] == '\t' || !isControlAt(escaped, i));
    std::string unescaped;
    for (std::size_t i = 0; i < escaped.size(); ++i) {
        if (escaped[i] == '\\' && i + 1 < escaped.size()) {
            const char next = escaped[++i];
            unescaped += next == 'n' ? '\n' : next;
        } else {
            unescaped += escaped[i];
        }
    }
    // Of the text made sound UTF-8 first.
    const std::string sound = wellFormedUtf8(text);
    text = sound;
    std::string expected;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r') {
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
            expected += '\n';
        } else if (c == '\n' || c == '\t' || !isControlAt(text, i)) {
            expected += c;
        } else if (static_cast<unsigned char>(c) == 0xc2) {
            ++i;
        }
    }
    FUZZ_CHECK(unescaped == expected);
    const std::string folded = icsFolded("SUMMARY:" + escaped);
    std::size_t start = 0;
    while (start < folded.size()) {
        const std::size_t end = folded.find("\r\n", start);
        const std::size_t length = (end == std::string::npos ? folded.size() : end) - start;
        FUZZ_CHECK(length <= 75);
        if (start > 0) FUZZ_CHECK(folded[start] == ' ');
        if (end == std::string::npos) break;
        start = end + 2;
    }
    if (isWellFormedUtf8(escaped)) {
        // Each folded line is whole UTF-8 by itself.
        start = 0;
        while (start < folded.size()) {
            const std::size_t end = folded.find("\r\n", start);
            const std::string_view line(folded.data() + start,
                                        (end == std::string::npos ? folded.size() : end) - start);
            FUZZ_CHECK(isWellFormedUtf8(line));
            if (end == std::string::npos) break;
            start = end + 2;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view text = asText(data, size);
    checkCsv(text);
    checkIcs(text);
    const std::string sound = wellFormedUtf8(text);
    FUZZ_CHECK(isWellFormedUtf8(sound));
    FUZZ_CHECK(wellFormedUtf8(sound) == sound);
    const std::string line = terminalLine(text, 4000);
    FUZZ_CHECK(isWellFormedUtf8(line));
    for (std::size_t i = 0; i < line.size(); ++i) FUZZ_CHECK(!isControlAt(line, i));
    return 0;
}
