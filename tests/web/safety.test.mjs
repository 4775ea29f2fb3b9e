// What the page must never do and how it fails: text from the file never runs as markup, bytes
// that are no cross-section data come through as the filter writes them, and a file that cannot
// be read or a tolerance that is no number gives one clear message. No request leaves the page.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { copyFileSync, unlinkSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { generateRiver } from './lib/generate.mjs';
import { clickDownload, foreignRequests, nativeOutputs, pageSuite, repo, retype, thinFile }
  from './lib/harness.mjs';

const hostileNames = [
  '<img src=x onerror="window.__pwned=1">',
  '<script>window.__pwned=1</script>',
  Buffer.from([0x58, 0x53, 0x2d, 0xff, 0xfe, 0xc3, 0x28, 0x2d, 0x31]), // XS-, invalid bytes, -1
  'plain',
];

// Bytes of every value, with NUL bytes, lone CRs and no newline at the end.
function noise(size, seed) {
  const bytes = Buffer.alloc(size);
  let state = seed;
  for (let i = 0; i < size; i += 1) {
    state = (state * 1103515245 + 12345) >>> 0;
    bytes[i] = state >>> 24;
  }
  bytes[10] = 0;
  bytes[200] = 0x0d;
  bytes[201] = 0x41;
  bytes[size - 2] = 0x0d;
  bytes[size - 1] = 0x7a;
  return bytes;
}

describe('the page is safe with any file', () => {
  const suite = pageSuite('safety');

  test('names with markup and invalid UTF-8 show literally and never run', async () => {
    const path = join(suite.dir, 'hostile.txt');
    generateRiver(path, { seed: 3, sections: hostileNames.length, names: (i) => hostileNames[i] });
    assert.equal(await thinFile(suite.opened.page, path, { distance: '2', slope: '0.02' }), 'done');
    const page = suite.opened.page;
    const names = await page.$$eval('#vz-table tbody tr td:first-child', (cells) => cells.map((c) => c.textContent));
    assert.ok(names.includes(hostileNames[0]), `table names: ${JSON.stringify(names)}`);
    assert.ok(names.includes(hostileNames[1]));
    assert.ok(names.includes('XS-\ufffd\ufffd\ufffd(-1'), `invalid bytes not replaced: ${JSON.stringify(names)}`);
    assert.equal(await page.$$eval('#vz-table tbody img, #vz-table tbody script', (e) => e.length), 0);
    for (const name of [hostileNames[0], hostileNames[1], 'XS-\ufffd\ufffd\ufffd(-1']) {
      await selectByName(page, name);
      const plot = await page.$eval('#vz-plot', (img) => ({ width: img.naturalWidth, src: img.src,
        name: document.getElementById('vz-plot-name').textContent }));
      assert.ok(plot.width > 0, `the plot of ${name} did not load`);
      assert.match(plot.src, /^blob:/);
      assert.equal(plot.name, name);
    }
    assert.equal(await page.evaluate(() => window.__pwned), undefined);
    const expected = nativeOutputs(path, { distance: '2', slope: '0.02' });
    assert.ok((await clickDownload(suite.context, page, 'output')).bytes.equals(expected.output), 'raw name bytes lost');
    assert.ok((await clickDownload(suite.context, page, 'csv')).bytes.equals(expected.csv));
    assert.equal(await page.evaluate(() => window.__pwned), undefined);
  });

  test('bytes that are no cross-section data come through as the filter writes them', async () => {
    const path = join(suite.dir, 'noise.bin');
    const input = noise(70000, 7);
    writeFileSync(path, input);
    assert.equal(await thinFile(suite.opened.page, path), 'done');
    const output = await clickDownload(suite.context, suite.opened.page, 'output');
    assert.equal(output.name, 'noise-thinned.bin');
    // A last line without a newline gains one; every other byte is copied.
    assert.ok(output.bytes.equals(Buffer.concat([input, Buffer.from('\n')])), 'the bytes did not round-trip');
    assert.ok(output.bytes.equals(nativeOutputs(path).output));
  });

  test('a file deleted after it was chosen gives a clear message', async () => {
    const path = join(suite.dir, 'vanishing.txt');
    copyFileSync(join(repo, 'examples/river.txt'), path);
    assert.equal(await thinFile(suite.opened.page, path), 'done');
    unlinkSync(path);
    assert.equal(await retype(suite.opened.page, 'distance', '3'), 'error');
    const message = await alertText(suite.opened.page);
    assert.match(message, /could not be read/i);
    assert.ok(!message.trim().includes('\n'), `not one line: ${message}`);
  });

  test('a tolerance that is no number gives the program\'s message in one line', async () => {
    assert.equal(await thinFile(suite.opened.page, join(repo, 'examples/river.txt')), 'done');
    assert.equal(await retype(suite.opened.page, 'distance', '2x'), 'error');
    const message = await alertText(suite.opened.page);
    assert.match(message, /distance/i);
    assert.ok(!message.trim().includes('\n'), `not one line: ${message}`);
    assert.equal(await retype(suite.opened.page, 'distance', '2'), 'done');
    assert.equal(await suite.opened.page.$eval('#vz-message', (e) => e.hidden || e.dataset.kind !== 'error'), true);
  });

  test('no request left the page', () => {
    assert.deepEqual(foreignRequests(suite.opened), []);
    assert.deepEqual(suite.opened.errors, []);
  });
});

async function alertText(page) {
  return page.$eval('#vz-message[role="alert"]', (e) => (e.hidden ? '' : e.textContent));
}

// Clicks the table row of that name and waits for its plot.
async function selectByName(page, name) {
  const row = await page.evaluateHandle((wanted) => Array.from(document.querySelectorAll('#vz-table tbody tr'))
    .find((tr) => tr.cells[0].textContent === wanted), name);
  await row.asElement().click();
  const index = await row.evaluate((tr) => tr.dataset.row);
  await page.waitForFunction((r) => {
    const img = document.getElementById('vz-plot');
    return img.dataset.row === r && img.dataset.state === 'done' && img.complete && img.naturalWidth > 0;
  }, { timeout: 60000 }, index);
}
