// The browser page's worker: it loads the core (createVavozazuzaCore, the module inlined before
// this script) and answers the page's requests one at a time. The chosen File is mounted with
// WORKERFS for each request and read in slices as the core reads its blocks; the thinned lines
// go out through a device into Blob parts, so that neither the input nor the output is ever held
// whole in memory.
'use strict';

const inputFolder = '/vz-input';
const outputPath = '/vz-output';
const progressInterval = 100; // milliseconds between progress messages
const partBytes = 8 << 20; // small writes are merged into Blob parts of about this size
const eio = 29; // emscripten's errno for an input/output error

let core = null;
const waiting = []; // requests that came before the core was ready
let lastThin = null; // the File and settings of the last thin, for plots drawn again
let readFailure = null; // the browser's reason when reading the File failed
let progress = null; // {id, total, sentAt} of the request that is reading

// The thinned lines as they are written: Blob parts, and the small pieces not yet merged.
const output = {
  parts: [],
  pieces: [],
  pieceBytes: 0,
  size: 0,
  reset() {
    this.parts = [];
    this.pieces = [];
    this.pieceBytes = 0;
    this.size = 0;
  },
  add(bytes) {
    this.pieces.push(bytes);
    this.pieceBytes += bytes.length;
    this.size += bytes.length;
    if (this.pieceBytes >= partBytes) this.mergePieces();
  },
  mergePieces() {
    if (this.pieces.length) this.parts.push(new Blob(this.pieces));
    this.pieces = [];
    this.pieceBytes = 0;
    // A Blob made of Blobs copies nothing: the parts array stays short however long the file.
    if (this.parts.length >= 64) this.parts = [new Blob(this.parts)];
  },
  finish() {
    this.mergePieces();
    const blob = new Blob(this.parts, { type: 'text/plain' });
    this.reset();
    return blob;
  },
};

function sendProgress(done, force) {
  if (!progress) return;
  const now = performance.now();
  if (!force && now - progress.sentAt < progressInterval) return;
  progress.sentAt = now;
  postMessage({ type: 'progress', id: progress.id, done, total: progress.total });
}

function reasonOf(error) {
  if (error && error.message) return error.name ? `${error.name}: ${error.message}` : error.message;
  return String(error);
}

// Each slice of a File read costs a round trip to the browser, which made reading in the core's
// 1 MiB blocks a third of the page's time: its blocks come from one larger slice read ahead.
const readAheadBytes = 16 << 20;
let ahead = { contents: null, start: 0, bytes: new Uint8Array(0) };

function readAhead(stream, buffer, offset, length, position) {
  const contents = stream.node.contents;
  if (position >= contents.size) return 0;
  const end = Math.min(position + length, contents.size);
  const held = ahead.contents === contents && position >= ahead.start &&
    end <= ahead.start + ahead.bytes.length;
  if (!held) {
    const slice = contents.slice(position, Math.max(end, position + readAheadBytes));
    const bytes = new Uint8Array(new FileReaderSync().readAsArrayBuffer(slice));
    ahead = { contents, start: position, bytes };
  }
  const from = position - ahead.start;
  buffer.set(ahead.bytes.subarray(from, from + (end - position)), offset);
  return end - position;
}

// Reads through WORKERFS tell the page how far they are, and a File that cannot be read becomes
// a read error of the core (which then stops with its message), its reason kept for the reply.
function watchReads(FS) {
  FS.filesystems.WORKERFS.stream_ops.read = function (stream, buffer, offset, length, position) {
    let count;
    try {
      count = readAhead(stream, buffer, offset, length, position);
    } catch (error) {
      if (error instanceof FS.ErrnoError) throw error;
      readFailure = reasonOf(error);
      throw new FS.ErrnoError(eio);
    }
    sendProgress(position + count, false);
    return count;
  };
}

// The device the core writes the thinned file to: every write is copied out of the wasm heap.
function makeOutputDevice(FS) {
  const device = FS.makedev(64, 0);
  FS.registerDevice(device, {
    open() {},
    close() {},
    read() {
      throw new FS.ErrnoError(eio);
    },
    write(stream, buffer, offset, length) {
      output.add(buffer.slice(offset, offset + length));
      return length;
    },
  });
  FS.mkdev(outputPath, device);
}

// Mounts `file` and returns the path the core opens: the File's own name when it is a plain one,
// so that the core's messages name it; "./" before a name that would read as an option or as
// standard input.
function mount(file, id) {
  const FS = core.FS;
  readFailure = null;
  const plain = file.name && file.name !== '.' && file.name !== '..' && !file.name.includes('/');
  const name = plain ? file.name : 'input';
  FS.mount(FS.filesystems.WORKERFS, { blobs: [{ name, data: file }] }, inputFolder);
  FS.chdir(inputFolder);
  progress = { id, total: file.size, sentAt: 0 };
  return name.startsWith('-') ? `./${name}` : name;
}

