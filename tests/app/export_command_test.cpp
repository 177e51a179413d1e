// `quorvale export` and `quorvale cities` as a user runs them: places by
// name, coordinates and LOCFILE.DAT, the clocks of real zones, the formats,
// and every kind of bad input turned away with one line and status 2.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "support/run_command.h"
#include "support/temp_dir.h"

namespace quorvale::testing {
namespace {

using nlohmann::json;

// A failed run records a test failure here and yields an empty object instead of stopping the
// test. Callers therefore ask contains("places") or contains("days") before they index further, so
// one bad run gives one failure and no crash. Notes on standard error are not checked, as a
// successful run may print them.
json exportJson(const std::string& arguments) {
    const CommandResult r = runQuorvale("export --format json " + arguments);
    EXPECT_EQ(r.status, 0) << arguments << "\n" << r.err;
    if (r.status != 0) return json::object();
    return json::parse(r.out);
}

TEST(ExportCommand, BadInputIsOneLineAndStatusTwoAndNoFile) {
    // Every case shares this one directory, so no case may leave anything in it that a later case
    // would trip over.
    TempDir dir;
    // The location ends its lines with CR LF and pads the latitude with spaces. It is read back
    // after the loop and must still hold these exact bytes.
    dir.write("LOCFILE.DAT", "Lakeside\r\n 44.5 \r\n-93.25 \r\nY\r\nYes\r\n");
    dir.write("places.txt", "Chicago\n\n# a comment\nNowhereville Flats\n");
    // A directory named like a file serves two cases: as --output it is refused for being a
    // directory, and as --dir it exists but holds no LOCFILE.DAT.
    std::filesystem::create_directories(dir.file("taken.csv"));
    dir.write("long.txt", "Chicago\n" + std::string(50000, 'x') + "\nParis, FR\n");
    // A writable target is given to each case that names none. A run that wrongly got as far as
    // writing would leave out.csv behind and be caught.
    const std::string out = " --output " + shellWord(dir.file("out.csv"));
    struct Case {
        std::string arguments;
        std::string says;  // a part of the line
    };
    // The arguments go through a shell, which is why paths are wrapped by shellWord and why
    // $(printf ...) can put real control bytes into a name. In those cases the expected text holds
    // a literal \x1b or \x07, so the message must spell the byte out and not send it to the
    // terminal. Limits are tried just past their edge: 36526 days against 36525, 1025 jobs against
    // 1024, 1441 minutes against 1440. The long path counts 1 + 4200 + 6 = 4207 bytes.
    const Case cases[] = {
        {"--city 'Nowhereville Flats'",
         "no place of 500 people or more is called 'Nowhereville Flats'"},
        {"--city ''", "--city needs a place's name"},
        {"--city ' , IL'", "--city needs a place's name"},
        {"--city Chicag", "did you mean Chicago, IL, US?"},
        {"--cities " + shellWord(dir.file("places.txt")),
         "places.txt line 4: no place of 500 people or more is called"},
        {"--cities " + shellWord(dir.file("missing.txt")), "--cities: cannot read"},
        {"--city Chicago --from 2027-02-29", "'2027-02-29' is not a date: give year-month-day"},
        {"--city Chicago --from 2027-5-1", "is not a date"},
        {"--city Chicago --to 2027-13-01", "--to '2027-13-01' is not a date"},
        {"--city Chicago --from 2027-05-02 --to 2027-05-01",
         "--to 2027-05-01 comes before --from 2027-05-02"},
        {"--city Chicago --from yesterday",
         "give year-month-day as in 2027-05-01 (a day the "
         "month has), today or tomorrow"},
        {"--city Chicago --weekend --days 3",
         "--weekend sets the first and the last day; "
         "leave --days out"},
        {"--city Chicago --weekend --to 2027-06-01", "leave --to out"},
        {"--city Chicago --month 2027-05 --weekend", "--weekend sets the first and the last day"},
        {"--city Chicago --month 2027-05 --days 3", "--month sets the first and the last day"},
        {"--city Chicago --month 2027-5", "--month must be a year and a month such as 2027-05"},
        {"--city Chicago --month 2099-12 --method classic", "serves dates from 1901-01-02"},
        {"--city Chicago --clock 13", "--clock must be 12 or 24, not '13'"},
        {"--city Chicago --days 36526", "one run covers 100 years (36525 days) at most"},
        {"--city Chicago --from 1950-01-01 --to 2050-12-31", "one run covers 100 years"},
        {"--city Chicago --days 0", "--days must be a whole number of days from 1 to 36525"},
        {"--city Chicago --days 7x", "--days must be a whole number"},
        {"--city Chicago --from 1799-12-31", "dates must lie between 1800-01-02 and 2200-12-30"},
        {"--lat 91 --lon 0", "--lat 91 is out of range: it must lie between -90 and 90"},
        {"--lat 10 --lon -180.5", "--lon -180.5 is out of range"},
        {"--lat north --lon 0", "--lat must be a number of degrees such as 41.85"},
        {"--lat nan --lon 0", "--lat must be a number of degrees"},
        {"--lat 41.85", "--lat and --lon go together"},
        {"--city Chicago --tz Mars/Olympus", "unknown time zone 'Mars/Olympus'"},
        {"--city Chicago --output " + shellWord(dir.file("none/out.csv")), "no directory"},
        {"--city Chicago --output " + shellWord(dir.file("taken.csv")), "is a directory"},
        {"--city Chicago --lat 41 --lon -87", "give the places one way"},
        {"--here --city Chicago --dir " + shellWord(dir.path()), "give the places one way"},
        {"", "name a place: --city NAME"},
        {"--city Chicago --to 2027-05-09 --days 3", "give --to or --days, not both"},
        {"--city Chicago --city Paris --name Home", "--name names one place"},
        {"--city Chicago --format json --rows periods", "--rows shapes CSV only"},
        {"--city Chicago --format pdf", "--format must be table, csv, json, ics or html"},
        {"--city Chicago --method exact", "--method must be accurate or classic"},
        {"--city Chicago --daylight yes", "--daylight sets the classic clock"},
        {"--city Chicago --method classic --tz America/Chicago", "keeps its own clock"},
        {"--city Chicago --method classic --daylight maybe", "--daylight must be yes or no"},
        {"--city Paris --method classic", "serves longitudes from -135 to -65"},
        {"--city Chicago --method classic --from 2099-12-31", "serves dates from 1901-01-02"},
        {"--city Chicago --major-minutes 0", "from 1 to 1440"},
        {"--city Chicago --minor-minutes 2000", "--minor-minutes must be a whole number"},
        {"--city Chicago --elevation 20000", "--elevation must be metres from -1000 to 10000"},
        {"--city Chicago --height-above-horizon -2",
         "--height-above-horizon must be metres from 0 to 10000, not '-2'"},
        {"--city Chicago --height-above-horizon high", "--height-above-horizon must be metres"},
        {"--city Chicago --method classic --height-above-horizon 5",
         "the classic method has no rise or set; leave --height-above-horizon out"},
        {"--city Chicago --jobs 0", "--jobs must be a whole number from 1 to 1024, not '0'"},
        {"--city Chicago --jobs 1025", "--jobs must be a whole number from 1 to 1024"},
        {"--city Chicago --jobs two", "--jobs must be a whole number from 1 to 1024, not 'two'"},
        {"--city Chicago --jobs -3", "--jobs must be a whole number"},
        {"--city Chicago --format html --days 800", "two years (731 days) at most"},
        {"--city Chicago --headless", "belong to the full-screen program"},
        {"--city Chicago --city Paris Lyon", "not expected: Lyon"},
        {"--here --dir " + shellWord(dir.file("none")), "--dir: does not exist"},
        {"--here --dir " + shellWord(dir.file("taken.csv")), "(No such file or directory)"},
        {"--lat 1 --lat 2 --lon 3", "--lat is given more than once; give it once"},
        {"--cities /dev/zero", "--cities: /dev/zero is not a regular file"},
        {"--cities " + shellWord(dir.file("long.txt")),
         "long.txt line 2: the line is longer than 4096 bytes"},
        {"--lat 1 --lon 3 --output /" + std::string(4200, 'a') + "/x.csv",
         "the path is too long (4207 bytes"},
        {"--city \"$(printf 'x\\033]0;t\\007\\033[2J')\"", "'x\\x1b]0;t\\x07\\x1b[2J'"},
        {"--lat 1 --lon 3 --output \"$(printf '/nowhere\\033]0;t\\007/x.csv')\"",
         "/nowhere\\x1b]0;t\\x07/x.csv"},
        // The periods written, the alarms, the table's columns, a calendar's places.
        {"--city Chicago --periods some", "--periods must be major, minor or all, not 'some'"},
        {"--city Chicago --min-rating great", "--min-rating must be FR, GD, VG or EX"},
        {"--city Chicago --format ics --remind 5x",
         "--remind must be a whole number of minutes from 0 to 1440, not '5x'"},
        {"--city Chicago --format ics --remind 1441", "from 0 to 1440, not '1441'"},
        {"--city Chicago --format ics --remind -1", "from 0 to 1440, not '-1'"},
        {"--city Chicago --remind 30", "--remind sets a calendar's alarms; add --format ics"},
        {"--city Chicago --columns events", "--columns lays out the table only"},
        {"--city Chicago --format table --columns wide", "--columns must be windows or events"},
        {"--city Chicago --format table --columns events --periods major",
         "leave the period filters out"},
        {"--city Chicago --rows days --min-rating GD", "the period filters shape --rows periods"},
        {"--city Chicago --method classic --sun-up-only", "the classic method has no sunrise"},
        {"--city Chicago --method classic --periods minor", "has major periods only"},
        {"--city Chicago --city Paris --format ics",
         "a calendar holds one place and these are 2: give a directory, --output DIR/"},
        {"--city Chicago --city Paris --format ics --output -", "these are 2: give a directory"},
        {"--city Chicago --city Paris --format json --output " + shellWord(dir.path() + "/"),
         "only a calendar goes one file a place; JSON keeps every place in one file"},
        {"--city Chicago --output " + shellWord(dir.file("none") + "/"),
         "no such directory; make it first"},
    };
    // Cases run one after another with non-fatal checks, so a single pass reports every case that
    // is wrong, each with its arguments.
    for (const Case& c : cases) {
        // A case about the output path brings its own --output, and adding the default would give
        // the option twice and change the error under test. Only the long spelling is looked for,
        // so a new case with -o would get both.
        const bool ownOutput = c.arguments.find("--output") != std::string::npos;
        const std::string arguments = "export " + c.arguments + (ownOutput ? "" : out);
        // The second argument is put before the command. Here it points the data directory into
        // the temporary one, which keeps a real location of whoever runs the tests out of the
        // result.
        const CommandResult r = runQuorvale(arguments, "XDG_DATA_HOME=" + shellWord(dir.path()));
        EXPECT_EQ(r.status, 2) << arguments << "\n" << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << arguments << "\n" << r.err;
        // rfind with position 0 can match only at the start, so this asks whether the text begins
        // with the program's name.
        EXPECT_EQ(r.err.rfind("quorvale: ", 0), 0u) << r.err;
        // The first newline must also be the last character, which means exactly one line. Empty
        // text would pass this by wraparound, since npos equals 0 - 1, and it is the prefix check
        // before it that rules that out.
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << arguments << "\n" << r.err;
        EXPECT_TRUE(r.out.empty()) << arguments;
        EXPECT_FALSE(dir.exists("out.csv")) << arguments;
    }
    // The data directory was only read.
    EXPECT_EQ(dir.read("LOCFILE.DAT"), "Lakeside\r\n 44.5 \r\n-93.25 \r\nY\r\nYes\r\n");
}

// Several places' calendars go one file a place into a directory, each
// named after its place: none outside it, none in another's file.
TEST(ExportCommand, ACalendarOfSeveralPlacesGoesOneFileAPlace) {
    TempDir dir;
    // The directory has to be there beforehand, because the program refuses a missing one and does
    // not create it.
    std::filesystem::create_directories(dir.file("cals"));
    // The four lines are chosen for their file names. The third carries a name with ../ in it, and
    // the fourth, a point of its own, is given the very name that Chicago resolves to. Everything
    // after the second comma is the name, further commas included.
    dir.write("places.txt",
              "Chicago\nParis, FR\n-33.87, 151.21, ../../Sydney\n42.2, -87.8, Chicago, IL, US\n");
    // No --format is given: the directory with its trailing slash is enough to choose calendars,
    // and --remind is accepted on that ground. The second run below does it the other way, with
    // --format ics and no slash.
    const std::string run = "export --cities " + shellWord(dir.file("places.txt")) +
                            " --from 2027-10-01 --days 2 --remind 20 -o " +
                            shellWord(dir.file("cals") + "/");
    CommandResult r = runQuorvale(run);
    // Fatal, because all that follows reads the files this run should have written.
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.out.empty());
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir.file("cals")))
        files.push_back(entry.path().filename().string());
    // A directory iterator promises no order, so the names are sorted before they are compared.
    std::sort(files.begin(), files.end());
    // The name with ../../ is cut down to sydney.ics inside the directory, and the second Chicago
    // gets -2 instead of overwriting the first. It sorts first because '-' comes before '.' in
    // ASCII.
    EXPECT_EQ(files, (std::vector<std::string>{"chicago-il-us-2.ics", "chicago-il-us.ics",
                                               "paris-fr.ics", "sydney.ics"}));
    EXPECT_FALSE(dir.exists("Sydney.ics"));
    const std::string paris = dir.read("cals/paris-fr.ics");
    // iCalendar text needs its commas escaped with a backslash. The CR LF on both sides pins the
    // whole line, so a longer or folded one would not match.
    EXPECT_NE(paris.find("\r\nNAME:Fishing times: Paris\\, FR\r\n"), std::string::npos);
    // --remind 20 becomes a trigger of minus twenty minutes, that is, before the event.
    EXPECT_NE(paris.find("\r\nTRIGGER:-PT20M\r\n"), std::string::npos);
    EXPECT_EQ(paris.find("Chicago"), std::string::npos);
    // The coordinates show that the suffix went to the fourth line of the list and the plain name
    // to the first, so numbering follows the order asked.
    EXPECT_NE(dir.read("cals/chicago-il-us-2.ics").find("GEO:42.200000;-87.800000"),
              std::string::npos);
    // A rerun replaces each place's file whole.
    r = runQuorvale(run);
    EXPECT_EQ(r.status, 0) << r.err;
    // An unchanged size shows that the second run replaced the file and did not append to it.
    EXPECT_EQ(dir.read("cals/paris-fr.ics").size(), paris.size());
    // Still four files: the names from the first run are reused, not numbered on to -3, and no
    // temporary file stays behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.file("cals")), {}), 4);

    // A place's file that cannot be written stops the run there: the files
    // before it written, none after it, nothing half-made left.
    std::filesystem::create_directories(dir.file("stopped/paris-fr.ics"));
    // A directory already sits where the Paris file should go, so the second of the four places
    // fails to be written after the first has succeeded.
    r = runQuorvale("export --cities " + shellWord(dir.file("places.txt")) +
                    " --from 2027-10-01 --days 2 --format ics -o " +
                    shellWord(dir.file("stopped")));
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("stopped/paris-fr.ics: Is a directory"), std::string::npos) << r.err;
    files.clear();
    for (const auto& entry : std::filesystem::directory_iterator(dir.file("stopped")))
        files.push_back(entry.path().filename().string());
    std::sort(files.begin(), files.end());
    // The paris-fr.ics listed here is the directory that blocked the run. Only Chicago's file is
    // new, and the third and fourth places have none.
    EXPECT_EQ(files, (std::vector<std::string>{"chicago-il-us.ics", "paris-fr.ics"}));
}

