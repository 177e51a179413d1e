#!/usr/bin/env node
// One-off: writes data/zone_boundaries.bin, the table that maps a point on the
// earth to its IANA zone (src/zones/zone_boundaries.cpp reads it; its layout,
// each cell's pieces packed on their own, in tools/zone_table_file.js), from
// the npm package geo-tz and its comprehensive data set (geo-tz/all:
// timezone-boundary-builder's full-resolution boundaries with territorial
// waters, one zone at least per country, not merged since 1970). The build
// does not run this; the file it wrote is committed (the same bytes each run).
//
//   mkdir -p /work/scratch-zones && (cd /work/scratch-zones && npm init -y >/dev/null &&
//       npm install geo-tz@8.1.10)
//   node --max-old-space-size=16000 tools/make_zone_boundaries.js \
//       /work/scratch-zones/node_modules data/zone_boundaries.bin
//
// The table:
// - the boundaries, every edge of the polygons once however many zones it
//   bounds, in units of 1e-5 degree, each run of edges between two junctions
//   thinned (Douglas-Peucker, `tolerance` below) with its ends kept, so that
//   neighbours still meet;
// - a grid of 1-degree cells, each split in four until a piece holds at most
//   `leafEdges` edges: a piece is either the sea, one zone, or mixed. A mixed
//   piece lists its zones (best first by the rule below), which of them hold
//   its reference point, and runs of edges with the zones each bounds. A point
//   is in a zone when the reference point is, flipped once for each of that
//   zone's edges crossed on the way from the point to it (east or west, then
//   north or south). Each cell's edges are in a list of its own.
//
// Where the data gives a point several zones (Xinjiang: Asia/Urumqi within
// Asia/Shanghai; Abkhazia and South Ossetia: Asia/Tbilisi and Europe/Moscow),
// the zone of the smaller region wins (tools/zone_rule.js). A point in no zone
// is at sea: the lookup gives it Etc/GMT+-N from its longitude, as geo-tz does.
'use strict';

const fs = require('fs');
const path = require('path');

const {tableFile} = require('./zone_table_file.js');
const {zoneAreas} = require('./zone_rule.js');

const modules = process.argv[2];
const output = process.argv[3];
if (!modules || !output) {
    process.stderr.write('usage: make_zone_boundaries.js NODE_MODULES_DIR OUT.bin\n');
    process.exit(2);
}
const geobuf = require(path.join(modules, 'geobuf'));
const Pbf = require(path.join(modules, 'pbf'));
const geoTzDir = path.join(modules, 'geo-tz');
const geoTzVersion = JSON.parse(fs.readFileSync(path.join(geoTzDir, 'package.json'))).version;
const {find} = require(path.join(geoTzDir, 'dist', 'find-all.js'));
const index = JSON.parse(fs.readFileSync(path.join(geoTzDir, 'data', 'timezones.geojson.index.json')));
const datFile = fs.openSync(path.join(geoTzDir, 'data', 'timezones.geojson.geo.dat'), 'r');

const unit = 1e5;         // units a degree
const tolerance = 3;      // units the thinned boundary may stray (3 m or so)
const leafEdges = 24;     // edges a mixed piece holds at most
const maxDepth = 16;      // splits of a 1-degree cell at most (about 1.7 m)
const zoneNames = index.timezones;
const zoneOf = new Map(zoneNames.map((n, i) => [n, i]));

