#pragma once
// The outcome of a start-up step (a frontend taking over its display, the
// data directory made ready): done, or why not in one line for the user.
#include <string>
#include <utility>

namespace quorvale {

struct [[nodiscard]] StartStatus {
    std::string error;  // empty when the step is done
    bool ok() const { return error.empty(); }
};

inline StartStatus startFailed(std::string why) { return StartStatus{std::move(why)}; }

}  // namespace quorvale
