// What the page tests share: headless Chromium with every request logged, the page loaded and
// driven as a person would (file input, fields, buttons), real downloads, and the native
// programs run on the same input for the byte-for-byte comparison.
import { spawnSync } from 'node:child_process';
import { copyFileSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { basename, join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { after, before } from 'node:test';
import puppeteer from 'puppeteer-core';

export const pagePath = resolve(process.env.VZ_PAGE || '');
export const nativeDir = resolve(process.env.VZ_NATIVE || '');
export const repo = resolve(new URL('../../..', import.meta.url).pathname);
export const pageUrl = pathToFileURL(pagePath).href;
const runTimeout = 180000;

export function scratch(name) {
  return mkdtempSync(join(tmpdir(), `vz-web-${name}-`));
}

// One browser for a test file; a fresh profile and download folder each time.
export async function launchBrowser() {
  const profile = scratch('profile');
  const downloads = scratch('downloads');
  const browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      `--user-data-dir=${profile}`, '--window-size=1280,800'],
    defaultViewport: { width: 1280, height: 800 },
  });
  const session = await browser.target().createCDPSession();
  await session.send('Browser.setDownloadBehavior', { behavior: 'allowAndName', downloadPath: downloads, eventsEnabled: true });
  const close = async () => {
    await browser.close();
    rmSync(profile, { recursive: true, force: true });
    rmSync(downloads, { recursive: true, force: true });
  };
  return { browser, session, downloads, close };
}

function allowed(url) {
  return url === pageUrl || url.startsWith('blob:') || url.startsWith('data:');
}

// Every request of the page and of its workers, as the DevTools protocol reports it.
function watchRequests(page, cdp) {
  const seen = [];
  const log = (source) => (event) => seen.push({ source, url: event.request.url });
  cdp.on('Network.requestWillBeSent', log('page'));
  page.on('request', (request) => seen.push({ source: 'page', url: request.url() }));
  page.on('workercreated', (worker) => {
    worker.client.on('Network.requestWillBeSent', log('worker'));
  });
  return {
    all: () => seen.slice(),
    foreign: () => seen.filter((r) => !allowed(r.url)),
  };
}

// What a test file's suite works with: a browser with the page open and a scratch folder, made
// before its tests and removed after them.
export function pageSuite(name) {
  const suite = { context: null, opened: null, dir: null };
  before(async () => {
    suite.context = await launchBrowser();
    suite.opened = await openPage(suite.context);
    suite.dir = scratch(name);
  });
  after(async () => {
    await suite.context.close();
    rmSync(suite.dir, { recursive: true, force: true });
  });
  return suite;
}

// Loads the page and waits for the worker's core to be ready.
export async function openPage(context) {
  const page = await context.browser.newPage();
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  const requests = watchRequests(page, cdp);
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(pageUrl, { waitUntil: 'load' });
  await page.waitForSelector('#vz-status:is([data-state="idle"], [data-state="error"])', { timeout: 60000 });
  const status = await page.$eval('#vz-status', (e) => ({ state: e.dataset.state, text: e.textContent }));
  if (status.state !== 'idle') throw new Error(`the page did not get ready: ${status.text} ${errors.join('; ')}`);
  return { page, requests, errors };
}

// The id of the latest run the page asked for.
export async function lastRun(page) {
  return Number(await page.$eval('#vz-status', (e) => e.dataset.run));
}

// Waits until a run newer than `before` was asked for and the latest one finished; returns
// 'done' or 'error'.
export async function waitForRun(page, before) {
  await page.waitForFunction((n) => {
    const status = document.getElementById('vz-status');
    const run = Number(status.dataset.run);
    return run > n && status.dataset.finished === String(run) && ['done', 'error'].includes(status.dataset.state);
  }, { timeout: runTimeout, polling: 100 }, before);
  return page.$eval('#vz-status', (e) => e.dataset.state);
}

const fieldIds = { distance: 'vz-distance', slope: 'vz-slope', maxPoints: 'vz-max-points',
  maxDeviation: 'vz-max-deviation', maxRise: 'vz-max-rise' };

// Sets the fields as typed text (missing keys are left empty), without starting a run yet.
export async function fillFields(page, settings) {
  for (const [key, id] of Object.entries(fieldIds)) {
    await page.$eval(`#${id}`, (input, value) => { input.value = value; }, settings[key] || '');
  }
}

// Chooses the file through the page's file input and waits for its run.
export async function thinFile(page, path, settings = {}) {
  await fillFields(page, settings);
  const before = await lastRun(page);
  const input = await page.$('#vz-file');
  await input.uploadFile(path);
  return waitForRun(page, before);
}