// ---- The polygons, read from geo-tz's quadtree. ----
// geo-tz clips the polygons to its quads: the edges it added along a quad's
// sides are dropped, leaving the boundaries themselves.
const rings = [];  // {zone, points: [[lon, lat]]}
function readQuads(node, top, bottom, left, right) {
    if (node === undefined || Array.isArray(node)) return;
    if (node.pos >= 0 && node.len) {
        const buf = Buffer.alloc(node.len);
        fs.readSync(datFile, buf, 0, node.len, node.pos);
        const collection = geobuf.decode(new Pbf(buf));
        const onSide = (a, b) => {
            const near = (u, v) => Math.abs(u - v) < 2e-6;
            return (near(a[0], left) && near(b[0], left)) || (near(a[0], right) && near(b[0], right)) ||
                   (near(a[1], top) && near(b[1], top)) || (near(a[1], bottom) && near(b[1], bottom));
        };
        for (const f of collection.features) {
            const zone = zoneOf.get(f.properties.tzid);
            const g = f.geometry;
            const polygons = g.type === 'Polygon' ? [g.coordinates] : g.type === 'MultiPolygon' ? g.coordinates : [];
            for (const polygon of polygons) {
                for (let k = 0; k < polygon.length; ++k) {
                    const ring = polygon[k];
                    // Runs of the ring between the quad's sides.
                    let run = [];
                    const flush = () => {
                        if (run.length >= 2) rings.push({zone, points: run});
                        run = [];
                    };
                    for (let i = 0; i + 1 < ring.length; ++i) {
                        if (onSide(ring[i], ring[i + 1])) {
                            flush();
                            continue;
                        }
                        if (run.length === 0) run.push(ring[i]);
                        run.push(ring[i + 1]);
                    }
                    flush();
                }
            }
        }
        return;
    }
    const midLat = (top + bottom) / 2;
    const midLon = (left + right) / 2;
    readQuads(node.a, top, midLat, midLon, right);
    readQuads(node.b, top, midLat, left, midLon);
    readQuads(node.c, midLat, bottom, left, midLon);
    readQuads(node.d, midLat, bottom, midLon, right);
}
// The bounds and the halving of geo-tz's own walk (its find.ts).
readQuads(index.lookup, 89.9999, -89.9999, -179.9999, 179.9999);
process.stderr.write(`geo-tz ${geoTzVersion}: ${rings.length} boundary runs read\n`);

// Best first: the smaller region (tools/zone_rule.js).
const areas = zoneAreas(modules);
const rank = zoneNames.map((_, i) => i).sort((a, b) => areas.get(zoneNames[a]) - areas.get(zoneNames[b]));
const priority = new Int32Array(zoneNames.length);
rank.forEach((z, i) => { priority[z] = i; });
const bestOf = (zones) => {
    let best = -1;
    for (const z of zones) if (best < 0 || priority[z] < priority[best]) best = z;
    return best;
};

// ---- Every edge once, with the zones it bounds (a zone bounding an edge twice
// does not bound it). ----
const vertexKey = (x, y) => (x + 18000000) * 20000000 + (y + 9000000);
const edges = new Map();  // "a b" (a < b) -> zone list
for (const r of rings) {
    let prev = null;
    for (const p of r.points) {
        const x = Math.round(p[0] * unit), y = Math.round(p[1] * unit);
        const k = vertexKey(x, y);
        if (prev !== null && prev !== k) {
            const key = prev < k ? `${prev} ${k}` : `${k} ${prev}`;
            let zones = edges.get(key);
            if (!zones) edges.set(key, zones = []);
            const at = zones.indexOf(r.zone);
            if (at >= 0) zones.splice(at, 1); else zones.push(r.zone);
        }
        prev = k;
    }
}
rings.length = 0;
const adjacency = new Map();  // vertex -> [edge ids]
const edgeEnds = [];
const edgeZones = [];
for (const [key, zones] of edges) {
    if (zones.length === 0) continue;
    const [a, b] = key.split(' ').map(Number);
    const id = edgeEnds.length;
    edgeEnds.push([a, b]);
    zones.sort((u, v) => u - v);
    edgeZones.push(zones.join(','));
    for (const v of [a, b]) {
        let list = adjacency.get(v);
        if (!list) adjacency.set(v, list = []);
        list.push(id);
    }
}
edges.clear();
process.stderr.write(`${edgeEnds.length} distinct edges\n`);

