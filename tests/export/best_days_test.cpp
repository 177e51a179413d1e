#include "export/best_days.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorvale::exporting {
namespace {

// Days of May 2027 from a string: E, V, G, F for a label, s for a date the
// clock skips, '.' for a date left out; the first letter is the 1st.
std::vector<DayRecord> daysOf(const std::string& labels) {
    std::vector<DayRecord> days;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        if (labels[i] == '.') continue;
        DayRecord record;
        record.day.date = events::dateOf(2027, 5, int(i) + 1);
        record.day.skipped = labels[i] == 's';
        // A skipped date carries the top label, so that only its skip keeps it out.
        switch (labels[i]) {
            case 'E':
            case 's':
                record.rating.label = RatingLabel::excellent;
                break;
            case 'V':
                record.rating.label = RatingLabel::veryGood;
                break;
            case 'G':
                record.rating.label = RatingLabel::good;
                break;
            default:
                record.rating.label = RatingLabel::fair;
        }
        days.push_back(record);
    }
    return days;
}

// "1 3 6-8": the runs' days of the month.
std::string runsText(const BestDays& best) {
    std::string text;
    for (const DayRun& run : best.runs) {
        if (!text.empty()) text += ' ';
        text += std::to_string(events::dayOf(run.first));
        if (run.last != run.first) text += "-" + std::to_string(events::dayOf(run.last));
    }
    return text;
}

TEST(BestDays, TheTopLabelsDaysWithThreeOrMoreInARowAsARange) {
    struct Case {
        const char* labels;
        RatingLabel label;
        const char* runs;
    };
    const Case cases[] = {
        {"EGEEGEEEV", RatingLabel::excellent, "1 3 4 6-8"},  // one, a pair, three in a row
        {"GVVGF", RatingLabel::veryGood, "2 3"},             // the best there is, not EX
        {"VEEsEEEV", RatingLabel::excellent, "2 3 5-7"},     // a skipped date breaks the run
        {"EEE.EEE", RatingLabel::excellent, "1-3 5-7"},      // so does a missing one
        {"FFFF", RatingLabel::fair, "1-4"},
        {"ss", RatingLabel::fair, ""},  // no day to rate
        {"", RatingLabel::fair, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.labels);
        const std::vector<DayRecord> days = daysOf(c.labels);
        const BestDays best = bestDays(days);
        EXPECT_EQ(runsText(best), c.runs);
        if (!best.runs.empty()) {
            EXPECT_EQ(best.label, c.label);
        }
    }
}

}  // namespace
}  // namespace quorvale::exporting
