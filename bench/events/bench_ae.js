// astronomy-engine's side of tools/bench_events.sh: the same events as the
// engine's (moon overhead and underfoot, moonrise, moonset, sunrise, sunset,
// solar noon) for DAYS days at one place, each kind by its own search from
// an hour after the last one found, timed around the searches alone.
//   node bench_ae.js LAT LON FIRST_UT DAYS REPEATS
'use strict';
const A = require('astronomy-engine');

function run(lat, lon, first, days) {
    const obs = new A.Observer(lat, lon, 0);
    const start = A.MakeTime(new Date(first * 1000));
    const end = start.AddDays(days);
    let count = 0;
    for (const [body, ha] of [[A.Body.Moon, 0], [A.Body.Moon, 12], [A.Body.Sun, 0]]) {
        let t = start;
        for (;;) {
            const e = A.SearchHourAngle(body, obs, ha, t);
            if (e.time.ut >= end.ut) break;
            ++count;
            t = e.time.AddDays(1 / 24);
        }
    }
    for (const [body, dir] of [[A.Body.Moon, +1], [A.Body.Moon, -1], [A.Body.Sun, +1],
                               [A.Body.Sun, -1]]) {
        let t = start;
        for (;;) {
            const left = end.ut - t.ut;
            if (left <= 0) break;
            const e = A.SearchRiseSet(body, obs, dir, t, left);
            if (!e || e.ut >= end.ut) break;
            ++count;
            t = e.AddDays(1 / 24);
        }
    }
    return count;
}

const [lat, lon, first, days, repeats] = process.argv.slice(2).map(Number);
let best = Infinity, count = 0;
for (let r = 0; r < repeats; ++r) {
    const t0 = process.hrtime.bigint();
    count = run(lat, lon, first, days);
    best = Math.min(best, Number(process.hrtime.bigint() - t0) / 1e9);
}
console.log(JSON.stringify({tool: 'astronomy-engine', seconds: best, events: count}));
