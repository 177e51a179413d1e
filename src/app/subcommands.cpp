#include "app/subcommands.h"

#include <array>

namespace quorvale {

std::span<const Subcommand> subcommands() {
    static const std::array<Subcommand, 3> list{exportSubcommand, citiesSubcommand,
                                                serveSubcommand};
    return list;
}

}  // namespace quorvale
