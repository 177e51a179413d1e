#pragma once
// Many places computed at once: on all cores, handed on in the order given,
// with only a few more held than the cores at work, so that a batch of the
// whole world never has to fit in memory.
#include <cstddef>
#include <functional>
#include <string>

#include "export/accurate_places.h"

namespace quorvale {

struct BatchProgress {
    std::size_t done = 0;  // places handed on
    std::size_t total = 0;
    double seconds = 0;  // since the batch began
};

// build(i) makes the i-th place on some thread; deliver(i, record) gets
// them on the calling thread from 0 up, each once. The first place that
// cannot be built stops the batch: false with its line in whyNot (prefixed
// by failed(i)). progress is called on the calling thread after each place.
bool buildInOrder(std::size_t count, const std::function<exporting::PlaceBuild(std::size_t)>& build,
                  const std::function<void(std::size_t, const exporting::PlaceRecord&)>& deliver,
                  const std::function<void(const BatchProgress&)>& progress, std::string& whyNot,
                  std::size_t& failed);

}  // namespace quorvale
