// The zone src/zones/ gives each point, for tools/measure_zone_lookup.js:
// "latitude longitude" on each line of stdin, the zone on each line of stdout.
#include <iostream>
#include <string>

#include "zones/zone_lookup.h"

int main() {
    std::ios::sync_with_stdio(false);
    double latitude = 0, longitude = 0;
    std::string out;
    while (std::cin >> latitude >> longitude) {
        out += quorvale::zones::zoneForCoordinates(latitude, longitude);
        out += '\n';
    }
    std::cout << out;
    return 0;
}
