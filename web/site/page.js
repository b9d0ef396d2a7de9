// The page: picks a file, asks the worker's engine about it and shows what it says.
// Every text about a conversion (errors, warnings, status) comes from the engine as
// it stands; this script only places it.
'use strict';

const $ = (id) => document.getElementById(id);
const kRowsPerPage = 100;

// ---- the worker ------------------------------------------------------------------

const worker = new Worker('worker.js');
const pending = new Map();
let nextId = 1;

function request(op, args, transfer, onProgress) {
  return new Promise((resolve, reject) => {
    const id = nextId++;
    pending.set(id, { resolve, reject, onProgress });
    worker.postMessage(Object.assign({ id, op }, args), transfer || []);
  });
}

worker.onmessage = (event) => {
  const m = event.data;
  const waiting = pending.get(m.id);
  if (!waiting) return;
  if (m.progress !== undefined) {
    if (waiting.onProgress) waiting.onProgress(m.progress);
    return;
  }
  pending.delete(m.id);
  if (m.error !== undefined) waiting.reject(new Error(m.error));
  else waiting.resolve(m.result);
};

worker.onerror = (event) => {
  event.preventDefault();
  const error = new Error(event.message || 'the converter could not be started');
  for (const waiting of pending.values()) waiting.reject(error);
  pending.clear();
  showFailure(error);
};

// ---- messages and progress -----------------------------------------------------------

function clearMessages() { $('messages').replaceChildren(); }

function showMessage(text, caption, kind) {
  const box = document.createElement('div');
  box.className = 'message' + (kind ? ' ' + kind : '');
  if (caption) {
    const head = document.createElement('p');
    head.className = 'caption';
    head.textContent = caption;
    box.append(head);
  }
  const body = document.createElement('pre');
  body.textContent = text.replace(/\n+$/, '');
  box.append(body);
  $('messages').append(box);
}

function showMessages(outcome) {
  for (const m of outcome.messages || []) {
    showMessage(m.text, m.caption, m.caption === 'Warning' ? 'note' : '');
  }
}

// Something outside the engine went wrong (the worker could not start, memory ran out).
function showFailure(error) {
  endProgress();
  showMessage('The converter stopped: ' + error.message + '\nReload the page to start again.', 'ERROR!');
}

function startProgress(text) {
  $('progress').hidden = false;
  $('progress-text').textContent = text;
  setBusy(true);
}
function endProgress() {
  $('progress').hidden = true;
  setBusy(false);
}
function setBusy(busy) {
  for (const id of ['to-csv', 'to-pdb', 'page-prev', 'page-next', 'password-ok']) $(id).disabled = busy;
  document.body.setAttribute('aria-busy', busy ? 'true' : 'false');
  if (!busy) updatePager();
}

// ---- options -------------------------------------------------------------------------

function preferences() {
  return {
    separator: $('separator').value,
    dateFormat: Number($('date-format').value),
    timeFormat: Number($('time-format').value),
    utf8: $('encoding').value === 'utf-8',
  };
}

// The output name for an input: its extension replaced, in the letter case of the
// input's own extension (contacts.pdb gives contacts.csv, ADDR.PDB gives ADDR.CSV).
function outputName(input, extension) {
  const dot = input.lastIndexOf('.');
  const own = dot > 0 ? input.slice(dot) : '';
  const stem = dot > 0 ? input.slice(0, dot) : input;
  if (!own) return stem + extension;
  let cased = '';
  for (let i = 0; i < extension.length; i++) {
    const model = own[Math.min(i, own.length - 1)];
    const c = extension[i];
    cased += model !== model.toUpperCase() ? c.toLowerCase() : model !== model.toLowerCase() ? c.toUpperCase() : c;
  }
  return stem + cased;
}

// ---- files ------------------------------------------------------------------------------

let current = null;  // { kind: 'database' | 'csv', name, bytes, info, page }
let downloadUrl = null;

function isDatabase(name, bytes) {
  if (/\.(pdb|prc)$/i.test(name)) return true;
  if (bytes.length < 68) return false;
  return String.fromCharCode(...bytes.subarray(60, 68)) === 'PmDBPmDB';
}

function resetView() {
  clearMessages();
  for (const id of ['database', 'csv', 'password', 'result', 'preferences', 'db-table-box']) $(id).hidden = true;
  if (downloadUrl) URL.revokeObjectURL(downloadUrl);
  downloadUrl = null;
}

