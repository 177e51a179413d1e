#pragma once
// Many places computed at once: on the CPUs the process may use, each place
// computed and written out as text by a worker, the texts handed on in the
// order given, with only a few more held than the workers, so that a batch
// of the whole world never has to fit in memory.
#include <atomic>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace quorvale::exporting {

struct BatchProgress {
    std::size_t done = 0;  // places handed on
    std::size_t total = 0;
    double seconds = 0;  // since the batch began
    // The days made so far across all places, as the making counts them in
    // a DayCount, and all the days of the batch; 0 of 0 without a count.
    std::size_t daysDone = 0;
    std::size_t daysTotal = 0;
};

// The days the making of the places has got through, added to by the
// workers as each piece of a place is made and read by the progress.
struct DayCount {
    std::atomic<std::size_t> done{0};
    std::size_t total = 0;
};

// How often the progress is told while the calling thread waits for the
// next place: a long first place is shown long before it is done.
inline constexpr int progressTickMs = 100;

// A place's text, or the line that says why there is none.
struct MadePlace {
    std::optional<std::string> text;
    std::string whyNot;
    bool outOfMemory = false;  // the making ran out of memory
};

// The workers a batch of count places starts: jobs, or where jobs is 0 the
// CPUs the process may use (usable_cpus.h), no more than the places, at least 1.
std::size_t batchWorkers(std::size_t count, std::size_t jobs);

// make(i) makes the i-th place's text on some thread; deliver(i, text) gets
// them on the calling thread from 0 up, each once. The first place that
// cannot be made stops the batch: false, with its index in failed and its
// line in whyNot. A place whose making ran out of memory stops the batch
// with std::bad_alloc on the calling thread. progress is called on the
// calling thread after each place.
bool makeInOrder(std::size_t count, const std::function<MadePlace(std::size_t)>& make,
                 const std::function<void(std::size_t, const std::string&)>& deliver,
                 const std::function<void(const BatchProgress&)>& progress, std::string& whyNot,
                 std::size_t& failed, std::size_t jobs = 0);

// Hands a chunk of a place's text on; it may wait while the chunks of the
// place not yet handed on hold more than the batch's bound.
using EmitChunk = std::function<void(std::string&& chunk)>;

// How the making of a place ended: done, or the line that says why not.
struct PlaceEnd {
    bool done = false;
    std::string whyNot;
};

// The same as makeInOrder with each place made in chunks: make(i, emit)
// makes the i-th place on some thread, handing on its text in chunks;
// deliver(i, chunk) gets them on the calling thread, the places from 0 up and
// each place's chunks in order. At most as many places as there are workers
// are made at once, and each holds at most about heldBytes of text not yet
// delivered, so memory depends on neither the span nor the number of places.
// workers: 0 for as many as the machine has cores. progress is called on
// the calling thread after each place and every progressTickMs while it
// waits for the next chunk; with days, the count it reads the days from,
// also after each chunk.
bool streamInOrder(std::size_t count, std::size_t workers, std::size_t heldBytes,
                   const std::function<PlaceEnd(std::size_t, const EmitChunk&)>& make,
                   const std::function<void(std::size_t, const std::string&)>& deliver,
                   const std::function<void(const BatchProgress&)>& progress, std::string& whyNot,
                   std::size_t& failed, const DayCount* days = nullptr);

}  // namespace quorvale::exporting
