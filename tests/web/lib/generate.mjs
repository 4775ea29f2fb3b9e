// Makes cross-section files shaped like examples/river.txt: a header, then cross-sections whose
// surface line runs across a valley (floodplain, banks, a channel with its lowest point flagged)
// and whose cut line holds the two ends and the two bank tops. The same seed gives the same file.
import { openSync, writeSync, closeSync } from 'node:fs';

// A small deterministic generator (mulberry32), so a failing case can be made again.
function random(seed) {
  let a = seed >>> 0;
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

function groundAt(offset, width, bankAt, bankEnd, depth) {
  if (offset <= bankAt || offset >= bankEnd) return 0;
  const middle = (bankAt + bankEnd) / 2;
  return -depth * (1 - Math.abs(offset - middle) / (middle - bankAt));
}

// One cross-section's lines after its CROSS-SECTION line, without line ends.
function crossSection(next, index, points) {
  const east = 512300 + index * 17.5;
  const north = 4102250 + index * 37.25;
  const dx = 0.94 * (0.8 + next() * 0.4);
  const dy = 0.34 * (0.8 + next() * 0.4);
  const bankAt = Math.floor(points * (0.25 + next() * 0.1));
  const bankEnd = Math.floor(points * (0.65 + next() * 0.1));
  const low = Math.round((bankAt + bankEnd) / 2);
  const depth = 2 + next() * 4;
  const top = 100 + next() * 10;
  const lines = [`    STATION: ${(1000 + index * 40).toFixed(2)}`, '    SURFACE LINE:'];
  const plan = [];
  for (let i = 0; i < points; i += 1) {
    const x = (east + i * dx).toFixed(2);
    const y = (north + i * dy).toFixed(2);
    const z = (top + groundAt(i, points, bankAt, bankEnd, depth) + (next() - 0.5) * 0.06).toFixed(2);
    plan.push(`${x}, ${y}`);
    lines.push(`      ${x}, ${y}, ${z}${i === low ? ', 1' : ''}`);
  }
  lines.push('    CUT LINE:');
  for (const at of [0, bankAt, bankEnd, points - 1]) lines.push(`      ${plan[at]}`);
  lines.push('  END:', '');
  return lines;
}

// Writes the file and returns its size in bytes. Options: seed, sections (count), minPoints,
// maxPoints, crlf, names (a function of the index giving a cross-section's name as a string or
// Buffer), targetBytes (keep adding cross-sections until the file is at least this large).
export function generateRiver(path, options) {
  const { seed = 1, sections = 10, minPoints = 20, maxPoints = 60, crlf = false } = options;
  const names = options.names || ((i) => `GEN-${1000 + i * 10}`);
  const end = crlf ? '\r\n' : '\n';
  const next = random(seed);
  const fd = openSync(path, 'w');
  let size = 0;
  const write = (text) => {
    const bytes = Buffer.isBuffer(text) ? text : Buffer.from(text, 'latin1');
    writeSync(fd, bytes);
    size += bytes.length;
  };
  write(['# Generated reach for the browser page tests', '# Units: metres (easting, northing, elevation)',
    'PROJECT: Generated reach', '', 'BEGIN CROSS-SECTIONS:', ''].join(end) + end);
  const enough = (i) => (options.targetBytes ? size >= options.targetBytes : i >= sections);
  for (let i = 0; !enough(i); i += 1) {
    const points = minPoints + Math.floor(next() * (maxPoints - minPoints + 1));
    const name = names(i);
    write('  CROSS-SECTION: ');
    write(Buffer.isBuffer(name) ? name : Buffer.from(name, 'utf8'));
    write(end + crossSection(next, i, points).join(end) + end);
  }
  write(`END CROSS-SECTIONS:${end}`);
  closeSync(fd);
  return size;
}
