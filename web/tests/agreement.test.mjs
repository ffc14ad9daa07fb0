// The WebAssembly build of the core against the native one: the same texts for seeded random
// readings (the humidity tab with its hand-over, the dew-point tab with the measures, number
// texts) and for seeded random sessions of the page's model (every reply of every action). The
// C libraries' mathematics may differ by an ulp now and then; a text that differs fails here,
// with the case that shows it.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { existsSync, readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { test } from 'node:test';

import { repository } from './support/browser.mjs';

const native = process.env.TUMANIKA_NATIVE_AGREEMENT ??
  join(repository, 'build', 'web', 'tumanika_agreement');
const wasm = join(process.env.TUMANIKA_WEB_BUILD ?? join(repository, 'build-web', 'web'),
  'tumanika_agreement.js');
const seed = process.env.TUMANIKA_AGREEMENT_SEED ?? '20270104';
const kReadings = Number(process.env.TUMANIKA_AGREEMENT_READINGS ?? 500000);
const kSessions = Number(process.env.TUMANIKA_AGREEMENT_SESSIONS ?? 200); // 150 actions each

function runNative(args) {
  const run = spawnSync(native, args, { encoding: 'utf8', maxBuffer: 1 << 28 });
  assert.equal(run.status, 0, run.stderr);
  return run.stdout.trimEnd().split('\n');
}

// The module is handed its .wasm: under node 18 and later its glue would fetch() a path.
async function runWasm(args) {
  const createAgreement = createRequire(import.meta.url)(wasm);
  const lines = [];
  await createAgreement({
    wasmBinary: readFileSync(wasm.replace(/\.js$/, '.wasm')),
    arguments: args,
    print: (line) => lines.push(line),
    printErr: (line) => lines.push(`stderr: ${line}`),
  });
  return lines;
}

// The first case in which the builds part, both ways written.
async function firstDifference(kind, count, block) {
  const args = [kind, seed, String(count), '--show', String(block), String(block)];
  const left = runNative(args);
  const right = await runWasm(args);
  const at = left.findIndex((line, i) => line !== right[i]);
  return `native: ${left[at]?.slice(0, 2000)}\nwasm:   ${right[at]?.slice(0, 2000)}`;
}

async function agree(kind, count) {
  assert.ok(existsSync(native), `no native build at ${native}`);
  assert.ok(existsSync(wasm), `no WebAssembly build at ${wasm}`);
  const args = [kind, seed, String(count)];
  const left = runNative(args);
  const right = await runWasm(args);
  assert.equal(left.length, right.length);
  const block = left.findIndex((line, i) => line !== right[i]);
  if (block >= 0) {
    assert.fail(`${kind} with seed ${seed} part in block ${block}:\n` +
      await firstDifference(kind, count, block));
  }
}

test(`${kReadings} seeded random readings give the same texts natively and in WebAssembly`, () =>
  agree('readings', kReadings));

test(`${kSessions} seeded random sessions of the page's model give the same replies natively and in WebAssembly`,
  () => agree('sessions', kSessions));
