#pragma once
// Whole numbers written onto the end of a text in place, as printf's %02d
// and %0*d write them, for the writers' dates and times.
#include <string>

namespace quorvale::exporting {

// value 0 .. 99 as two digits: 7 is "07". Given a value outside: as %02d.
void appendTwoDigits(std::string& text, int value);

// value as %0*d writes it: at least width characters, the sign counting
// among them, padded with zeros after the sign ("2027", "0042", "-007",
// "12345" at width 4).
void appendZeroPadded(std::string& text, long long value, int width);

}  // namespace quorvale::exporting
