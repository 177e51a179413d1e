// The terminal's key decoder on any bytes arriving at any times.
//
// The input is a series of reads: a control byte, then up to 15 bytes. The
// control byte's low four bits give the read's length, its high four bits
// the time since the previous read, in steps of 20 ms (0 to 300 ms).
//
// Properties:
// - the decoder never leaves anything waiting for ever: once its deadline
//   has passed, expire() empties it, and after a quiet second a typed "a"
//   comes out as the key "a" at once, whatever came before;
// - an extended key always carries a scan code;
// - when no time passes, how the bytes were split into reads changes
//   nothing: one read of all of them gives the same keys as one byte a read.
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "platform/terminal/key_decoder.h"

using namespace quorvale;
using namespace quorvale::fuzzing;

namespace {

void drain(KeyDecoder& decoder, std::vector<KeyPress>& keys) {
    while (auto key = decoder.nextKey()) {
        FUZZ_CHECK(!key->extended || key->code != 0);
        keys.push_back(*key);
    }
    FUZZ_CHECK(!decoder.hasKey());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    KeyDecoder decoder;
    std::vector<KeyPress> keys;
    std::string allBytes;
    int64_t now_ms = 1000;
    std::size_t i = 0;
    while (i < size) {
        const uint8_t control = data[i++];
        const std::size_t length = std::min<std::size_t>(control & 0x0F, size - i);
        now_ms += (control >> 4) * 20;
        if (auto due = decoder.deadline(); due && *due <= now_ms) {
            decoder.expire(now_ms);
            FUZZ_CHECK(!decoder.deadline() || *decoder.deadline() > now_ms);
        }
        const std::string read(asText(data + i, length));
        i += length;
        allBytes += read;
        decoder.feed(read, now_ms);
        drain(decoder, keys);
    }
    now_ms += 1000;
    decoder.expire(now_ms);
    FUZZ_CHECK(!decoder.deadline());
    drain(decoder, keys);
    decoder.feed("a", now_ms);
    FUZZ_CHECK(decoder.nextKey() == charKey('a'));
    FUZZ_CHECK(!decoder.hasKey() && !decoder.deadline());

    // The same bytes with no time between them, in one read and byte by byte.
    KeyDecoder whole;
    KeyDecoder bytewise;
    whole.feed(allBytes, 0);
    for (char c : allBytes) bytewise.feed(std::string_view(&c, 1), 0);
    whole.expire(sequenceWait_ms + escapeWait_ms);
    bytewise.expire(sequenceWait_ms + escapeWait_ms);
    std::vector<KeyPress> fromWhole;
    std::vector<KeyPress> fromBytes;
    drain(whole, fromWhole);
    drain(bytewise, fromBytes);
    FUZZ_CHECK(fromWhole == fromBytes);
    return 0;
}
