#include "platform/printer_sinks.h"

#include <gtest/gtest.h>

#include "platform/failure.h"
#include "support/temp_dir.h"

namespace quorvale::testing {
namespace {

int16_t failureOf(PrinterSink& sink, const std::string& job) {
    try {
        sink.printJob(job);
    } catch (const PlatformFailure& f) {
        return f.errorCode;
    }
    return 0;
}

TEST(PrinterSink, FileAppendsEachJob) {
    TempDir dir;
    auto sink = makePrinterSink(dir.file("PRINTER.TXT"));
    sink->printJob("one\n");
    sink->printJob("two\n");
    EXPECT_EQ(dir.read("PRINTER.TXT"), "one\ntwo\n");
}

TEST(PrinterSink, CommandGetsTheJob) {
    TempDir dir;
    auto sink = makePrinterSink("|cat >> '" + dir.file("out.txt") + "'");
    sink->printJob("line 1\nline 2\n");
    EXPECT_EQ(dir.read("out.txt"), "line 1\nline 2\n");
}

TEST(PrinterSink, FaultsCarryPrinterCodes) {
    TempDir dir;
    auto directory = makePrinterSink(dir.path());
    EXPECT_EQ(failureOf(*directory, "x\n"), 24);  // cannot be opened: not responding
    auto full = makePrinterSink("/dev/full");
    EXPECT_EQ(failureOf(*full, "x\n"), 27);  // a full disk: out of paper
    auto failing = makePrinterSink("|cat > /dev/null; exit 3");
    EXPECT_EQ(failureOf(*failing, "x\n"), 57);
    auto missing = makePrinterSink("|/nonexistent/lp");
    EXPECT_EQ(failureOf(*missing, std::string(1 << 20, 'x')), 57);
}

}  // namespace
}  // namespace quorvale::testing
