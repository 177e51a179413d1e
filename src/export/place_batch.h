#pragma once
// Many places computed at once: on all cores, each place computed and
// written out as text by a worker, the texts handed on in the order given,
// with only a few more held than the cores at work, so that a batch of the
// whole world never has to fit in memory.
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
    bool outOfMemory = false;  // the making ran out of memory
};

// make(i) makes the i-th place's text on some thread; deliver(i, text) gets
// them on the calling thread from 0 up, each once. The first place that
// cannot be made stops the batch: false, with its index in failed and its
// line in whyNot. A place whose making ran out of memory stops the batch
// with std::bad_alloc on the calling thread. progress is called on the
// calling thread after each place.
bool makeInOrder(std::size_t count, const std::function<MadePlace(std::size_t)>& make,
                 const std::function<void(std::size_t, const std::string&)>& deliver,
                 const std::function<void(const BatchProgress&)>& progress, std::string& whyNot,
                 std::size_t& failed);

}  // namespace quorvale::exporting