// The filters choose the periods of every format alike, the day's rating
// staying that of all its periods, and JSON says which were applied.
TEST(ExportCommand, FiltersKeepTheSamePeriodsInEveryFormat) {
    // The range must hold at least one FR day and also better days with majors both in daylight
    // and at night. Otherwise the checks on lowDay and on the two counts below have nothing to
    // show, so choose new dates with care.
    const std::string days = "--city Chicago --from 2027-03-11 --days 14";
    const std::string filters = " --periods major --sun-up-only --min-rating GD";
    const json all = exportJson(days);
    // The same days are exported twice, with and without filters, and the unfiltered run is the
    // measure for the filtered one.
    const json kept = exportJson(days + filters);
    EXPECT_EQ(kept["filters"],
              json::parse(R"({"periods": "major", "sun_up_only": true, "min_rating": "GD"})"));
    // count is the number of periods the filters kept. It becomes the expected figure for the
    // table, the CSV and the page further down.
    std::size_t count = 0;
    std::size_t majorsOfGoodDays = 0;
    bool lowDay = false;
    for (std::size_t d = 0; d < 14; ++d) {
        const json& day = kept["places"][0]["days"][d];
        const json& unfiltered = all["places"][0]["days"][d];
        // The rating may not be worked out again from the periods left over, or filtering would
        // change the very value that --min-rating tests.
        EXPECT_EQ(day["rating"], unfiltered["rating"]);
        // A day under the minimum stays in the list with its rating and loses only its periods. It
        // is left out of both counts, so the majors counted are those that passed the rating and
        // could be dropped only for the sun.
        if (day["rating"]["label"] == "FR") {
            lowDay = true;
            EXPECT_TRUE(day["periods"].empty()) << day["date"];
            continue;
        }
        for (const json& period : unfiltered["periods"])
            majorsOfGoodDays += period["kind"] == "major";
        // UTC instants of one form compare as their texts do.
        const std::string sunrise = day["events"]["sunrise"][0]["utc"];
        const std::string sunset = day["events"]["sunset"][0]["utc"];
        for (const json& period : day["periods"]) {
            EXPECT_EQ(period["kind"], "major");
            // Together with the next check this is an overlap test, not containment: a period from
            // 11:30 to 13:30 with sunrise at 12:10 counts as sun-up. The texts include the date,
            // which matters because a Chicago sunset can fall on the next UTC day.
            EXPECT_LT(period["start"]["utc"].get<std::string>(), sunset) << period;
            EXPECT_GT(period["end"]["utc"].get<std::string>(), sunrise) << period;
            ++count;
        }
    }
    EXPECT_TRUE(lowDay);
    EXPECT_GT(count, 0u);
    // Strictly fewer, as equality would mean that --sun-up-only removed nothing.
    EXPECT_LT(count, majorsOfGoodDays);  // the night's majors went
    const CommandResult table = runQuorvale("export --format table " + days + filters);
    ASSERT_EQ(table.status, 0) << table.err;
    std::size_t rows = 0;
    // The condition both moves at to the next match and tests it, and ++at steps past that match
    // so the search does not find it again. The page is counted the same way below.
    for (std::size_t at = 0; (at = table.out.find("  major, ", at)) != std::string::npos; ++at)
        ++rows;
    EXPECT_EQ(rows, count) << table.out;
    EXPECT_EQ(table.out.find("  minor, "), std::string::npos) << table.out;
    // CSV's rows become the periods kept.
    const CommandResult csv = runQuorvale("export --format csv " + days + filters);
    ASSERT_EQ(csv.status, 0) << csv.err;
    // No --rows is given. The period filters by themselves switch CSV from a row a day to a row a
    // period, and the header shows it.
    EXPECT_EQ(csv.out.rfind("date,kind,event,start,peak,end,near_sun\r\n", 0), 0u) << csv.out;
    // One line end for each period and one for the header. The cast matches the signed type that
    // std::count returns.
    EXPECT_EQ(std::count(csv.out.begin(), csv.out.end(), '\n'), static_cast<long>(count + 1));
    const CommandResult page = runQuorvale("export --format html " + days + filters);
    ASSERT_EQ(page.status, 0) << page.err;
    std::size_t items = 0;
    for (std::size_t at = 0; (at = page.out.find("<li>Major ", at)) != std::string::npos; ++at)
        ++items;
    // The page has to list as many majors as JSON kept, which ties the last of the four formats to
    // the same count.
    EXPECT_EQ(items, count);
    EXPECT_EQ(page.out.find("<li>Minor "), std::string::npos);
}

