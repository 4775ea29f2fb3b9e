// The browser page's script: hands the chosen file and the settings to the worker that holds the
// thinning core, and shows each run's summary, table, plots and sweep. Text from the file only
// ever reaches the page through textContent or attributes, never as markup.
'use strict';
(() => {
  const $ = (id) => document.getElementById(id);
  const rowCap = 500;
  const debounceMs = 300;
  const fields = {
    distance: $('vz-distance'), slope: $('vz-slope'), maxPoints: $('vz-max-points'),
    maxDeviation: $('vz-max-deviation'), maxRise: $('vz-max-rise'),
  };
  const collator = new Intl.Collator('en', { numeric: true });

  const state = {
    workerUrl: null, worker: null, ready: false, nextId: 1,
    inFlight: null, queue: [], latest: {},
    file: null, run: null, runSettings: null, downloads: {},
    order: [], sort: { column: -1, descending: true }, selected: -1,
    plots: new Map(), timer: 0, sweepKey: null,
  };

  // ---- the worker and its requests -------------------------------------------------------

  function startWorker() {
    if (!state.workerUrl) {
      const source = $('vz-worker-source').textContent;
      state.workerUrl = URL.createObjectURL(new Blob([source], { type: 'text/javascript' }));
    }
    state.ready = false;
    state.worker = new Worker(state.workerUrl);
    state.worker.onmessage = (event) => receive(event.data);
    state.worker.onerror = (event) => workerFailed(event);
  }

  // Cancelling = a fresh worker: whatever the old one was doing cannot reach the page any more.
  function restartWorker() {
    state.worker.terminate();
    state.inFlight = null;
    state.queue = [];
    if ($('vz-sweep').dataset.state === 'running') sweepStopped();
    startWorker();
  }

  // A core that fails to load is not started again; one that stops during a run is.
  function workerFailed(event) {
    event.preventDefault();
    const reason = event.message || 'the browser gave no reason';
    showMessage(`The thinning core stopped: ${reason}`);
    const loaded = state.ready;
    state.worker.terminate();
    state.inFlight = null;
    state.queue = [];
    if (state.latest.thin) finishRun('error', 'The thinning core stopped.');
    else setStatus('error', 'The thinning core could not be loaded.');
    if (loaded) startWorker();
  }

  function request(message) {
    const id = state.nextId++;
    state.latest[message.type] = id;
    state.queue.push({ ...message, id });
    pump();
    return id;
  }

  // One request at a time: the worker's replies then come in the order asked.
  function pump() {
    if (!state.ready || state.inFlight) return;
    state.queue = state.queue.filter((m) => state.latest[m.type] === m.id);
    const next = state.queue.shift();
    if (!next) return;
    state.inFlight = next;
    state.worker.postMessage(next);
  }

  const replyKinds = { thinned: 'thin', swept: 'sweep', plot: 'plot', csv: 'csv', page: 'page' };

  function receive(data) {
    if (data.type === 'ready') {
      state.ready = true;
      if (!state.file) setStatus('idle', 'Ready. Open a file of cross-sections to thin it.');
      pump();
      return;
    }
    if (data.type === 'progress') {
      showProgress(data);
      return;
    }
    if (data.type === 'error' && data.id === null) {
      coreFailed(data.message);
      return;
    }
    const asked = state.inFlight && state.inFlight.id === data.id ? state.inFlight : null;
    if (asked) state.inFlight = null;
    const kind = replyKinds[data.type] || (asked ? asked.type : kindOf(data.id));
    if (state.latest[kind] === data.id) answer(kind, data);
    pump();
  }

  function coreFailed(message) {
    showMessage(message || 'The thinning core could not start.');
    setStatus('error', 'The thinning core could not be loaded.');
  }

  function kindOf(id) {
    return Object.keys(state.latest).find((kind) => state.latest[kind] === id);
  }

  // Replies to anything but the latest request of their kind never reach here.
  function answer(kind, data) {
    if (!state.inFlight) hideProgress();
    if (data.type === 'error') {
      failed(data, kind);
      return;
    }
    const handlers = { thin: thinned, plot: plotted, sweep: swept, csv: saved, page: saved };
    handlers[kind](data, kind);
  }

  // ---- status, progress and messages -----------------------------------------------------

  function setStatus(name, text) {
    const status = $('vz-status');
    status.dataset.state = name;
    status.textContent = text;
  }

  // data-run names the latest run asked for, data-finished the latest one whose result shows.
  function finishRun(name, text) {
    $('vz-status').dataset.finished = String(state.latest.thin);
    setStatus(name, text);
  }

  function showProgress({ id, done, total }) {
    if (!state.inFlight || state.inFlight.id !== id) return;
    const bar = $('vz-progress');
    bar.hidden = false;
    bar.max = Math.max(total, 1);
    bar.value = Math.min(done, bar.max);
    if (state.inFlight.type === 'thin') {
      setStatus('running', `Reading and thinning ${state.file.name}: ${megabytes(done)} of ${megabytes(total)} MB`);
    }
  }

  function hideProgress() {
    $('vz-progress').hidden = true;
  }

  function showMessage(text, kind = 'error') {
    const line = $('vz-message');
    line.textContent = text;
    line.dataset.kind = kind;
    line.hidden = text === '';
  }

  function megabytes(bytes) {
    return (bytes / 1e6).toFixed(bytes < 1e7 ? 2 : 1);
  }

  function size(bytes) {
    if (bytes < 1e3) return `${bytes} bytes`;
    if (bytes < 1e6) return `${(bytes / 1e3).toFixed(1)} kB`;
    return `${megabytes(bytes)} MB`;
  }

  function grouped(count) {
    return String(count).replace(/\B(?=(\d{3})+(?!\d))/g, '\u2009');
  }

  // ---- thinning --------------------------------------------------------------------------

  function settings() {
    const values = {};
    for (const [key, input] of Object.entries(fields)) values[key] = input.value.trim();
    return values;
  }

  function thin() {
    clearTimeout(state.timer);
    if (!state.file) return;
    if (state.inFlight || state.queue.length) restartWorker();
    if (state.sweepKey !== null && state.sweepKey !== sweepKey()) clearSweep();
    state.runSettings = settings();
    setStatus('running', `Reading and thinning ${state.file.name}…`);
    $('vz-progress').hidden = false;
    $('vz-progress').removeAttribute('value');
    $('vz-status').dataset.run = String(request({ type: 'thin', file: state.file, settings: state.runSettings }));
  }

  function thinSoon() {
    clearTimeout(state.timer);
    state.timer = setTimeout(thin, debounceMs);
  }

  function chooseFile(file) {
    if (!file) return;
    state.file = file;
    clearSweep();
    const name = $('vz-file-name');
    name.textContent = `${file.name} (${size(file.size)})`;
    name.classList.remove('empty');
    thin();
  }

  function thinned(data) {
    forgetRun();
    if (!data.ok) {
      showMessage(data.message || 'The file could not be thinned.');
      $('vz-results').hidden = true;
      finishRun('error', 'The run failed: see the message.');
      return;
    }
    showMessage(data.message || '', 'warning');
    state.run = data;
    $('vz-results').hidden = false;
    showSummary(data.summary);
    state.sort = { column: -1, descending: true };
    sortRows();
    select(data.plotted.length ? data.plotted[0] : (data.rows.length ? 0 : -1));
    setDownloadsEnabled(true);
    finishRun('done', `Thinned ${state.file.name}: ${size(state.file.size)} in, ${size(data.outputSize)} out.`);
  }

  function failed(data, kind) {
    showMessage(data.message || 'Something went wrong in the thinning core.');
    if (kind === 'thin') {
      forgetRun();
      $('vz-results').hidden = true;
      finishRun('error', 'The run failed: see the message.');
    } else if (kind === 'sweep') {
      $('vz-sweep').dataset.state = 'error';
    } else if (kind === 'plot') {
      $('vz-plot').dataset.state = 'error';
    } else {
      downloadFinished(kind, 'error');
    }
  }

  function forgetRun() {
    for (const url of state.plots.values()) URL.revokeObjectURL(url);
    state.plots.clear();
    state.run = null;
    state.downloads = {};
    state.selected = -1;
    setDownloadsEnabled(false);
  }

  // ---- summary ---------------------------------------------------------------------------

  function showSummary(summary) {
    const list = $('vz-summary');
    list.replaceChildren();
    addFigure(list, 'Cross-sections', grouped(summary.crossSections));
    addFigure(list, 'Points in', grouped(summary.pointsIn));
    addFigure(list, 'Points out', grouped(summary.pointsOut));
    addFigure(list, 'Reduction', `${summary.reduction} %`);
    const at = summary.maxDeviationAt ? `in ${summary.maxDeviationAt}` : '';
    addFigure(list, 'Largest deviation', summary.maxDeviation || '–', at);
    const limited = ['maxPoints', 'maxDeviation', 'maxRise'].some((k) => state.runSettings[k] !== '');
    const within = limited ? (summary.beyondLimits ? 'beyond a limit' : 'all within the limits') : 'no limits set';
    addFigure(list, 'Beyond limits', grouped(summary.beyondLimits), within, summary.beyondLimits > 0);
    $('vz-incomplete').hidden = !summary.incomplete;
  }

  function addFigure(list, title, value, note = '', over = false) {
    const box = document.createElement('div');
    if (over) box.className = 'over';
    const dt = document.createElement('dt');
    dt.textContent = title;
    const dd = document.createElement('dd');
    dd.textContent = value;
    if (note) {
      const small = document.createElement('small');
      small.textContent = note;
      dd.append(small);
    }
    box.append(dt, dd);
    list.append(box);
  }

  // ---- the table -------------------------------------------------------------------------

  function deviationColumn(columns) {
    return columns.findIndex((c) => /max.?deviation/i.test(c.key || c.title) && !/station/i.test(c.key || c.title));
  }

  function compareWorst(rows, deviation) {
    return (a, b) => {
      const beyond = rows[b].beyond.length - rows[a].beyond.length;
      if (beyond) return beyond;
      const da = deviation < 0 ? null : rows[a].values[deviation];
      const db = deviation < 0 ? null : rows[b].values[deviation];
      return compareNumbers(da, db, true) || a - b;
    };
  }

  // Missing figures (a cross-section without surface points) sort last either way.
  function compareNumbers(a, b, descending) {
    if (a === b) return 0;
    if (a === null || a === undefined) return 1;
    if (b === null || b === undefined) return -1;
    return descending ? b - a : a - b;
  }

  function compareColumn(rows, column, numeric, descending) {
    if (numeric) {
      return (a, b) => compareNumbers(rows[a].values[column], rows[b].values[column], descending) || a - b;
    }
    const sign = descending ? -1 : 1;
    return (a, b) => sign * collator.compare(rows[a].cells[column], rows[b].cells[column]) || a - b;
  }

  function sortRows() {
    const { rows, columns } = state.run;
    const { column, descending } = state.sort;
    const order = rows.map((_, i) => i);
    const compare = column < 0 ? compareWorst(rows, deviationColumn(columns))
      : compareColumn(rows, column, columns[column].numeric, descending);
    state.order = order.sort(compare);
    renderTable();
  }

  function sortBy(column) {
    const numeric = state.run.columns[column].numeric;
    const same = state.sort.column === column;
    state.sort = { column, descending: same ? !state.sort.descending : numeric };
    sortRows();
  }

  function renderTable() {
    const { rows, columns } = state.run;
    renderHead(columns);
    const body = $('vz-table').tBodies[0];
    const shown = state.order.slice(0, rowCap);
    const fragment = document.createDocumentFragment();
    for (const index of shown) fragment.append(tableRow(rows[index], index, columns));
    body.replaceChildren(fragment);
    markSelected();
    const order = state.sort.column < 0 ? 'worst first (beyond a limit, then by max deviation)' : 'in the order chosen';
    const count = rows.length > rowCap
      ? `Showing the first ${grouped(rowCap)} of ${grouped(rows.length)} cross-sections, ${order}; sort by another column to see others.`
      : `${grouped(rows.length)} cross-section${rows.length === 1 ? '' : 's'}, ${order}.`;
    $('vz-table-note').textContent = count;
  }

  function renderHead(columns) {
    const head = $('vz-table').tHead.rows[0];
    head.replaceChildren();
    columns.forEach((column, index) => {
      const th = document.createElement('th');
      th.scope = 'col';
      if (!column.numeric) th.className = 'text';
      if (state.sort.column === index) th.setAttribute('aria-sort', state.sort.descending ? 'descending' : 'ascending');
      const button = document.createElement('button');
      button.type = 'button';
      button.textContent = column.title;
      button.addEventListener('click', () => sortBy(index));
      th.append(button);
      head.append(th);
    });
  }

  function tableRow(row, index, columns) {
    const tr = document.createElement('tr');
    tr.dataset.row = String(index);
    tr.tabIndex = -1;
    if (row.beyond.length) {
      tr.className = 'beyond';
      tr.title = `Beyond: ${row.beyond.join(', ')}`;
    }
    row.cells.forEach((text, c) => {
      const td = document.createElement('td');
      td.textContent = text;
      if (!columns[c].numeric) td.className = 'text';
      if (/beyond/i.test(columns[c].key || columns[c].title) && row.beyond.length) td.classList.add('beyond-cell');
      tr.append(td);
    });
    return tr;
  }

  // The selected row (or the first) is the table's one stop for Tab; the arrows move from there.
  function markSelected() {
    const body = $('vz-table').tBodies[0];
    let stop = null;
    for (const tr of body.rows) {
      const chosen = Number(tr.dataset.row) === state.selected;
      tr.setAttribute('aria-selected', chosen ? 'true' : 'false');
      tr.tabIndex = -1;
      if (chosen) stop = tr;
    }
    const target = stop || body.rows[0];
    if (target) target.tabIndex = 0;
  }

  function onTableKey(event) {
    const tr = event.target.closest('tbody tr');
    if (!tr) return;
    const rows = Array.from($('vz-table').tBodies[0].rows);
    const at = rows.indexOf(tr);
    const moves = { ArrowDown: at + 1, ArrowUp: at - 1, Home: 0, End: rows.length - 1,
      PageDown: at + 10, PageUp: at - 10 };
    if (event.key === 'Enter' || event.key === ' ') {
      event.preventDefault();
      select(Number(tr.dataset.row));
      return;
    }
    if (!(event.key in moves)) return;
    event.preventDefault();
    const next = rows[Math.max(0, Math.min(rows.length - 1, moves[event.key]))];
    select(Number(next.dataset.row));
    next.focus();
  }

  function onTableClick(event) {
    const tr = event.target.closest('tbody tr');
    if (!tr) return;
    select(Number(tr.dataset.row));
    tr.focus();
  }

  // ---- the plot --------------------------------------------------------------------------

  function select(row) {
    state.selected = row;
    markSelected();
    showWalk();
    const img = $('vz-plot');
    if (row < 0) {
      img.removeAttribute('src');
      img.dataset.state = 'empty';
      $('vz-plot-name').textContent = '';
      return;
    }
    const name = state.run.rows[row].cells[0];
    $('vz-plot-name').textContent = name;
    img.alt = `Original and thinned profile of ${name}`;
    img.dataset.row = String(row);
    if (state.plots.has(row)) {
      showPlot(row);
      return;
    }
    img.dataset.state = 'loading';
    request({ type: 'plot', row });
  }

  function plotted(data) {
    if (!state.run) return;
    if (!data.ok) {
      showMessage(data.message || 'This cross-section could not be drawn.', 'warning');
      $('vz-plot').dataset.state = 'error';
      return;
    }
    const url = URL.createObjectURL(new Blob([data.svg], { type: 'image/svg+xml' }));
    state.plots.set(data.row, url);
    if (data.row === state.selected) showPlot(data.row);
  }

  function showPlot(row) {
    const img = $('vz-plot');
    img.src = state.plots.get(row);
    img.dataset.row = String(row);
    img.dataset.state = 'done';
  }

  function showWalk() {
    const list = state.run ? state.run.plotted : [];
    const at = list.indexOf(state.selected);
    $('vz-prev').disabled = at <= 0;
    $('vz-next').disabled = list.length === 0 || at === list.length - 1;
    $('vz-walk-place').textContent = at < 0 ? (list.length ? 'not among the worst' : '')
      : `worst ${at + 1} of ${list.length}`;
  }

  function walk(step) {
    const list = state.run.plotted;
    const at = list.indexOf(state.selected);
    const next = at < 0 ? 0 : at + step;
    if (next >= 0 && next < list.length) select(list[next]);
  }

  // ---- the sweep -------------------------------------------------------------------------

  function sweep() {
    if (!state.file) return;
    state.sweepKey = sweepKey();
    $('vz-sweep').dataset.state = 'running';
    $('vz-sweep-recommendation').textContent = 'Trying every pair…';
    $('vz-sweep-grid').replaceChildren();
    $('vz-progress').hidden = false;
    request({ type: 'sweep', file: state.file, settings: settings() });
  }

  // The grid holds for one file and one set of limits; the tolerances do not change it.
  function sweepKey() {
    const { maxPoints, maxDeviation, maxRise } = settings();
    return [maxPoints, maxDeviation, maxRise].join('\n');
  }

  function clearSweep() {
    state.sweepKey = null;
    $('vz-sweep').dataset.state = 'idle';
    $('vz-sweep-recommendation').textContent = '';
    $('vz-sweep-grid').replaceChildren();
  }

  function sweepStopped() {
    $('vz-sweep').dataset.state = 'cancelled';
    $('vz-sweep-recommendation').textContent = 'Stopped by a change of settings: try again.';
  }

  function swept(data) {
    const box = $('vz-sweep');
    if (!data.ok) {
      showMessage(data.message || 'The sweep failed.');
      $('vz-sweep-recommendation').textContent = '';
      box.dataset.state = 'error';
      return;
    }
    $('vz-sweep-recommendation').textContent = data.recommendation || 'No recommendation: no pair keeps every cross-section within the limits.';
    renderGrid(data);
    box.dataset.state = 'done';
  }

  function renderGrid(data) {
    const grid = $('vz-sweep-grid');
    const caption = document.createElement('caption');
    caption.textContent = 'Distance down, slope across. Each pair: points out, largest max deviation, and how many cross-sections are beyond a limit.';
    const head = document.createElement('tr');
    head.append(headCell('distance \\ slope', 'col'));
    for (const slope of data.slopes) head.append(headCell(slope, 'col'));
    const thead = document.createElement('thead');
    thead.append(head);
    const tbody = document.createElement('tbody');
    data.distances.forEach((distance, d) => {
      const tr = document.createElement('tr');
      tr.append(headCell(distance, 'row'));
      data.slopes.forEach((slope, s) => tr.append(gridCell(distance, slope, data.cells[d][s], data.recommended)));
      tbody.append(tr);
    });
    grid.replaceChildren(caption, thead, tbody);
  }

  function headCell(text, scope) {
    const th = document.createElement('th');
    th.scope = scope;
    th.textContent = text;
    return th;
  }

  function gridCell(distance, slope, cell, recommended) {
    const td = document.createElement('td');
    const isRecommended = recommended && recommended.distance === distance && recommended.slope === slope;
    td.className = [cell.beyond ? 'beyond' : '', isRecommended ? 'recommended' : ''].join(' ').trim();
    const button = document.createElement('button');
    button.type = 'button';
    button.dataset.distance = distance;
    button.dataset.slope = slope;
    const points = document.createElement('b');
    points.textContent = grouped(cell.pointsOut);
    const deviation = document.createElement('span');
    deviation.textContent = `dev ${cell.maxDeviation}`;
    const beyond = document.createElement('span');
    beyond.textContent = cell.beyond ? `${grouped(cell.beyond)} beyond` : '';
    button.append(points, deviation, beyond);
    button.setAttribute('aria-label', `Distance ${distance}, slope ${slope}: ${cell.pointsOut} points out, ${cell.reduction} % fewer, largest max deviation ${cell.maxDeviation}, ${cell.beyond} beyond a limit${isRecommended ? ', recommended' : ''}. Use this pair.`);
    button.addEventListener('click', () => usePair(distance, slope));
    td.append(button);
    return td;
  }

  function usePair(distance, slope) {
    fields.distance.value = distance;
    fields.slope.value = slope;
    for (const td of $('vz-sweep-grid').querySelectorAll('td')) {
      const button = td.firstElementChild;
      td.classList.toggle('current', button.dataset.distance === distance && button.dataset.slope === slope);
    }
    thin();
  }

  // ---- downloads -------------------------------------------------------------------------

  function names() {
    const name = state.file.name;
    const dot = name.lastIndexOf('.');
    const stem = dot > 0 ? name.slice(0, dot) : name;
    const extension = dot > 0 ? name.slice(dot) : '';
    return { output: `${stem}-thinned${extension}`, csv: `${stem}-report.csv`, page: `${stem}-report.html` };
  }

  const downloadButtons = { output: 'vz-download-output', csv: 'vz-download-csv', page: 'vz-download-page' };

  function setDownloadsEnabled(enabled) {
    for (const id of Object.values(downloadButtons)) {
      $(id).disabled = !enabled;
      $(id).dataset.state = 'idle';
    }
  }

  function download(kind) {
    if (!state.run) return;
    if (kind === 'output') {
      // As bytes, not text: a browser adds ".txt" to a text file's name without an extension.
      saveBlob(new Blob([state.run.output], { type: 'application/octet-stream' }), names().output);
      downloadFinished(kind, 'done');
      return;
    }
    if (state.downloads[kind]) {
      saveBlob(state.downloads[kind], names()[kind]);
      downloadFinished(kind, 'done');
      return;
    }
    $(downloadButtons[kind]).dataset.state = 'working';
    request({ type: kind });
  }

  function saved(data, kind) {
    if (!data.ok) {
      showMessage(data.message || `The ${kind === 'csv' ? 'CSV' : 'report page'} could not be made.`);
      downloadFinished(kind, 'error');
      return;
    }
    if (!state.run) return;
    state.downloads[kind] = data.blob;
    saveBlob(data.blob, names()[kind]);
    downloadFinished(kind, 'done');
  }

  function downloadFinished(kind, result) {
    const button = $(downloadButtons[kind]);
    if (button) button.dataset.state = result;
  }

  function saveBlob(blob, name) {
    const url = URL.createObjectURL(blob);
    const link = document.createElement('a');
    link.href = url;
    link.download = name;
    link.hidden = true;
    document.body.append(link);
    link.click();
    // The browser starts the download after this task: the link and its URL stay a while.
    setTimeout(() => {
      link.remove();
      URL.revokeObjectURL(url);
    }, 60000);
  }

  // ---- wiring ----------------------------------------------------------------------------

  function wireFile() {
    const input = $('vz-file');
    $('vz-open').addEventListener('click', () => input.click());
    // Emptied after each choice, so that choosing the same file again reads it again.
    input.addEventListener('change', () => {
      chooseFile(input.files[0]);
      input.value = '';
    });
    document.addEventListener('dragover', (event) => {
      event.preventDefault();
      document.body.classList.add('dragging');
    });
    document.addEventListener('dragleave', (event) => {
      if (!event.relatedTarget) document.body.classList.remove('dragging');
    });
    document.addEventListener('drop', (event) => {
      event.preventDefault();
      document.body.classList.remove('dragging');
      chooseFile(event.dataTransfer.files[0]);
    });
  }

  function wireFields() {
    for (const input of Object.values(fields)) {
      input.addEventListener('input', thinSoon);
      input.addEventListener('keydown', (event) => {
        if (event.key === 'Enter') thin();
      });
    }
  }

  function wire() {
    wireFile();
    wireFields();
    const body = $('vz-table').tBodies[0];
    body.addEventListener('click', onTableClick);
    body.addEventListener('keydown', onTableKey);
    $('vz-prev').addEventListener('click', () => walk(-1));
    $('vz-next').addEventListener('click', () => walk(1));
    $('vz-sweep-run').addEventListener('click', sweep);
    for (const [kind, id] of Object.entries(downloadButtons)) $(id).addEventListener('click', () => download(kind));
    setDownloadsEnabled(false);
  }

  wire();
  startWorker();
})();
