#pragma once
// One fixed number for every step of the program that can fail; the error
// screen shows it after " IN LINE ". Numbers are never reused or renumbered,
// so a user's report of "ERROR- 53 IN LINE 610" keeps its meaning.
#include <cstdint>

#include "platform/printer.h"

namespace quorvale::ErrorPosition {
inline constexpr int16_t numberConversion = 100;  // a number too large for a float
inline constexpr int16_t locationSave = 610;      // writing LOCFILE.DAT
inline constexpr int16_t locationRead = 620;      // reading LOCFILE.DAT (handled locally)
inline constexpr int16_t settingsSave = 630;      // writing SETTINGS.DAT (handled locally)
inline constexpr int16_t cityFileOpen = 710;      // opening CITY_LOC.DAT
inline constexpr int16_t cityFileRead = 720;      // reading CITY_LOC.DAT (handled locally)
inline constexpr int16_t printerWrite = 530;      // a table line or heading to the printer
inline constexpr int16_t printerJobEnd = 540;     // handing a finished job to the printer
inline constexpr int16_t chartArithmetic = 520;   // computing the forecast curve
inline constexpr int16_t dateArithmetic = 510;    // day numbers and the moon's position
inline constexpr int16_t memory = 900;            // memory ran out anywhere

// Where the printer sinks report their faults.
inline constexpr PrinterErrorPositions printer{printerWrite, printerJobEnd};
}  // namespace quorvale::ErrorPosition
