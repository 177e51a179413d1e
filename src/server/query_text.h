#pragma once
// A request target's query as its parameters: "city=Springfield%2C+IL&days=3"
// split at '&' and '=', each name and value percent-decoded ('+' a blank).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvale::server {

struct QueryParameter {
    std::string name;
    std::string value;
};

// In the order given; a name may come twice (the caller refuses it).
using Query = std::vector<QueryParameter>;

// The parameters of query (the text after '?', without it); none when a
// percent escape is not two hex digits or a decoded text is not UTF-8 (a
// NUL byte counts as not UTF-8).
std::optional<Query> parseQuery(std::string_view query);

// The value of the parameter called name, or null.
const std::string* parameterOf(const Query& query, std::string_view name);

// The query with its parameters sorted by name and value and re-encoded,
// so that two orders of the same request give one text.
std::string canonicalQuery(const Query& query);

}  // namespace quorvale::server
