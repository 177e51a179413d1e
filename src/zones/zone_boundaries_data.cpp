// The bytes of data/zone_boundaries.bin, taken in by the assembler (some
// megabytes: far quicker to build than a C++ array of them). The build names
// the file in QUORVALE_ZONE_BOUNDARIES_FILE.
#include <string_view>

#include "zones/zone_boundaries.h"

asm(".pushsection .rodata\n"
    ".balign 16\n"
    "quorvale_zone_boundaries_begin:\n"
    ".incbin \"" QUORVALE_ZONE_BOUNDARIES_FILE
    "\"\n"
    "quorvale_zone_boundaries_end:\n"
    ".popsection\n");

extern "C" const char quorvale_zone_boundaries_begin[];
extern "C" const char quorvale_zone_boundaries_end[];

namespace quorvale::zones::boundaries {

std::string_view packedTable() {
    return {
        quorvale_zone_boundaries_begin,
        static_cast<std::size_t>(quorvale_zone_boundaries_end - quorvale_zone_boundaries_begin)};
}

}  // namespace quorvale::zones::boundaries
