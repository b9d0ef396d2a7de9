// The web page's engine gives the same bytes as velconv: every example and test
// database exported with several sets of options, and every CSV (the example, the
// exports, and a few written here) built into a database, plain and on an existing
// database's fields, compared byte for byte with velconv's own output.
//
//   node same_bytes_test.cjs SITE_DIR VELCONV WORK_DIR FILE_OR_FOLDER...
'use strict';
const fs = require('fs');
const path = require('path');
const { execFileSync, spawnSync } = require('child_process');

const [site, velconv, work, ...inputs] = process.argv.slice(2);
let failures = 0;
let checks = 0;
function fail(what) {
  failures++;
  console.error('FAIL: ' + what);
}

function filesOf(p) {
  const st = fs.statSync(p);
  if (!st.isDirectory()) return [p];
  return fs.readdirSync(p).sort().flatMap((n) => filesOf(path.join(p, n)));
}

// velconv with a home of its own and no display, so it runs on the console.
const env = Object.assign({}, process.env, {
  HOME: work, XDG_CONFIG_HOME: path.join(work, 'config'), VELMORA_REGISTRY: path.join(work, 'registry.reg'),
  TMPDIR: work,
});
delete env.DISPLAY;
delete env.WAYLAND_DISPLAY;
// Run in the input's folder with its bare name, so messages name it as the page does.
function runVelconv(args, cwd) {
  return spawnSync(velconv, args, { env, cwd, encoding: 'latin1' });
}

function cliOptions(o) {
  const args = ['--separator', o.separator, '--date-format', String(o.dateFormat), '--time-format',
    String(o.timeFormat), '--encoding', o.utf8 ? 'utf-8' : 'windows-1252'];
  if (o.quotes) args.push('--quotes');
  if (!o.fieldNames) args.push('--no-names');
  return args;
}

const exportOptions = [
  { separator: ',', quotes: false, fieldNames: true, dateFormat: 0, timeFormat: 0, utf8: false },
  { separator: ';', quotes: true, fieldNames: false, dateFormat: 4, timeFormat: 1, utf8: false },
  { separator: '\t', quotes: false, fieldNames: true, dateFormat: 2, timeFormat: 3, utf8: true },
];

function sameBytes(what, web, cliFile) {
  checks++;
  const cli = fs.readFileSync(cliFile);
  if (!Buffer.from(web).equals(cli)) fail(`${what}: the page's ${web.length} bytes differ from velconv's ${cli.length}`);
}

// Every line of the page's message stands on a line of velconv's standard error, where
// the console puts its own name and the box's caption before it.
function sameMessage(page, stderr) {
  const said = new Set(stderr.split('\n').map((l) => l.replace(/^velconv: /, '').replace(/^ERROR!: /, '')));
  const lines = page.split('\n').filter((l) => l !== '');
  return lines.length > 0 && lines.every((l) => said.has(l));
}

// A copy of a database with a password in its definition record (20 bytes at 202).
function withPassword(bytes, password) {
  const copy = Buffer.from(bytes);
  const definition = copy.readUInt32BE(78);
  copy.fill(0, definition + 202, definition + 222);
  copy.write(password, definition + 202, 'latin1');
  return copy;
}