TEST(ExportCommand, CityTextsAndThePlacesTheyGive) {
    struct Case {
        const char* typed;
        const char* name;
        double latitude;
        const char* zone;
    };
    // Between them the rows cover letter case, a state or a country by code or by full name,
    // letters typed without their accents, and a missing dot and apostrophe. In "St Johns, CA" the
    // code could mean California or Canada, and the place found is the Canadian one.
    const Case cases[] = {
        {"Chicago", "Chicago, IL, US", 41.85, "America/Chicago"},
        {"chicago", "Chicago, IL, US", 41.85, "America/Chicago"},
        {"Springfield, IL", "Springfield, IL, US", 39.80, "America/Chicago"},
        {"Springfield, Illinois", "Springfield, IL, US", 39.80, "America/Chicago"},
        {"Paris, FR", "Paris, FR", 48.85, "Europe/Paris"},
        {"Paris, France", "Paris, FR", 48.85, "Europe/Paris"},
        {"Paris, TX", "Paris, TX, US", 33.66, "America/Chicago"},
        {"Sao Paulo", "São Paulo, BR", -23.55, "America/Sao_Paulo"},
        {"Tromso", "Tromsø, NO", 69.65, "Europe/Oslo"},
        {"St Johns, CA", "St. John's, NL, CA", 47.56, "America/St_Johns"},
    };
    // Each text is exported as a run of its own for a single fixed day, so one that fails to
    // resolve does not hide the others.
    for (const Case& c : cases) {
        const json doc = exportJson("--days 1 --from 2027-05-01 --city " + shellWord(c.typed));
        if (!doc.contains("places")) continue;
        const json& place = doc["places"][0];
        EXPECT_EQ(place["name"], c.name) << c.typed;
        // The expected coordinates are rounded to two decimals, hence the tolerance.
        EXPECT_NEAR(place["latitude"].get<double>(), c.latitude, 0.01) << c.typed;
        EXPECT_EQ(place["zone"], c.zone) << c.typed;
    }
    // A name that fits several: the most populous, and one line saying how to pick another.
    const CommandResult r = runQuorvale("export --city Springfield --days 1 --format csv");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("Springfield, MO, US"), std::string::npos);
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    // The whole text is compared. The note gives the place taken with its population, then the
    // runner-up and the exact suffix that would select it.
    EXPECT_EQ(r.err,
              "quorvale: Springfield: took Springfield, MO, US (166,810); for Springfield, MA "
              "add ', MA'\n");
    // These names lead to a place spelled differently, while the runner-up bears the typed name
    // itself. The note starts with the text as typed, so the user can tell which request it
    // answers.
    for (const auto& [typed, note] :
         {std::pair{"Geneva", "Geneva: took Genève, CH (183,981); for Geneva, IL add ', IL'"},
          {"Saint Louis",
           "Saint Louis: took St. Louis, MO, US (315,685); for Saint Louis, SN add ', SN'"},
          {"Brunswick",
           "Brunswick: took Braunschweig, DE (244,715); for Brunswick, OH add ', OH'"}}) {
        const CommandResult took =
            runQuorvale("export --days 1 --format csv --city " + shellWord(typed));
        EXPECT_EQ(took.err, "quorvale: " + std::string(note) + "\n") << typed;
    }
    // A runner-up of under a tenth of the people goes without a note.
    EXPECT_EQ(runQuorvale("export --days 1 --format csv --city 'St Petersburg'").err, "");
    // ... and the cities subcommand lists them, best first, under a header.
    const CommandResult listed = runQuorvale("cities Springfield");
    EXPECT_EQ(listed.status, 0);
    EXPECT_EQ(listed.out.rfind("place ", 0), 0u) << listed.out;
    // The line break before the Missouri entry must be the first one in the output, which puts
    // that entry directly under the header.
    EXPECT_EQ(listed.out.find("\nSpringfield, MO, US"), listed.out.find('\n')) << listed.out;
    EXPECT_NE(listed.out.find("Springfield, IL, US"), std::string::npos);
    // A search that finds nothing is an answer, with status 1, where export treats an unknown
    // place as bad input with status 2. The two bare words are taken as one name.
    EXPECT_EQ(runQuorvale("cities Nowhereville Flats").status, 1);
    // Coordinates without --name are named after the nearest place.
    const json point = exportJson("--days 1 --from 2027-05-01 --lat 47.545 --lon -94.775");
    if (point.contains("places")) {
        // The distance is rounded to whole kilometres and given with a compass direction. The
        // cities command puts the same point at about 11.2 km.
        EXPECT_EQ(point["places"][0]["name"], "11 km NE of Bemidji, MN, US");
    }
    // A blank name is bad input and not an empty search, so the status is 2 and not 1.
    EXPECT_EQ(runQuorvale("cities ' '").status, 2);
}

