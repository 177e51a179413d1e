#!/usr/bin/env node
// Makes the tides' reference tables (tests/tides/reference/*.tsv.gz), run by
// hand; the tables are committed and the suite never runs node.
//
//   modules=$(tools/neaps/install.sh /work/scratch-tides/pinned)
//   node tools/make_tide_references.js "$modules/node_modules"
//
// Twelve stations of data/tide_stations.tsv.gz outside the United States, a
// year each, predicted by @neaps/tide-predictor from the same constants as
// that file holds (its M3 and S3 turned back to the IHO convention the
// predictor uses), Schureman's node corrections (nodeCorrections:
// "schureman"), the same datum (its offset, mean sea level above the chart
// datum) and the same 1 cm prominence threshold.
//
// M1 is left out on both sides: the predictor takes Schureman's Q (eq. 203)
// as the principal value of its arctangent, half a turn from ours (which
// follows P) whenever P is between 90 and 270 degrees, and so turns M1
// over for years on end.
//
// Each table: "# station ID start end", "# without NAME ...", then one line
// an extreme: H or L, UTC seconds, metres above the datum.
'use strict';

const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { pathToFileURL } = require('url');

const root = path.join(__dirname, '..');

// [file name, station id, year]
const cases = [
    ['brest', 'ticon/brest-822-fra-uhslc_fd', 2026],
    ['saint_malo', 'ticon/saint_malo-410-fra-refmar', 2027],
    ['avonmouth', 'ticon/avonmouth-avo-gbr-bodc', 2025],
    ['cuxhaven', 'ticon/cuxhaven-825-deu-uhslc_fd', 2028],
    ['sydney', 'ticon/sydney_fort_denison-60370-aus-bom', 2026],
    ['fremantle', 'ticon/fremantle-62230-aus-bom', 2030],
    ['darwin', 'ticon/darwin-63230-aus-bom', 2024],
    ['hong_kong', 'ticon/hong_kong-329-hkg-uhslc_fd', 2029],
    ['tokyo', 'ticon/tokyo-ma15-jpn-jodc_jma', 2026],
    ['manila', 'ticon/manila-370-phl-uhslc_fd', 2031],
    ['buenos_aires', 'ticon/buenos_aires-285a-arg-uhslc_rq', 2027],
    ['valparaiso', 'ticon/valparaiso-081-chl-uhslc_fd', 2033],
];

// Our names the predictor spells otherwise.
const theirNames = {
    LDA2: 'lambda2', EPS2: 'eps2', SIG1: 'sigma1', THE1: 'theta1', ALP2: 'alpha2',
    GAM2: 'gamma2', TAU1: 'tau1', PI1: 'pi1', PSI1: 'psi1', PHI1: 'phi1', ETA2: 'eta2',
    RHO1: 'rho1', MU2: 'mu2', NU2: 'nu2',
};
const halfTurn = new Set(['M3', 'S3']);
const without = ['M1'];

function readStations() {
    const text = zlib.gunzipSync(fs.readFileSync(path.join(root, 'data/tide_stations.tsv.gz')))
        .toString('utf8');
    const stations = new Map();
    for (const line of text.split('\n')) {
        const f = line.split('\t');
        if (f[0] !== 'T') continue;
        stations.set(f[1], {
            z0: Number(f[7]) / 1000,
            constants: f[9].split(' ').map((item) => {
                const [name, amplitude, phase] = item.split(':');
                return { name, amplitude: Number(amplitude) / 10000, phase: Number(phase) / 100 };
            }),
        });
    }
    return stations;
}

async function main() {
    const modules = process.argv[2];
    if (!modules) {
        console.error('usage: make_tide_references.js NODE_MODULES');
        process.exit(2);
    }
    const entry = path.join(modules, '@neaps/tide-predictor/dist/index.js');
    const { createTidePredictor, constituents } = await import(pathToFileURL(entry).href);
    const version = JSON.parse(
        fs.readFileSync(path.join(modules, '@neaps/tide-predictor/package.json'))).version;
    const stations = readStations();
    const out = path.join(root, 'tests/tides/reference');
    fs.mkdirSync(out, { recursive: true });
    for (const [file, id, year] of cases) {
        const station = stations.get(id);
        if (!station) throw new Error(`no station ${id}`);
        const given = station.constants.filter((c) => !without.includes(c.name)).map((c) => {
            const name = theirNames[c.name] || c.name;
            if (!constituents[name]) throw new Error(`the predictor does not know ${c.name}`);
            const phase = (c.phase + (halfTurn.has(c.name) ? 180 : 0)) % 360;
            return { name, amplitude: c.amplitude, phase };
        });
        const start = new Date(Date.UTC(year, 0, 1));
        const end = new Date(Date.UTC(year + 1, 0, 1));
        const extremes = createTidePredictor(given, { offset: station.z0, nodeCorrections: 'schureman' })
            .getExtremesPrediction({ start, end });
        const lines = [`# ${id} ${start.getTime() / 1000} ${end.getTime() / 1000}` +
                       ` @neaps/tide-predictor ${version}`, `# without ${without.join(' ')}`];
        for (const e of extremes) {
            if (e.time < start || e.time >= end) continue;
            lines.push(`${e.high ? 'H' : 'L'}\t${Math.round(e.time.getTime() / 1000)}\t${e.level.toFixed(4)}`);
        }
        fs.writeFileSync(path.join(out, `neaps_${file}.tsv.gz`),
                         zlib.gzipSync(lines.join('\n') + '\n', { level: 9 }));
        console.log(`${file}: ${lines.length - 2} extremes`);
    }
}

main().catch((error) => { console.error(error); process.exit(1); });
