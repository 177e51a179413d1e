// Build-time tool: turns the Linux console fonts into a C++ source holding the
// two PC fonts, so that the program needs no font file when it runs.
//
//   make_font_source OUT.cpp TEXT_FONT CHART_FONT [CHART_FALLBACK_FONT...]
//
// TEXT_FONT is an 8 x 16 PSF font whose first 256 glyphs stand in code page
// 437 order; they are taken by position. CHART_FONT is an 8 x 8 PSF font with a
// Unicode table: its glyphs stand in an order of their own, so each code page
// 437 byte is looked up by the Unicode character it shows. A character the
// chart font lacks is looked up in the fallback fonts (the same design with a
// wider repertoire), then under a look-alike, and is otherwise left blank; the
// blanks are listed on standard error.
#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/cp437.h"

namespace quorvale {
namespace {

struct PsfFont {
    std::string path;
    int glyphCount = 0;
    int width = 0;
    int height = 0;
    int bytesPerGlyph = 0;
    std::vector<uint8_t> glyphs;          // glyphCount * bytesPerGlyph
    std::map<char32_t, int> glyphOfChar;  // from the Unicode table; empty without one
};

[[noreturn]] void fail(const std::string& path, const std::string& what) {
    throw std::runtime_error(path + ": " + what);
}

// gzread also reads a file that is not compressed, so a plain .psf works too.
std::vector<uint8_t> readMaybeCompressed(const std::string& path) {
    gzFile file = gzopen(path.c_str(), "rb");
    if (!file) fail(path, "cannot open");
    std::vector<uint8_t> bytes;
    std::array<uint8_t, 8192> buffer{};
    for (;;) {
        const int n = gzread(file, buffer.data(), static_cast<unsigned>(buffer.size()));
        if (n < 0) {
            gzclose(file);
            fail(path, "cannot read");
        }
        if (n == 0) break;
        bytes.insert(bytes.end(), buffer.begin(), buffer.begin() + n);
    }
    gzclose(file);
    return bytes;
}

uint32_t le32(const std::vector<uint8_t>& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

// A glyph may carry several characters; the first glyph listing a character
// keeps it. A sequence (a character followed by combining marks) names no
// single character and is skipped.
void addChar(PsfFont& font, char32_t c, int glyph) { font.glyphOfChar.emplace(c, glyph); }

// PSF1: 16-bit little-endian entries per glyph, 0xFFFE starts the sequences,
// 0xFFFF ends the glyph's list.
void readPsf1Table(PsfFont& font, const std::vector<uint8_t>& b, std::size_t at) {
    bool inSequences = false;
    for (int glyph = 0; glyph < font.glyphCount; at += 2) {
        if (at + 1 >= b.size()) fail(font.path, "Unicode table cut short");
        const unsigned entry = b[at] | (b[at + 1] << 8);
        if (entry == 0xFFFF) {
            ++glyph;
            inSequences = false;
        } else if (entry == 0xFFFE) {
            inSequences = true;
        } else if (!inSequences) {
            addChar(font, entry, glyph);
        }
    }
}

// PSF2: UTF-8 characters per glyph, 0xFE starts the sequences, 0xFF ends the
// glyph's list.
void readPsf2Table(PsfFont& font, const std::vector<uint8_t>& b, std::size_t at) {
    bool inSequences = false;
    for (int glyph = 0; glyph < font.glyphCount;) {
        if (at >= b.size()) fail(font.path, "Unicode table cut short");
        const uint8_t lead = b[at];
        if (lead == 0xFF) {
            ++glyph;
            inSequences = false;
            ++at;
            continue;
        }
        if (lead == 0xFE) {
            inSequences = true;
            ++at;
            continue;
        }
        const int length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        if (at + length > b.size()) fail(font.path, "Unicode table cut short");
        char32_t c = length == 1 ? lead : lead & (0x3F >> (length - 1));
        for (int i = 1; i < length; ++i) c = (c << 6) | (b[at + i] & 0x3F);
        at += length;
        if (!inSequences) addChar(font, c, glyph);
    }
}

PsfFont readPsf(const std::string& path) {
    const std::vector<uint8_t> b = readMaybeCompressed(path);
    PsfFont font;
    font.path = path;
    std::size_t tableAt = 0;
    bool hasTable = false;
    if (b.size() >= 4 && b[0] == 0x36 && b[1] == 0x04) {
        const uint8_t mode = b[2];
        font.glyphCount = (mode & 0x01) ? 512 : 256;
        font.width = 8;
        font.height = b[3];
        font.bytesPerGlyph = b[3];
        hasTable = (mode & 0x06) != 0;
        tableAt = 4 + static_cast<std::size_t>(font.glyphCount) * font.bytesPerGlyph;
        if (b.size() < tableAt) fail(path, "glyphs cut short");
        font.glyphs.assign(b.begin() + 4, b.begin() + static_cast<std::ptrdiff_t>(tableAt));
        if (hasTable) readPsf1Table(font, b, tableAt);
    } else if (b.size() >= 32 && le32(b, 0) == 0x864AB572) {
        const uint32_t headerSize = le32(b, 8), flags = le32(b, 12);
        font.glyphCount = static_cast<int>(le32(b, 16));
        font.bytesPerGlyph = static_cast<int>(le32(b, 20));
        font.height = static_cast<int>(le32(b, 24));
        font.width = static_cast<int>(le32(b, 28));
        hasTable = (flags & 1) != 0;
        tableAt = headerSize + static_cast<std::size_t>(font.glyphCount) * font.bytesPerGlyph;
        if (b.size() < tableAt) fail(path, "glyphs cut short");
        font.glyphs.assign(b.begin() + headerSize,
                           b.begin() + static_cast<std::ptrdiff_t>(tableAt));
        if (hasTable) readPsf2Table(font, b, tableAt);
    } else {
        fail(path, "not a PSF font");
    }
    if (font.width != 8 || font.bytesPerGlyph != font.height)
        fail(path, "glyphs are not 8 pixels wide, one byte a row");
    return font;
}

template <std::size_t Rows>
std::array<uint8_t, Rows> glyphAt(const PsfFont& font, int index) {
    std::array<uint8_t, Rows> rows{};
    for (std::size_t r = 0; r < Rows; ++r)
        rows[r] = font.glyphs[static_cast<std::size_t>(index) * font.bytesPerGlyph + r];
    return rows;
}

// Characters of the PC set that fonts commonly carry under a sibling code
// point (the Linux console's own code page 437 map lists them together). The
// VGA 8 x 8 fonts draw the triangles as the right and left arrows.
std::optional<char32_t> lookAlike(char32_t c) {
    switch (c) {
        case 0x25BA:
            return 0x25B6;  // black right-pointing pointer -> triangle
        case 0x25C4:
            return 0x25C0;  // black left-pointing pointer -> triangle
        default:
            return std::nullopt;
    }
}

std::optional<std::array<uint8_t, 8>> findChartGlyph(const std::vector<PsfFont>& fonts,
                                                     char32_t c) {
    const auto inFonts = [&](char32_t wanted) -> std::optional<std::array<uint8_t, 8>> {
        for (const PsfFont& font : fonts)
            if (auto it = font.glyphOfChar.find(wanted); it != font.glyphOfChar.end())
                return glyphAt<8>(font, it->second);
        return std::nullopt;
    };
    if (auto glyph = inFonts(c)) return glyph;
    if (auto other = lookAlike(c)) return inFonts(*other);
    return std::nullopt;
}

std::string hexByte(unsigned v) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", v & 0xFF);
    return text;
}

template <std::size_t Rows>
void writeGlyphTable(std::ostream& out, const char* type, const char* name,
                     const std::array<std::array<uint8_t, Rows>, 256>& glyphs) {
    out << "constexpr std::array<" << type << ", 256> " << name << " = {{\n";
    for (unsigned byte = 0; byte < 256; ++byte) {
        out << "    {{";
        for (std::size_t r = 0; r < Rows; ++r) out << (r ? ", " : "") << hexByte(glyphs[byte][r]);
        out << "}},  // " << hexByte(byte) << "\n";
    }
    out << "}};\n";
}

int run(int argc, char** argv) {
    if (argc < 4) {
        std::cerr
            << "usage: make_font_source OUT.cpp TEXT_FONT CHART_FONT [CHART_FALLBACK_FONT...]\n";
        return 2;
    }
    const std::string outPath = argv[1];

    const PsfFont textFont = readPsf(argv[2]);
    if (textFont.height != 16 || textFont.glyphCount < 256)
        fail(textFont.path, "needs 256 glyphs of 8 x 16 pixels");
    std::array<std::array<uint8_t, 16>, 256> textGlyphs{};
    for (int byte = 0; byte < 256; ++byte) textGlyphs[byte] = glyphAt<16>(textFont, byte);

    std::vector<PsfFont> chartFonts;
    for (int i = 3; i < argc; ++i) {
        chartFonts.push_back(readPsf(argv[i]));
        const PsfFont& font = chartFonts.back();
        if (font.height != 8) fail(font.path, "needs glyphs of 8 x 8 pixels");
        if (font.glyphOfChar.empty()) fail(font.path, "has no Unicode table");
    }
    std::array<std::array<uint8_t, 8>, 256> chartGlyphs{};
    std::string blanks;
    for (int byte = 0; byte < 256; ++byte) {
        const char32_t c = cp437ToUnicode(static_cast<uint8_t>(byte));
        if (auto glyph = findChartGlyph(chartFonts, c)) {
            chartGlyphs[byte] = *glyph;
        } else {
            char text[24];
            std::snprintf(text, sizeof text, " 0x%02X(U+%04X)", byte, static_cast<unsigned>(c));
            blanks += text;
        }
    }
    if (!blanks.empty())
        std::cerr << "make_font_source: no 8 x 8 glyph for these characters, left blank:" << blanks
                  << "\n";

    std::ostringstream out;
    out << "// Generated by tools/make_font_source.cpp from\n//   " << textFont.path << "\n";
    for (const PsfFont& font : chartFonts) out << "//   " << font.path << "\n";
    out << "// Do not edit.\n"
           "#include <array>\n#include <cstdint>\n\n"
           "#include \"platform/chart_screen.h\"\n#include \"platform/fonts.h\"\n\n"
           "namespace quorvale {\nnamespace {\n\n";
    writeGlyphTable(out, "Glyph8", "chartGlyphs", chartGlyphs);
    out << "\n";
    writeGlyphTable(out, "Glyph16", "textGlyphs", textGlyphs);
    out << "\n}  // namespace\n\n"
           "const Glyph8& chartGlyph(uint8_t character) { return chartGlyphs[character]; }\n"
           "const Glyph16& textGlyph(uint8_t character) { return textGlyphs[character]; }\n\n"
           "}  // namespace quorvale\n";

    // Written beside the target and renamed, so that a failed run leaves no
    // half-written source that the build would take as up to date.
    const std::string temporary = outPath + ".tmp";
    {
        std::ofstream file(temporary, std::ios::binary);
        file << out.str();
        if (!file.flush()) fail(temporary, "cannot write");
    }
    std::filesystem::rename(temporary, outPath);
    return 0;
}

}  // namespace
}  // namespace quorvale

int main(int argc, char** argv) {
    try {
        return quorvale::run(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "make_font_source: " << e.what() << "\n";
        return 1;
    }
}
