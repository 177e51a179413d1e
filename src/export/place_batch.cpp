#include "export/place_batch.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "export/usable_cpus.h"

namespace quorvale::exporting {

std::size_t batchWorkers(std::size_t count, std::size_t jobs) {
    return std::clamp<std::size_t>(jobs != 0 ? jobs : usableCpus(), 1,
                                   std::max<std::size_t>(count, 1));
}

bool makeInOrder(std::size_t count, const std::function<MadePlace(std::size_t)>& make,
                 const std::function<void(std::size_t, const std::string&)>& deliver,
                 const std::function<void(const BatchProgress&)>& progress, std::string& whyNot,
                 std::size_t& failed, std::size_t jobs) {
    const auto began = std::chrono::steady_clock::now();
    const std::size_t workers = batchWorkers(count, jobs);
    // A worker may run this far ahead of the place being handed on.
    const std::size_t window = 4 * workers;

    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::optional<MadePlace>> built(count);
    std::size_t next = 0;       // the next place a worker takes
    std::size_t delivered = 0;  // places handed on
    bool stopping = false;

    const auto work = [&] {
        for (;;) {
            std::size_t index = 0;
            {
                std::unique_lock lock(mutex);
                changed.wait(
                    lock, [&] { return stopping || next >= count || next < delivered + window; });
                if (stopping || next >= count) return;
                index = next++;
            }
            MadePlace result;
            try {
                result = make(index);
            } catch (const std::exception& e) {
                result.whyNot = e.what();
            }
            if (!result.text && result.whyNot.empty())
                result.whyNot = "the place could not be computed";
            {
                std::lock_guard lock(mutex);
                built[index] = std::move(result);
            }
            changed.notify_all();
        }
    };
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < workers; ++i) threads.emplace_back(work);

    const auto stop = [&] {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        changed.notify_all();
        for (std::thread& thread : threads) thread.join();
    };
    bool ok = true;
    try {
        for (std::size_t i = 0; i < count; ++i) {
            MadePlace result;
            {
                std::unique_lock lock(mutex);
                changed.wait(lock, [&] { return built[i].has_value(); });
                result = std::move(*built[i]);
                built[i].reset();
                delivered = i + 1;
            }
            changed.notify_all();
            if (!result.text) {
                whyNot = result.whyNot;
                failed = i;
                ok = false;
                break;
            }
            deliver(i, *result.text);
            const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - began;
            if (progress) progress({i + 1, count, elapsed.count()});
        }
    } catch (...) {
        stop();
        throw;
    }
    stop();
    return ok;
}

}  // namespace quorvale::exporting
