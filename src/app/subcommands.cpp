#include "app/subcommands.h"

#include <array>

namespace quorvale {

std::span<const Subcommand> subcommands() {
    static const std::array<Subcommand, 2> list{exportSubcommand, citiesSubcommand};
    return list;
}

}  // namespace quorvale
