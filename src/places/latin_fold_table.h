/*
 * Two arrays give base letters by position: a code point's entry lies at its distance from the
 * array's first code point, so the order of the entries carries the meaning. The lookup in
 * fold_name.cpp takes the lengths from the arrays themselves. Capital and small letters have
 * separate entries with the same lower-case text (À and à both give "a"), so no change of case is
 * needed after the lookup.
 */
#pragma once
// Written by tools/make_latin_fold.js: the lower-case base letters of the
// Latin letters with diacritics, "" where a code point is no such letter.

namespace quorvale::places {

// clang-format off
inline constexpr char32_t latin1AndExtendedFirst = 0xC0;
// Covers U+00C0 to U+0259, since 0xC0 + 409 = 0x259. ß is U+00DF, so its entry is 0xDF - 0xC0 =
// 31, "ss". The multiplication and division signs, entries 23 and 55, are "", and foldName then
// keeps their own bytes. An entry put in or left out midway shifts every later letter. Too many
// entries do not compile; too few leave null pointers at the end, which foldName would read
// through.
inline constexpr const char* latin1AndExtended[410] = {
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e",
    "i", "i", "i", "i", "d", "n", "o", "o", "o", "o", "o", "",
    "o", "u", "u", "u", "u", "y", "th", "ss", "a", "a", "a", "a",
    "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",
    "d", "n", "o", "o", "o", "o", "o", "", "o", "u", "u", "u",
    "u", "y", "th", "y", "a", "a", "a", "a", "a", "a", "c", "c",
    "c", "c", "c", "c", "c", "c", "d", "d", "d", "d", "e", "e",
    "e", "e", "e", "e", "e", "e", "e", "e", "g", "g", "g", "g",
    "g", "g", "g", "g", "h", "h", "h", "h", "i", "i", "i", "i",
    "i", "i", "i", "i", "i", "i", "ij", "ij", "j", "j", "k", "k",
    "k", "l", "l", "l", "l", "l", "l", "l", "l", "l", "l", "n",
    "n", "n", "n", "n", "n", "n", "ng", "ng", "o", "o", "o", "o",
    "o", "o", "oe", "oe", "r", "r", "r", "r", "r", "r", "s", "s",
    "s", "s", "s", "s", "s", "s", "t", "t", "t", "t", "t", "t",
    "u", "u", "u", "u", "u", "u", "u", "u", "u", "u", "u", "u",
    "w", "w", "y", "y", "y", "z", "z", "z", "z", "z", "z", "s",
    "b", "b", "b", "b", "", "", "", "c", "c", "d", "d", "d",
    "d", "", "", "e", "", "f", "f", "g", "", "", "", "i",
    "k", "k", "l", "", "", "n", "n", "o", "o", "o", "", "",
    "p", "p", "", "", "", "", "", "t", "t", "t", "t", "u",
    "u", "", "v", "y", "y", "z", "z", "", "", "", "", "",
    "", "", "", "", "", "", "", "", "dz", "dz", "dz", "lj",
    "lj", "lj", "nj", "nj", "nj", "a", "a", "i", "i", "o", "o", "u",
    "u", "u", "u", "u", "u", "u", "u", "u", "u", "e", "a", "a",
    "a", "a", "ae", "ae", "g", "g", "g", "g", "k", "k", "o", "o",
    "o", "o", "", "", "j", "dz", "dz", "dz", "g", "g", "", "",
    "n", "n", "a", "a", "ae", "ae", "o", "o", "a", "a", "a", "a",
    "e", "e", "e", "e", "i", "i", "i", "i", "o", "o", "o", "o",
    "r", "r", "r", "r", "u", "u", "u", "u", "s", "s", "t", "t",
    "", "", "h", "h", "", "d", "", "", "z", "z", "a", "a",
    "e", "e", "o", "o", "o", "o", "o", "o", "o", "o", "y", "y",
    "l", "n", "t", "j", "", "", "a", "c", "c", "l", "t", "s",
    "z", "", "", "b", "u", "", "e", "e", "j", "j", "q", "q",
    "r", "r", "y", "y", "", "", "", "", "", "", "", "",
    "", "e",
};

// Code points from U+025A to U+1DFF lie between the two tables, and the lookup gives "" for them.
inline constexpr char32_t latinExtendedAdditionalFirst = 0x1E00;
// Covers U+1E00 to U+1EFF. A letter with two marks still gives one base letter: ế, U+1EBF, is
// entry 191, "e". Capital ẞ, U+1E9E, is entry 158 and gives "ss" as ß does in the first table, so
// both forms fold alike.
inline constexpr const char* latinExtendedAdditional[256] = {
    "a", "a", "b", "b", "b", "b", "b", "b", "c", "c", "d", "d",
    "d", "d", "d", "d", "d", "d", "d", "d", "e", "e", "e", "e",
    "e", "e", "e", "e", "e", "e", "f", "f", "g", "g", "h", "h",
    "h", "h", "h", "h", "h", "h", "h", "h", "i", "i", "i", "i",
    "k", "k", "k", "k", "k", "k", "l", "l", "l", "l", "l", "l",
    "l", "l", "m", "m", "m", "m", "m", "m", "n", "n", "n", "n",
    "n", "n", "n", "n", "o", "o", "o", "o", "o", "o", "o", "o",
    "p", "p", "p", "p", "r", "r", "r", "r", "r", "r", "r", "r",
    "s", "s", "s", "s", "s", "s", "s", "s", "s", "s", "t", "t",
    "t", "t", "t", "t", "t", "t", "u", "u", "u", "u", "u", "u",
    "u", "u", "u", "u", "v", "v", "v", "v", "w", "w", "w", "w",
    "w", "w", "w", "w", "w", "w", "x", "x", "x", "x", "y", "y",
    "z", "z", "z", "z", "z", "z", "h", "t", "w", "y", "", "s",
    "", "", "ss", "", "a", "a", "a", "a", "a", "a", "a", "a",
    "a", "a", "a", "a", "a", "a", "a", "a", "a", "a", "a", "a",
    "a", "a", "a", "a", "e", "e", "e", "e", "e", "e", "e", "e",
    "e", "e", "e", "e", "e", "e", "e", "e", "i", "i", "i", "i",
    "o", "o", "o", "o", "o", "o", "o", "o", "o", "o", "o", "o",
    "o", "o", "o", "o", "o", "o", "o", "o", "o", "o", "o", "o",
    "u", "u", "u", "u", "u", "u", "u", "u", "u", "u", "u", "u",
    "u", "u", "y", "y", "y", "y", "y", "y", "y", "y", "", "",
    "", "", "", "",
};
// clang-format on

}  // namespace quorvale::places
