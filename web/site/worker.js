// The converter's own thread: the WebAssembly engine runs here, so the page stays
// responsive however long a conversion takes. Every request carries an id; the answer
// carries it back, with progress texts in between.
'use strict';
importScripts('velmora.js');

let converter = null;
let stopped = null;  // why the engine stopped, once it has
const ready = VelmoraModule({
  onAbort: (what) => { stopped = String(what); },
}).then((module) => { converter = new module.Converter(); });

// The last output as a buffer of its own, moved to the page without a copy.
function takeOutput() {
  const bytes = converter.output().slice();
  converter.releaseOutput();
  return bytes.buffer;
}

// Copies a file's bytes into the module's input `which`.
function put(which, buffer) {
  const bytes = new Uint8Array(buffer || 0);
  converter.input(which, bytes.length).set(bytes);
}

function run(m, progress) {
  switch (m.op) {
    case 'open': put(0, m.bytes); return { result: converter.openDatabase(m.name) };
    case 'unlock': return { result: converter.unlock(m.password) };
    case 'rows': return { result: converter.rows(m.first, m.count, m.options) };
    case 'csvDefaults': put(0, m.bytes); return { result: converter.csvDefaults(m.name) };
    case 'export': {
      const started = performance.now();
      const result = converter.exportCsv(m.options, progress);
      result.ms = performance.now() - started;
      if (result.ok) result.bytes = takeOutput();
      return { result, transfer: result.ok ? [result.bytes] : [] };
    }
    case 'import': {
      const started = performance.now();
      put(0, m.bytes);
      put(1, m.existing);
      const result = converter.importCsv(m.name, m.options, progress);
      result.ms = performance.now() - started;
      if (result.ok) result.bytes = takeOutput();
      return { result, transfer: result.ok ? [result.bytes] : [] };
    }
    default: throw new Error('unknown request ' + m.op);
  }
}

onmessage = async (event) => {
  const m = event.data;
  try {
    await ready;
    if (stopped) throw new Error(stopped);
    const { result, transfer } = run(m, (text) => postMessage({ id: m.id, progress: text }));
    postMessage({ id: m.id, result }, transfer || []);
  } catch (error) {
    postMessage({ id: m.id, error: String(stopped || (error && error.message) || error) });
  }
};
