#include "platform/terminal/chart_image.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>

#include "platform/terminal/screen_frame.h"
#include "platform/terminal/terminal_colours.h"

namespace quorvale {

namespace {

// The chart scaled to width x height pixels of colour numbers, nearest
// neighbour, so that its 8 x 8 text stays sharp.
std::vector<uint8_t> scaledPixels(const ChartScreen& chart, int sourceHeight, int width,
                                  int height) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const int sy = y * sourceHeight / height;
        for (int x = 0; x < width; ++x)
            pixels[static_cast<size_t>(y) * width + x] = chart.pixels[sy][x * chartWidth / width];
    }
    return pixels;
}

void appendRun(std::string& out, char sixel, int count) {
    if (count >= 4) {
        out += '!' + std::to_string(count) + sixel;
    } else {
        out.append(count, sixel);
    }
}

std::string base64(const std::vector<uint8_t>& data) {
    static constexpr char digits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((data.size() + 2) / 3 * 4);
    for (size_t i = 0; i < data.size(); i += 3) {
        const uint32_t n = (uint32_t{data[i]} << 16) |
                           (i + 1 < data.size() ? uint32_t{data[i + 1]} << 8 : 0) |
                           (i + 2 < data.size() ? uint32_t{data[i + 2]} : 0);
        out += digits[(n >> 18) & 63];
        out += digits[(n >> 12) & 63];
        out += i + 1 < data.size() ? digits[(n >> 6) & 63] : '=';
        out += i + 2 < data.size() ? digits[n & 63] : '=';
    }
    return out;
}

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts{""};
    for (char c : text) {
        if (c == separator) {
            parts.emplace_back();
        } else {
            parts.back() += c;
        }
    }
    return parts;
}

}  // namespace

std::string imageQueries() {
    // The kitty query sends a 1 x 1 image that is not kept (a=q); the state
    // of the sixel display mode (80) and the terminal's name and version say
    // whether a sixel picture can cover the last row without scrolling.
    return "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\"
           "\x1b[16t"
           "\x1b[?80$p"
           "\x1b[>0q"
           "\x1b[c";
}

ChartImages imagesFromReports(const std::vector<TerminalReport>& reports) {
    bool sixel = false;
    for (const auto& r : reports) {
        if (r.kind == '_' && r.text.starts_with("Gi=31") && r.text.find(";OK") != std::string::npos)
            return ChartImages::kitty;
        if (r.kind == 'c') {
            const auto attributes = split(r.text, ';');
            // The first number is the terminal's class, not an attribute.
            for (size_t i = 1; i < attributes.size(); ++i)
                if (attributes[i] == "4") sixel = true;
        }
    }
    return sixel ? ChartImages::sixel : ChartImages::none;
}

std::optional<std::pair<int, int>> cellSizeFromReports(const std::vector<TerminalReport>& reports) {
    for (const auto& r : reports) {
        if (r.kind != 't') continue;
        const auto n = split(r.text, ';');
        if (n.size() != 3 || n[0] != "6") continue;
        try {
            const int height = std::stoi(n[1]), width = std::stoi(n[2]);
            if (width > 0 && height > 0)
                return std::pair{std::min(width, largestCellPixels),
                                 std::min(height, largestCellPixels)};
        } catch (const std::exception&) {
        }
    }
    return std::nullopt;
}

bool sixelDisplayModeFromReports(const std::vector<TerminalReport>& reports) {
    // 2 is "reset", the mode's default where it means what DEC's terminals
    // meant. A terminal that does not know the mode says 0 or nothing; one
    // that reads it the other way round (old xterm, old foot) says 1.
    bool reset = false;
    for (const auto& r : reports) {
        if (r.kind == 'y' && r.text == "80;2") reset = true;
        // xterm 379 drops the rest of a picture in the display mode at the
        // first graphics newline after a band that reaches the last row (the
        // zone label lost its lower half); xterm's sources of mid-2024 (393)
        // draw on.
        if (r.kind == '|' && r.text.starts_with("XTerm(")) {
            int version = 0;
            for (size_t i = 6;
                 i < r.text.size() && std::isdigit(static_cast<unsigned char>(r.text[i])) &&
                 version < 100000;
                 ++i)
                version = version * 10 + (r.text[i] - '0');
            if (version < 393) return false;
        }
    }
    return reset;
}

