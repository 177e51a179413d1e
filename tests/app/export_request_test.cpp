// The export command's options planned into a request, at a fixed moment.
#include "app/export_request.h"

#include <gtest/gtest.h>

#include <string>

#include "export/local_time_text.h"

namespace quorvale::testing {
namespace {

// With no --from the first day is today on the place's clock: the zone's for
// the accurate method, the classic clock (its zones and daylight hour) for
// the classic one. At longitude -87.65 the classic clock is on Eastern time,
// an hour ahead of the longitude's own standard hours.
TEST(ExportRequest, DefaultFirstDayIsTodayOnThePlacesClock) {
    struct Case {
        const char* method;
        const char* daylight;
        const char* zone;
        double now;         // UT seconds
        const char* today;  // on the place's clock
    };
    const Case cases[] = {
        // 2027-01-10 05:30 UT: 00:30 Eastern standard time.
        {"classic", "no", "", 1799559000, "2027-01-10"},
        // 2027-07-10 04:30 UT: 00:30 Eastern daylight time.
        {"classic", "yes", "", 1815193800, "2027-07-10"},
        // ... and 22:30 on the 9th on the classic clock without daylight.
        {"classic", "no", "", 1815193800, "2027-07-09"},
        // 2027-01-10 05:30 UT: 23:30 on the 9th in Chicago.
        {"accurate", "", "America/Chicago", 1799559000, "2027-01-09"},
    };
    for (const Case& c : cases) {
        ExportOptions options;
        options.latitude = "41.85";
        options.longitude = "-87.65";
        options.method = c.method;
        options.daylight = c.daylight;
        options.zone = c.zone;
        options.days = "1";
        ExportSetting setting;
        setting.now = c.now;
        const ExportPlanning planning = planExport(options, setting);
        SCOPED_TRACE(std::string(c.method) + " daylight " + c.daylight + " at " +
                     std::to_string(c.now));
        ASSERT_TRUE(planning.plan) << planning.error;
        EXPECT_EQ(exporting::dateText(planning.plan->request.from), c.today);
    }
}

}  // namespace
}  // namespace quorvale::testing
