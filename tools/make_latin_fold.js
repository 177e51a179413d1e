#!/usr/bin/env node
// One-off: writes src/places/latin_fold_table.h, the base letters of the Latin
// letters with diacritics (U+00C0 to U+0259 and U+1E00 to U+1EFF), lower case,
// from Unicode's canonical decompositions as Node's ICU carries them. Letters
// that do not decompose (ø, ł, đ, ß, æ, ə ...) are named below. The build does
// not run this; the header it wrote is committed.
//
//   node tools/make_latin_fold.js > src/places/latin_fold_table.h
'use strict';

const undecomposed = {
    'Æ': 'ae', 'Ð': 'd', 'Ø': 'o', 'Þ': 'th', 'ß': 'ss', 'æ': 'ae', 'ð': 'd', 'ø': 'o', 'þ': 'th',
    'Đ': 'd', 'đ': 'd', 'Ħ': 'h', 'ħ': 'h', 'ı': 'i', 'Ĳ': 'ij', 'ĳ': 'ij', 'ĸ': 'k', 'Ŀ': 'l',
    'ŀ': 'l', 'Ł': 'l', 'ł': 'l', 'ŉ': 'n', 'Ŋ': 'ng', 'ŋ': 'ng', 'Œ': 'oe', 'œ': 'oe',
    'Ŧ': 't', 'ŧ': 't', 'ſ': 's', 'ƀ': 'b', 'Ɓ': 'b', 'Ƃ': 'b', 'ƃ': 'b', 'Ƈ': 'c', 'ƈ': 'c',
    'Ɖ': 'd', 'Ɗ': 'd', 'Ƌ': 'd', 'ƌ': 'd', 'Ƒ': 'f', 'ƒ': 'f', 'Ɠ': 'g', 'Ɨ': 'i', 'Ƙ': 'k',
    'ƙ': 'k', 'ƚ': 'l', 'Ɲ': 'n', 'ƞ': 'n', 'Ɵ': 'o', 'Ƥ': 'p', 'ƥ': 'p', 'ƫ': 't', 'Ƭ': 't',
    'ƭ': 't', 'Ʈ': 't', 'Ʋ': 'v', 'Ƴ': 'y', 'ƴ': 'y', 'Ƶ': 'z', 'ƶ': 'z', 'Ǆ': 'dz', 'ǅ': 'dz',
    'ǆ': 'dz', 'Ǉ': 'lj', 'ǈ': 'lj', 'ǉ': 'lj', 'Ǌ': 'nj', 'ǋ': 'nj', 'ǌ': 'nj', 'Ǥ': 'g',
    'ǥ': 'g', 'Ǳ': 'dz', 'ǲ': 'dz', 'ǳ': 'dz', 'ȡ': 'd', 'Ȥ': 'z', 'ȥ': 'z', 'ȴ': 'l',
    'ȵ': 'n', 'ȶ': 't', 'ȷ': 'j', 'Ⱥ': 'a', 'Ȼ': 'c', 'ȼ': 'c', 'Ƚ': 'l', 'Ⱦ': 't', 'ȿ': 's',
    'ɀ': 'z', 'Ƀ': 'b', 'Ʉ': 'u', 'Ɇ': 'e', 'ɇ': 'e', 'Ɉ': 'j', 'ɉ': 'j', 'Ɋ': 'q', 'ɋ': 'q',
    'Ɍ': 'r', 'ɍ': 'r', 'Ɏ': 'y', 'ɏ': 'y', 'ẞ': 'ss', 'Ə': 'e', 'ǝ': 'e', 'ə': 'e',
};

function baseOf(codePoint) {
    const letter = String.fromCodePoint(codePoint);
    const stripped = letter.normalize('NFD').replace(/[\u0300-\u036f]/g, '');
    const base = [...stripped].map((c) => undecomposed[c] || c).join('').toLowerCase();
    return /^[a-z]+$/.test(base) ? base : '';
}

function table(name, first, last) {
    const entries = [];
    for (let c = first; c <= last; ++c) entries.push(`"${baseOf(c)}"`);
    const rows = [];
    for (let i = 0; i < entries.length; i += 12) rows.push('    ' + entries.slice(i, i + 12).join(', ') + ',');
    return [
        `inline constexpr char32_t ${name}First = 0x${first.toString(16).toUpperCase()};`,
        `inline constexpr const char* ${name}[${last - first + 1}] = {`,
        ...rows,
        '};',
    ].join('\n');
}

process.stdout.write([
    '#pragma once',
    '// Written by tools/make_latin_fold.js: the lower-case base letters of the',
    '// Latin letters with diacritics, "" where a code point is no such letter.',
    '',
    'namespace quorvale::places {',
    '',
    '// clang-format off',
    table('latin1AndExtended', 0xC0, 0x259),
    '',
    table('latinExtendedAdditional', 0x1E00, 0x1EFF),
    '// clang-format on',
    '',
    '}  // namespace quorvale::places',
    '',
].join('\n'));
