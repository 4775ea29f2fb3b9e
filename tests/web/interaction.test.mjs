// The page as a person uses it: the table's order, marks and cap, the walk through the worst
// plots, the sweep's grid whose cells apply their pair, a change during a run, and the whole
// round by keyboard alone. The expected figures of examples/river.txt at 2 and 0.02 are the
// README's: max deviation 0.187 (VZ-1040), 0.235 (VZ-1080), 0.084 (VZ-1120); 41, 37, 45 points in.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { generateRiver } from './lib/generate.mjs';
import { clickDownload, download, fillFields, foreignRequests, lastRun, nativeOutputs, openPage,
  pageSuite, repo, thinFile, waitForRun } from './lib/harness.mjs';

const river = join(repo, 'examples/river.txt');

async function tableNames(page) {
  return page.$$eval('#vz-table tbody tr', (rows) => rows.map((tr) => tr.cells[0].textContent));
}

async function waitForPlot(page) {
  await page.waitForFunction(() => {
    const img = document.getElementById('vz-plot');
    return img.dataset.state === 'done' && img.dataset.row === document.querySelector('#vz-table tr[aria-selected="true"]')?.dataset.row
      && img.complete && img.naturalWidth > 0;
  }, { timeout: 60000 });
  return page.$eval('#vz-plot-name', (e) => e.textContent);
}

async function clickHeader(page, title) {
  const buttons = await page.$$('#vz-table thead button');
  for (const button of buttons) {
    if ((await button.evaluate((b) => b.textContent.trim())) === title) return button.click();
  }
  throw new Error(`no column ${title}`);
}

