// The tests' browser and server: Debian's chromium, headless, with a new empty profile, driven
// through puppeteer-core; the page's folder served on 127.0.0.1 by a server of the tests' own,
// which can be taken offline.
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { dirname, extname, join, normalize, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before } from 'node:test';
import puppeteer from 'puppeteer-core';

const here = dirname(fileURLToPath(import.meta.url));
export const repository = resolve(here, '..', '..', '..');
// The page's folder and its single-file build, as the web preset builds them.
const webBuild = process.env.TUMANIKA_WEB_BUILD ?? join(repository, 'build-web', 'web');
export const siteFolder = join(webBuild, 'site');
export const singleFile = join(webBuild, 'tumanika.html');

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
};

// Chromium from $TUMANIKA_CHROMIUM or $CHROME_PATH, else the first of Debian's names on PATH.
export function chromiumPath() {
  for (const candidate of [process.env.TUMANIKA_CHROMIUM, process.env.CHROME_PATH]) {
    if (candidate) {
      return candidate;
    }
  }
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {
      // not this one
    }
  }
  throw new Error('no chromium found: install Debian\'s chromium or set TUMANIKA_CHROMIUM');
}

// Serves the folder; `offline` makes every request fail, as a network that is gone, and
// `folder` can be changed to serve another version of the page.
export async function serveSite(folder = siteFolder) {
  if (!existsSync(join(folder, 'index.html'))) {
    throw new Error(`no page at ${folder}: build it first (cmake --preset web && cmake --build build-web)`);
  }
  const state = { offline: false, requests: [], folder };
  const server = createServer((request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    state.requests.push(path);
    const file = normalize(join(state.folder, path.endsWith('/') ? `${path}index.html` : path));
    if (state.offline || !file.startsWith(state.folder) || !existsSync(file)) {
      response.writeHead(state.offline ? 503 : 404).end();
      return;
    }
    response.writeHead(200, {
      'Content-Type': kTypes[extname(file)] ?? 'application/octet-stream',
      'Cache-Control': 'no-cache',
    });
    response.end(readFileSync(file));
  });
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    state,
    close: () => new Promise((done) => server.close(done)),
  };
}

export async function launchBrowser() {
  const profile = mkdtempSync(join(tmpdir(), 'tumanika-chromium-'));
  const args = ['--no-first-run', '--disable-background-networking', '--disable-component-update',
    '--disable-sync', '--disable-gpu', `--user-data-dir=${profile}`];
  if (process.getuid?.() === 0) {
    args.push('--no-sandbox'); // chromium refuses to run as root with its sandbox
  }
  const browser = await puppeteer.launch({
    executablePath: chromiumPath(),
    headless: true,
    args,
    protocolTimeout: 60_000,
  });
  return {
    browser,
    close: async () => {
      await browser.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// A page of a fresh browser context (its own storage and service workers) in the browser's
// language given, at the address given; it resolves once the page shows its first result.
// A script given as `beforeLoad` runs in the page before the page's own.
export async function openPage(browser, url, { language = 'ru', viewport, touch = false,
  beforeLoad } = {}) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const session = await page.createCDPSession();
  await session.send('Network.setUserAgentOverride', {
    userAgent: await browser.userAgent(),
    acceptLanguage: language === 'ru' ? 'ru-RU,ru' : 'en-GB,en',
  });
  await page.setViewport(viewport ?? { width: 900, height: 700 });
  if (touch) {
    await session.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
    await session.send('Emulation.setEmitTouchEventsForMouse', { enabled: true });
  }
  if (beforeLoad) {
    await page.evaluateOnNewDocument(beforeLoad);
  }
  const errors = [];
  page.on('pageerror', (error) => errors.push(error));
  await page.goto(url);
  await page.waitForSelector('html[data-ready=true]');
  return { context, page, errors };
}

// The fixture of a test file: the page's server and one browser for all its tests, started
// before the first and ended after the last. Each test opens its page in a context of its own
// (openPage), so that no storage or service worker is shared between tests.
export function usePageAndBrowser() {
  const fixture = { server: null, chromium: null };
  before(async () => {
    fixture.server = await serveSite();
    fixture.chromium = await launchBrowser();
  });
  after(async () => {
    await fixture.chromium?.close();
    await fixture.server?.close();
  });
  return fixture;
}
