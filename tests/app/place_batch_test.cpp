// Many places on all cores: handed on in the order given whatever order the
// workers finish in, a failure stopping the batch at that place, and the
// progress line.
#include "export/place_batch.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app/progress_bar.h"
#include "support/one_cpu.h"

namespace quorvale::testing {
namespace {

using exporting::BatchProgress;
using exporting::MadePlace;
using exporting::makeInOrder;

MadePlace slowText(std::size_t i) {
    // Later places often finish first.
    std::this_thread::sleep_for(std::chrono::microseconds((i * 7919) % 500));
    return {std::to_string(i), {}};
}

TEST(PlaceBatch, HandsOnInOrderAndStopsAtTheFirstFailure) {
    std::vector<std::string> got;
    std::size_t placesTold = 0;
    std::string whyNot;
    std::size_t failed = 0;
    const auto deliver = [&](std::size_t i, const std::string& text) {
        EXPECT_EQ(i, got.size());
        got.push_back(text);
    };
    const auto progress = [&](const BatchProgress& p) {
        // Told after each place, and besides while it waits for one.
        if (p.done > placesTold) ++placesTold;
        EXPECT_EQ(p.done, got.size());
        EXPECT_EQ(p.total, 300u);
    };
    ASSERT_TRUE(makeInOrder(300, slowText, deliver, progress, whyNot, failed));
    ASSERT_EQ(got.size(), 300u);
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], std::to_string(i));
    EXPECT_EQ(placesTold, 300u);

    got.clear();
    const auto failing = [](std::size_t i) {
        if (i == 150) return MadePlace{std::nullopt, "no such place"};
        if (i == 200) throw std::runtime_error("never handed on");
        return slowText(i);
    };
    EXPECT_FALSE(makeInOrder(300, failing, deliver, nullptr, whyNot, failed));
    EXPECT_EQ(got.size(), 150u);
    EXPECT_EQ(failed, 150u);
    EXPECT_EQ(whyNot, "no such place");
    // Nothing to do is done at once.
    EXPECT_TRUE(makeInOrder(0, slowText, deliver, nullptr, whyNot, failed));
}

// The threads that made a batch's places.
std::size_t threadsMaking(std::size_t count, std::size_t jobs) {
    std::mutex mutex;
    std::set<std::thread::id> threads;
    const auto make = [&](std::size_t i) {
        {
            std::lock_guard lock(mutex);
            threads.insert(std::this_thread::get_id());
        }
        return slowText(i);
    };
    std::string whyNot;
    std::size_t failed = 0;
    EXPECT_TRUE(makeInOrder(
        count, make, [](std::size_t, const std::string&) {}, nullptr, whyNot, failed, jobs));
    return threads.size();
}

TEST(PlaceBatch, WorkersFromTheCpusAllowedOrAsAsked) {
    using exporting::batchWorkers;
    EXPECT_EQ(batchWorkers(300, 3), 3u);
    EXPECT_EQ(batchWorkers(2, 8), 2u);
    EXPECT_EQ(batchWorkers(0, 0), 1u);
    EXPECT_LE(threadsMaking(300, 3), 3u);
    EXPECT_EQ(threadsMaking(50, 1), 1u);
    // As under taskset -c 0: one CPU allowed, one worker.
    std::size_t workers = 0, threads = 0;
    {
        const testing::OneCpu one;
        ASSERT_TRUE(one.held());
        workers = batchWorkers(300, 0);
        threads = threadsMaking(300, 0);
    }
    EXPECT_EQ(workers, 1u);
    EXPECT_EQ(threads, 1u);
}

TEST(PlaceBatch, ProgressLine) {
    EXPECT_EQ(progressText({1200, 26716, 3.0}, 100),
              "1200/26716 places  400/s  1:04 left  [#.......................................]");
    EXPECT_EQ(progressText({0, 10, 0}, 100).substr(0, 30), "0/10 places  0/s  --:-- left  ");
    // A narrow terminal loses the bar, then the end of the line.
    EXPECT_EQ(progressText({5, 10, 1.0}, 30), "5/10 places  5/s  0:01 left");
    EXPECT_EQ(progressText({5, 10, 1.0}, 12), "5/10 places");
    // Counted in days when the making counts them: the days lead.
    EXPECT_EQ(progressText({1, 10, 2.0, 7300, 36500}, 100),
              "7300/36500 days  1/10 places  3650 days/s  0:08 left  [########..........."
              ".....................]");
    EXPECT_EQ(progressText({1, 10, 2.0, 7300, 36500}, 30), "7300/36500 days  1/10 places");
}

// The days of a place are told while it is still being made, whether the
// place is made on a worker (told while the batch waits for it) or on the
// calling thread (told with each chunk it hands on).
TEST(PlaceBatch, ProgressCountsTheDaysOfAPlaceStillInTheMaking) {
    for (const std::size_t workers : {1u, 2u}) {
        SCOPED_TRACE(workers);
        exporting::DayCount days;
        days.total = 3 * 400;
        std::mutex mutex;
        std::condition_variable told;
        bool toldEarly = false;  // days of place 0 told before it was handed on
        BatchProgress last;
        const auto progress = [&](const BatchProgress& p) {
            std::lock_guard lock(mutex);
            if (p.done == 0 && p.daysDone >= 100) toldEarly = true;
            last = p;
            told.notify_all();
        };
        const auto make = [&](std::size_t i, const exporting::EmitChunk& emit) {
            days.done += 100;
            if (i == 0) {
                if (workers == 1) emit("first year ");
                // Bounded, so that a batch that never tells fails the test
                // rather than hanging it.
                std::unique_lock lock(mutex);
                told.wait_for(lock, std::chrono::seconds(10), [&] { return toldEarly; });
            }
            days.done += 300;
            emit(std::to_string(i));
            return exporting::PlaceEnd{true, {}};
        };
        std::string text;
        std::string whyNot;
        std::size_t failed = 0;
        ASSERT_TRUE(exporting::streamInOrder(
            3, workers, 1 << 20, make,
            [&](std::size_t, const std::string& chunk) { text += chunk; }, progress, whyNot, failed,
            &days));
        EXPECT_TRUE(toldEarly);
        EXPECT_EQ(text, workers == 1 ? "first year 012" : "012");
        EXPECT_EQ(last.done, 3u);
        EXPECT_EQ(last.daysDone, 1200u);
        EXPECT_EQ(last.daysTotal, 1200u);
    }
}

}  // namespace
}  // namespace quorvale::testing
