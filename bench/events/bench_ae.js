// astronomy-engine's side of tools/bench_events.sh: the same events as the
// engine's (moon overhead and underfoot, moonrise, moonset, sunrise, sunset,
// solar noon) for DAYS days at one place, found by the search of
// tools/make_event_references_ae.js, timed around the searches alone.
//   node bench_ae.js LAT LON FIRST_UT DAYS REPEATS
//   node bench_ae.js --places FILE FIRST_UT DAYS    each "LAT LON" line of
//       FILE in turn (astronomy-engine has no sky to share), timed once
'use strict';
const fs = require('fs');
const path = require('path');
const A = require('astronomy-engine');
const {eventsOf} = require(
    path.join(__dirname, '..', '..', 'tools', 'make_event_references_ae.js'));

function run(lat, lon, first, days) {
    const start = A.MakeTime(new Date(first * 1000));
    return eventsOf(new A.Observer(lat, lon, 0), start, start.AddDays(days)).length;
}

if (process.argv[2] === '--places') {
    const places = fs.readFileSync(process.argv[3], 'utf8').trim().split('\n')
        .map(line => line.trim().split(/\s+/).map(Number));
    const [first, days] = process.argv.slice(4).map(Number);
    const t0 = process.hrtime.bigint();
    let count = 0;
    for (const [lat, lon] of places) count += run(lat, lon, first, days);
    const seconds = Number(process.hrtime.bigint() - t0) / 1e9;
    console.log(JSON.stringify(
        {tool: 'astronomy-engine', seconds: seconds, events: count, places: places.length}));
} else {
    const [lat, lon, first, days, repeats] = process.argv.slice(2).map(Number);
    let best = Infinity, count = 0;
    for (let r = 0; r < repeats; ++r) {
        const t0 = process.hrtime.bigint();
        count = run(lat, lon, first, days);
        best = Math.min(best, Number(process.hrtime.bigint() - t0) / 1e9);
    }
    console.log(JSON.stringify({tool: 'astronomy-engine', seconds: best, events: count}));
}