async function main() {
  const factory = require(path.join(site, 'velmora.js'));
  const Module = await factory({ wasmBinary: fs.readFileSync(path.join(site, 'velmora.wasm')) });
  const converter = new Module.Converter();
  const put = (which, bytes) => converter.input(which, bytes.length).set(bytes);
  const open = (bytes, name) => { put(0, bytes); return converter.openDatabase(name); };
  fs.mkdirSync(path.join(work, 'config'), { recursive: true });

  const all = inputs.flatMap(filesOf);
  const databases = [];
  const csvs = [];
  for (const file of all) {
    const head = fs.readFileSync(file).subarray(60, 68).toString('latin1');
    if (head === 'PmDBPmDB') databases.push(file);
    else if (/\.csv$/i.test(file)) csvs.push(file);
  }
  if (databases.length === 0 || csvs.length === 0) fail('no databases or no CSV files among the inputs');

  // Exports.
  let n = 0;
  for (const db of databases) {
    const bytes = fs.readFileSync(db);
    const info = open(bytes, path.basename(db));
    if (!info.ok) { fail(`${db}: did not open: ${JSON.stringify(info.messages)}`); continue; }
    for (const o of exportOptions) {
      const result = converter.exportCsv(o, undefined);
      const web = converter.output().slice();
      const out = path.join(work, `export-${n++}.csv`);
      const cli = runVelconv(['export', db, out, '--overwrite', ...cliOptions(o)]);
      if (!result.ok || cli.status !== 0) { fail(`${db} ${JSON.stringify(o)}: page ${result.ok}, velconv ${cli.status}`); continue; }
      if (result.result !== 'Conversion Successful!') fail(`${db}: summary ${result.result}`);
      sameBytes(`export of ${db} with ${JSON.stringify(o)}`, web, out);
      if (o.fieldNames && !o.utf8 && o.separator === ',') csvs.push(out);
    }
  }

  // A protected database: the right password exports what velconv exports with it.
  const plain = fs.readFileSync(databases[0]);
  const locked = path.join(work, 'locked.pdb');
  fs.writeFileSync(locked, withPassword(plain, 'Secret'));
  fs.writeFileSync(path.join(work, 'password'), 'Secret\n');
  let info = open(fs.readFileSync(locked), 'locked.pdb');
  if (!info.ok || !info.isProtected) fail('the protected database does not say so');
  if (converter.rows(0, 5, {}).length !== 0) fail('rows of a locked database were shown');
  const wrong = converter.unlock('secret');
  if (wrong.ok || wrong.messages.length !== 1 || wrong.messages[0].text !== 'Password Incorrect!' ||
      wrong.messages[0].caption !== 'ACCESS DENIED') fail('a password differing in case: ' + JSON.stringify(wrong));
  if (!converter.unlock('Secret').ok) fail('the right password was refused');
  converter.exportCsv(exportOptions[0], undefined);
  const lockedCsv = converter.output().slice();
  const lockedOut = path.join(work, 'locked.csv');
  const cliLocked = runVelconv(['export', locked, lockedOut, '--overwrite', '--password-file', path.join(work, 'password'),
    ...cliOptions(exportOptions[0])]);
  if (cliLocked.status !== 0) fail('velconv did not export the protected database');
  else sameBytes('export of the protected database', lockedCsv, lockedOut);

  // A file that is no Velmora database: the engine's message, as velconv gives it.
  for (const other of all.filter((f) => !databases.includes(f) && /\.pdb$/i.test(f)).slice(0, 2)) {
    info = open(fs.readFileSync(other), path.basename(other));
    checks++;
    const cli = runVelconv(['export', path.basename(other), path.join(work, 'x.csv'), '--overwrite'], path.dirname(other));
    const message = info.messages.map((m) => m.text).join('');
    if (info.ok || !message.startsWith('ERROR: Reading header!')) fail(`${other}: ${JSON.stringify(info)}`);
    else if (!sameMessage(message, cli.stderr)) fail(`${other}: velconv said ${cli.stderr}, the page ${message}`);
  }

  // CSV files written here: semicolons, a UTF-8 mark, a line break in quotes, more
  // values than the first line, no data lines.
  const extra = {
    'semicolons.csv': 'Name;Amount\r\nA;1\r\nB;"2;3"\r\n',
    'marked.csv': '\ufeffName,Town\r\nZo\u00eb,K\u00f6ln\r\n',
    'breaks.csv': 'a,b\r\n"one\r\ntwo",3\r\nx,y,z\r\n',
    'only-names.csv': 'First,Second\r\n',
    'nul.csv': 'a,b\r\nc\0d,e\r\n',
  };
  for (const [name, text] of Object.entries(extra)) {
    const file = path.join(work, name);
    fs.writeFileSync(file, Buffer.from(text, 'utf8'));
    csvs.push(file);
  }
  const importOptions = [
    { separator: ',', fieldNames: true, dateFormat: 0, timeFormat: 0, utf8: false, name: 'Web Test' },
    { separator: ';', fieldNames: false, dateFormat: 1, timeFormat: 1, utf8: true, name: 'Semicolons' },
  ];
  for (const csv of csvs) {
    const bytes = fs.readFileSync(csv);
    for (const o of importOptions) {
      for (const existing of [null, databases[0]]) {
        put(0, bytes);
        put(1, existing ? fs.readFileSync(existing) : new Uint8Array(0));
        const result = converter.importCsv(path.basename(csv), Object.assign({ useExisting: !!existing }, o), undefined);
        const web = converter.output().slice();
        const out = path.join(work, `import-${n++}.pdb`);
        const args = ['import', path.basename(csv), out, '--overwrite', '--name', o.name, ...cliOptions(o)];
        if (existing) args.push('--existing', path.resolve(existing));
        const cli = runVelconv(args, path.dirname(csv));
        const what = `import of ${csv} with ${JSON.stringify(o)}${existing ? ' on ' + existing : ''}`;
        if (result.ok !== (cli.status === 0)) { fail(`${what}: page ${result.ok}, velconv ${cli.status} ${cli.stderr}`); continue; }
        if (!result.ok) {
          checks++;
          const message = result.messages.map((m) => m.text).join('');
          if (!sameMessage(message, cli.stderr)) fail(`${what}: page said ${message}, velconv ${cli.stderr}`);
          continue;
        }
        sameBytes(what, web, out);
      }
    }
  }

  console.log(`${checks} comparisons, ${failures} failures (${databases.length} databases, ${csvs.length} CSV files)`);
  process.exit(failures ? 1 : 0);
}

main().catch((e) => { console.error(e); process.exit(1); });