function unmount() {
  progress = null;
  ahead = { contents: null, start: 0, bytes: new Uint8Array(0) };
  core.FS.chdir('/');
  core.FS.unmount(inputFolder);
}

// The reply the core left, copied out of its heap, then released there.
function replyBytes() {
  const data = core._vzReplyData() >>> 0;
  const size = core._vzReplySize() >>> 0;
  const bytes = core.HEAPU8.slice(data, data + size);
  core._vzReplyRelease();
  return bytes;
}

function replyJson() {
  const reply = JSON.parse(new TextDecoder().decode(replyBytes()));
  if (readFailure !== null) {
    reply.ok = false;
    reply.message = `The file could not be read: ${readFailure}`;
  }
  return reply;
}

function text(value) {
  return value === undefined || value === null ? '' : String(value);
}

// Calls the core on the mounted `file`, unmounting it whatever happens.
function withFile(file, id, call) {
  const path = mount(file, id);
  try {
    return call(path);
  } finally {
    sendProgress(file.size, true);
    unmount();
  }
}

function thin({ id, file, settings = {} }) {
  output.reset();
  withFile(file, id, (path) =>
    core.ccall(
      'vzThin',
      'number',
      ['string', 'string', 'string', 'string', 'string', 'string', 'string', 'string'],
      [path, file.name, outputPath, text(settings.distance), text(settings.slope),
        text(settings.maxPoints), text(settings.maxDeviation), text(settings.maxRise)],
    ),
  );
  const reply = replyJson();
  const blob = output.finish();
  lastThin = { file, settings };
  postMessage({
    type: 'thinned', id, ok: reply.ok, message: reply.message, summary: reply.summary,
    columns: reply.columns, rows: reply.rows, plotted: reply.plotted, output: blob,
    outputSize: blob.size,
  });
}

function plot({ id, row }) {
  const index = Number.isInteger(row) ? row : -1;
  const call = (path) => core.ccall('vzPlot', 'number', ['number', 'string'], [index, path]);
  readFailure = null;
  if (core._vzPlotNeedsFile(index) && lastThin) withFile(lastThin.file, id, call);
  else call('');
  const reply = replyJson();
  postMessage({ type: 'plot', id, row, ok: reply.ok, message: reply.message, svg: reply.svg || '' });
}

function sweep({ id, file, settings = {} }) {
  withFile(file, id, (path) =>
    core.ccall(
      'vzSweep',
      'number',
      ['string', 'string', 'string', 'string', 'string'],
      [path, file.name, text(settings.maxPoints), text(settings.maxDeviation),
        text(settings.maxRise)],
    ),
  );
  const reply = replyJson();
  postMessage({
    type: 'swept', id, ok: reply.ok, message: reply.message, distances: reply.distances || [],
    slopes: reply.slopes || [], cells: reply.cells || [], recommended: reply.recommended || null,
    recommendation: reply.recommendation || '',
  });
}

// The CSV or the report page: its exact bytes as a Blob, or the core's message.
function download({ id, type }) {
  const ok = (type === 'csv' ? core._vzCsv() : core._vzPage()) === 1;
  const bytes = replyBytes();
  if (!ok) {
    postMessage({ type, id, ok, message: new TextDecoder().decode(bytes), blob: null });
    return;
  }
  const blob = new Blob([bytes], { type: type === 'csv' ? 'text/csv' : 'text/html' });
  postMessage({ type, id, ok, message: '', blob });
}

const handlers = { thin, plot, sweep, csv: download, page: download };

function handle(request) {
  const handler = handlers[request && request.type];
  try {
    if (!handler) throw new Error(`Unknown request ${request && request.type}`);
    handler(request);
  } catch (error) {
    output.reset();
    postMessage({ type: 'error', id: request && request.id, message: reasonOf(error) });
  }
}

self.onmessage = (event) => {
  if (core) handle(event.data);
  else waiting.push(event.data);
};

createVavozazuzaCore().then(
  (module) => {
    core = module;
    watchReads(core.FS);
    core.FS.mkdir(inputFolder);
    makeOutputDevice(core.FS);
    postMessage({ type: 'ready' });
    while (waiting.length) handle(waiting.shift());
  },
  (error) => {
    postMessage({ type: 'error', id: null, message: `The thinning core could not start: ${reasonOf(error)}` });
  },
);
