#pragma once
// The form of a name that matching compares: "São Paulo" -> "sao paulo".
#include <string>
#include <string_view>

namespace quorvale::places {

// Lower case; Latin letters with diacritics to their base letters (ø -> o,
// ß -> ss); combining marks, apostrophes and full stops dropped ("St. John's"
// -> "st johns"); any other ASCII punctuation and white space made one
// space, none at either end. Letters of other scripts and bytes that are not
// UTF-8 are kept as they are.
std::string foldName(std::string_view text);

// The key a name is matched by: its folded form with the short and long
// forms of a word made one, Saint, St and Sainte, Ste to "st", Ft to
// "fort", Mt to "mount", Pt to "port" ("Ft. Lauderdale" -> "fort lauderdale").
std::string matchKey(std::string_view text);

}  // namespace quorvale::places
