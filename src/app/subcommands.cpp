/*
 * Copies the entries defined in the subcommands' own files into one static list, which outlives
 * every span handed out.
 */
#include "app/subcommands.h"

#include <array>

namespace quorvale {

std::span<const Subcommand> subcommands() {
    // The size must grow with the list: an extra entry does not compile, and a missing one would
    // leave a blank entry with null functions.
    static const std::array<Subcommand, 6> list{exportSubcommand, citiesSubcommand,
                                                tidesSubcommand,  stationsSubcommand,
                                                serveSubcommand,  helpSubcommand};
    return list;
}

}  // namespace quorvale
