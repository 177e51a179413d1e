// The file layout of data/zone_boundaries.bin, written by
// tools/make_zone_boundaries.js and read by src/zones/zone_boundaries.cpp: an
// index read where it lies, and each 1-degree cell's pieces packed on their
// own, so that a lookup unpacks only the cell it falls in.
//
// Little-endian throughout:
//   "QVZ2"                         the layout's mark
//   u32 zones, u32 packed cells, u32 bytes of zone names
//   u32 x 64800                    the grid, row after row from the south, west
//                                  to east: kind << 30 | index, the kind 1 the
//                                  sea, 2 one zone (the index), 0 a packed cell
//                                  (the index)
//   u32 x (packed cells + 1)       where each packed cell starts in the cells'
//                                  bytes, and where the last ends
//   the zone names                 a byte of length, then the name, each
//   the cells' bytes               each: its unpacked length, then a zlib
//                                  stream of it
//
// A packed cell unpacked, in unsigned LEB128 values (signed ones zigzagged):
// the count of its vertices, then each vertex from the one before (the first
// from 0, 0), in units of 1e-5 degree, x east and y north; then its piece:
//   0 split: its four pieces follow (south-west, south-east, north-west,
//     north-east);
//   1 the sea;
//   2 one zone: the zone;
//   3 mixed: the count of its zones and each (best first), the mask of those
//     holding its reference point, the count of its runs of edges and for
//     each its first vertex (from the run before's, the first from 0), its
//     count of edges and the mask of the zones they bound.
'use strict';

const zlib = require('zlib');

const kinds = {split: 0, sea: 1, zone: 2, mixed: 3};

class Bytes {
    constructor() { this.bytes = []; }
    put(n) {
        if (!(n >= 0 && Number.isInteger(n))) throw new Error(`not a count: ${n}`);
        while (n >= 128) {
            this.bytes.push((n % 128) | 128);
            n = Math.floor(n / 128);
        }
        this.bytes.push(n);
    }
    putSigned(n) { this.put(n >= 0 ? 2 * n : -2 * n - 1); }
    putU32(n) {
        if (!(n >= 0 && n < 2 ** 32 && Number.isInteger(n))) throw new Error(`not a u32: ${n}`);
        this.bytes.push(n & 255, (n >>> 8) & 255, (n >>> 16) & 255, n >>> 24);
    }
    buffer() { return Buffer.from(this.bytes); }
}

// The runs of a piece tree (split: {kind, pieces}, mixed: {kind, zones,
// inside, runs: [{start, count, mask}]}), in the order they are written.
function runsOf(piece, out) {
    if (piece.kind === 'split') for (const p of piece.pieces) runsOf(p, out);
    else if (piece.kind === 'mixed') out.push(...piece.runs);
    return out;
}

// A cell's bytes unpacked: its vertices (those its runs use, from vx and vy,
// in the order of the boundary list) and its piece tree.
function cellBytes(piece, vx, vy) {
    // The spans of the boundary list the runs use (a run of n edges, n + 1
    // vertices), merged where they overlap or touch.
    const spans = runsOf(piece, []).map((r) => [r.start, r.start + r.count]).sort((a, b) => a[0] - b[0]);
    const merged = [];
    for (const [a, b] of spans) {
        const last = merged[merged.length - 1];
        if (last && a <= last[1] + 1) last[1] = Math.max(last[1], b);
        else merged.push([a, b]);
    }
    const local = [];  // per merged span: its first vertex in the cell's list
    let count = 0;
    for (const [a, b] of merged) {
        local.push(count);
        count += b - a + 1;
    }
    const localOf = (v) => {
        let lo = 0, hi = merged.length - 1;
        while (lo < hi) {
            const mid = (lo + hi + 1) >> 1;
            if (merged[mid][0] <= v) lo = mid; else hi = mid - 1;
        }
        return local[lo] + v - merged[lo][0];
    };
    const out = new Bytes();
    out.put(count);
    let lx = 0, ly = 0;
    for (const [a, b] of merged) {
        for (let v = a; v <= b; ++v) {
            out.putSigned(vx[v] - lx);
            out.putSigned(vy[v] - ly);
            lx = vx[v];
            ly = vy[v];
        }
    }
    let lastStart = 0;
    const write = (p) => {
        out.put(kinds[p.kind]);
        if (p.kind === 'split') {
            for (const q of p.pieces) write(q);
        } else if (p.kind === 'zone') {
            out.put(p.zone);
        } else if (p.kind === 'mixed') {
            out.put(p.zones.length);
            for (const z of p.zones) out.put(z);
            out.put(p.inside >>> 0);
            out.put(p.runs.length);
            for (const r of p.runs) {
                const start = localOf(r.start);
                out.putSigned(start - lastStart);
                lastStart = start;
                out.put(r.count);
                out.put(r.mask >>> 0);
            }
        }
    };
    write(piece);
    return out.buffer();
}

// The file: zoneNames, cells (64800 piece trees, row after row from the
// south), the vertices of the boundary list in vx and vy.
function tableFile(zoneNames, cells, vx, vy) {
    const grid = new Bytes();
    const packed = [];
    for (let i = 0; i < cells.length; ++i) {
        const p = cells[i];
        if (p.kind === 'sea') {
            grid.putU32(kinds.sea * 2 ** 30);
        } else if (p.kind === 'zone') {
            grid.putU32(kinds.zone * 2 ** 30 + p.zone);
        } else {
            const raw = cellBytes(p, vx, vy);
            const length = new Bytes();
            length.put(raw.length);
            grid.putU32(packed.length);
            packed.push(Buffer.concat([length.buffer(), zlib.deflateSync(raw, {level: 9})]));
        }
    }
    const names = new Bytes();
    for (const n of zoneNames) {
        const b = Buffer.from(n, 'latin1');
        if (b.length > 255) throw new Error(`a zone name too long: ${n}`);
        names.bytes.push(b.length, ...b);
    }
    const head = new Bytes();
    head.bytes.push(...Buffer.from('QVZ2', 'latin1'));
    head.putU32(zoneNames.length);
    head.putU32(packed.length);
    head.putU32(names.bytes.length);
    const offsets = new Bytes();
    let at = 0;
    for (const p of packed) {
        offsets.putU32(at);
        at += p.length;
    }
    offsets.putU32(at);
    return Buffer.concat([head.buffer(), grid.buffer(), offsets.buffer(), names.buffer(), ...packed]);
}

module.exports = {tableFile};
