#include "locations/location_file.h"

#include <gtest/gtest.h>

#include "core/error_positions.h"
#include "platform/failure.h"
#include "support/faulty_files.h"
#include "support/program_run.h"

namespace quorvale::testing {
namespace {

struct LoadedMachine {
    TempDir dir;
    std::vector<KeyPress> none;
    HeadlessFrontend frontend{none};
    Machine machine{frontend, frontend};
    Context ctx{machine};
    LoadedMachine() { machine.files.directory = dir.path(); }
};

TEST(LocationFile, ReadAndRewrittenCanonically) {
    struct Case {
        const char* file;
        const char* name;
        float latitude, longitude;
        const char* flag;
        const char* text;
        const char* rewritten;
    };
    const Case cases[] = {
        {"Lakeside\r\n 44.5 \r\n-93.25 \r\nY\r\nYes\r\n", "Lakeside", 44.5f, -93.25f, "Y", "Yes",
         "Lakeside\r\n 44.5 \r\n-93.25 \r\nY\r\nYes\r\n"},
        // Hand-edited: more digits, extra lines, no trailing blanks.
        {"Lakeside\r\n44.500001\r\n-93.25\r\nY\r\nYes\r\nmore\r\nlines\r\n", "Lakeside", 44.5f,
         -93.25f, "Y", "Yes", "Lakeside\r\n 44.5 \r\n-93.25 \r\nY\r\nYes\r\n"},
        // Commas, quotes and leading blanks in the name are kept whole.
        {"  Lake, \"Big\" Side\r\n 0 \r\n-100 \r\nN\r\nNo\r\n", "  Lake, \"Big\" Side", 0, -100,
         "N", "No", "  Lake, \"Big\" Side\r\n 0 \r\n-100 \r\nN\r\nNo\r\n"},
        // The daylight text stops at a comma; leading blanks dropped, trailing kept.
        {"X\r\n 30 \r\n-80 \r\n  Y\r\n  Yes, sir \r\n", "X", 30, -80, "Y", "Yes",
         "X\r\n 30 \r\n-80 \r\nY\r\nYes\r\n"},
        {"X\r\n 30 \r\n-80 \r\nY \r\nYes  \r\n", "X", 30, -80, "Y ", "Yes  ",
         "X\r\n 30 \r\n-80 \r\nY \r\nYes  \r\n"},
        // Digits beyond the print form: the value kept is that of the text written back.
        {"X\r\n 50.000002 \r\n-59.999998 \r\nY\r\nYes\r\n", "X", 50, -60, "Y", "Yes",
         "X\r\n 50 \r\n-60 \r\nY\r\nYes\r\n"},
        {"X\r\n 1.0000001E+28 \r\n-80 \r\nY\r\nYes\r\n", "X", 9.999999e27f, -80, "Y", "Yes",
         "X\r\n 9.999999E+27 \r\n-80 \r\nY\r\nYes\r\n"},
        // A number line without a number gives 0.
        {"X\r\nnorth\r\n-80 \r\nY\r\n???\r\n", "X", 0, -80, "Y", "???",
         "X\r\n 0 \r\n-80 \r\nY\r\n???\r\n"},
        // Daylight texts that come back empty, now or a start later, when
        // written plain (an empty last line reads as the end of the file) are
        // written in quotes.
        {"X\r\n 30 \r\n-80 \r\nY,,\r\n", "X", 30, -80, "Y", "",
         "X\r\n 30 \r\n-80 \r\n\"Y\"\r\n\"\"\r\n"},
        {"X\r\n 30 \r\n-80 \r\nY\r\n\",\"\r\n", "X", 30, -80, "Y", ",",
         "X\r\n 30 \r\n-80 \r\n\"Y\"\r\n\",\"\r\n"},
        // A quotation mark cannot stand inside quotes: it is left out.
        {"X\r\n 30 \r\n-80 \r\nx\",,\r\n", "X", 30, -80, "x\"", "",
         "X\r\n 30 \r\n-80 \r\n\"x\"\r\n\"\"\r\n"},
    };
    for (const Case& c : cases) {
        LoadedMachine m;
        m.dir.write("LOCFILE.DAT", c.file);
        const std::optional<Location> read = readLocationFile(m.machine.files);
        ASSERT_TRUE(loadLocation(m.ctx)) << c.file;
        const Location& l = m.ctx.state.location;
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(read->latitude, c.latitude);
        EXPECT_EQ(read->longitude, c.longitude);
        EXPECT_EQ(l.name, c.name);
        EXPECT_EQ(l.latitude, c.latitude);
        EXPECT_EQ(l.longitude, c.longitude);
        EXPECT_EQ(l.daylightFlag, c.flag);
        EXPECT_EQ(l.daylightText, c.text);
        EXPECT_EQ(m.dir.read("LOCFILE.DAT"), c.rewritten) << c.file;
        EXPECT_EQ(m.dir.temporariesLeft(), 0);
    }
}

TEST(LocationFile, UnusableFilesFailTheLoad) {
    const char* files[] = {
        "Lakeside\r\n 44.5 \r\n-93.25 \r\nY\r\n",  // ends before the fifth field
        "Lakeside\n 44.5\n-93.25\nY\nYes\n",       // line feeds alone: all of it is the name
        "",
        "Lakeside\r\n 1E99 \r\n-93.25 \r\nY\r\nYes\r\n",  // too large for a float
    };
    for (const char* file : files) {
        LoadedMachine m;
        m.dir.write("LOCFILE.DAT", file);
        EXPECT_FALSE(loadLocation(m.ctx)) << file;
        EXPECT_EQ(m.dir.read("LOCFILE.DAT"), file);  // a bad file is left as it was
    }
    LoadedMachine missing;
    EXPECT_FALSE(loadLocation(missing.ctx));
}

TEST(LocationFile, EverySavedRecordReadsBack) {
    // Filed from the form before the daylight field was ever reached, a
    // record can hold two empty texts.
    const Location records[] = {
        {"Lakeside", 44.5f, -93.25f, "Y", "Yes"},
        {"Lakeside", 44.5f, -93.25f, "", ""},
        {"", 0, 0, "", ""},
        {"Lakeside", 44.5f, -93.25f, "N", ""},
        {"Lakeside", 44.5f, -93.25f, "Y\"", ""},
        // Texts that plain lines would cut or strip.
        {"Lakeside", 44.5f, -93.25f, "Y", "Y,s"},
        {"Lakeside", 44.5f, -93.25f, "Y", " Yes"},
        {"Lakeside", 44.5f, -93.25f, "Y", "Yes "},
    };
    for (const Location& record : records) {
        LoadedMachine m;
        m.ctx.state.location = record;
        saveLocation(m.ctx);
        m.ctx.state.location = {};
        ASSERT_TRUE(loadLocation(m.ctx)) << m.dir.read("LOCFILE.DAT");
        const Location& l = m.ctx.state.location;
        EXPECT_EQ(l.name, record.name);
        std::string flag = record.daylightFlag;
        std::erase(flag, '"');
        EXPECT_EQ(l.daylightFlag, flag);
        EXPECT_EQ(l.daylightText, record.daylightText);
    }
}

// Only texts that would not read back whole are quoted.
TEST(LocationFile, TextsQuotedOnlyWhenPlainLinesWouldChangeThem) {
    const std::pair<Location, const char*> cases[] = {
        {{"Lakeside", 44.5f, -93.25f, "Y", "Yes"}, lakesideFile},
        {{"Lakeside", 44.5f, -93.25f, "Y", "Y,s"},
         "Lakeside\r\n 44.5 \r\n-93.25 \r\n\"Y\"\r\n\"Y,s\"\r\n"},
        {{"Lakeside", 44.5f, -93.25f, "Y", " Yes"},
         "Lakeside\r\n 44.5 \r\n-93.25 \r\n\"Y\"\r\n\" Yes\"\r\n"},
        {{"Lake, \"Side\"", 44.5f, -93.25f, "Y", "Yes "},
         "Lake, \"Side\"\r\n 44.5 \r\n-93.25 \r\nY\r\nYes \r\n"},
    };
    for (const auto& [record, file] : cases) {
        LoadedMachine m;
        m.ctx.state.location = record;
        saveLocation(m.ctx);
        EXPECT_EQ(m.dir.read("LOCFILE.DAT"), file);
    }
}

TEST(LocationFile, SaveKeepsTheOldFileWholeWhenAnyStepFails) {
    const std::string old = "Old\r\n 40 \r\n-90 \r\nN\r\nNo\r\n";
    struct Fault {
        FileCall call;
        int error;
        int16_t code;
    };
    const Fault faults[] = {
        {FileCall::open, ENOSPC, 61},   {FileCall::open, EACCES, 70},
        {FileCall::open, EROFS, 70},    {FileCall::write, ENOSPC, 61},
        {FileCall::write, EIO, 57},     {FileCall::fsync, EIO, 57},
        {FileCall::close, EDQUOT, 61},  {FileCall::rename, EACCES, 70},
        {FileCall::rename, ENOENT, 53},
    };
    for (const Fault& f : faults) {
        LoadedMachine m;
        m.dir.write("LOCFILE.DAT", old);
        FaultyFileCalls calls;
        calls.failing = f.call;
        calls.error = f.error;
        m.machine.files.os = &calls;
        m.ctx.state.location = {"New", 45, -95, "Y", "Yes"};
        try {
            saveLocation(m.ctx);
            ADD_FAILURE() << "no failure";
        } catch (const PlatformFailure& failure) {
            EXPECT_EQ(failure.errorCode, f.code) << static_cast<int>(f.call) << " " << f.error;
            EXPECT_EQ(failure.errorPosition, ErrorPosition::locationSave);
        }
        EXPECT_EQ(m.dir.read("LOCFILE.DAT"), old);
        EXPECT_EQ(m.dir.temporariesLeft(), 0);
    }
}

TEST(LocationFile, AFileThatCannotBeWrittenBackFailsTheLoad) {
    LoadedMachine m;
    m.dir.write("LOCFILE.DAT", lakesideFile);
    FaultyFileCalls calls;
    calls.failing = FileCall::write;
    calls.error = ENOSPC;
    m.machine.files.os = &calls;
    EXPECT_FALSE(loadLocation(m.ctx));
    EXPECT_EQ(m.dir.read("LOCFILE.DAT"), lakesideFile);
}

}  // namespace
}  // namespace quorvale::testing