async function openFile(file) {
  resetView();
  startProgress('Reading ' + file.name + '...');
  try {
    const bytes = new Uint8Array(await file.arrayBuffer());
    if (isDatabase(file.name, bytes)) await openDatabase(file.name, bytes);
    else await openCsv(file.name, bytes);
  } catch (error) {
    showFailure(error);
  } finally {
    endProgress();
  }
}

async function openDatabase(name, bytes) {
  const info = await request('open', { bytes: bytes.buffer, name }, [bytes.buffer]);
  showMessages(info);
  if (!info.ok) return;
  current = { kind: 'database', name, info, page: 0 };
  $('db-name').textContent = info.name;
  $('db-file').textContent = name;
  $('db-records').textContent = info.records.toLocaleString('en') + (info.records === 1 ? ' record' : ' records');
  const body = $('db-fields').tBodies[0];
  body.replaceChildren();
  for (const f of info.fields) {
    const row = body.insertRow();
    for (const text of [String(f.number + 1), f.name, f.type]) row.insertCell().textContent = text;
  }
  $('database').hidden = false;
  $('preferences').hidden = false;
  if (info.isProtected) {
    askPassword();
  } else {
    await showRecords();
  }
}

function askPassword() {
  $('password').hidden = false;
  $('password-edit').value = '';
  $('password-edit').focus();
}

async function passwordEntered(event) {
  event.preventDefault();
  const typed = $('password-edit').value;
  $('password-edit').value = '';
  clearMessages();
  const outcome = await request('unlock', { password: typed });
  showMessages(outcome);
  if (!outcome.ok) {
    askPassword();
    return;
  }
  $('password').hidden = true;
  current.info.isProtected = false;
  await showRecords();
}

function passwordCancelled() {
  $('password').hidden = true;
  clearMessages();
  showMessage(current.info.passwordNotEntered, '', 'note');
  $('database').hidden = true;
  $('preferences').hidden = true;
}

async function openCsv(name, bytes) {
  const head = bytes.slice(0, 65536);
  const defaults = await request('csvDefaults', { bytes: head.buffer, name }, [head.buffer]);
  current = { kind: 'csv', name, bytes, existing: null };
  $('csv-file').textContent = name;
  $('db-name-edit').value = defaults.name;
  $('separator').value = defaults.separator;
  $('csv').hidden = false;
  $('preferences').hidden = false;
  $('db-name-edit').focus();
}

// ---- the table ----------------------------------------------------------------------------

function pageCount() { return Math.max(1, Math.ceil(current.info.records / kRowsPerPage)); }

function updatePager() {
  if (!current || current.kind !== 'database') return;
  const first = current.page * kRowsPerPage;
  const last = Math.min(current.info.records, first + kRowsPerPage);
  $('page-text').textContent = current.info.records === 0 ? 'No records'
    : `Records ${(first + 1).toLocaleString('en')}\u2013${last.toLocaleString('en')} of ${current.info.records.toLocaleString('en')}`;
  $('page-prev').disabled = current.page === 0;
  $('page-next').disabled = current.page >= pageCount() - 1;
}

async function showRecords() {
  if (!current || current.kind !== 'database' || current.info.isProtected) return;
  const first = current.page * kRowsPerPage;
  const rows = await request('rows', { first, count: kRowsPerPage, options: preferences() });
  const table = $('db-table');
  const head = document.createElement('tr');
  for (const text of ['#', ...current.info.fields.map((f) => f.name)]) {
    const th = document.createElement('th');
    th.textContent = text;
    head.append(th);
  }
  table.tHead.replaceChildren(head);
  const body = document.createElement('tbody');
  rows.forEach((cells, k) => {
    const row = body.insertRow();
    const number = row.insertCell();
    number.className = 'number';
    number.textContent = String(first + k + 1);
    for (const text of cells || []) row.insertCell().textContent = text;
  });
  table.tBodies[0].replaceWith(body);
  $('db-table-box').hidden = false;
  updatePager();
}

async function turnPage(step) {
  current.page = Math.min(pageCount() - 1, Math.max(0, current.page + step));
  await showRecords();
}

// ---- conversions --------------------------------------------------------------------------

