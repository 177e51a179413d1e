/*
 * Tests the printer from both sides. The first half makes real sinks from a target text, either a
 * file path or a shell command after a bar, and checks what arrives and which error code a fault
 * gives. The second half puts small recording sinks behind a Printer to see how it cuts a job into
 * parts. A job is a run of writeJobPart calls closed by finishJob, or dropped by abandonJob.
 */
#include <gtest/gtest.h>

#include "core/error_positions.h"
#include "platform/failure.h"
#include "platform/printer.h"
#include "platform/printer_sinks.h"
#include "support/temp_dir.h"

namespace quorvale::testing {
namespace {

void printWholeJob(PrinterSink& sink, const std::string& job) {
    sink.writeJobPart(job);
    sink.finishJob();
}

// Gives 0 when the job succeeds. The fault may come from writing or from finishing, so both run
// inside the try; an exception of another type passes through and fails the test.
int16_t failureOf(PrinterSink& sink, const std::string& job) {
    try {
        printWholeJob(sink, job);
    } catch (const PlatformFailure& f) {
        return f.errorCode;
    }
    return 0;
}

// The same sink prints both jobs, so finishing one must leave it ready for the next, and the
// second must not overwrite the first.
TEST(PrinterSink, FileAppendsEachJob) {
    TempDir dir;
    auto sink = makePrinterSink(dir.file("PRINTER.TXT"), ErrorPosition::printer);
    printWholeJob(*sink, "one\n");
    printWholeJob(*sink, "two\n");
    EXPECT_EQ(dir.read("PRINTER.TXT"), "one\ntwo\n");
}

TEST(PrinterSink, CommandGetsTheJob) {
    TempDir dir;
    auto sink = makePrinterSink("|cat >> '" + dir.file("out.txt") + "'", ErrorPosition::printer);
    printWholeJob(*sink, "line 1\nline 2\n");
    // Reading right after finishJob works only if that call has waited for the command to end.
    EXPECT_EQ(dir.read("out.txt"), "line 1\nline 2\n");
}

TEST(PrinterSink, FaultsCarryPrinterCodes) {
    TempDir dir;
    auto directory = makePrinterSink(dir.path(), ErrorPosition::printer);
    EXPECT_EQ(failureOf(*directory, "x\n"), 24);  // cannot be opened: not responding
    // This device can be opened, but each write to it fails as on a full disk, which separates
    // code 27 from the 24 above.
    auto full = makePrinterSink("/dev/full", ErrorPosition::printer);
    EXPECT_EQ(failureOf(*full, "x\n"), 27);  // a full disk: out of paper
    // The command takes the whole job and fails only afterwards, so its exit status is the sole
    // sign of the fault.
    auto failing = makePrinterSink("|cat > /dev/null; exit 3", ErrorPosition::printer);
    EXPECT_EQ(failureOf(*failing, "x\n"), 57);
    auto missing = makePrinterSink("|/nonexistent/lp", ErrorPosition::printer);
    // 1 MiB is more than a Linux pipe holds by default, so the write meets a reader that is gone.
    // That must end in the error code and not in a signal that kills the process.
    EXPECT_EQ(failureOf(*missing, std::string(1 << 20, 'x')), 57);
}

TEST(PrinterSink, AnAbandonedJobLeavesNothingBehind) {
    TempDir dir;
    dir.write("PRINTER.TXT", "earlier job\n");
    auto file = makePrinterSink(dir.file("PRINTER.TXT"), ErrorPosition::printer);
    file->writeJobPart("half of a table\n");
    file->abandonJob();
    EXPECT_EQ(dir.read("PRINTER.TXT"), "earlier job\n");
    auto command =
        makePrinterSink("|cat >> '" + dir.file("piped.txt") + "'", ErrorPosition::printer);
    command->writeJobPart("half\n");
    command->abandonJob();
    // The shell creates the target of >> as soon as it runs the command, even without input, so a
    // missing file shows that the command was not run.
    EXPECT_FALSE(dir.exists("piped.txt"));
}

// A long job reaches the sink in parts, not as one string held in memory.
TEST(Printer, LongJobsGoOutInParts) {
    struct CountingSink final : PrinterSink {
        std::size_t parts = 0, largest = 0, total = 0;
        bool finished = false;
        void writeJobPart(const std::string& lines) override {
            ++parts;
            largest = std::max(largest, lines.size());
            total += lines.size();
        }
        void finishJob() override { finished = true; }
        void abandonJob() override {}
    } sink;
    Printer p;
    p.sink = &sink;
    for (int i = 0; i < 36525; ++i) {
        printTab(p, 20);
        printText(p, "Sat - Oct 6, 1990");
        printEndLine(p);
    }
    endPrintJob(p);
    EXPECT_TRUE(sink.finished);
    // Each line is 37 bytes: 19 blanks to reach column 20, 17 characters of text and the line end.
    // The total of 1351425 shows that nothing is lost or doubled where parts meet.
    EXPECT_EQ(sink.total, 36525u * 37);
    EXPECT_GT(sink.parts, 10u);
    EXPECT_LT(sink.largest, 70000u);
}

// A whole line goes out as the tab, text and line-end calls write it, after
// any text already on the line; a part the sink fails on is not sent again.
TEST(Printer, WholeLinesJoinTheLineBeingWrittenAndAFailedPartIsDropped) {
    // Fails a single part on demand: the flag clears itself before the throw, so the next part is
    // accepted, and the refused text is not recorded.
    struct RecordingSink final : PrinterSink {
        std::string text;
        bool failNext = false;
        void writeJobPart(const std::string& lines) override {
            if (failNext) {
                failNext = false;
                throw PlatformFailure{ErrorCode::deviceIoError, 0};
            }
            text += lines;
        }
        void finishJob() override {}
        void abandonJob() override {}
    } sink;
    Printer p;
    p.sink = &sink;
    printLine(p, "first");
    printTab(p, 4);
    printLine(p, "second");
    // Both lines have moved from the current line into the job but have not been sent yet, so the
    // failure set below hits them together.
    EXPECT_EQ(p.line, "");
    EXPECT_EQ(p.jobLines, 2);
    sink.failNext = true;
    EXPECT_THROW(endPrintJob(p), PlatformFailure);
    printLine(p, "third");
    endPrintJob(p);
    // Only the new line arrives: the failed job's two lines were discarded and do not reappear at
    // the head of the next one.
    EXPECT_EQ(sink.text, "third\n");
}

}  // namespace
}  // namespace quorvale::testing
