/*
 * Turns the machine's in-memory screen into one JSON object for a snapshot. The fields common to
 * both modes come first, then the display mode picks which screen is read, and the other screen's
 * contents are left out. The machine is only read, so taking a snapshot changes nothing on it.
 */
#include "platform/headless/snapshot.h"

#include <algorithm>

#include "platform/cp437.h"
#include "text/utf8.h"

namespace quorvale {

nlohmann::json snapshotJson(const Machine& m, int index, const std::string& reason, double time_s,
                            uint64_t bellsSincePrevious) {
    nlohmann::json j;
    j["index"] = index;
    j["reason"] = reason;
    j["time"] = time_s;
    if (m.mode == DisplayMode::text) {
        j["mode"] = "text";
        nlohmann::json text = nlohmann::json::array(), fg = nlohmann::json::array(),
                       bg = nlohmann::json::array();
        for (const auto& row : m.text.cells) {
            std::string line;
            nlohmann::json fgRow = nlohmann::json::array(), bgRow = nlohmann::json::array();
            for (const TextCell& cell : row) {
                // One cell can become several UTF-8 bytes, so a line may be longer than 80 bytes;
                // fg and bg match it by character, not by byte.
                utf8::append(line, cp437ToUnicode(cell.character));
                fgRow.push_back(cell.foreground);
                bgRow.push_back(cell.background);
            }
            text.push_back(line);
            fg.push_back(fgRow);
            bg.push_back(bgRow);
        }
        j["text"] = text;
        j["fg"] = fg;
        j["bg"] = bg;
        j["border"] = m.text.border;
        const Cursor& c = m.text.cursor;
        // A write that fills column 80 leaves the cursor at column 81 until the next character
        // wraps, so 81 is reported as 80.
        j["cursor"] = {{"row", c.row},
                       {"col", std::min(c.column, textColumns)},
                       {"visible", c.visible},
                       {"top", c.topScanLine}};
        j["bells"] = bellsSincePrevious;
    } else {
        j["mode"] = "chart";
        j["background"] = m.chart.background;
        j["palette"] = m.chart.palette;
        nlohmann::json pixels = nlohmann::json::array();
        for (const auto& row : m.chart.pixels) {
            std::string line(chartWidth, '0');
            // Each pixel's colour number becomes one digit, so colour 2 is stored as '2'.
            for (int x = 0; x < chartWidth; ++x) line[x] = static_cast<char>('0' + row[x]);
            pixels.push_back(line);
        }
        j["pixels"] = pixels;
        nlohmann::json text = nlohmann::json::array();
        for (const auto& row : m.chart.text) {
            std::string line;
            for (uint8_t ch : row) utf8::append(line, cp437ToUnicode(ch));
            text.push_back(line);
        }
        j["text"] = text;
    }
    return j;
}

}  // namespace quorvale