TEST(ExportCommand, CitiesFileLinesCarryNamesAndBadOnesStopOrAreSkipped) {
    TempDir dir;
    dir.write("places.txt",
              "Chicago\n"
              "47.545, -94.775, Lake Bemidji\n"
              "47.545, -94.775\n"
              "47.47, Lake Bemidji\n"
              "Nowhereville Flats\n"
              "Springfield\nSpringfield\nspringfield \n");
    // Both runs below share these arguments and the output file, so the check that the stopped run
    // wrote nothing has to come before the second run.
    const std::string cities = " --days 1 --from 2027-05-01 --cities " +
                               shellWord(dir.file("places.txt")) + " --output " +
                               shellWord(dir.file("out.json"));
    // A bad line stops the run before anything is written, said with its line.
    const CommandResult stopped = runQuorvale("export --format json" + cities);
    EXPECT_EQ(stopped.status, 2);
    EXPECT_EQ(stopped.err, "quorvale: " + dir.file("places.txt") +
                               " line 4: '47.47, Lake Bemidji' is not LAT, LON[, NAME]: the "
                               "longitude 'Lake Bemidji' is not a number\n");
    EXPECT_FALSE(dir.exists("out.json"));
    // --skip-bad: the others written, the bad ones listed at the end, a
    // name asked three times (in two spellings) noted once.
    const CommandResult r = runQuorvale("export --format json --skip-bad" + cities);
    // Skipped lines do not make the run fail: with --skip-bad the status is 0 and the bad lines
    // are only listed.
    ASSERT_EQ(r.status, 0) << r.err;
    const json doc = json::parse(dir.read("out.json"));
    std::vector<std::string> names;
    for (const json& place : doc["places"]) names.push_back(place["name"]);
    // A place asked again (by another name, or the same) is written once.
    EXPECT_EQ(names,
              (std::vector<std::string>{"Chicago, IL, US", "Lake Bemidji", "Springfield, MO, US"}));
    // JSON carries the runner-up as data, so a reader of the file learns of the ambiguity without
    // seeing standard error.
    EXPECT_EQ(doc["places"][2]["alternatives"][0]["name"], "Springfield, MA, US");
    // The order is fixed: notes on ambiguous names, then places asked more than once, then the
    // skipped lines in file order. Springfield appears in two of these groups, once for the typed
    // name and once for the place it led to.
    EXPECT_EQ(r.err,
              "quorvale: Springfield: took Springfield, MO, US (166,810); for Springfield, MA add "
              "', MA' (asked 3 times)\n"
              "quorvale: Lake Bemidji: asked 2 times (also as 11 km NE of Bemidji, MN, US); "
              "written once\n"
              "quorvale: Springfield, MO, US: asked 3 times; written once\n"
              "quorvale: skipped " +
                  dir.file("places.txt") +
                  " line 4: '47.47, Lake Bemidji' is not LAT, LON[, NAME]: the longitude 'Lake "
                  "Bemidji' is not a number\n"
                  "quorvale: skipped " +
                  dir.file("places.txt") +
                  " line 5: no place of 500 people or more is called 'Nowhereville Flats'; give "
                  "--lat and --lon (and --name)\n");
}

