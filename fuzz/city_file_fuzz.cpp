// loadCityTable on any bytes in CITY_LOC.DAT.
//
// Properties:
// - the reading never fails once the file is open: a bad record, a number
//   too large for a float or the end of the file only ends it;
// - entry 0 is never filled, and the entries read are 1 to n in a row: an
//   entry the file does not reach keeps what it held;
// - a name holds no carriage return, the numbers are finite;
// - a Ctrl+Z ends the file: whatever follows it changes nothing.
#include <cmath>
#include <memory>
#include <string>

#include "app/program_session.h"
#include "core/context.h"
#include "fuzz_support.h"
#include "locations/city_file.h"
#include "platform/failure.h"

using namespace quorvale;
using namespace quorvale::fuzzing;

namespace {

const std::string directory = "/data";
const std::string cityPath = directory + "/" + cityFileName;

// No name read from the file can hold a carriage return.
const CityEntry unread{"never\rread", 1234.5f, -1234.5f};

bool sameEntry(const CityEntry& a, const CityEntry& b) {
    return a.name == b.name && a.latitude == b.latitude && a.longitude == b.longitude;
}

CityTable readTable(const std::string& bytes) {
    // One session for every input: its screens are large and never touched here.
    static NoInput input;
    static ProgramSession session(
        input, input,
        {.dataDirectory = directory, .printer = {}, .printerSink = nullptr, .fileCalls = nullptr});
    MemoryFileCalls os;
    session.machine().files.os = &os;
    session.resetContext();
    Context* ctx = &session.context();
    ctx->cities.entries.fill(unread);
    os.files[cityPath] = bytes;
    try {
        loadCityTable(*ctx);
    } catch (const PlatformFailure&) {
        FUZZ_CHECK(false);
    }
    FUZZ_CHECK(os.openCount() == 0);
    FUZZ_CHECK(os.files.size() == 1 && os.files[cityPath] == bytes);
    return ctx->cities;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string bytes(asText(data, size));
    const CityTable table = readTable(bytes);
    FUZZ_CHECK(sameEntry(table.entries[0], unread));
    bool reached = true;
    for (int i = 1; i <= cityFileRecords; ++i) {
        const CityEntry& entry = table.entries[i];
        if (entry.name == unread.name) {
            reached = false;
            FUZZ_CHECK(sameEntry(entry, unread));
            continue;
        }
        FUZZ_CHECK(reached);
        FUZZ_CHECK(entry.name.find('\r') == std::string::npos);
        FUZZ_CHECK(std::isfinite(entry.latitude) && std::isfinite(entry.longitude));
    }

    const CityTable cut = readTable(bytes + "\x1a" + "Junction\r\n 1 , 2 \r\n");
    for (int i = 0; i <= cityFileRecords; ++i)
        FUZZ_CHECK(sameEntry(cut.entries[i], table.entries[i]));
    return 0;
}