function offerDownload(bytes, name, type, outcome) {
  if (downloadUrl) URL.revokeObjectURL(downloadUrl);
  downloadUrl = URL.createObjectURL(new Blob([bytes], { type }));
  const link = $('download');
  link.href = downloadUrl;
  link.download = name;
  link.textContent = 'Download ' + name;
  $('result-text').textContent = `${outcome.result} (${(outcome.ms / 1000).toFixed(2)} s)`;
  $('result-text').dataset.ms = String(outcome.ms);
  $('result').hidden = false;
  link.focus();
}

function showOutcome(outcome) {
  showMessages(outcome);
  if (!outcome.ok) {
    $('result-text').textContent = outcome.result || '';
    $('download').hidden = true;
    $('result').hidden = !outcome.result;
  } else {
    $('download').hidden = false;
  }
}

async function convert(op, args, transfer, output, type) {
  clearMessages();
  $('result').hidden = true;
  startProgress('Working...');
  try {
    const outcome = await request(op, args, transfer, (text) => { $('progress-text').textContent = text; });
    showOutcome(outcome);
    if (outcome.ok) offerDownload(outcome.bytes, output, type, outcome);
  } catch (error) {
    showFailure(error);
  } finally {
    endProgress();
  }
}

function toCsv() {
  const options = Object.assign(preferences(), { quotes: $('csv-quotes').checked, fieldNames: $('csv-names').checked });
  const type = options.utf8 ? 'text/csv;charset=utf-8' : 'text/csv;charset=windows-1252';
  return convert('export', { options }, [], outputName(current.name, '.csv'), type);
}

function toPdb() {
  const options = Object.assign(preferences(), {
    fieldNames: $('has-names').checked, name: $('db-name-edit').value, useExisting: $('use-existing').checked,
  });
  // The worker takes copies: the same file can be built again with other choices.
  const bytes = current.bytes.slice();
  const existing = options.useExisting && current.existing ? current.existing.slice() : null;
  const transfer = existing ? [bytes.buffer, existing.buffer] : [bytes.buffer];
  return convert('import', { bytes: bytes.buffer, name: current.name, existing: existing && existing.buffer, options },
                 transfer, outputName(current.name, '.pdb'), 'application/vnd.palm');
}

// ---- wiring -----------------------------------------------------------------------------------

function wire() {
  // Whatever goes wrong is said on the page, never left as a blank or frozen screen.
  window.addEventListener('error', (e) => showFailure(e.error || new Error(e.message)));
  window.addEventListener('unhandledrejection', (e) => showFailure(e.reason instanceof Error ? e.reason : new Error(String(e.reason))));
  const drop = $('drop');
  drop.addEventListener('dragover', (e) => { e.preventDefault(); drop.classList.add('over'); });
  drop.addEventListener('dragleave', () => drop.classList.remove('over'));
  drop.addEventListener('drop', (e) => {
    e.preventDefault();
    drop.classList.remove('over');
    if (e.dataTransfer.files.length) openFile(e.dataTransfer.files[0]);
  });
  // A file dropped anywhere else would make the browser leave the page for it.
  window.addEventListener('dragover', (e) => e.preventDefault());
  window.addEventListener('drop', (e) => e.preventDefault());
  $('picker').addEventListener('change', () => {
    const file = $('picker').files[0];
    $('picker').value = '';
    if (file) openFile(file);
  });
  $('password').addEventListener('submit', passwordEntered);
  $('password-cancel').addEventListener('click', passwordCancelled);
  $('password').addEventListener('keydown', (e) => { if (e.key === 'Escape') passwordCancelled(); });
  $('page-prev').addEventListener('click', () => turnPage(-1));
  $('page-next').addEventListener('click', () => turnPage(1));
  $('to-csv').addEventListener('click', toCsv);
  $('to-pdb').addEventListener('click', toPdb);
  for (const id of ['date-format', 'time-format']) $(id).addEventListener('change', showRecords);
  $('use-existing').addEventListener('change', () => { $('existing-box').hidden = false; });
  $('create-text').addEventListener('change', () => { $('existing-box').hidden = true; });
  $('existing-picker').addEventListener('change', async () => {
    const file = $('existing-picker').files[0];
    current.existing = file ? new Uint8Array(await file.arrayBuffer()) : null;
  });
  document.body.dataset.ready = 'true';
}

wire();