TEST(CitiesCommand, AHeaderThreeFormatsAndTheNearestPlaces) {
    const CommandResult table = runQuorvale("cities Tofino");
    EXPECT_EQ(table.status, 0);
    // Compared whole, so column widths, the alignment of the numbers and the four decimals are all
    // part of what is tested.
    EXPECT_EQ(table.out,
              "place            latitude  longitude  population  zone\n"
              "Tofino, BC, CA    49.1531  -125.9074        1932  America/Vancouver\n");
    const CommandResult csv = runQuorvale("cities --format csv 'Homer, AK'");
    // The place is quoted because its name contains commas. CSV gives five decimals where the
    // table gives four, and its lines end in CR LF.
    EXPECT_EQ(csv.out,
              "place,latitude,longitude,population,zone\r\n"
              "\"Homer, AK, US\",59.64250,-151.54940,5515,America/Anchorage\r\n");
    const json near = json::parse(runQuorvale("cities --format json --near 47.545,-94.775").out);
    // No number of places is asked for, so ten is what --near gives by default.
    ASSERT_EQ(near["places"].size(), 10u);
    EXPECT_EQ(near["places"][0]["name"], "Bemidji, MN, US");
    EXPECT_NEAR(near["places"][0]["distance_km"].get<double>(), 11.2, 0.1);
    // Each entry is compared with the one before it, starting at 1 so that i - 1 stays valid.
    // Equal distances are allowed.
    for (std::size_t i = 1; i < near["places"].size(); ++i)
        EXPECT_LE(near["places"][i - 1]["distance_km"], near["places"][i]["distance_km"]);
    const CommandResult none = runQuorvale("cities Nowhereville Flats");
    EXPECT_EQ(none.status, 1);
    // An unknown name gets the same sentence here as in export, though the status differs.
    EXPECT_EQ(none.err,
              "quorvale: no place of 500 people or more is called 'Nowhereville Flats'; give "
              "--lat and --lon (and --name)\n");
    // In turn: a latitude out of range, a point that is not numbers, a name together with a point,
    // neither of them, and a format this command does not have.
    for (const char* bad : {"cities --near 91,0", "cities --near north", "cities Paris --near 1,2",
                            "cities", "cities --format pdf Paris"}) {
        const CommandResult r = runQuorvale(bad);
        EXPECT_EQ(r.status, 2) << bad;
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << bad << "\n" << r.err;
    }
}