// ---- Chains between junctions, thinned. ----
const junction = (v) => {
    const list = adjacency.get(v);
    return list.length !== 2 || edgeZones[list[0]] !== edgeZones[list[1]];
};
const used = new Uint8Array(edgeEnds.length);
const chains = [];  // {zones: string, points: [vertex keys]}
function walk(start, firstEdge) {
    const points = [start];
    let v = start, e = firstEdge;
    for (;;) {
        used[e] = 1;
        const [a, b] = edgeEnds[e];
        v = a === v ? b : a;
        points.push(v);
        if (v === start || junction(v)) break;
        const next = adjacency.get(v).find((n) => !used[n]);
        if (next === undefined) break;
        e = next;
    }
    chains.push({zones: edgeZones[firstEdge], points});
}
for (const [v, list] of adjacency) {
    if (!junction(v)) continue;
    for (const e of list) if (!used[e]) walk(v, e);
}
for (let e = 0; e < edgeEnds.length; ++e) if (!used[e]) walk(edgeEnds[e][0], e);
adjacency.clear();

const xOf = (k) => Math.floor(k / 20000000) - 18000000;
const yOf = (k) => (k % 20000000) - 9000000;
function thin(points) {
    const keep = new Uint8Array(points.length);
    keep[0] = keep[points.length - 1] = 1;
    const stack = [[0, points.length - 1]];
    while (stack.length) {
        const [i, j] = stack.pop();
        if (j - i < 2) continue;
        const ax = xOf(points[i]), ay = yOf(points[i]), bx = xOf(points[j]), by = yOf(points[j]);
        const dx = bx - ax, dy = by - ay, len = Math.hypot(dx, dy);
        let worst = -1, at = -1;
        for (let k = i + 1; k < j; ++k) {
            const px = xOf(points[k]) - ax, py = yOf(points[k]) - ay;
            const d = len > 0 ? Math.abs(px * dy - py * dx) / len : Math.hypot(px, py);
            if (d > worst) { worst = d; at = k; }
        }
        if (worst > tolerance) {
            keep[at] = 1;
            stack.push([i, at], [at, j]);
        }
    }
    // A closed chain keeps a middle point too, so that it stays a loop.
    if (points[0] === points[points.length - 1] && points.length > 3) keep[points.length >> 1] = 1;
    return points.filter((_, k) => keep[k]);
}
const vx = [], vy = [];        // the vertices, chain after chain
const segZoneList = [];        // per segment (its first vertex): the zones, or null at a chain's end
const zoneLists = new Map();   // zone list text -> id
const zoneListOf = [];
let before = 0;
for (const c of chains) {
    before += c.points.length;
    const pts = thin(c.points);
    let id = zoneLists.get(c.zones);
    if (id === undefined) {
        id = zoneListOf.length;
        zoneLists.set(c.zones, id);
        zoneListOf.push(c.zones.split(',').map(Number));
    }
    for (let i = 0; i < pts.length; ++i) {
        vx.push(xOf(pts[i]));
        vy.push(yOf(pts[i]));
        segZoneList.push(i + 1 < pts.length ? id : -1);
    }
}
chains.length = 0;
const segmentCount = segZoneList.filter((z) => z >= 0).length;
process.stderr.write(`${before} chain points thinned to ${vx.length} (${segmentCount} edges)\n`);

// ---- The crossings of the path from (px, py) to the reference point (rx, ry):
// west or east along y = py to x = rx, then north or south along x = rx. The
// same arithmetic as src/zones/zone_lookup.cpp. ----
function crosses(s, px, py, rx, ry) {
    const x1 = vx[s], y1 = vy[s], x2 = vx[s + 1], y2 = vy[s + 1];
    let n = 0;
    if ((y1 > py) !== (y2 > py)) {
        const x = x1 + (py - y1) * (x2 - x1) / (y2 - y1);
        if (px < rx ? x > px && x <= rx : x > rx && x <= px) n ^= 1;
    }
    if ((x1 > rx) !== (x2 > rx)) {
        const y = y1 + (rx - x1) * (y2 - y1) / (x2 - x1);
        if (py < ry ? y > py && y <= ry : y > ry && y <= py) n ^= 1;
    }
    return n;
}
const refX = (x0, w) => x0 + w * 0.5137;
const refY = (y0, h) => y0 + h * 0.4729;

