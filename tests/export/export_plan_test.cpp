// The export planned from typed values, as any front end asks it: a plan, or
// a refusal that names the field at fault in the front end's own words.
#include "export/export_plan.h"

#include <gtest/gtest.h>

#include "export/classic_places.h"
#include "export/html_writer.h"

namespace quorvale::exporting {
namespace {

// A query string's names, as a server would call the fields.
std::string_view queryName(Field field) {
    // The names differ from the default ones, such as --lat, so a refusal with the program's own
    // option names built in would not match the expected lines.
    switch (field) {
        case Field::latitude:
            return "lat";
        case Field::longitude:
            return "lon";
        case Field::from:
            return "from";
        case Field::to:
            return "to";
        case Field::method:
            return "method";
        case Field::format:
            return "format";
        default:
            return "other";
    }
}

// Gives a place and a first day, leaving the last day, the number of days, the method and the
// format at their defaults. Each test then changes what it needs.
ExportAsk pointAsk(double latitude, double longitude) {
    ExportAsk ask;
    PlaceAsk place;
    place.by = PlaceAsk::By::point;
    place.latitudeDeg = latitude;
    place.longitudeDeg = longitude;
    ask.places = {place};
    ask.from = events::dateOf(2027, 5, 1);
    return ask;
}

TEST(ExportPlan, RefusalsNameTheFieldInTheFrontEndsWords) {
    PlanSetting setting;
    setting.names = queryName;
    struct Case {
        ExportAsk ask;
        Field field;
        std::string line;
    };
    // Each ask below spoils one thing in an otherwise plain request, so the field blamed can have
    // just one cause.
    ExportAsk before = pointAsk(41.85, -87.65);
    // One day before the first day that pointAsk sets.
    before.to = events::dateOf(2027, 4, 30);
    // The latitude and longitude are valid in themselves; the classic method is what rules the
    // place out. The refusal therefore blames the longitude but starts with the point, and
    // "method" in its advice comes from queryName.
    ExportAsk classicAbroad = pointAsk(48.85, 2.35);
    classicAbroad.method = Method::classic;
    ExportAsk longPage = pointAsk(41.85, -87.65);
    longPage.format = Format::html;
    longPage.days = 800;
    ExportAsk early = pointAsk(41.85, -87.65);
    early.from = events::dateOf(1799, 12, 31);
    // The expected lines reuse the rule texts the program exports, so rewording a rule does not
    // break this test, while the words around it are compared exactly.
    const Case cases[] = {
        {pointAsk(95, 0), Field::latitude,
         "lat 95 is out of range: it must lie between -90 and 90"},
        {before, Field::to, "to 2027-04-30 comes before from 2027-05-01; give a to on or after it"},
        {classicAbroad, Field::longitude,
         "48.8500, 2.3500: " + std::string(classicLongitudesRule) + "; use method accurate"},
        {longPage, Field::days, std::string(htmlDaysRule) + "; use fewer days, or another format"},
        {early, Field::from, "dates must lie between 1800-01-02 and 2200-12-30"},
    };
    for (const Case& c : cases) {
        const Planning planning = planExport(c.ask, setting);
        // Ends the test at the first ask that is accepted, since its refusal would have nothing to
        // compare.
        ASSERT_FALSE(planning.plan) << c.line;
        EXPECT_EQ(planning.refusal.field, c.field) << c.line;
        EXPECT_EQ(planning.refusal.line, c.line);
    }
}

TEST(ExportPlan, APointGetsItsZoneAndAWeekFromItsFirstDay) {
    const Planning planning = planExport(pointAsk(-14.28, -170.70), PlanSetting{});
    ASSERT_TRUE(planning.plan) << planning.refusal.line;
    const Request& request = planning.plan->request;
    ASSERT_EQ(request.places.size(), 1u);
    // A point without a name is called by its coordinates to four decimals, so -14.28 becomes
    // -14.2800.
    EXPECT_EQ(request.places[0].name, "-14.2800, -170.7000");
    ASSERT_EQ(planning.plan->zones.size(), 1u);
    EXPECT_EQ(planning.plan->zones[0]->name(), request.places[0].zone);
    EXPECT_EQ(request.from, (events::dateOf(2027, 5, 1)));
    // Both ends count: 1 to 7 May is seven days.
    EXPECT_EQ(request.to, (events::dateOf(2027, 5, 7)));
    // No gazetteer is needed, or asked for, without a place by name.
    EXPECT_TRUE(planning.plan->notes.empty());
}

TEST(ExportPlan, APlaceByNameWithoutAGazetteerIsRefused) {
    ExportAsk ask;
    PlaceAsk chicago;
    chicago.city = "Chicago";
    ask.places = {chicago};
    // The default setting has neither a gazetteer nor a names function, so the refusal uses the
    // command line's words, --city rather than a query name. The ask also sets no first day, yet
    // the city is the field blamed.
    const Planning planning = planExport(ask, PlanSetting{});
    ASSERT_FALSE(planning.plan);
    EXPECT_EQ(planning.refusal.field, Field::city);
    EXPECT_EQ(planning.refusal.line,
              "the program has no gazetteer; give --lat and --lon instead of --city");
}

}  // namespace
}  // namespace quorvale::exporting