// The hour of a local ISO time "2027-03-14T06:05-05:00", and its offset.
int hourOf(const std::string& iso) { return std::stoi(iso.substr(11, 2)); }
// In 2027-03-14T06:05:00-05:00 the date and time fill characters 0 to 18, and what is left is
// "-05:00". A text shorter than 19 characters makes substr throw.
std::string offsetOf(const std::string& iso) { return iso.substr(19); }  // after the seconds

TEST(ExportCommand, UnitedStatesZonesAcrossBothDaylightChanges) {
    struct Zone {
        const char* city;
        const char* zone;
        const char* standard;  // the offset in winter
        const char* daylight;
    };
    // The order matters: the export below asks for the cities in this same order, and entry i is
    // checked against place i.
    const Zone zones[] = {
        {"Chicago", "America/Chicago", "-06:00", "-05:00"},
        {"Denver", "America/Denver", "-07:00", "-06:00"},
        {"Los Angeles, CA", "America/Los_Angeles", "-08:00", "-07:00"},
    };
    struct Change {
        const char* from;  // the day before the change; the change; the day after
        bool intoDaylight;
    };
    // Three days from each date put the change on the middle one, 14 March and 7 November 2027.
    for (const Change change : {Change{"2027-03-13", true}, Change{"2027-11-06", false}}) {
        const json doc =
            exportJson(std::string("--city Chicago --city Denver --city 'Los Angeles, CA'") +
                       " --days 3 --from " + change.from);
        if (!doc.contains("places")) continue;
        ASSERT_EQ(doc["places"].size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) {
            const Zone& z = zones[i];
            const json& place = doc["places"][i];
            EXPECT_EQ(place["zone"], z.zone);
            const json& days = place["days"];
            ASSERT_EQ(days.size(), 3u);
            // In spring the clock goes from standard to daylight time and in autumn back, so one
            // pair of variables serves both passes of the loop.
            const std::string before = change.intoDaylight ? z.standard : z.daylight;
            const std::string after = change.intoDaylight ? z.daylight : z.standard;
            EXPECT_EQ(offsetOf(days[0]["start"]["local"]), before) << z.city;
            // midnight, before 2:00
            EXPECT_EQ(offsetOf(days[1]["start"]["local"]), before) << z.city;
            // The change day ends at the next midnight, hours after the clocks moved, so its start
            // and its end carry different offsets.
            EXPECT_EQ(offsetOf(days[1]["end"]["local"]), after) << z.city;
            EXPECT_EQ(offsetOf(days[2]["start"]["local"]), after) << z.city;
            for (std::size_t d = 0; d < 3; ++d) {
                // The sun on the place's own clock: up in the morning, down in the evening,
                // each time on that day's offset.
                const std::string sunrise = days[d]["events"]["sunrise"][0]["local"];
                const std::string sunset = days[d]["events"]["sunset"][0]["local"];
                EXPECT_EQ(sunrise.substr(0, 10), days[d]["date"]) << z.city;
                // The hour bounds are loose enough for three cities in two seasons, yet tight
                // enough to catch a time left in UTC, which would be six or more hours off.
                EXPECT_GE(hourOf(sunrise), 6) << z.city << " " << sunrise;
                EXPECT_LE(hourOf(sunrise), 7) << z.city << " " << sunrise;
                EXPECT_GE(hourOf(sunset), 16) << z.city << " " << sunset;
                EXPECT_LE(hourOf(sunset), 19) << z.city << " " << sunset;
                // The sun rises after two in the morning, so on the change day itself sunrise
                // already has the new offset. Only day 0 has the old one.
                EXPECT_EQ(offsetOf(sunrise), d == 0 ? before : after) << z.city;
            }
            // A 23-hour day in spring, 25 in autumn: 276 or 300 five-minute samples.
        }
        // The table names each day's zone, the change day as both.
        const CommandResult table = runQuorvale(
            std::string("export --city Chicago --format table --days 3 --from ") + change.from);
        // The label puts the old zone first and the new one second, so the direction of the change
        // is tested too.
        EXPECT_NE(table.out.find(change.intoDaylight ? "CST>CDT" : "CDT>CST"), std::string::npos)
            << table.out;
    }
}

