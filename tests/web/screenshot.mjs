// Takes the README's picture of the browser page: examples/river.txt thinned at 2 and 0.02, the
// worst cross-section selected and plotted, in a 1280×800 window.
//
//   node tests/web/screenshot.mjs OUT.png [PAGE_HTML]     (PAGE_HTML: build-web/vavozazuza.html)
import { resolve } from 'node:path';
import { rmSync } from 'node:fs';
import { pathToFileURL } from 'node:url';
import puppeteer from 'puppeteer-core';
import { repo, scratch } from './lib/harness.mjs';

const [out, pageArgument] = process.argv.slice(2);
if (!out) {
  console.error('usage: node tests/web/screenshot.mjs OUT.png [PAGE_HTML]');
  process.exit(2);
}
const page = resolve(pageArgument || resolve(repo, 'build-web/vavozazuza.html'));
const profile = scratch('screenshot');
const browser = await puppeteer.launch({
  executablePath: '/usr/bin/chromium',
  headless: true,
  args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    `--user-data-dir=${profile}`],
  defaultViewport: { width: 1280, height: 800 },
});
try {
  const tab = await browser.newPage();
  await tab.goto(pathToFileURL(page).href);
  await tab.waitForSelector('#vz-status[data-state="idle"]', { timeout: 60000 });
  await tab.type('#vz-distance', '2');
  await tab.type('#vz-slope', '0.02');
  await (await tab.$('#vz-file')).uploadFile(resolve(repo, 'examples/river.txt'));
  await tab.waitForSelector('#vz-status[data-state="done"]', { timeout: 60000 });
  await tab.focus('#vz-table tbody tr[tabindex="0"]');
  await tab.keyboard.press('Home');
  await tab.waitForFunction(() => {
    const img = document.getElementById('vz-plot');
    return img.dataset.state === 'done' && img.complete && img.naturalWidth > 0;
  }, { timeout: 60000 });
  await tab.evaluate(() => {
    document.activeElement.blur();
    window.scrollTo(0, 0);
  });
  await tab.screenshot({ path: resolve(out) });
  console.log(`wrote ${resolve(out)}`);
} finally {
  await browser.close();
  rmSync(profile, { recursive: true, force: true });
}
