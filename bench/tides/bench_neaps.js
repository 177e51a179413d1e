#!/usr/bin/env node
// @neaps/tide-predictor's side of tools/bench_tides.sh: the highs and lows of
// DAYS days at a station, timed around getExtremesPrediction alone, best of
// REPEATS, one JSON line.
//   node bench_neaps.js NODE_MODULES ID START DAYS REPEATS
// A station of data/tide_stations.tsv.gz is given our file's constants (as
// tools/make_tide_references.js does); a NOAA station ("noaa/...") the
// database's own, through its useStation. Schureman's node corrections.
'use strict';

const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { pathToFileURL } = require('url');

const theirNames = {
    LDA2: 'lambda2', EPS2: 'eps2', SIG1: 'sigma1', THE1: 'theta1', ALP2: 'alpha2',
    GAM2: 'gamma2', TAU1: 'tau1', PI1: 'pi1', PSI1: 'psi1', PHI1: 'phi1', ETA2: 'eta2',
    RHO1: 'rho1', MU2: 'mu2', NU2: 'nu2',
};
const halfTurn = new Set(['M3', 'S3']);

function ourStation(id) {
    const file = path.join(__dirname, '../../data/tide_stations.tsv.gz');
    for (const line of zlib.gunzipSync(fs.readFileSync(file)).toString('utf8').split('\n')) {
        const f = line.split('\t');
        if (f[0] !== 'T' || f[1] !== id) continue;
        return {
            z0: Number(f[7]) / 1000,
            constants: f[9].split(' ').map((item) => {
                const [name, amplitude, phase] = item.split(':');
                return {
                    name: theirNames[name] || name,
                    amplitude: Number(amplitude) / 10000,
                    phase: (Number(phase) / 100 + (halfTurn.has(name) ? 180 : 0)) % 360,
                };
            }),
        };
    }
    return null;
}

async function main() {
    const [modules, id, startText, daysText, repeatsText] = process.argv.slice(2);
    const predictor = await import(
        pathToFileURL(path.join(modules, '@neaps/tide-predictor/dist/index.js')).href);
    const start = new Date(Number(startText) * 1000);
    const end = new Date(start.getTime() + Number(daysText) * 86400000);
    let run;
    if (id.startsWith('noaa/')) {
        const db = await import(
            pathToFileURL(path.join(modules, '@neaps/tide-database/dist/node/index.js')).href);
        const station = predictor.useStation(db.stationsById.get(id));
        run = () => station.getExtremesPrediction({ start, end, nodeCorrections: 'schureman' }).extremes;
    } else {
        const station = ourStation(id);
        if (!station) throw new Error(`no station ${id}`);
        const tides = predictor.createTidePredictor(station.constants,
                                                    { offset: station.z0, nodeCorrections: 'schureman' });
        run = () => tides.getExtremesPrediction({ start, end });
    }
    let best = Infinity;
    let count = 0;
    for (let r = 0; r < Number(repeatsText); r++) {
        const t0 = process.hrtime.bigint();
        count = run().length;
        const t1 = process.hrtime.bigint();
        best = Math.min(best, Number(t1 - t0) / 1e9);
    }
    console.log(JSON.stringify({ tool: '@neaps/tide-predictor', seconds: best, extremes: count }));
}

main().catch((error) => { console.error(error); process.exit(1); });