// --elevation moves rise and set by its parallax only (under a second for
// the moon at 3000 m); --height-above-horizon lowers the horizon by its dip,
// about a minute at 30 m for the sun at Chicago in May.
TEST(ExportCommand, TheHeightAboveASeaHorizonBringsRisesEarlierAndSetsLater) {
    // Gives the seconds since midnight UTC and drops the date. Differences are therefore right
    // only when both instants fall on the same UTC day, which events about a minute apart do
    // unless midnight lies between them.
    const auto secondsOf = [](const json& instant) {
        const std::string t = instant["utc"];
        return std::stoi(t.substr(11, 2)) * 3600 + std::stoi(t.substr(14, 2)) * 60 +
               std::stoi(t.substr(17, 2));
    };
    const std::string chicago = "--city Chicago --from 2027-05-01 --days 1";
    const json flat = exportJson(chicago)["places"][0];
    const json bridge = exportJson(chicago + " --height-above-horizon 30")["places"][0];
    const json plateau = exportJson(chicago + " --elevation 3000")["places"][0];
    // After a failed run the indexing above works on an empty object, where nlohmann's non-const
    // operator[] adds nulls instead of throwing. contains is then false and the test ends with the
    // failure already recorded.
    if (!flat.contains("days") || !bridge.contains("days") || !plateau.contains("days")) return;
    EXPECT_EQ(bridge["height_above_horizon_m"], 30.0);
    EXPECT_EQ(flat["height_above_horizon_m"], 0.0);
    // a is the plain run, b the one above a sea horizon and c the one at high elevation. All later
    // checks measure b or c against a.
    const json& a = flat["days"][0]["events"];
    const json& b = bridge["days"][0]["events"];
    const json& c = plateau["days"][0]["events"];
    for (const char* rise : {"sunrise", "moonrise"}) {
        // Flat minus raised is positive when the raised observer sees the rise first. For the sets
        // below the operands are swapped, so a positive number again means the expected direction.
        const int earlier = secondsOf(a[rise][0]) - secondsOf(b[rise][0]);
        EXPECT_GE(earlier, 40) << rise;
        EXPECT_LE(earlier, 90) << rise;
    }
    for (const char* set : {"sunset", "moonset"}) {
        const int later = secondsOf(b[set][0]) - secondsOf(a[set][0]);
        EXPECT_GE(later, 40) << set;
        EXPECT_LE(later, 90) << set;
    }
    // The moon's passage overhead does not involve the horizon, so the entire entry has to be
    // identical.
    EXPECT_EQ(b["moon_overhead"], a["moon_overhead"]);
    // One second of slack leaves room for rounding to whole seconds.
    EXPECT_LE(std::abs(secondsOf(c["sunrise"][0]) - secondsOf(a["sunrise"][0])), 1);
}

TEST(ExportCommand, FormatFromTheExtensionOrTheTerminal) {
    TempDir dir;
    struct Case {
        const char* file;
        const char* starts;
    };
    // The spelling .JSON shows that letter case in the extension is ignored, and .txt selects the
    // table. The files stay in the directory, and a.ics is read again after the loop.
    for (const Case c :
         {Case{"a.csv", "date,weekday,place"}, Case{"a.JSON", "{"},
          Case{"a.ics", "BEGIN:VCALENDAR\r\n"}, Case{"a.txt", "Chicago, IL, US  "}}) {
        const CommandResult r =
            runQuorvale("export --city Chicago --days 2 --output " + shellWord(dir.file(c.file)));
        EXPECT_EQ(r.status, 0) << c.file << r.err;
        EXPECT_TRUE(r.out.empty());
        EXPECT_EQ(dir.read(c.file).rfind(c.starts, 0), 0u) << c.file << "\n" << dir.read(c.file);
    }
    // The calendar as a real iCalendar parser reads it: nothing skipped or guessed.
    const std::string parse = "/usr/bin/python3 " QUORVALE_SOURCE_DIR "/tests/export/read_ics.py " +
                              shellWord(dir.file("a.ics")) + " > " +
                              shellWord(dir.file("ics.json"));
    // Runs through the shell for the redirection. It is fatal because the next line parses the
    // file that the script should have written.
    ASSERT_EQ(std::system(parse.c_str()), 0);
    const json calendar = json::parse(dir.read("ics.json"));
    EXPECT_TRUE(calendar["errors"].empty()) << calendar["errors"];
    // Two days have to give at least four events in the calendar.
    EXPECT_GE(calendar["events"].size(), 4u);
    EXPECT_EQ(calendar["events"][0]["location"], "Chicago, IL, US");
    // Standard output that is no terminal gets CSV, "-" naming it too.
    for (const char* output : {"", " --output -"}) {
        const CommandResult piped =
            runQuorvale(std::string("export --city Chicago --days 2") + output);
        // runQuorvale captures standard output, so the program sees no terminal in either run and
        // falls back to CSV.
        EXPECT_EQ(piped.out.rfind("date,weekday,place", 0), 0u) << piped.out;
    }
    // Without dates: a week from today on the place's clock. At any hour one
    // of the two is on another date than UTC.
    struct Point {
        const char* coordinates;
        const char* zone;
    };
    // Kiritimati is 14 hours ahead of UTC and Honolulu 10 behind. From 10:00 UTC on, Kiritimati is
    // already on the next date; before 10:00 UTC Honolulu is still on the previous one. Their
    // longitudes are nearly equal, so the date cannot be guessed from the longitude either.
    for (const Point p : {Point{"--lat 1.87 --lon -157.4", "Pacific/Kiritimati"},
                          Point{"--lat 21.3 --lon -157.85", "Pacific/Honolulu"}}) {
        const CommandResult week = runQuorvale(std::string("export ") + p.coordinates);
        const std::string date =
            "TZ=" + std::string(p.zone) + " date +%F > " + shellWord(dir.file("today"));
        ASSERT_EQ(std::system(date.c_str()), 0);
        // The first ten characters are the date, without the newline that the date command adds.
        const std::string today = dir.read("today").substr(0, 10);
        std::size_t rows = 0;
        for (std::size_t at = week.out.find("\r\n"); at != std::string::npos;
             at = week.out.find("\r\n", at + 1))
            ++rows;
        // Each row ends in CR LF, so a header and seven days make eight.
        EXPECT_EQ(rows, 8u) << p.zone;
        // The date may stand at the start of any row. If midnight passes between the export and
        // the date command, the later date is still within the week and the check holds.
        EXPECT_NE(week.out.find("\r\n" + today + ","), std::string::npos)
            << p.zone << " " << today << "\n"
            << week.out.substr(0, 300);
    }
    // --rows periods: a row a period.
    const CommandResult periods = runQuorvale("export --city Chicago --days 2 --rows periods");
    EXPECT_EQ(periods.out.rfind("date,kind,event,start,peak,end,near_sun\r\n", 0), 0u)
        << periods.out;
}

