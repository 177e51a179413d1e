// Reference tables of moon and sun events from astronomy-engine (npm, pinned
// in tools/astronomy_engine). tools/make_event_references.sh installs it into
// a build folder and runs this with NODE_PATH pointing there; the output,
// tests/events/reference/ae_*.tsv, is committed and the suite reads only that.
//
// Conventions, chosen to be the engine's:
// - SearchRiseSet: the upper limb touching the horizon under 34 arc minutes of
//   refraction, with the topocentric semidiameter (the moon's equatorial
//   radius 1738.1 km, the sun's 695,700 km), at metersAboveGround 0 (no dip);
// - SearchHourAngle 0 and 12: topocentric apparent hour angle of date;
// - Delta T from the Espenak-Meeus polynomials, the engine's own, so these
//   tables serve 1900 to 2100 and high latitudes.
// Instants are UT seconds since 1970-01-01 00:00, to a millisecond.
'use strict';
const fs = require('fs');
const path = require('path');
const A = require('astronomy-engine');

// name, latitude, longitude, elevation (m), first day (UTC), days
const TABLES = [
    ['tromso_2025', 69.65, 18.96, 0, [2025, 1, 1], 365],
    ['longyearbyen_2025', 78.2, 15.65, 0, [2025, 1, 1], 365],
    ['reykjavik_2100', 64.15, -21.94, 0, [2100, 4, 1], 120],
    ['green_bay_1900', 44.5, -88.0, 0, [1900, 1, 1], 120],
    ['dunedin_2100', -45.87, 170.5, 0, [2100, 8, 1], 120],
    ['helsinki_1975', 60.17, 24.94, 0, [1975, 5, 1], 120],
];

function unix(t) { return t.date.getTime() / 1000; }

function eventsOf(obs, start, end) {
    const found = [];
    const transits = [
        [A.Body.Moon, 0, 'moonOverhead'], [A.Body.Moon, 12, 'moonUnderfoot'],
        [A.Body.Sun, 0, 'solarNoon'],
    ];
    for (const [body, ha, kind] of transits) {
        let t = start;
        for (;;) {
            const e = A.SearchHourAngle(body, obs, ha, t);
            if (e.time.ut >= end.ut) break;
            found.push([unix(e.time), kind]);
            t = e.time.AddDays(1 / 24);
        }
    }
    const crossings = [
        [A.Body.Moon, +1, 'moonrise'], [A.Body.Moon, -1, 'moonset'],
        [A.Body.Sun, +1, 'sunrise'], [A.Body.Sun, -1, 'sunset'],
    ];
    for (const [body, dir, kind] of crossings) {
        let t = start;
        for (;;) {
            const left = end.ut - t.ut;
            if (left <= 0) break;
            const e = A.SearchRiseSet(body, obs, dir, t, left);
            if (!e || e.ut >= end.ut) break;
            found.push([unix(e), kind]);
            t = e.AddDays(1 / 24);
        }
    }
    found.sort((a, b) => a[0] - b[0]);
    return found;
}

module.exports = {eventsOf};

function main() {
    const outDir = path.join(__dirname, '..', 'tests', 'events', 'reference');
    const version = JSON.parse(fs.readFileSync(
        path.join(path.dirname(require.resolve('astronomy-engine')), 'package.json'))).version;
    for (const [name, lat, lon, elev, first, days] of TABLES) {
        const startUnix = Date.UTC(first[0], first[1] - 1, first[2]) / 1000;
        const endUnix = startUnix + days * 86400;
        const obs = new A.Observer(lat, lon, elev);
        const rows = eventsOf(obs, A.MakeTime(new Date(startUnix * 1000)),
                              A.MakeTime(new Date(endUnix * 1000)));
        let text = `# astronomy-engine ${version}, tools/make_event_references_ae.js\n`;
        text += `place\t${lat.toFixed(4)}\t${lon.toFixed(4)}\t${elev.toFixed(1)}\n`;
        text += `span\t${startUnix}\t${endUnix}\n`;
        for (const [at, kind] of rows) text += `${kind}\t${at.toFixed(3)}\n`;
        fs.writeFileSync(path.join(outDir, `ae_${name}.tsv`), text);
        console.log(name, rows.length);
    }
}

if (require.main === module) main();
