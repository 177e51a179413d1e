// The three readers of fields in the program's text files, in any order,
// over any bytes. The first byte picks the order: bit pairs name the reader
// of each step (0 and 3 the line reader, 1 the number reader, 2 the text
// reader), repeated until the file gives out.
//
// Properties:
// - a read either fails at the end of the file (code 62, with the file's own
//   error position), the number reader also with a numeric overflow (code 6),
//   or it returns having moved on by at least one byte, so a loop of reads
//   always ends;
// - nothing is read past a Ctrl+Z (it ends the file) or past the end;
// - a line holds no carriage return; an unquoted text no comma, carriage
//   return, tab or line feed; a quoted one no quotation mark; a number is
//   finite.
#include <cmath>
#include <string>

#include "core/number_text.h"
#include "fuzz_support.h"
#include "platform/failure.h"

using namespace quorvale;
using namespace quorvale::fuzzing;

namespace {

constexpr char ctrlZ = 26;
constexpr int16_t filePosition = 4242;

bool atFileEnd(const TextFileReader& f, std::size_t at) {
    return at >= f.bytes.size() || f.bytes[at] == ctrlZ;
}

std::size_t afterBlanks(const TextFileReader& f) {
    std::size_t at = f.pos;
    while (at < f.bytes.size() && f.bytes[at] == ' ') ++at;
    return at;
}

bool holdsAny(const std::string& text, std::string_view characters) {
    return text.find_first_of(characters) != std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const uint8_t order = data[0];
    TextFileReader file{std::string(asText(data + 1, size - 1)), 0, filePosition};
    const std::size_t ctrlZAt = file.bytes.find(ctrlZ);
    const std::size_t readable = ctrlZAt == std::string::npos ? file.bytes.size() : ctrlZAt;
    for (int step = 0;; ++step) {
        const int reader = (order >> (2 * (step % 4))) & 3;
        const std::size_t before = file.pos;
        const std::size_t start = reader == 0 || reader == 3 ? before : afterBlanks(file);
        try {
            if (reader == 1) {
                FUZZ_CHECK(std::isfinite(readNumberField(file)));
            } else if (reader == 2) {
                const bool quoted = !atFileEnd(file, start) && file.bytes[start] == '"';
                const std::string text = readTextField(file);
                FUZZ_CHECK(quoted ? !holdsAny(text, "\"\x1a")
                                  : !holdsAny(text, std::string_view(",\r\t\n\x1a", 5)));
            } else {
                FUZZ_CHECK(!holdsAny(readLineField(file), "\r\x1a"));
            }
        } catch (const PlatformFailure& f) {
            FUZZ_CHECK(f.errorPosition == filePosition);
            if (f.errorCode == ErrorCode::inputPastEnd) {
                FUZZ_CHECK(atFileEnd(file, start));
            } else {
                FUZZ_CHECK(reader == 1 && f.errorCode == ErrorCode::overflow);
            }
            break;
        }
        FUZZ_CHECK(file.pos > before);
        FUZZ_CHECK(file.pos <= readable);
    }
    return 0;
}
