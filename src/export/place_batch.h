#pragma once
// Many places computed at once: on the CPUs the process may use, each place
// computed and written out as text by a worker, the texts handed on in the
// order given, with only a few more held than the workers, so that a batch
// of the whole world never has to fit in memory.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace quorvale::exporting {

struct BatchProgress {
    std::size_t done = 0;  // places handed on
    std::size_t total = 0;
    double seconds = 0;  // since the batch began
};

// A place's text, or the line that says why there is none.
struct MadePlace {
    std::optional<std::string> text;
    std::string whyNot;
};

// The workers a batch of count places starts: jobs, or where jobs is 0 the
// CPUs the process may use (usable_cpus.h), no more than the places, at least 1.
std::size_t batchWorkers(std::size_t count, std::size_t jobs);

// make(i) makes the i-th place's text on one of batchWorkers(count, jobs)
// threads; deliver(i, text) gets them on the calling thread from 0 up, each
// once. The first place that cannot be made stops the batch: false, with its
// index in failed and its line in whyNot. progress is called on the calling
// thread after each place.
bool makeInOrder(std::size_t count, const std::function<MadePlace(std::size_t)>& make,
                 const std::function<void(std::size_t, const std::string&)>& deliver,
                 const std::function<void(const BatchProgress&)>& progress, std::string& whyNot,
                 std::size_t& failed, std::size_t jobs = 0);

}  // namespace quorvale::exporting
