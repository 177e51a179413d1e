#include "events/events.h"

#include <gtest/gtest.h>

namespace quorvale::events {
namespace {

TEST(EventSearch, Smoke) {
    const EventSearch s = findEvents({44.5, -88.0, 0}, 1577836800.0, 1577836800.0 + 3 * 86400);
    ASSERT_EQ(s.error, EngineError::none);
    for (const Event& e : s.events) printf("%d %.3f\n", static_cast<int>(e.kind), e.at);
}

}  // namespace
}  // namespace quorvale::events