// Does segment s touch the rectangle (closed)? Liang-Barsky.
function touches(s, x0, y0, x1, y1) {
    const ax = vx[s], ay = vy[s], dx = vx[s + 1] - ax, dy = vy[s + 1] - ay;
    let t0 = 0, t1 = 1;
    for (const [p, q] of [[-dx, ax - x0], [dx, x1 - ax], [-dy, ay - y0], [dy, y1 - ay]]) {
        if (p === 0) {
            if (q < 0) return false;
        } else {
            const t = q / p;
            if (p < 0) { if (t > t1) return false; if (t > t0) t0 = t; }
            else { if (t < t0) return false; if (t < t1) t1 = t; }
        }
    }
    return true;
}

// ---- The grid and its pieces. ----
const cellSegments = new Map();  // cell -> [segments]
for (let s = 0; s < segZoneList.length; ++s) {
    if (segZoneList[s] < 0) continue;
    const c0 = Math.max(0, Math.floor((Math.min(vx[s], vx[s + 1]) + 18000000) / unit));
    const c1 = Math.min(359, Math.floor((Math.max(vx[s], vx[s + 1]) + 18000000) / unit));
    const r0 = Math.max(0, Math.floor((Math.min(vy[s], vy[s + 1]) + 9000000) / unit));
    const r1 = Math.min(179, Math.floor((Math.max(vy[s], vy[s + 1]) + 9000000) / unit));
    for (let r = r0; r <= r1; ++r) {
        for (let c = c0; c <= c1; ++c) {
            const x0 = c * unit - 18000000, y0 = r * unit - 9000000;
            if (!touches(s, x0, y0, x0 + unit, y0 + unit)) continue;
            const k = r * 360 + c;
            let list = cellSegments.get(k);
            if (!list) cellSegments.set(k, list = []);
            list.push(s);
        }
    }
}

// The zones that hold a point, from geo-tz itself.
function zonesAt(x, y) {
    const found = find(y / unit, x / unit);
    return found.filter((n) => !n.startsWith('Etc/GMT')).map((n) => {
        const z = zoneOf.get(n);
        if (z === undefined) throw new Error(`geo-tz gave a zone not in its list: ${n}`);
        return z;
    });
}

// The reference point of a whole cell is placed away from its edges, so that
// thinning cannot have moved a boundary across it.
function distanceToSegments(segs, x, y) {
    let best = Infinity;
    for (const s of segs) {
        const ax = vx[s], ay = vy[s], dx = vx[s + 1] - ax, dy = vy[s + 1] - ay;
        const l2 = dx * dx + dy * dy;
        let t = l2 > 0 ? ((x - ax) * dx + (y - ay) * dy) / l2 : 0;
        t = Math.max(0, Math.min(1, t));
        best = Math.min(best, Math.hypot(x - ax - t * dx, y - ay - t * dy));
    }
    return best;
}

