// loadLocation on any bytes in LOCFILE.DAT, then the next two starts.
//
// Properties:
// - a load that fails leaves LOCFILE.DAT as it was, byte for byte, and no
//   temporary file beside it: a bad file is never made worse;
// - a load that succeeds leaves the five canonical lines of the record it
//   read, and the next start reads that file (the location is never lost);
// - that next start reads the same name, the numbers as printed, and,
//   when the two daylight texts are ones the file can hold as they are (no
//   leading blank or quotation mark, no comma, carriage return, line feed or
//   tab; the second not empty), the very same record and file;
// - so does every start after it, and the file stops changing: the texts,
//   written without their quotes, may lose a leading blank or a line end at
//   each of the first few starts, but never the location.
#include <memory>
#include <string>

#include "app/program_session.h"
#include "core/context.h"
#include "core/number_text.h"
#include "fuzz_support.h"
#include "locations/location_file.h"

using namespace quorvale;
using namespace quorvale::fuzzing;

namespace {

const std::string directory = "/data";
const std::string locationPath = directory + "/" + locationFileName;

bool heldAsIs(const std::string& text) {
    if (!text.empty() && (text[0] == ' ' || text[0] == '"')) return false;
    return text.find_first_of(std::string_view(",\r\n\t\x1a", 5)) == std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    // One session for every input: its screens are large and never touched here.
    static NoInput input;
    static ProgramSession session(
        input, input,
        {.dataDirectory = directory, .printer = {}, .printerSink = nullptr, .fileCalls = nullptr});
    MemoryFileCalls os;
    session.machine().files.os = &os;
    session.resetContext();
    Context* ctx = &session.context();
    const std::string bytes(asText(data, size));
    os.files[locationPath] = bytes;

    const bool loaded = loadLocation(*ctx);
    FUZZ_CHECK(os.openCount() == 0);
    FUZZ_CHECK(os.files.size() == 1);
    if (!loaded) {
        FUZZ_CHECK(os.files[locationPath] == bytes);
        return 0;
    }
    const Location first = ctx->state.location;
    const std::string firstFile = os.files[locationPath];
    FUZZ_CHECK(firstFile == locationFileText(first));

    ctx->state = WorkingState{};
    FUZZ_CHECK(loadLocation(*ctx));
    const Location second = ctx->state.location;
    const std::string secondFile = os.files[locationPath];
    FUZZ_CHECK(second.name == first.name);
    FUZZ_CHECK(second.latitude == textToNumber(numberToText(first.latitude)));
    FUZZ_CHECK(second.longitude == textToNumber(numberToText(first.longitude)));
    if (heldAsIs(first.daylightFlag) && heldAsIs(first.daylightText) &&
        !first.daylightText.empty()) {
        FUZZ_CHECK(second.daylightFlag == first.daylightFlag);
        FUZZ_CHECK(second.daylightText == first.daylightText);
        // The file is the same, but for a number next to a power of ten that
        // no float holds: 1E+28 read back prints as 9.999999E+27.
        FUZZ_CHECK(secondFile == firstFile ||
                   numberToText(second.latitude) != numberToText(first.latitude) ||
                   numberToText(second.longitude) != numberToText(first.longitude));
    }

    // Every later start reads the file too, and it stops changing.
    std::string previous = secondFile;
    bool settled = false;
    for (int start = 0; start < 16 && !settled; ++start) {
        ctx->state = WorkingState{};
        FUZZ_CHECK(loadLocation(*ctx));
        settled = os.files[locationPath] == previous;
        previous = os.files[locationPath];
    }
    FUZZ_CHECK(settled);
    FUZZ_CHECK(os.files.size() == 1);
    return 0;
}
