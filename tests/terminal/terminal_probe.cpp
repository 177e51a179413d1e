// A small program on the terminal frontend for trying it by hand and from
// tmux: it shows a text screen with a field to type in and a menu cursor,
// and a chart test picture, and writes each key press it decodes on row 25.
//   letters, digits  typed into the field      arrows  move the menu cursor
//   Ins  cursor shape 6, 1, 4 in turn           F2     the chart picture
//   F3   a one-second pause                     F4     the bell
//   F9   a crash (abort)                        Esc    leave
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/terminal/terminal_frontend.h"

using namespace quorvale;

namespace {

void drawChart(ChartScreen& c) {
    clearChart(c);
    for (int y = 30; y <= 180; y += 30) drawLine(c, 27, y, 315, y);
    for (int x = 27; x <= 315; x += 48) drawLine(c, x, 30, x, 180);
    moveChartCursor(c, 24, 3);
    writeChartText(c, " 0     4     8    12    16    20   24");
    setChartColours(c, 1, 1);
    const char* labels[] = {"EX", "VG", "GD", "FR"};
    for (int i = 0; i < 4; ++i) {
        moveChartCursor(c, 8 + 4 * i, 2);
        writeChartText(c, labels[i]);
    }
    moveChartCursor(c, 1, 8);
    writeChartText(c, "ORVANDE FISHING TIME FORECASTER");
    for (int x = 27; x <= 315; ++x) {
        const int y = 110 + static_cast<int>(60 * std::sin((x - 27) / 23.0));
        setPixel(c, x, y, 1);
    }
    moveChartCursor(c, 25, 10);
    writeChartText(c, "Eastern Standard Time", 2);
}

std::string describe(KeyPress k) {
    return (k.extended ? "NUL " : "char ") + std::to_string(k.code) + "   ";
}

}  // namespace

int main() {
    if (!TerminalFrontend::available()) {
        std::fprintf(stderr, "terminal_probe: standard input and output must be a terminal\n");
        return 1;
    }
    TerminalFrontend term;
    if (const StartStatus started = term.start(); !started.ok()) {
        std::fprintf(stderr, "terminal_probe: %s\n", started.error.c_str());
        return 1;
    }
    Machine m(term, term);
    term.attach(m);
    setColour(m.text, 14, 0);
    clearScreen(m.text);
    moveCursor(m.text, 5, 33);
    writeText(m.text, "WELCOME TO THE");
    setColour(m.text, 12, 0);
    moveCursor(m.text, 18, 24);
    writeText(m.text, "Active Location is \x01 \xb0\xb1\xb2\xdb \xc9\xcd\xbb");
    setColour(m.text, 30, 1);
    moveCursor(m.text, 20, 35);
    writeText(m.text, "--:BLINK:--");
    int fieldColumn = 10, menu = 0, shape = 0;
    const int shapes[] = {CursorShape::normal, CursorShape::insert, CursorShape::large};
    try {
        for (;;) {
            setCursorShape(m.text, shapes[shape]);
            moveCursor(m.text, menu < 3 ? 23 : 24, 28 + 20 * (menu % 3));
            if (fieldColumn > 10 || menu == 0) moveCursor(m.text, 10, fieldColumn);
            const KeyPress k = m.keyboard.waitKey();
            if (m.mode == DisplayMode::chart) {
                setTextMode(m);
            }
            const auto cursor = m.text.cursor;
            setColour(m.text, 7, 0);
            moveCursor(m.text, 25, 1);
            writeText(m.text, "key: " + describe(k));
            m.text.cursor = cursor;
            if (!k.extended && k.code == 27) break;
            if (!k.extended && k.code >= ' ' && fieldColumn < 70) {
                setColour(m.text, 14, 1);
                moveCursor(m.text, 10, fieldColumn++);
                writeText(m.text, std::string(1, static_cast<char>(k.code)));
            }
            if (k == extKey(ScanCode::right) || k == extKey(ScanCode::down)) menu = (menu + 1) % 6;
            if (k == extKey(ScanCode::left) || k == extKey(ScanCode::up)) menu = (menu + 5) % 6;
            if (k == extKey(ScanCode::ins)) shape = (shape + 1) % 3;
            if (k == extKey(ScanCode::f1 + 1)) {
                setChartMode(m);
                drawChart(m.chart);
            }
            if (k == extKey(ScanCode::f1 + 2)) m.clock.pause(1000);
            if (k == extKey(ScanCode::f1 + 3)) soundBell(m.text);
            if (k == extKey(ScanCode::f1 + 8)) std::abort();
        }
    } catch (const EndOfProgram&) {
        return 2;
    }
    return 0;
}
