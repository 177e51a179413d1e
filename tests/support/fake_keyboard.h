#pragma once
// Test doubles for the machine: a keyboard that plays a fixed list of keys
// and a clock whose pauses take no time.
#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/clock.h"
#include "platform/keyboard.h"

namespace quorvale::testing {

// Thrown when the code under test waits for more keys than the test gave it,
// so a loop that never ends fails the test at once.
struct KeysRanOut : std::runtime_error {
    KeysRanOut() : std::runtime_error("the test ran out of keys") {}
};

class FakeKeyboard : public Keyboard {
  public:
    explicit FakeKeyboard(std::vector<KeyPress> keys = {}) : keys_(std::move(keys)) {}
    KeyPress waitKey() override {
        if (next_ >= keys_.size()) throw KeysRanOut{};
        return keys_[next_++];
    }
    std::size_t keysLeft() const { return keys_.size() - next_; }

  private:
    std::vector<KeyPress> keys_;
    std::size_t next_ = 0;
};

class StillClock : public Clock {
  public:
    void pause(int) override {}
};

}  // namespace quorvale::testing