bool takeImageAnswers(ImageAnswers& answers, KeyDecoder& decoder) {
    bool completed = false;
    while (auto report = decoder.nextReport()) {
        // Reports that come unasked or after the answers are dropped: the
        // decoder keeps only a few, and none of them changes what is shown.
        if (!answers.asked || answers.complete) continue;
        const bool last = report->kind == 'c';
        // Three queries, three answers: a terminal that reports on and on
        // before the last one must not fill the memory.
        if (last || answers.reports.size() < 8) answers.reports.push_back(std::move(*report));
        if (!last) continue;
        answers.complete = completed = true;
        answers.images = imagesFromReports(answers.reports);
        answers.cellPixels = cellSizeFromReports(answers.reports);
        answers.sixelDisplayMode = sixelDisplayModeFromReports(answers.reports);
        answers.reports.clear();
    }
    return completed;
}

FrameImage sixelImage(const ChartScreen& chart, int rows, int sourceRows, int width, int height,
                      SixelPlacement placement) {
    const auto pixels = scaledPixels(chart, sourceRows * 8, width, height);
    const bool displayMode = placement == SixelPlacement::displayMode;
    std::string out = displayMode ? "\x1b[?80h" : "";
    // Raster attributes: square pixels, and the size, so the terminal need not guess.
    out += "\x1bP0;1;0q\"1;1;" + std::to_string(width) + ';' + std::to_string(height);
    for (int colour = 0; colour < 4; ++colour) {
        const Rgb rgb = pcColours[pcColourOfChart(chart, colour)];
        const auto percent = [](int c) { return std::to_string((c * 100 + 127) / 255); };
        out += '#' + std::to_string(colour) + ";2;" + percent(rgb.red) + ';' + percent(rgb.green) +
               ';' + percent(rgb.blue);
    }
    std::string line;
    for (int band = 0; band * 6 < height; ++band) {
        bool firstColour = true;
        for (int colour = 0; colour < 4; ++colour) {
            // One pass over the band per colour: six pixels down each sixel.
            line.assign(width, '?');
            bool used = false;
            for (int x = 0; x < width; ++x) {
                int bits = 0;
                for (int dy = 0; dy < 6 && band * 6 + dy < height; ++dy)
                    if (pixels[static_cast<size_t>(band * 6 + dy) * width + x] == colour)
                        bits |= 1 << dy;
                if (bits) used = true;
                line[x] = static_cast<char>('?' + bits);
            }
            if (!used) continue;
            line.erase(line.find_last_not_of('?') + 1);
            if (!firstColour) out += '$';
            firstColour = false;
            out += '#' + std::to_string(colour);
            for (size_t i = 0; i < line.size();) {
                size_t j = i;
                while (j < line.size() && line[j] == line[i]) ++j;
                appendRun(out, line[i], static_cast<int>(j - i));
                i = j;
            }
        }
        // No graphics newline after the last band in the display mode: it
        // would take the sixel cursor below the screen for nothing.
        if (!displayMode || (band + 1) * 6 < height) out += '-';
    }
    out += "\x1b\\";
    if (displayMode) out += "\x1b[?80l";
    return FrameImage{std::move(out), "", rows, 0};
}

FrameImage kittyImage(const ChartScreen& chart, int rows, int width, int height) {
    const auto pixels = scaledPixels(chart, chartHeight, width, height);
    std::vector<uint8_t> rgb;
    rgb.reserve(pixels.size() * 3);
    std::array<Rgb, 4> colours;
    for (int c = 0; c < 4; ++c) colours[c] = pcColours[pcColourOfChart(chart, c)];
    for (uint8_t p : pixels) {
        rgb.push_back(colours[p].red);
        rgb.push_back(colours[p].green);
        rgb.push_back(colours[p].blue);
    }
    uLongf packedSize = compressBound(rgb.size());
    std::vector<uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, rgb.data(), rgb.size(), 6) != Z_OK) return {};
    packed.resize(packedSize);
    const std::string data = base64(packed);

    // Sent in chunks of 4096 bytes, as the protocol asks; the image fills
    // 80 x rows cells and the cursor does not move (C=1); no replies (q=2).
    constexpr size_t chunk = 4096;
    std::string out;
    for (size_t at = 0; at < data.size() || at == 0; at += chunk) {
        const bool more = at + chunk < data.size();
        out += "\x1b_G";
        if (at == 0)
            out += "a=T,f=24,o=z,s=" + std::to_string(width) + ",v=" + std::to_string(height) +
                   ",c=80,r=" + std::to_string(rows) + ",C=1,q=2,i=1,p=1,";
        out += more ? "m=1;" : "m=0;";
        out += data.substr(at, chunk);
        out += "\x1b\\";
    }
    return FrameImage{std::move(out), "\x1b_Ga=d,d=I,i=1,q=2\x1b\\", rows, 0};
}

}  // namespace quorvale