describe('the page as a person uses it', () => {
  const suite = pageSuite('interaction');

  test('the table: worst first, sorted by a heading, rows beyond a limit marked', async () => {
    const page = suite.opened.page;
    assert.equal(await thinFile(page, river, { distance: '2', slope: '0.02', maxDeviation: '0.2' }), 'done');
    assert.deepEqual(await tableNames(page), ['VZ-1080', 'VZ-1040', 'VZ-1120']);
    assert.deepEqual(await page.$$eval('#vz-table tr.beyond', (rows) => rows.map((tr) => tr.cells[0].textContent)), ['VZ-1080']);
    assert.equal(await waitForPlot(page), 'VZ-1080');
    await clickHeader(page, 'points in');
    assert.deepEqual(await tableNames(page), ['VZ-1120', 'VZ-1040', 'VZ-1080']);
    await clickHeader(page, 'points in');
    assert.deepEqual(await tableNames(page), ['VZ-1080', 'VZ-1040', 'VZ-1120']);
    await clickHeader(page, 'cross-section');
    assert.deepEqual(await tableNames(page), ['VZ-1040', 'VZ-1080', 'VZ-1120']);
    const summary = await page.$eval('#vz-summary', (e) => e.textContent);
    assert.match(summary, /Largest deviation0\.235in VZ-1080/);
    assert.match(summary, /Beyond limits1/);
  });

  test('previous and next walk through the worst plots', async () => {
    const page = suite.opened.page;
    assert.equal(await thinFile(page, river, { distance: '2', slope: '0.02' }), 'done');
    assert.equal(await waitForPlot(page), 'VZ-1080');
    assert.equal(await page.$eval('#vz-prev', (b) => b.disabled), true);
    await page.click('#vz-next');
    assert.equal(await waitForPlot(page), 'VZ-1040');
    await page.click('#vz-next');
    assert.equal(await waitForPlot(page), 'VZ-1120');
    assert.equal(await page.$eval('#vz-next', (b) => b.disabled), true);
    await page.click('#vz-prev');
    assert.equal(await waitForPlot(page), 'VZ-1040');
  });

  test('with thousands of cross-sections the table shows a capped number and says so', async () => {
    const path = join(suite.dir, 'many.txt');
    generateRiver(path, { seed: 5, sections: 1200, minPoints: 8, maxPoints: 14 });
    const page = suite.opened.page;
    assert.equal(await thinFile(page, path), 'done');
    assert.equal(await page.$$eval('#vz-table tbody tr', (rows) => rows.length), 500);
    const note = await page.$eval('#vz-table-note', (e) => e.textContent);
    assert.match(note, /500/);
    assert.match(note, /1\u2009200/);
    assert.match(await page.$eval('#vz-summary', (e) => e.textContent), /Cross-sections1\u2009200/);
  });

  test('the sweep shows its grid, and a cell applies its pair', async () => {
    const page = suite.opened.page;
    assert.equal(await thinFile(page, river, { maxDeviation: '0.2' }), 'done');
    await page.click('#vz-sweep-run');
    await page.waitForSelector('#vz-sweep[data-state="done"]', { timeout: 120000 });
    const grid = await page.$$eval('#vz-sweep-grid tbody tr', (rows) => rows.map((tr) => tr.querySelectorAll('td button').length));
    assert.ok(grid.length > 1 && grid.every((n) => n === grid[0] && n > 1), `grid shape ${grid}`);
    assert.notEqual(await page.$eval('#vz-sweep-recommendation', (e) => e.textContent.trim()), '');
    assert.equal(await page.$$eval('#vz-sweep-grid td.recommended', (cells) => cells.length), 1);
    const before = await lastRun(page);
    const cell = await page.$('#vz-sweep-grid tbody tr:nth-child(2) td:nth-of-type(3) button');
    const pair = await cell.evaluate((b) => ({ distance: b.dataset.distance, slope: b.dataset.slope }));
    await cell.click();
    assert.equal(await page.$eval('#vz-distance', (e) => e.value), pair.distance);
    assert.equal(await page.$eval('#vz-slope', (e) => e.value), pair.slope);
    assert.equal(await waitForRun(page, before), 'done');
    const output = await clickDownload(suite.context, page, 'output');
    assert.ok(output.bytes.equals(nativeOutputs(river, { ...pair, maxDeviation: '0.2' }).output));
  });

  test('a change during a run cancels it and starts over with the new settings', async () => {
    const path = join(suite.dir, 'medium.txt');
    generateRiver(path, { seed: 9, targetBytes: 120 * 1024 * 1024, minPoints: 200, maxPoints: 900 });
    const page = suite.opened.page;
    await fillFields(page, { distance: '2', slope: '0.02' });
    const before = await lastRun(page);
    await (await page.$('#vz-file')).uploadFile(path);
    await page.waitForFunction((n) => Number(document.getElementById('vz-status').dataset.run) > n, {}, before);
    const first = await lastRun(page);
    await page.click('#vz-distance', { clickCount: 3 });
    await page.keyboard.type('5');
    await page.waitForFunction((n) => Number(document.getElementById('vz-status').dataset.run) > n, {}, first);
    const finishedWhenChanged = Number(await page.$eval('#vz-status', (e) => e.dataset.finished));
    assert.ok(finishedWhenChanged < first, 'the first run ended before the change: the file is too small to test a cancel');
    assert.equal(await waitForRun(page, first), 'done');
    const output = await clickDownload(suite.context, page, 'output');
    assert.ok(output.bytes.equals(nativeOutputs(path, { distance: '5', slope: '0.02' }).output));
  });

  test('by keyboard alone: open, set a field, pick a row, download', async () => {
    const second = await openPage(suite.context);
    const { page } = second;
    await page.bringToFront();
    const reached = [];
    for (let i = 0; i < 10 && !reached.includes('vz-open'); i += 1) {
      await page.keyboard.press('Tab');
      reached.push(await page.evaluate(() => document.activeElement.id));
    }
    assert.ok(reached.includes('vz-open'), `Tab reached ${reached}`);
    assert.notEqual(await page.evaluate(() => getComputedStyle(document.activeElement).outlineStyle), 'none');
    // The file dialog, caught through the protocol: interception is on before Enter is pressed.
    const cdp = await page.createCDPSession();
    await cdp.send('Page.enable');
    await cdp.send('Page.setInterceptFileChooserDialog', { enabled: true });
    const opening = new Promise((resolveOpen) => cdp.once('Page.fileChooserOpened', resolveOpen));
    await page.keyboard.press('Enter');
    const { backendNodeId } = await opening;
    const before = await lastRun(page);
    await cdp.send('DOM.setFileInputFiles', { files: [river], backendNodeId });
    assert.equal(await waitForRun(page, before), 'done');
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'vz-distance');
    const typed = await lastRun(page);
    await page.keyboard.type('2');
    await page.keyboard.press('Tab');
    await page.keyboard.type('0.02');
    await page.keyboard.press('Enter');
    assert.equal(await waitForRun(page, typed), 'done');
    for (let i = 0; i < 60 && !reached.includes('vz-download-page'); i += 1) {
      await page.keyboard.press('Tab');
      reached.push(await page.evaluate(() => document.activeElement.id));
    }
    for (const id of ['vz-max-points', 'vz-max-deviation', 'vz-max-rise', 'vz-download-output', 'vz-download-csv', 'vz-download-page']) {
      assert.ok(reached.includes(id), `Tab never reached ${id}: ${reached}`);
    }
    await page.focus('#vz-download-csv');
    const csv = await download(suite.context, () => page.keyboard.press('Space'));
    assert.ok(csv.bytes.equals(nativeOutputs(river, { distance: '2', slope: '0.02' }).csv));
    await page.focus('#vz-table tbody tr[tabindex="0"]');
    assert.equal(await waitForPlot(page), 'VZ-1080');
    await page.keyboard.press('ArrowDown');
    assert.equal(await waitForPlot(page), 'VZ-1040');
    await page.keyboard.press('End');
    assert.equal(await waitForPlot(page), 'VZ-1120');
    assert.equal(await page.evaluate(() => document.activeElement.getAttribute('aria-selected')), 'true');
    assert.deepEqual(foreignRequests(second), []);
    await page.close();
  });

  test('no request left the page', () => {
    assert.deepEqual(foreignRequests(suite.opened), []);
    assert.deepEqual(suite.opened.errors, []);
  });
});
