#include "locations/location_file.h"

#include "platform/failure.h"
#include "shell/error_positions.h"
#include "shell/number_text.h"

namespace quorvale {

std::string locationFileText(const Location& l) {
    return l.name + "\r\n" + printNumber(l.latitude) + "\r\n" + printNumber(l.longitude) +
           "\r\n" + l.daylightFlag + "\r\n" + l.daylightText + "\r\n";
}

void saveLocation(Context& ctx) {
    replaceFile(ctx.machine.files, locationFileName, locationFileText(ctx.state.location),
                ErrorPosition::locationSave);
}

bool loadLocation(Context& ctx) {
    // Every failure from here on is handled here, not by the error screen.
    try {
        TextFileReader file{
            readWholeFile(ctx.machine.files, locationFileName, ErrorPosition::locationRead), 0,
            ErrorPosition::locationRead};
        Location& l = ctx.state.location;
        l.name = readLineField(file);
        l.latitude = readNumberField(file);
        l.longitude = readNumberField(file);
        l.daylightFlag = readTextField(file);
        l.daylightText = readTextField(file);
        saveLocation(ctx);
        return true;
    } catch (const PlatformFailure&) {
        return false;
    }
}

}  // namespace quorvale
