// Many places on all cores: handed on in the order given whatever order the
// workers finish in, a failure stopping the batch at that place, and the
// progress line.
#include "export/place_batch.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <chrono>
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
    std::size_t progressCalls = 0;
    std::string whyNot;
    std::size_t failed = 0;
    const auto deliver = [&](std::size_t i, const std::string& text) {
        EXPECT_EQ(i, got.size());
        got.push_back(text);
    };
    const auto progress = [&](const BatchProgress& p) {
        ++progressCalls;
        EXPECT_EQ(p.done, got.size());
        EXPECT_EQ(p.total, 300u);
    };
    ASSERT_TRUE(makeInOrder(300, slowText, deliver, progress, whyNot, failed));
    ASSERT_EQ(got.size(), 300u);
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], std::to_string(i));
    EXPECT_EQ(progressCalls, 300u);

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
}

}  // namespace
}  // namespace quorvale::testing
