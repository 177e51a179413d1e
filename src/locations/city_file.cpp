#include "locations/city_file.h"

#include "platform/failure.h"
#include "platform/files.h"
#include "shell/error_positions.h"
#include "shell/number_text.h"

namespace quorvale {

void loadCityTable(Context& ctx) {
    // Opening is left to the general catch: a missing file goes to the error screen.
    TextFileReader file{readWholeFile(ctx.machine.files, cityFileName, ErrorPosition::cityFileOpen),
                        0, ErrorPosition::cityFileRead};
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
