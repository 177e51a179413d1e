#include "app/subcommands.h"

#include <array>

namespace quorvale {

std::span<const Subcommand> subcommands() {
    static const std::array<Subcommand, 4> list{exportSubcommand, citiesSubcommand, serveSubcommand,
                                                helpSubcommand};
    return list;
}

}  // namespace quorvale
