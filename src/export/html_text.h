#pragma once
// Text for a page: what every page the program writes puts between its tags
// and in its attributes (always double-quoted).
#include <string>
#include <string_view>

namespace quorvale::exporting {

// Given any bytes; returns them as page text: ill-formed UTF-8 replaced
// (wellFormedUtf8), controls dropped but the line end and the tab, and
// & < > " written as &amp; &lt; &gt; &quot;.
std::string htmlText(std::string_view given);

}  // namespace quorvale::exporting
