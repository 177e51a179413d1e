// parseKeyScript on any text.
//
// Properties:
// - a script either gives keys or names a line of the script and a token
//   found in it;
// - the keys it gives, written back as Char:N and Ext:N tokens, read back to
//   the same keys, and so do the original script's with a comment after it.
#include <algorithm>
#include <string>
#include <variant>
#include <vector>

#include "fuzz_support.h"
#include "platform/headless/key_script.h"

using namespace quorvale;
using namespace quorvale::fuzzing;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string script(asText(data, size));
    const auto parsed = parseKeyScript(script);
    if (const auto* error = std::get_if<KeyScriptError>(&parsed)) {
        const auto lines = static_cast<int>(std::count(script.begin(), script.end(), '\n')) + 1;
        FUZZ_CHECK(error->line >= 1 && error->line <= lines);
        FUZZ_CHECK(!error->token.empty());
        FUZZ_CHECK(script.find(error->token) != std::string::npos);
        const std::string message = error->message();
        FUZZ_CHECK(!message.empty());
        FUZZ_CHECK(std::all_of(message.begin(), message.end(),
                               [](char c) { return c >= 0x20 && c < 0x7f; }));
        FUZZ_CHECK(message.size() <= 64 + 60 * 4 + 3);
        return 0;
    }
    const auto& keys = std::get<std::vector<KeyPress>>(parsed);
    std::string written;
    for (const KeyPress& key : keys)
        written += (key.extended ? "Ext:" : "Char:") + std::to_string(key.code) + "\n";
    const auto reread = parseKeyScript(written);
    FUZZ_CHECK(std::holds_alternative<std::vector<KeyPress>>(reread));
    FUZZ_CHECK(std::get<std::vector<KeyPress>>(reread) == keys);

    const auto commented = parseKeyScript(script + "\n# the end \"\n");
    FUZZ_CHECK(std::holds_alternative<std::vector<KeyPress>>(commented));
    FUZZ_CHECK(std::get<std::vector<KeyPress>>(commented) == keys);
    return 0;
}
