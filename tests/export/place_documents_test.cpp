#include "export/place_documents.h"

#include <gtest/gtest.h>

#include <sstream>

namespace quorvale::exporting {
namespace {

// The classic method's calendars of three places, the second at a longitude
// the method does not serve: the first written whole, the second's document
// thrown out, the third never asked for.
TEST(PlaceDocuments, EachPlaceWholeInOrderUntilOneCannotBeBuilt) {
    ExportPlan plan;
    Request& request = plan.request;
    request.method = Method::classic;
    request.format = Format::ics;
    request.from = events::dateOf(2027, 4, 28);
    request.to = events::dateOf(2027, 4, 30);
    request.places = {{"Northfield, MN, US", 44.46, -93.16, ""},
                      {"Paris, FR", 48.85, 2.35, ""},
                      {"Denver, CO, US", 39.74, -104.98, ""}};
    for (const std::size_t jobs : {1u, 3u}) {
        plan.jobs = jobs;
        std::vector<std::string> written;
        std::vector<std::size_t> asked;
        const RunEnd end = writePlaceDocuments(
            plan, documentInfoFor(request),
            [&](std::size_t index, const PlaceDocument& document, std::string&) {
                asked.push_back(index);
                std::ostringstream out;
                document(out);
                written.push_back(out.str());
                return true;
            },
            nullptr);
        EXPECT_FALSE(end.done);
        EXPECT_EQ(end.whyNot.rfind("Paris, FR: ", 0), 0u) << end.whyNot;
        EXPECT_EQ(asked, (std::vector<std::size_t>{0, 1})) << jobs;
        ASSERT_EQ(written.size(), 1u);
        EXPECT_EQ(written[0].rfind("BEGIN:VCALENDAR\r\n", 0), 0u);
        EXPECT_NE(written[0].find("\r\nNAME:Fishing times: Northfield\\, MN\\, US\r\n"),
                  std::string::npos);
        EXPECT_EQ(written[0].substr(written[0].size() - 15), "END:VCALENDAR\r\n");
    }
}

}  // namespace
}  // namespace quorvale::exporting
