/*
 * Runs a caller's make function for many places on worker threads and hands the resulting text to
 * deliver on the calling thread, in index order. Each worker claims the next index, fills that
 * place's slot with chunks and marks it finished, while the calling thread empties the slots from
 * 0 up. One mutex and one condition variable guard the slots' contents, the claim counter, the
 * delivered count and the stop flag. With a single worker no thread is started, and each chunk
 * goes straight from make to deliver.
 */
#include "export/place_batch.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <limits>
#include <mutex>
#include <new>
#include <optional>
#include <thread>
#include <vector>

#include "export/usable_cpus.h"

namespace quorvale::exporting {

// Eight jobs for three places give 3 workers. For no places the upper bound is still 1, since
// std::clamp needs its bounds in order.
std::size_t batchWorkers(std::size_t count, std::size_t jobs) {
    return std::clamp<std::size_t>(jobs != 0 ? jobs : usableCpus(), 1,
                                   std::max<std::size_t>(count, 1));
}

namespace {

// What a place being made holds for the calling thread.
struct PlaceSlot {
    std::deque<std::string> chunks;
    // Bytes queued since the calling thread last emptied the slot; emit waits on this count.
    std::size_t bytes = 0;
    bool finished = false;
    PlaceEnd end;
    bool outOfMemory = false;
};

// Thrown through a place's making when the batch stops.
struct BatchStopped {};

}  // namespace

bool streamInOrder(std::size_t count, std::size_t workers, std::size_t heldBytes,
                   const std::function<PlaceEnd(std::size_t, const EmitChunk&)>& make,
                   const std::function<void(std::size_t, const std::string&)>& deliver,
                   const std::function<void(const BatchProgress&)>& progress, std::string& whyNot,
                   std::size_t& failed, const DayCount* days) {
    const auto began = std::chrono::steady_clock::now();
    // Called on this thread only, so that the progress never draws from two.
    const auto report = [&](std::size_t placesDone) {
        if (!progress) return;
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - began;
        BatchProgress now{placesDone, count, elapsed.count()};
        if (days) {
            now.daysTotal = days->total;
            now.daysDone = std::min(days->done.load(), days->total);
        }
        progress(now);
    };
    // hardware_concurrency may return 0 when the number is unknown; the clamp then makes it 1.
    if (workers == 0) workers = std::thread::hardware_concurrency();
    workers = std::clamp<std::size_t>(workers, 1, std::max<std::size_t>(count, 1));
    // Under a limit of the address space the allocator of a thread of its
    // own may take a syscall for every allocation near the limit: the
    // places are then made on the calling thread, whose allocator fails
    // cleanly.
    struct rlimit space {};
    if (::getrlimit(RLIMIT_AS, &space) == 0 && space.rlim_cur != RLIM_INFINITY) workers = 1;
    if (workers == 1) {
        for (std::size_t i = 0; i < count; ++i) {
            const PlaceEnd end = make(i, [&](std::string&& chunk) {
                deliver(i, chunk);
                // The place is made on this thread: its chunks are the only
                // moments the days it has made can be told.
                if (days) report(i);
            });
            if (!end.done) {
                whyNot = end.whyNot.empty() ? "the place could not be computed" : end.whyNot;
                failed = i;
                return false;
            }
            report(i + 1);
        }
        return true;
    }

    std::mutex mutex;
    std::condition_variable changed;
    // Sized once and never grown: workers and the calling thread keep references to elements
    // outside the lock.
    std::vector<PlaceSlot> slots(count);
    std::size_t next = 0;       // the next place a worker takes
    std::size_t delivered = 0;  // places handed on whole
    bool stopping = false;

    const auto work = [&] {
        for (;;) {
            std::size_t index = 0;
            {
                // With 4 workers and 2 places delivered, index 5 may be claimed but 6 waits, which
                // bounds the places holding text.
                std::unique_lock lock(mutex);
                // No more places in the making than there are workers.
                changed.wait(
                    lock, [&] { return stopping || next >= count || next < delivered + workers; });
                if (stopping || next >= count) return;
                index = next++;
            }
            PlaceSlot& slot = slots[index];
            const EmitChunk emit = [&](std::string&& chunk) {
                std::unique_lock lock(mutex);
                // The bound is tested before the chunk is added, so a slot can exceed it by one
                // chunk. A chunk larger than the whole bound still gets into an empty slot instead
                // of waiting forever.
                changed.wait(lock, [&] { return stopping || slot.bytes <= heldBytes; });
                if (stopping) throw BatchStopped{};
                slot.bytes += chunk.size();
                slot.chunks.push_back(std::move(chunk));
                changed.notify_all();
            };
            PlaceEnd end;
            bool outOfMemory = false;
            try {
                end = make(index, emit);
            } catch (const BatchStopped&) {
                return;
            } catch (const std::bad_alloc&) {
                outOfMemory = true;
            } catch (const std::exception& e) {
                // The assignment from make never happened, so end.done is still false and the
                // place counts as failed.
                end.whyNot = e.what();
            }
            if (!end.done && end.whyNot.empty() && !outOfMemory)
                end.whyNot = "the place could not be computed";
            {
                std::lock_guard lock(mutex);
                // The result is stored before finished is set, under one lock, so whoever sees
                // finished may read the result without locking.
                slot.end = std::move(end);
                slot.outOfMemory = outOfMemory;
                slot.finished = true;
            }
            changed.notify_all();
        }
    };
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < workers; ++i) threads.emplace_back(work);
    // The flag changes under the mutex so that no worker can miss the wake-up between its test and
    // its sleep. The joins must come before the slots and the mutex are destroyed.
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
        for (std::size_t i = 0; i < count && ok; ++i) {
            PlaceSlot& slot = slots[i];
            for (;;) {
                std::deque<std::string> ready;
                bool finished = false;
                bool waited = false;
                {
                    std::unique_lock lock(mutex);
                    // wait_for returns its predicate's value, so waited means a tick passed with
                    // nothing to hand on.
                    waited =
                        !changed.wait_for(lock, std::chrono::milliseconds(progressTickMs),
                                          [&] { return slot.finished || !slot.chunks.empty(); });
                    if (!waited) {
                        // Swapping lets deliver run without the lock. Reading finished under the
                        // same lock proves that no chunk follows these.
                        ready.swap(slot.chunks);
                        slot.bytes = 0;
                        finished = slot.finished;
                    }
                }
                if (waited) {
                    report(i);
                    continue;
                }
                changed.notify_all();
                // Chunks go out before the result is looked at, so a place that fails midway has
                // already delivered its earlier text.
                for (const std::string& chunk : ready) deliver(i, chunk);
                if (!finished) {
                    if (days) report(i);
                    continue;
                }
                if (slot.outOfMemory) throw std::bad_alloc();
                if (!slot.end.done) {
                    whyNot = slot.end.whyNot;
                    failed = i;
                    ok = false;
                }
                break;
            }
            if (!ok) break;
            {
                std::lock_guard lock(mutex);
                // Moves the claim window on by one place.
                delivered = i + 1;
            }
            changed.notify_all();
            report(i + 1);
        }
    } catch (...) {
        // An exception from deliver or progress also lands here; destroying a thread still
        // joinable would end the process.
        stop();
        throw;
    }
    stop();
    return ok;
}

bool makeInOrder(std::size_t count, const std::function<MadePlace(std::size_t)>& make,
                 const std::function<void(std::size_t, const std::string&)>& deliver,
                 const std::function<void(const BatchProgress&)>& progress, std::string& whyNot,
                 std::size_t& failed, std::size_t jobs) {
    // A place's text as one chunk, with no bound on it.
    const auto inOneChunk = [&](std::size_t i, const EmitChunk& emit) {
        MadePlace made = make(i);
        // Thrown so that streamInOrder treats it like any allocation failure inside make.
        if (made.outOfMemory) throw std::bad_alloc();
        if (!made.text) return PlaceEnd{false, made.whyNot};
        emit(std::move(*made.text));
        return PlaceEnd{true, {}};
    };
    // With the largest possible bound, the single emit of a place never waits for room.
    return streamInOrder(count, batchWorkers(count, jobs), std::numeric_limits<std::size_t>::max(),
                         inOneChunk, deliver, progress, whyNot, failed);
}

}  // namespace quorvale::exporting