let leafCount = 0, mixedCount = 0, spanCount = 0, deepest = 0;
// A piece (tools/zone_table_file.js): the rectangle, its segments, and the
// zones holding its reference point (a set of zone ids).
function piece(x0, y0, w, h, segs, inside, depth) {
    deepest = Math.max(deepest, depth);
    if (segs.length === 0) {
        ++leafCount;
        const best = bestOf(inside);
        return best < 0 ? {kind: 'sea'} : {kind: 'zone', zone: best};
    }
    const zones = new Set(inside);
    for (const s of segs) for (const z of zoneListOf[segZoneList[s]]) zones.add(z);
    if ((segs.length > leafEdges || zones.size > 32) && depth < maxDepth) {
        const pieces = [];
        const rx = refX(x0, w), ry = refY(y0, h);
        const hw = w / 2, hh = h / 2;
        // South-west, south-east, north-west, north-east.
        for (const [cx, cy] of [[x0, y0], [x0 + hw, y0], [x0, y0 + hh], [x0 + hw, y0 + hh]]) {
            const sub = segs.filter((s) => touches(s, cx, cy, cx + hw, cy + hh));
            const crx = refX(cx, hw), cry = refY(cy, hh);
            const flipped = new Set(inside);
            for (const s of segs) {
                if (!crosses(s, crx, cry, rx, ry)) continue;
                for (const z of zoneListOf[segZoneList[s]]) {
                    if (flipped.has(z)) flipped.delete(z); else flipped.add(z);
                }
            }
            pieces.push(piece(cx, cy, hw, hh, sub, [...flipped], depth + 1));
        }
        return {kind: 'split', pieces};
    }
    if (zones.size > 32) throw new Error(`more than 32 zones in a piece at ${x0}, ${y0}`);
    ++leafCount;
    ++mixedCount;
    const order = [...zones].sort((a, b) => priority[a] - priority[b]);
    const bit = new Map(order.map((z, i) => [z, i]));
    let mask = 0;
    for (const z of inside) mask |= 1 << bit.get(z);
    // Runs of consecutive segments.
    const sorted = [...segs].sort((a, b) => a - b);
    const spans = [];
    for (const s of sorted) {
        const last = spans[spans.length - 1];
        if (last && last.start + last.count === s && segZoneList[s] === segZoneList[last.start]) ++last.count;
        else spans.push({start: s, count: 1});
    }
    spanCount += spans.length;
    const runs = spans.map((sp) => {
        let m = 0;
        for (const z of zoneListOf[segZoneList[sp.start]]) m |= 1 << bit.get(z);
        return {start: sp.start, count: sp.count, mask: m >>> 0};
    });
    return {kind: 'mixed', zones: order, inside: mask >>> 0, runs};
}

// The grid, row after row from the south, west to east.
const cells = [];
const started = Date.now();
for (let r = 0; r < 180; ++r) {
    for (let c = 0; c < 360; ++c) {
        const x0 = c * unit - 18000000, y0 = r * unit - 9000000;
        const segs = cellSegments.get(r * 360 + c) || [];
        let rx = refX(x0, unit), ry = refY(y0, unit);
        if (segs.length) {
            // Of a few candidates, the one farthest from a boundary.
            let best = -1;
            for (const fx of [0.5137, 0.2137, 0.8137]) {
                for (const fy of [0.4729, 0.1729, 0.7729]) {
                    const d = distanceToSegments(segs, x0 + unit * fx, y0 + unit * fy);
                    if (d > best) { best = d; rx = x0 + unit * fx; ry = y0 + unit * fy; }
                }
            }
        }
        let inside = zonesAt(rx, ry);
        if (rx !== refX(x0, unit) || ry !== refY(y0, unit)) {
            // Carried to the cell's own reference point across the thinned edges.
            const flipped = new Set(inside);
            for (const s of segs) {
                if (!crosses(s, refX(x0, unit), refY(y0, unit), rx, ry)) continue;
                for (const z of zoneListOf[segZoneList[s]]) {
                    if (flipped.has(z)) flipped.delete(z); else flipped.add(z);
                }
            }
            inside = [...flipped];
        }
        cells.push(piece(x0, y0, unit, unit, segs, inside, 0));
    }
    if (r % 30 === 29) process.stderr.write(`  row ${r + 1} of 180, ${((Date.now() - started) / 1000).toFixed(0)} s\n`);
}
const file = tableFile(zoneNames, cells, vx, vy);
fs.writeFileSync(output, file);
process.stderr.write(`${leafCount} pieces (${mixedCount} mixed, ${spanCount} runs, ${deepest} splits at most); ` +
                     `${file.length} bytes\n`);