// Types into a field as a person would (select all, then type), and waits for the new run.
export async function retype(page, key, text) {
  const before = await lastRun(page);
  await page.click(`#${fieldIds[key]}`, { clickCount: 3 });
  await page.keyboard.press('Backspace');
  await page.keyboard.type(text);
  return waitForRun(page, before);
}

// Blink drops a frame's downloads past ten within a second: the tests never ask that fast.
let lastDownloadAt = 0;
const downloadSpacingMs = 150;

async function paceDownloads() {
  const wait = lastDownloadAt + downloadSpacingMs - Date.now();
  if (wait > 0) await new Promise((resolveWait) => setTimeout(resolveWait, wait));
  lastDownloadAt = Date.now();
}

// Runs `trigger` (a click on a download button) and returns the saved file's name and bytes.
// Both listeners are in place before the click: a small file's download may begin and complete
// within one batch of protocol events.
export async function download(context, trigger) {
  const { session } = context;
  await paceDownloads();
  let begun = null;
  const finished = new Map();
  let settle = () => {};
  const onBegin = (event) => {
    if (!begun) begun = event;
    settle();
  };
  const onProgress = (event) => {
    if (event.state !== 'inProgress') finished.set(event.guid, event.state);
    settle();
  };
  session.on('Browser.downloadWillBegin', onBegin);
  session.on('Browser.downloadProgress', onProgress);
  try {
    await trigger();
    const state = await new Promise((resolveState, reject) => {
      const timer = setTimeout(() => reject(new Error(`no download finished ${begun ? begun.suggestedFilename : 'began'}`)), runTimeout);
      settle = () => {
        if (!begun || !finished.has(begun.guid)) return;
        clearTimeout(timer);
        resolveState(finished.get(begun.guid));
      };
      settle();
    });
    if (state !== 'completed') throw new Error(`download ${begun.suggestedFilename} ${state}`);
    return { name: begun.suggestedFilename, bytes: readFileSync(join(context.downloads, begun.guid)) };
  } finally {
    session.off('Browser.downloadWillBegin', onBegin);
    session.off('Browser.downloadProgress', onProgress);
  }
}

export function clickDownload(context, page, button) {
  return download(context, () => page.click(`#vz-download-${button}`));
}

function optionArguments(settings) {
  const args = [];
  if (settings.maxDeviation) args.push('--max-deviation', settings.maxDeviation);
  if (settings.maxRise) args.push('--max-rise', settings.maxRise);
  return args;
}

function tolerances(settings) {
  if (!settings.distance) return [];
  return settings.slope ? [settings.distance, settings.slope] : [settings.distance];
}

function runNative(program, args, cwd) {
  const result = spawnSync(program, args, { cwd, encoding: 'utf8' });
  if (result.status !== 0 && result.status !== 2) {
    throw new Error(`${program} ${args.join(' ')} exited ${result.status}: ${result.stderr}`);
  }
  return result;
}

// The native filter's output and the native report's CSV for the same input and settings.
export function nativeOutputs(input, settings = {}) {
  const dir = scratch('native');
  const points = settings.maxPoints ? ['--max-points', settings.maxPoints] : [];
  runNative(join(nativeDir, 'src/filter/Vavozazuza'), [...points, input, join(dir, 'out'), ...tolerances(settings)]);
  runNative(join(nativeDir, 'src/report/Vavozazuza-report'), ['--csv', join(dir, 'out.csv'),
    ...optionArguments(settings), ...points, input, join(dir, 'page.html'), ...tolerances(settings)]);
  const outputs = { output: readFileSync(join(dir, 'out')), csv: readFileSync(join(dir, 'out.csv')) };
  rmSync(dir, { recursive: true, force: true });
  return outputs;
}

// The native report's page for the same input, run on a copy under the input's own name, since
// the page names the file as it was given and the browser knows only its name.
export function nativeReportPage(input, settings = {}) {
  const dir = scratch('native-page');
  const name = basename(input);
  copyFileSync(input, join(dir, name));
  const points = settings.maxPoints ? ['--max-points', settings.maxPoints] : [];
  runNative(join(nativeDir, 'src/report/Vavozazuza-report'),
    [...optionArguments(settings), ...points, name, 'page.html', ...tolerances(settings)], dir);
  const page = readFileSync(join(dir, 'page.html'));
  rmSync(dir, { recursive: true, force: true });
  return page;
}

// What the page and its workers asked for beyond their own file, blob: and data: URLs (nothing,
// when all is well). The log must have seen the page itself and its worker's blob: script, or it
// would prove nothing.
export function foreignRequests(opened) {
  const all = opened.requests.all();
  if (!all.some((r) => r.url === pageUrl) || !all.some((r) => r.url.startsWith('blob:'))) {
    return [`the request log missed the page or its worker: ${JSON.stringify(all.slice(0, 5))}`];
  }
  return opened.requests.foreign().map((r) => `${r.source}: ${r.url}`);
}
