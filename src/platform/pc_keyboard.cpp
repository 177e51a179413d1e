/*
 * Turns a scan code and its modifiers into the PC's code for the combination: F1 to F10 by
 * arithmetic, the other keys by table or direct comparison.
 */
#include "platform/pc_keyboard.h"

#include <array>

namespace quorvale {

namespace {

struct CtrlScan {
    uint8_t plain;
    uint8_t withCtrl;
};
// F1 to F10 need no entries, as they are dealt with before this table is searched.
constexpr std::array<CtrlScan, 12> ctrlScans{{
    {ScanCode::up, 141},
    {ScanCode::down, 145},
    {ScanCode::left, ScanCode::ctrlLeft},
    {ScanCode::right, 116},
    {ScanCode::home, 119},
    {ScanCode::end, 117},
    {ScanCode::pgUp, 132},
    {ScanCode::pgDn, 118},
    {ScanCode::ins, 146},
    {ScanCode::del, 147},
    {ScanCode::f11, 137},
    {ScanCode::f12, 138},
}};
constexpr uint8_t shiftedF1 = 84;
constexpr uint8_t ctrlF1 = 94;
constexpr uint8_t shiftedF11 = 135;
constexpr uint8_t shiftedF12 = 136;

}  // namespace

KeyPress pcExtendedKey(uint8_t scan, bool shift, bool ctrl) {
    const bool isFunction = scan >= ScanCode::f1 && scan <= ScanCode::f10;
    if (ctrl) {
        // The ten codes run in the same order in each set, so the distance from F1 carries over:
        // F3 is 61, and 61 - 59 + 94 gives 96.
        if (isFunction) return extKey(static_cast<uint8_t>(scan - ScanCode::f1 + ctrlF1));
        for (const CtrlScan& m : ctrlScans)
            if (m.plain == scan) return extKey(m.withCtrl);
        return extKey(scan);
    }
    if (shift) {
        if (isFunction) return extKey(static_cast<uint8_t>(scan - ScanCode::f1 + shiftedF1));
        if (scan == ScanCode::f11) return extKey(shiftedF11);
        if (scan == ScanCode::f12) return extKey(shiftedF12);
    }
    return extKey(scan);
}

}  // namespace quorvale
