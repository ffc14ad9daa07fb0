// The page without a network: once opened, its service worker answers from a cache named by the
// version, and a new version's worker replaces that cache; the single-file build works opened
// from disk.
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { test } from 'node:test';

import { openPage, usePageAndBrowser, siteFolder, singleFile } from './support/browser.mjs';
import { enter, textOf } from './support/user.mjs';

const version = JSON.parse(readFileSync(join(siteFolder, 'manifest.webmanifest'), 'utf8')).version;
const fixture = usePageAndBrowser();

// Waits until the page's service worker has taken the page over, its files in the cache.
async function untilControlled(page) {
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    while (!navigator.serviceWorker.controller) {
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
  });
}

const cacheNames = (page) => page.evaluate(() => caches.keys());

async function reload(page) {
  await page.reload();
  await page.waitForSelector('html[data-ready=true]');
}

test('a page opened once reloads and computes with the network gone', async () => {
  const { context, page, errors } = await openPage(fixture.chromium.browser, fixture.server.url);
  await untilControlled(page);
  assert.deepEqual(await cacheNames(page), [`tumanika-${version}`]);
  fixture.server.state.offline = true;
  try {
    await reload(page);
    await enter(page, 'dry', '20');
    await enter(page, 'wet', '15');
    assert.equal(await textOf(page, 'humidity-result'), ' 59');
    assert.deepEqual(errors, []);
  } finally {
    fixture.server.state.offline = false;
    await context.close();
  }
});

test('a new version of the page replaces the cache of the old one', async () => {
  const newer = mkdtempSync(join(tmpdir(), 'tumanika-site-'));
  cpSync(siteFolder, newer, { recursive: true });
  const worker = readFileSync(join(newer, 'sw.js'), 'utf8');
  writeFileSync(join(newer, 'sw.js'), worker.replace(`'tumanika-${version}'`, "'tumanika-99.0'"));
  const { context, page } = await openPage(fixture.chromium.browser, fixture.server.url);
  try {
    await untilControlled(page);
    fixture.server.state.folder = newer;
    await page.evaluate(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      await registration.update();
    });
    await page.waitForFunction(async () => {
      const names = await caches.keys();
      return names.length === 1 && names[0] === 'tumanika-99.0';
    }, { polling: 100, timeout: 10_000 });
  } finally {
    fixture.server.state.folder = siteFolder;
    await context.close();
    rmSync(newer, { recursive: true, force: true });
  }
});

test('the single-file page works opened from disk', async () => {
  const { context, page, errors } = await openPage(fixture.chromium.browser, pathToFileURL(singleFile).href);
  try {
    await enter(page, 'dry', '-15');
    await enter(page, 'wet', '-15');
    assert.equal(await textOf(page, 'humidity-result'), ' 86');
    assert.equal(await textOf(page, 'dew-point-result'), '-16.8');
    assert.equal(await page.$eval('#ice', (box) => box.checked && box.disabled), true);
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});
