/*
 * Checks how a place's name becomes the name of its calendar file, and how the files of one batch
 * are kept apart. Accents and capitals go, separators shrink to single hyphens, letters of other
 * scripts stay, and a name with nothing left becomes "place".
 */
#include "export/calendar_files.h"

#include <gtest/gtest.h>

namespace quorvale::exporting {
namespace {

TEST(CalendarFiles, APlacesNameMadeASafeFileName) {
    struct Case {
        std::string name;
        const char* file;
    };
    const Case cases[] = {
        {"Chicago, IL, US", "chicago-il-us.ics"},
        {"São Paulo, SP, BR", "sao-paulo-sp-br.ics"},
        {"12 km NE of Bemidji, MN, US", "12-km-ne-of-bemidji-mn-us.ics"},
        {"../../etc/passwd", "etc-passwd.ics"},
        {"..", "place.ics"},
        {"a/b\\c\x01\x7f"
         "d",
         "a-b-c-d.ics"},
        {"\xe6\x9d\xb1\xe4\xba\xac, JP", "\xe6\x9d\xb1\xe4\xba\xac-jp.ics"},  // 東京
        {"evil\xe2\x80\xae"
         "fdp.exe",
         "evil-fdpexe.ics"},  // a right-to-left override; full stops go
        {"bad \xff bytes", "bad-bytes.ics"},
        {"", "place.ics"},
        {std::string(300, 'x'), nullptr},
    };
    for (const Case& c : cases) {
        const std::string file = calendarFileName(c.name);
        // A null file marks a row whose exact name is left open; only the limits below apply to
        // it.
        if (c.file) {
            EXPECT_EQ(file, c.file) << c.name;
        }
        // At most 100 bytes of name and the four of ".ics".
        EXPECT_LE(file.size(), 104u);
        EXPECT_EQ(file.find('/'), std::string::npos);
        // The first full stop must be the extension's own.
        EXPECT_EQ(file.find('.'), file.size() - 4);
    }
}

TEST(CalendarFiles, NoPlaceTakesAnothersFile) {
    // The third place already looks like the second's numbered name, so it gets a number of its
    // own; the fourth finds -2 taken and moves on to -3.
    EXPECT_EQ(calendarFileNames({"Paris, FR", "Paris, fr", "paris-fr-2", "Paris FR", "Lyon"}),
              (std::vector<std::string>{"paris-fr.ics", "paris-fr-2.ics", "paris-fr-2-2.ics",
                                        "paris-fr-3.ics", "lyon.ics"}));
}

}  // namespace
}  // namespace quorvale::exporting
