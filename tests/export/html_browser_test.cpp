// The HTML calendar as a real browser shows it: headless Chromium loads the
// page, its screenshot must show the grid's and the charts' colours, its DOM
// must hold a cell and a chart for every day, and every time it shows must
// be the CSV's for the same records.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "export/csv_writer.h"
#include "export/formats.h"
#include "export/html_sample_places.h"
#include "export/html_writer.h"
#include "export/local_time_text.h"
#include "export/python_reader.h"
#include "support/temp_dir.h"

namespace quorvale::exporting {
namespace {

constexpr const char* chromium = "/usr/bin/chromium";

std::string commandOutput(const std::string& command) {
    std::string text;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return text;
    char buffer[65536];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, got);
    EXPECT_EQ(::pclose(pipe), 0) << command;
    return text;
}

// One run of the browser on the page, with a profile of its own that the
// test directory takes away. Chromium refuses to run as root inside its
// sandbox, so the sandbox goes only then.
std::string runChromium(const testing::TempDir& dir, const std::string& what,
                        const std::string& page) {
    static int runs = 0;
    const std::string profile = dir.file("profile" + std::to_string(++runs));
    std::string command =
        std::string("timeout 120 ") + chromium +
        " --headless --disable-gpu --no-first-run"
        " --disable-background-networking --disable-component-update"
        " --disable-sync --hide-scrollbars --run-all-compositor-stages-before-draw"
        " --user-data-dir='" +
        profile + "'";
    if (::geteuid() == 0) command += " --no-sandbox";
    return commandOutput(command + " " + what + " 'file://" + page + "' 2>/dev/null");
}

// read_page.py on a dumped DOM or a screenshot.
nlohmann::json readPage(const std::vector<std::string>& arguments) {
    std::string command =
        std::string(QUORVALE_SYSTEM_PYTHON) + " " + QUORVALE_EXPORT_TEST_DIR + "/read_page.py";
    for (const std::string& argument : arguments) command += " '" + argument + "'";
    return nlohmann::json::parse(commandOutput(command), nullptr, false);
}

std::string htmlOf(const PlaceRecord& place, events::UtSeconds now) {
    DocumentInfo info;
    info.programVersion = "2.0.0";
    info.stamp = now;
    std::ostringstream out;
    writeHtmlPage(out, info, {place});
    return out.str();
}

std::string csvOf(const PlaceRecord& place, Rows rows) {
    DocumentInfo info;
    info.rows = rows;
    std::ostringstream out;
    const Writer& csv = formatEntry(Format::csv).writer;
    csv.begin(out, info);
    writePlace(out, csv, info, place, 0);
    return out.str();
}

// What the page says of each day, keyed by its date.
struct PageDay {
    std::vector<std::vector<std::string>> periods;  // start, end, peak: datetime attributes
    std::vector<std::string> sun;                   // sunrise and sunset in time order
    std::string text;
};

// Every time the page shows is written as its clock time, and that clock
// time is the one its datetime attribute holds.
std::map<std::string, PageDay> pageDays(const nlohmann::json& dom) {
    std::map<std::string, PageDay> days;
    for (const auto& day : dom["days"]) {
        PageDay& page = days[day["id"].get<std::string>().substr(3)];
        page.text = day["text"];
        for (const auto& item : day["periods"]) {
            std::vector<std::string> times;
            for (const auto& time : item) {
                const std::string iso = time[0];
                EXPECT_EQ(time[1], iso.substr(11, 5)) << iso;
                times.push_back(iso);
            }
            page.periods.push_back(times);
        }
        for (const auto& time : day["sun"]) {
            EXPECT_EQ(time[1], time[0].get<std::string>().substr(11, 5));
            page.sun.push_back(time[0]);
        }
    }
    return days;
}

// The page and the CSV of the same records: the same periods to the
// minute, the same sunrises and sunsets, and the grid's peaks the CSV's.
void expectTimesOfTheCsv(const testing::TempDir& dir, const PlaceRecord& place,
                         const nlohmann::json& dom) {
    dir.write("periods.csv", csvOf(place, Rows::periods));
    dir.write("days.csv", csvOf(place, Rows::days));
    const nlohmann::json periods = testing::readWithPython("read_csv.py", dir.file("periods.csv"));
    const nlohmann::json days = testing::readWithPython("read_csv.py", dir.file("days.csv"));
    ASSERT_TRUE(periods.is_object() && days.is_object());
    std::map<std::string, PageDay> page = pageDays(dom);
    ASSERT_EQ(page.size(), place.days.size());

    std::map<std::string, std::vector<std::vector<std::string>>> csvPeriods;
    std::map<std::string, std::string> csvPeaks;  // "Maj 05:10 17:35" as the grid writes it
    for (std::size_t row = 1; row < periods["rows"].size(); ++row) {
        const auto& r = periods["rows"][row];
        const std::string date = r[0];
        csvPeriods[date].push_back({r[3], r[5], r[4]});  // start, end, peak
    }
    for (const auto& [date, list] : csvPeriods) {
        ASSERT_TRUE(page.count(date)) << date;
        EXPECT_EQ(page[date].periods, list) << date;
    }
    std::size_t periodCount = 0;
    for (const auto& [date, day] : page) periodCount += day.periods.size();
    EXPECT_EQ(periodCount, periods["rows"].size() - 1);

    const auto& header = days["rows"][0];
    const auto column = [&](const std::string& name) {
        return std::size_t(std::find(header.begin(), header.end(), name) - header.begin());
    };
    for (std::size_t row = 1; row < days["rows"].size(); ++row) {
        const auto& r = days["rows"][row];
        std::vector<std::string> sun;
        for (const char* name : {"sunrise", "sunset"}) {
            std::istringstream times(r[column(name)].get<std::string>());
            for (std::string time; times >> time;) sun.push_back(time);
        }
        std::sort(sun.begin(), sun.end());
        const PageDay& day = page[r[0].get<std::string>()];
        EXPECT_EQ(day.sun, sun) << r[0];
        // The day's label and score as the CSV has them.
        EXPECT_NE(day.text.find(r[column("label")].get<std::string>() + " " +
                                r[column("rating")].get<std::string>()),
                  std::string::npos)
            << r[0];
    }

    // Each cell of the grid shows the peaks of its day's periods.
    for (const auto& cell : dom["cells"]) {
        const std::string date = cell["href"].get<std::string>().substr(4);
        std::string majors;
        std::string minors;
        for (std::size_t row = 1; row < periods["rows"].size(); ++row) {
            const auto& r = periods["rows"][row];
            if (r[0] != date) continue;
            std::string& list = r[1] == "major" ? majors : minors;
            list += (list.empty() ? "" : " ") + r[4].get<std::string>().substr(11, 5);
        }
        std::string text = cell["text"];
        for (std::size_t at; (at = text.find("\u00a0")) != std::string::npos;) {
            text.replace(at, 2, " ");  // the no-break space after "Maj" and "Min"
        }
        if (!majors.empty()) {
            EXPECT_NE(text.find("Maj " + majors), std::string::npos) << text;
        }
        if (!minors.empty()) {
            EXPECT_NE(text.find("Min " + minors), std::string::npos) << text;
        }
    }
}

struct BrowserCase {
    const char* name;
    PlaceRecord (*place)();
    events::UtSeconds now;
    std::size_t days;
    const char* bandColour;  // the EX band of the first charts, by day or under the night's shade
};

// The cells' colours but the white of a fair day.
std::string cellColour(RatingLabel label) {
    switch (label) {
        case RatingLabel::excellent:
            return "1b5e20";
        case RatingLabel::veryGood:
            return "66bb6a";
        case RatingLabel::good:
            return "c8e6c9";
        case RatingLabel::fair:
            break;
    }
    return "";
}

void PrintTo(const BrowserCase& c, std::ostream* out) { *out << c.name; }

PlaceRecord chicagoMarch() { return testing::chicagoMonth(events::dateOf(2027, 3, 1)); }

class HtmlInChromium : public ::testing::TestWithParam<BrowserCase> {};

TEST_P(HtmlInChromium, ShowsEveryDayWithTheCsvTimes) {
    ASSERT_TRUE(std::filesystem::exists(chromium))
        << "the browser tests need Debian's chromium (tools/packages-test.txt)";
    const BrowserCase& c = GetParam();
    const PlaceRecord place = c.place();
    ASSERT_EQ(place.days.size(), c.days);
    testing::TempDir dir;
    dir.write("page.html", htmlOf(place, c.now));

    const std::string dom = runChromium(dir, "--dump-dom", dir.file("page.html"));
    ASSERT_NE(dom.find("</html>"), std::string::npos);
    dir.write("dom.html", dom);
    const nlohmann::json read = readPage({"dom", dir.file("dom.html")});
    ASSERT_TRUE(read.is_object());
    EXPECT_EQ(read["cells"].size(), c.days);
    EXPECT_EQ(read["days"].size(), c.days);
    for (const auto& day : read["days"]) EXPECT_EQ(day["charts"], 1) << day["id"];
    EXPECT_EQ(read["symbols"], 1);
    EXPECT_EQ(read["svgs_titled"], read["svgs"]);  // every picture has its title
    expectTimesOfTheCsv(dir, place, read);

    // The screenshot shows the grid (the colours of its first week's
    // ratings) and the charts (the EX band and the curve), well away from a
    // blank page.
    runChromium(dir, "--window-size=1200,1500 --screenshot='" + dir.file("shot.png") + "'",
                dir.file("page.html"));
    std::vector<std::string> colours = {c.bandColour, "0d2a6b"};
    for (std::size_t i = 0; i < 7; ++i) {
        const std::string cell = cellColour(place.days[i].rating.label);
        if (!cell.empty() && std::find(colours.begin(), colours.end(), cell) == colours.end()) {
            colours.push_back(cell);
        }
    }
    EXPECT_GT(colours.size(), 2u) << "a first week of fair days shows no cell colour";
    std::vector<std::string> arguments = {"png", dir.file("shot.png")};
    arguments.insert(arguments.end(), colours.begin(), colours.end());
    const nlohmann::json shot = readPage(arguments);
    ASSERT_TRUE(shot.is_object());
    EXPECT_EQ(shot["width"], 1200);
    EXPECT_GT(shot["not_white"].get<double>(), 0.2);
    for (const std::string& colour : colours) {
        EXPECT_GT(shot["colours"][colour].get<int>(), 100) << colour;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pages, HtmlInChromium,
    ::testing::Values(BrowserCase{"ChicagoMonth", chicagoMarch,
                                  testing::utOfDate(events::dateOf(2027, 3, 10), 18), 31, "a5d6a7"},
                      BrowserCase{"TromsoYear", testing::tromsoYear,
                                  testing::utOfDate(events::dateOf(2027, 6, 21), 12), 365,
                                  "8cb68e"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the page on paper ------------------------------------------------------

constexpr const char* pdftotext = "/usr/bin/pdftotext";
constexpr const char* pdfinfo = "/usr/bin/pdfinfo";

constexpr std::array<const char*, 12> monthNames = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

// The text of each page of a PDF, in order.
std::vector<std::string> pdfPages(const std::string& pdf) {
    const std::string text = commandOutput(std::string(pdftotext) + " '" + pdf + "' -");
    std::vector<std::string> pages;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find('\f', from)) != std::string::npos; from = at + 1) {
        pages.push_back(text.substr(from, at - from));
    }
    return pages;
}

// The whole numbers a page's text holds as words of their own.
std::set<int> numbersOn(const std::string& page) {
    std::set<int> numbers;
    std::istringstream words(page);
    for (std::string word; words >> word;) {
        if (word.size() <= 2 && std::all_of(word.begin(), word.end(), ::isdigit)) {
            numbers.insert(std::stoi(word));
        }
    }
    return numbers;
}

struct Paper {
    const char* name;
    const char* addedStyle;  // besides the page's own
    const char* size;        // as pdfinfo names it
};

void PrintTo(const Paper& paper, std::ostream* out) { *out << paper.name; }

class HtmlOnPaper : public ::testing::TestWithParam<Paper> {};

// Each month's grid with its legend on one page of its own. The page holds
// a place of May 2027 (a six-week month under the head of the page) and a
// place of the whole of 2027, so that the PDF must have 13 pages, each the
// grid of its month: its heading, every one of its days and the legend. The
// day charts are left out of the print: they start on a page of their own
// after each grid, so they move no grid, and a year of them would take the
// browser many times as long.
TEST_P(HtmlOnPaper, EveryMonthOf2027PrintsOnOnePage) {
    for (const char* tool : {chromium, pdftotext, pdfinfo}) {
        if (!std::filesystem::exists(tool)) {
            GTEST_SKIP() << tool
                         << " is missing (chromium and poppler-utils, tools/packages-test.txt)";
        }
    }
    const Paper& paper = GetParam();
    const PlaceRecord may = testing::chicagoMonth(events::dateOf(2027, 5, 1));
    PlaceRecord year =
        testing::enginePlace("Springfield, IL, US", 39.80172, -89.64371, testing::chicago2027(),
                             events::dateOf(2027, 1, 1), events::dateOf(2027, 12, 31));
    DocumentInfo info;
    info.programVersion = "2.0.0";
    std::ostringstream out;
    writeHtmlPage(out, info, {may, year});
    std::string page = out.str();
    const std::size_t styleEnd = page.find("</style>");
    ASSERT_NE(styleEnd, std::string::npos);
    page.insert(styleEnd, std::string("@media print{.days{display:none}}") + paper.addedStyle);
    testing::TempDir dir;
    dir.write("page.html", page);
    runChromium(dir, "--no-pdf-header-footer --print-to-pdf='" + dir.file("page.pdf") + "'",
                dir.file("page.html"));
    ASSERT_TRUE(std::filesystem::exists(dir.file("page.pdf")));
    EXPECT_NE(
        commandOutput(std::string(pdfinfo) + " '" + dir.file("page.pdf") + "'").find(paper.size),
        std::string::npos);

    // The grids in the order printed: May for the first place, then the year.
    struct Grid {
        const PlaceRecord* place;
        int month;
        int lastDay;
    };
    std::vector<Grid> grids = {{&may, 5, 31}};
    for (const DayRecord& record : year.days) {
        const events::LocalDate& date = record.day.date;
        if (events::dayOf(date) == 1) grids.push_back({&year, events::monthOf(date), 0});
        grids.back().lastDay = events::dayOf(date);
    }
    const std::vector<std::string> pages = pdfPages(dir.file("page.pdf"));
    std::string starts;  // what each page begins with, for a count that is off
    for (const std::string& text : pages) starts += "\n  " + text.substr(0, 60);
    ASSERT_EQ(pages.size(), grids.size()) << starts;
    for (std::size_t i = 0; i < grids.size(); ++i) {
        const Grid& grid = grids[i];
        const std::string heading = std::string(monthNames[std::size_t(grid.month - 1)]) +
                                    " 2027 \u00b7 " + grid.place->name;
        SCOPED_TRACE(heading);
        const std::string& text = pages[i];
        EXPECT_NE(text.find(heading), std::string::npos) << text;
        EXPECT_NE(text.find("excellent, from"), std::string::npos) << text;  // the legend
        const std::set<int> numbers = numbersOn(text);
        for (int day = 1; day <= grid.lastDay; ++day) EXPECT_TRUE(numbers.count(day)) << day;
    }
}

INSTANTIATE_TEST_SUITE_P(Papers, HtmlOnPaper,
                         ::testing::Values(Paper{"Letter", "", "612 x 792 pts (letter)"},
                                           Paper{"A4", "@page{size:A4}", "(A4)"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvale::exporting
