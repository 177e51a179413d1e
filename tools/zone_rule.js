// The rule for a point that geo-tz's comprehensive data puts in several zones,
// shared by tools/make_zone_boundaries.js and tools/measure_zone_lookup.js:
// the zone of the smaller region wins (Asia/Urumqi within Asia/Shanghai,
// Asia/Tbilisi over Europe/Moscow in Abkhazia and South Ossetia).
'use strict';

const fs = require('fs');
const path = require('path');

// Each zone's area (square degrees of longitude times sine of latitude, which
// is proportional to the area on the sphere), from geo-tz's quadtree: its
// whole quads and its clipped polygons.
function zoneAreas(modules) {
    const geobuf = require(path.join(modules, 'geobuf'));
    const Pbf = require(path.join(modules, 'pbf'));
    const data = path.join(modules, 'geo-tz', 'data');
    const index = JSON.parse(fs.readFileSync(path.join(data, 'timezones.geojson.index.json')));
    const dat = fs.openSync(path.join(data, 'timezones.geojson.geo.dat'), 'r');
    const zoneOf = new Map(index.timezones.map((n, i) => [n, i]));
    const area = new Float64Array(index.timezones.length);
    const rad = Math.PI / 180;
    function walk(node, top, bottom, left, right) {
        if (node === undefined) return;
        if (Array.isArray(node)) {
            for (const z of node) area[z] += (right - left) * (Math.sin(top * rad) - Math.sin(bottom * rad));
            return;
        }
        if (node.pos >= 0 && node.len) {
            const buf = Buffer.alloc(node.len);
            fs.readSync(dat, buf, 0, node.len, node.pos);
            for (const f of geobuf.decode(new Pbf(buf)).features) {
                const g = f.geometry;
                const polygons = g.type === 'Polygon' ? [g.coordinates] : g.type === 'MultiPolygon' ? g.coordinates : [];
                for (const polygon of polygons) {
                    polygon.forEach((ring, k) => {
                        let twice = 0;
                        for (let i = 0; i + 1 < ring.length; ++i) {
                            twice += (ring[i][0] - ring[i + 1][0]) *
                                     (Math.sin(ring[i][1] * rad) + Math.sin(ring[i + 1][1] * rad));
                        }
                        area[zoneOf.get(f.properties.tzid)] += (k === 0 ? 1 : -1) * Math.abs(twice / 2);
                    });
                }
            }
            return;
        }
        const midLat = (top + bottom) / 2, midLon = (left + right) / 2;
        walk(node.a, top, midLat, midLon, right);
        walk(node.b, top, midLat, left, midLon);
        walk(node.c, midLat, bottom, left, midLon);
        walk(node.d, midLat, bottom, midLon, right);
    }
    walk(index.lookup, 89.9999, -89.9999, -179.9999, 179.9999);
    fs.closeSync(dat);
    return new Map(index.timezones.map((n, i) => [n, area[i]]));
}

// The one zone for a point: of geo-tz's answer, the land zones' smallest, or
// at sea the first of its nautical zones (the eastern on a band's edge, the
// western at 180 degrees).
function ruleFor(modules) {
    const areas = zoneAreas(modules);
    return (found) => {
        const land = found.filter((n) => !n.startsWith('Etc/GMT'));
        if (land.length === 0) return found[0];
        return land.reduce((best, n) => (areas.get(n) < areas.get(best) ? n : best));
    };
}

module.exports = {zoneAreas, ruleFor};
