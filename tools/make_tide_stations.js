#!/usr/bin/env node
// One-off: writes data/tide_stations.tsv.gz, the tide stations outside the
// United States, from the npm package @neaps/tide-database. The build does
// not run this; the file it wrote is committed (NOAA's stations are read
// from xtide-data's TCD file instead).
//
//   mkdir -p /work/scratch-tides && (cd /work/scratch-tides &&
//       npm install @neaps/tide-database@0.10.20260924)
//   node tools/make_tide_stations.js /work/scratch-tides/node_modules data/tide_stations.tsv.gz
//
// Kept: the reference stations of water level (no currents; the database's
// subordinate stations are all NOAA's) outside the United States whose
// licence allows commercial use (CC BY-NC stations are left out), that give
// mean sea level and their chart datum. Each keeps its attribution and
// licence. Constituents our predictor does not know are left out (the
// script says which, with their largest amplitude).
//
// The database's phases follow the IHO convention of its predictor, ours
// Schureman's: the two differ only for M3 and S3, by a half turn, which is
// added here.
//
// The file's form is described in src/tides/station_file.cpp.
'use strict';

const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { pathToFileURL } = require('url');

const packageName = '@neaps/tide-database';

// Our constituents (src/tides/astronomical_arguments.cpp) and the
// database's other spellings of them.
const ours = new Set(`SA SSA MM MSF MF MTM MSQM 2Q1 SIG1 Q1 RHO1 O1 TAU1 M1 NO1 PI1 P1 S1 K1 PSI1
    PHI1 THE1 J1 SO1 OO1 EPS2 2N2 MU2 N2 NU2 GAM2 ALP2 MA2 M2 MB2 MKS2 LDA2 L2 T2 S2 R2 K2 MSN2
    ETA2 2SM2 MO3 2MK3 M3 SO3 MK3 T3 S3 SK3 N4 MN4 M4 SN4 MS4 MK4 S4 SK4 2MO5 2MK5 2SK5 2MN6 M6
    2MS6 2MK6 2SM6 MSK6 3MK7 M8`.split(/\s+/));
const aliases = {
    LAMBDA2: 'LDA2', EP2: 'EPS2', SGM: 'SIG1', SIGMA1: 'SIG1', THETA1: 'THE1',
    ALPHA2: 'ALP2', GAMMA2: 'GAM2',
};
const halfTurn = new Set(['M3', 'S3']);

function ourName(name) {
    const upper = name.toUpperCase();
    const mapped = aliases[upper] || upper;
    return ours.has(mapped) ? mapped : null;
}

const licenceNames = { 'cc-by-4.0': 'CC BY 4.0', 'MIT': 'MIT', 'public domain': 'public domain' };

function clean(text) { return String(text ?? '').replace(/[\t\r\n]+/g, ' ').trim(); }

async function main() {
    const [modules, output] = process.argv.slice(2);
    if (!modules || !output) {
        console.error('usage: make_tide_stations.js NODE_MODULES OUTPUT.tsv.gz');
        process.exit(2);
    }
    const packageDir = path.join(modules, packageName);
    const version = JSON.parse(fs.readFileSync(path.join(packageDir, 'package.json'))).version;
    const entry = path.join(packageDir, 'dist/node/index.js');
    const { stations } = await import(pathToFileURL(entry).href);

    const sources = new Map();
    const lines = [];
    const dropped = new Map();
    const left = { currents: 0, subordinate: 0, us: 0, nonCommercial: 0, noDatum: 0, empty: 0 };
    const byCountry = {};
    for (const s of stations) {
        if (s.kind !== 'tide') { left.currents++; continue; }
        if (s.type !== 'reference') { left.subordinate++; continue; }
        if (s.country_code === 'US' || s.source.name.startsWith('US National')) { left.us++; continue; }
        if (!s.license.commercial_use || /nc/i.test(s.license.type)) { left.nonCommercial++; continue; }
        const datums = s.datums || {};
        if (typeof datums.MSL !== 'number' || typeof datums[s.chart_datum] !== 'number') {
            left.noDatum++;
            continue;
        }
        const constants = [];
        for (const h of s.harmonic_constituents) {
            const name = ourName(h.name);
            if (!name) {
                const d = dropped.get(h.name) || { count: 0, largest: 0 };
                d.count++;
                d.largest = Math.max(d.largest, h.amplitude);
                dropped.set(h.name, d);
                continue;
            }
            const amplitude = Math.round(h.amplitude * 10000);
            if (amplitude <= 0) continue;
            let phase = h.phase + (halfTurn.has(name) ? 180 : 0);
            phase = Math.round((((phase % 360) + 360) % 360) * 100) % 36000;
            constants.push(`${name}:${amplitude}:${phase}`);
        }
        if (constants.length === 0) { left.empty++; continue; }
        const licence = licenceNames[s.license.type] || s.license.type;
        const sourceKey = [s.source.name, licence, s.attribution].join('\t');
        if (!sources.has(sourceKey)) sources.set(sourceKey, String(sources.size + 1));
        const z0 = Math.round((datums.MSL - datums[s.chart_datum]) * 1000);
        lines.push([
            'T', clean(s.id), clean(s.name), clean(s.country_code), s.latitude.toFixed(5),
            s.longitude.toFixed(5), clean(s.chart_datum), z0, sources.get(sourceKey),
            constants.join(' '),
        ].join('\t'));
        byCountry[s.country_code] = (byCountry[s.country_code] || 0) + 1;
    }
    lines.sort();
    const head = [
        'quorvale tide stations 1',
        `# From ${packageName} ${version} (https://github.com/openwatersio/tide-database),`,
        '# written by tools/make_tide_stations.js. Phases in Schureman\'s convention.',
    ];
    for (const [key, number] of sources) head.push(['S', number, ...key.split('\t').map(clean)].join('\t'));
    fs.writeFileSync(output, zlib.gzipSync(head.concat(lines).join('\n') + '\n', { level: 9 }));

    console.log(`${lines.length} stations in ${Object.keys(byCountry).length} countries, ` +
                `${sources.size} sources`);
    console.log('left out:', JSON.stringify(left));
    const names = [...dropped.entries()].sort((a, b) => b[1].largest - a[1].largest);
    console.log('constituents left out (stations, largest amplitude m):',
                names.map(([n, d]) => `${n} ${d.count} ${d.largest.toFixed(3)}`).join(', '));
}

main().catch((error) => { console.error(error); process.exit(1); });
