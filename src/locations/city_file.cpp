#include "locations/city_file.h"

#include <string>
#include <utility>

#include "core/error_positions.h"
#include "core/number_text.h"
#include "platform/failure.h"
#include "platform/files.h"

namespace quorvale {

void loadCityTable(Context& ctx) {
    // Opening is left to the general catch: a missing file goes to the error screen.
    // A failing read, or the read limit, ends the reading like the end of the file: the records
    // before it count, and the line it cut into is dropped, so no entry takes
    // half a name or a number missing its last digits.
    bool cutShort = false;
    std::string content = readFileAsFarAsItGoes(
        ctx.machine.files, cityFileName, ErrorPosition::cityFileOpen, cityFileLimit, cutShort);
    if (cutShort) {
        const std::size_t lastLineEnd = content.rfind('\r');
        content.resize(lastLineEnd == std::string::npos ? 0 : lastLineEnd + 1);
    }
    TextFileReader file{std::move(content), 0, ErrorPosition::cityFileRead};
    // From here on a failure, normally the end of the file, only ends the
    // reading. Each field is stored as soon as it is read, so a record cut
    // off by the end keeps its name and the numbers it had before.
    try {
        for (int i = 1; i <= cityFileRecords; ++i) {
            CityEntry& entry = ctx.cities.entries[i];
            entry.name = readLineField(file);
            entry.latitude = readNumberField(file);
            entry.longitude = readNumberField(file);
        }
    } catch (const PlatformFailure&) {
    }
}

}  // namespace quorvale
