#pragma once
#include <cstdint>

namespace quorvale {

// The program's only timed waits: 1 second and 0.25 second. Keys typed
// meanwhile stay queued for the next read. The frontend shows the screen as
// it stands before the pause.
class Clock {
  public:
    virtual ~Clock() = default;
    virtual void pause(int pause_ms) = 0;
};

}  // namespace quorvale
