#pragma once
// LOCFILE.DAT texts the tests start the program with.

namespace quorvale::testing {

inline constexpr const char* lakesideFile = "Lakeside\r\n 44.5 \r\n-93.25 \r\nY\r\nYes\r\n";
inline constexpr const char* riverFile = "River\r\n 40 \r\n-90 \r\nY\r\nYes\r\n";

}  // namespace quorvale::testing
