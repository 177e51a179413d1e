// Build-time tool: reads the committed gazetteer text (data/world_places.tsv.gz)
// and writes the indexed file the program maps (src/places/place_index.cpp).
//
//   make_places_index INPUT.tsv.gz OUTPUT.idx
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "places/places.h"

// Exits with 2 for a wrong argument count and 1 when loading, writing or renaming fails, so a
// build step can stop on either.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make_places_index INPUT.tsv.gz OUTPUT.idx\n";
        return 2;
    }
    std::string whyNot;
    const auto list = quorvale::places::loadPlaceList(argv[1], whyNot);
    if (!list) {
        std::cerr << "make_places_index: " << whyNot << "\n";
        return 1;
    }
    const std::string bytes = quorvale::places::indexBytes(*list);
    // Writing to OUTPUT.idx.part first means a failed write leaves any earlier OUTPUT.idx
    // untouched.
    const std::string temporary = std::string(argv[2]) + ".part";
    {
        // Binary mode stops newline translation from altering the index bytes; the enclosing block
        // closes the stream before the rename.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            std::cerr << "make_places_index: cannot write " << temporary << "\n";
            return 1;
        }
    }
    // On POSIX this replaces an existing target in one step.
    if (std::rename(temporary.c_str(), argv[2]) != 0) {
        std::cerr << "make_places_index: cannot rename " << temporary << "\n";
        return 1;
    }
    return 0;
}
