// The server's bounded parts: the token buckets, the day cache, the query's
// decoding and the listen address.
#include <gtest/gtest.h>

#include "server/day_cache.h"
#include "server/http_server.h"
#include "server/query_text.h"
#include "server/rate_limit.h"

namespace quorvale::server {
namespace {

// admit takes the time in seconds and returns 0 for a request let through, otherwise the whole
// seconds to wait, rounded up. A refusal costs no token: after the one at 100, half a second at
// rate 2 brings exactly one token, which the next call spends.
TEST(TokenBuckets, BurstThenWaitThenRefill) {
    TokenBuckets limits;
    limits.rate = 2;
    limits.burst = 3;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(admit(limits, "a", 100), 0);
    EXPECT_EQ(admit(limits, "a", 100), 1);    // half a second to a token: 1 s
    EXPECT_EQ(admit(limits, "b", 100), 0);    // another client has its own bucket
    EXPECT_EQ(admit(limits, "a", 100.5), 0);  // refilled one
    EXPECT_EQ(admit(limits, "a", 100.5), 1);
    limits.rate = 0.1;
    // A new client starts with a full bucket of three: this call and the two in the loop empty it,
    // so the fourth has to wait.
    EXPECT_EQ(admit(limits, "c", 0), 0);
    for (int i = 0; i < 2; ++i) admit(limits, "c", 0);
    EXPECT_EQ(admit(limits, "c", 0), 10);  // a token every 10 s
}

TEST(TokenBuckets, ManyClientsStayBounded) {
    TokenBuckets limits;
    limits.mostClients = 100;
    for (int i = 0; i < 10000; ++i) admit(limits, "client" + std::to_string(i), i * 0.001);
    EXPECT_LE(limits.buckets.size(), 100u);
}

// The cache is bounded by days, not by records, so blank days are enough to give a record its
// weight.
std::shared_ptr<const exporting::PlaceRecord> daysOf(std::size_t count) {
    auto record = std::make_shared<exporting::PlaceRecord>();
    record->days.resize(count);
    return record;
}

// Looking a place up counts as using it. With a and b the cache holds 8 days; c would make 12,
// over the bound of 10, so b, unused for longest, is dropped and 8 remain.
TEST(DayCache, DropsTheLeastRecentlyUsedPastItsDays) {
    DayCache cache;
    cache.mostDays = 10;
    keepPlace(cache, "a", daysOf(4));
    keepPlace(cache, "b", daysOf(4));
    EXPECT_TRUE(cachedPlace(cache, "a"));  // a is now the most recent
    keepPlace(cache, "c", daysOf(4));      // b goes
    EXPECT_TRUE(cachedPlace(cache, "a"));
    EXPECT_FALSE(cachedPlace(cache, "b"));
    EXPECT_TRUE(cachedPlace(cache, "c"));
    EXPECT_EQ(cache.heldDays, 8u);
    keepPlace(cache, "huge", daysOf(11));  // longer than the bound: not kept, nothing dropped
    EXPECT_FALSE(cachedPlace(cache, "huge"));
    EXPECT_EQ(cache.heldDays, 8u);
}

TEST(QueryText, DecodesAndCanonicalises) {
    // The empty piece between the two ampersands gives no parameter, so three are left.
    const auto query = parseQuery("city=Springfield%2C+IL&&days=3&flag");
    ASSERT_TRUE(query);
    ASSERT_EQ(query->size(), 3u);
    EXPECT_EQ((*query)[0].value, "Springfield, IL");
    EXPECT_EQ((*query)[2].name, "flag");
    EXPECT_EQ((*query)[2].value, "");
    // Parameter order, a plus sign or %20 for a space, an escaped or plain comma, and "flag" with
    // or without its equals sign must all come to one canonical text.
    EXPECT_EQ(canonicalQuery(*query),
              canonicalQuery(*parseQuery("flag=&days=3&city=Springfield,%20IL")));
    EXPECT_EQ(canonicalQuery(*parseQuery("b=1&a=S%C3%A3o")), "a=S%C3%A3o&b=1");
    // Refused are escapes cut short or not hexadecimal, a NUL byte, and bytes that are not valid
    // UTF-8; the last one encodes a surrogate.
    for (const char* bad : {"a=%", "a=%4", "a=%GG", "a=%00", "a=%FF", "a=%ED%A0%80"})
        EXPECT_FALSE(parseQuery(bad)) << bad;
}

// The port is required and ends at 65535, an IPv6 address needs brackets, and localhost is stored
// as 127.0.0.1. A host that is not loopback is refused even with a good port.
TEST(ListenAddress, LoopbackForms) {
    struct Case {
        const char* text;
        bool ok;
        const char* address;
        unsigned short port;
    };
    const Case cases[] = {
        {"127.0.0.1:8080", true, "127.0.0.1", 8080},
        {"[::1]:0", true, "::1", 0},
        {"localhost:9", true, "127.0.0.1", 9},
        {"127.0.0.1", false, "", 0},
        {"::1:80", false, "", 0},
        {"127.0.0.1:65536", false, "", 0},
        {"127.0.0.1:8o", false, "", 0},
        {"example.org:80", false, "", 0},
    };
    for (const Case& c : cases) {
        ServerSetting setting;
        std::string whyNot;
        EXPECT_EQ(parseListen(c.text, setting, whyNot), c.ok) << c.text;
        if (!c.ok) {
            // The reason must name the option; the address and port of a refused case are not
            // compared.
            EXPECT_NE(whyNot.find("--listen"), std::string::npos);
            continue;
        }
        EXPECT_EQ(setting.address, c.address);
        EXPECT_EQ(setting.port, c.port);
    }
}

}  // namespace
}  // namespace quorvale::server
