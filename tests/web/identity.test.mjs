// The page thins exactly as the native programs do: the thinned file and the CSV it downloads
// are byte for byte the native filter's output and the native report's CSV on the same input
// (and, for the example, its report page too),
// for the example, every end-to-end case, generated files with LF and CRLF line ends, a point
// limit with acceptance limits, and a 50 MB file.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { readdirSync, readFileSync } from 'node:fs';
import { basename, join } from 'node:path';
import { generateRiver } from './lib/generate.mjs';
import { clickDownload, foreignRequests, nativeOutputs, nativeReportPage, pageSuite, repo, thinFile }
  from './lib/harness.mjs';

const casesDir = join(repo, 'tests/cases');

// A case's tolerances come from NAME.args (distance, then optionally slope), as tests/run_case.sh reads them.
function caseSettings(name) {
  let words = [];
  try {
    words = readFileSync(join(casesDir, `${name}.args`), 'utf8').split('\n')[0].trim().split(/\s+/);
  } catch {
    return {};
  }
  return { distance: words[0] || '', slope: words[1] || '' };
}

function stem(path) {
  return basename(path).replace(/\.[^.]*$/, '');
}

describe('the page thins byte for byte as the native programs', () => {
  const suite = pageSuite('identity');

  async function thinAndCompare(input, settings, csv = true) {
    const state = await thinFile(suite.opened.page, input, settings);
    assert.equal(state, 'done', `the run of ${basename(input)} did not finish`);
    const expected = nativeOutputs(input, settings);
    const output = await clickDownload(suite.context, suite.opened.page, 'output');
    const extension = basename(input).slice(stem(input).length);
    assert.equal(output.name, `${stem(input)}-thinned${extension}`);
    assert.ok(output.bytes.equals(expected.output), `thinned ${basename(input)} differs from the native filter's`);
    if (!csv) return;
    const table = await clickDownload(suite.context, suite.opened.page, 'csv');
    assert.equal(table.name, `${stem(input)}-report.csv`);
    assert.ok(table.bytes.equals(expected.csv), `CSV of ${basename(input)} differs from the native report's`);
  }

  test('examples/river.txt at 2 and 0.02, with its report page', async () => {
    const river = join(repo, 'examples/river.txt');
    const settings = { distance: '2', slope: '0.02', maxDeviation: '0.2' };
    await thinAndCompare(river, settings);
    const report = await clickDownload(suite.context, suite.opened.page, 'page');
    assert.equal(report.name, 'river-report.html');
    assert.ok(report.bytes.equals(nativeReportPage(river, settings)), 'the report page differs from the native report\'s');
  });

  test('every end-to-end case with its tolerances', async (t) => {
    const cases = readdirSync(casesDir).filter((f) => f.endsWith('.in')).map((f) => f.slice(0, -3));
    assert.ok(cases.length > 0, 'no end-to-end cases found');
    for (const name of cases) {
      await t.test(name, () => thinAndCompare(join(casesDir, `${name}.in`), caseSettings(name)));
    }
  });

  test('generated files with LF and CRLF line ends, a point limit and acceptance limits', async (t) => {
    const table = [
      { name: 'lf.txt', crlf: false, settings: { distance: '1.5', slope: '0.01' } },
      { name: 'crlf.txt', crlf: true, settings: {} },
      { name: 'limits.dat', crlf: false,
        settings: { distance: '0.5', slope: '0.002', maxPoints: '12', maxDeviation: '0.05', maxRise: '0.02' } },
      { name: 'limits-crlf', crlf: true,
        settings: { distance: '2', slope: '0.02', maxPoints: '9', maxDeviation: '0.3', maxRise: '0.1' } },
    ];
    for (const [index, row] of table.entries()) {
      const path = join(suite.dir, row.name);
      generateRiver(path, { seed: 11 + index, sections: 40, crlf: row.crlf });
      await t.test(row.name, () => thinAndCompare(path, row.settings));
    }
  });

  test('a 50 MB file', async () => {
    const path = join(suite.dir, 'large.txt');
    generateRiver(path, { seed: 50, targetBytes: 50 * 1024 * 1024, minPoints: 200, maxPoints: 2000 });
    await thinAndCompare(path, { distance: '2', slope: '0.02' });
  });

  test('no request left the page', () => {
    assert.deepEqual(foreignRequests(suite.opened), []);
    assert.deepEqual(suite.opened.errors, []);
  });
});