TEST(ExportCommand, ManyPlacesKeepTheirOrder) {
    TempDir dir;
    // Names and coordinates mixed; more places than cores.
    std::string list = "Oslo\n  41.85, -87.65  \n\n# skipped\nSao Paulo\n";
    // Adds 40 points from latitude -60 to 57 and longitude -180 to 171, all different, so that a
    // place out of order shows in its coordinates.
    for (int i = 0; i < 40; ++i)
        list += std::to_string(-60 + 3 * i) + ", " + std::to_string(i * 9 - 180) + "\n";
    dir.write("places.txt", list);
    // The --city option stands before --cities, and Tokyo is expected ahead of the places from the
    // file.
    const json doc = exportJson("--days 2 --from 2027-05-01 --city Tokyo --cities " +
                                shellWord(dir.file("places.txt")));
    if (!doc.contains("places")) return;
    // Tokyo, three places from the head of the list and 40 points make 44. The blank line and the
    // comment give no place.
    ASSERT_EQ(doc["places"].size(), 44u);
    EXPECT_EQ(doc["places"][0]["name"], "Tokyo, JP");
    EXPECT_EQ(doc["places"][1]["name"], "Oslo, NO");
    // Coordinates named after the nearest place, here within a kilometre of it.
    EXPECT_EQ(doc["places"][2]["name"], "Chicago, IL, US");
    EXPECT_EQ(doc["places"][2]["zone"], "America/Chicago");
    EXPECT_EQ(doc["places"][3]["name"], "São Paulo, BR");
    for (int i = 0; i < 40; ++i) {
        // The first four places are the named ones, hence the offset. Whole degrees are exact in a
        // double, so plain equality is enough.
        EXPECT_EQ(doc["places"][4 + i]["latitude"].get<double>(), -60 + 3 * i);
        EXPECT_EQ(doc["places"][4 + i]["longitude"].get<double>(), i * 9 - 180);
    }
    // One worker, on one CPU or by --jobs, or 1024 of them: the same places.
    const std::string places = "export --format csv --days 2 --from 2027-05-01 --cities " +
                               shellWord(dir.file("places.txt"));
    // The run with the default number of workers is the standard that the others are held to.
    const CommandResult all = runQuorvale(places);
    ASSERT_EQ(all.status, 0) << all.err;
    // taskset goes before the command and ties it to CPU 0, while --jobs sets the number of
    // workers directly. 1024 is the largest number accepted and far more than there are places.
    for (const auto& [prefix, jobs] :
         {std::pair{"taskset -c 0", ""}, {"", " --jobs 1"}, {"", " --jobs 1024"}}) {
        const CommandResult r = runQuorvale(places + jobs, prefix);
        EXPECT_EQ(r.status, 0) << prefix << jobs << "\n" << r.err;
        // The output must match byte for byte, so the order of the rows cannot depend on which
        // worker finishes first.
        EXPECT_EQ(r.out, all.out) << prefix << jobs;
    }
    // CSV of several places: each row starts with its place.
    const CommandResult csv =
        runQuorvale("export --city Oslo --city Tokyo --days 1 --from 2027-05-01");
    // The leading CR LF fixes the match to the start of a row. With several places the name,
    // coordinates and zone come before the date, unlike the one-place CSV, which starts with the
    // date.
    EXPECT_NE(csv.out.find("\r\n\"Oslo, NO\",59.9127,10.7461,Europe/Oslo,2027-05-01,Sat,"),
              std::string::npos)
        << csv.out;
}

TEST(ExportCommand, HereReadsTheActiveLocationAndLeavesItAlone) {
    TempDir dir;
    // Not in the form the program writes: a read that wrote it back would change it.
    const std::string file = "Lake \x82t\xe9\r\n44.5\r\n-93.25\r\n\"Y\"\r\nYes\r\n";
    dir.write("LOCFILE.DAT", file);
    // --dir names the directory that holds LOCFILE.DAT itself. The default location at the end of
    // this test has a quorvale directory in between.
    const json doc = exportJson("--here --days 1 --from 2027-07-01 --dir " + shellWord(dir.path()));
    if (!doc.contains("places")) return;
    // The bytes are read as DOS code page 437, where 0x82 is é and 0xE9 is Θ. Read as Latin-1,
    // 0xE9 would have been é.
    EXPECT_EQ(doc["places"][0]["name"], "Lake étΘ");
    EXPECT_EQ(doc["places"][0]["latitude"], 44.5);
    EXPECT_EQ(doc["places"][0]["zone"], "America/Chicago");
    // The classic clock takes the location's daylight flag ...
    const json classic = exportJson("--here --method classic --days 1 --from 2027-07-01 --dir " +
                                    shellWord(dir.path()));
    // The Yes on the last line of the file is that flag, and a July date is used so that daylight
    // time applies.
    EXPECT_EQ(classic["places"][0]["days"][0]["classic"]["zone_label"],
              "Central Daylight Savings Time");
    // ... unless --daylight says otherwise.
    const json standard = exportJson(
        "--here --method classic --daylight no --days 1 "
        "--from 2027-07-01 --dir " +
        shellWord(dir.path()));
    // The same file and date with --daylight no give standard time, so the option wins over the
    // stored flag.
    EXPECT_EQ(standard["places"][0]["days"][0]["classic"]["zone_label"], "Central Standard Time");
    // After three runs the bytes are the same, including the quoted "Y" and the unpadded numbers.
    EXPECT_EQ(dir.read("LOCFILE.DAT"), file);
    // The default data directory, and a missing location.
    TempDir empty;
    const CommandResult missing =
        runQuorvale("export --here", "XDG_DATA_HOME=" + shellWord(empty.path()));
    // A missing location counts as bad input, with status 2, and the message names the full path
    // that was tried.
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("--here: no location in " + empty.path() + "/quorvale/LOCFILE.DAT"),
              std::string::npos)
        << missing.err;
    // Looking for the location must not create the data directory.
    EXPECT_FALSE(empty.exists("quorvale"));
}

}  // namespace
}  // namespace quorvale::testing
