// The time from the start of loading the page to its first result shown (the performance mark
// "tumanika-first-result", set when the core has computed and the page has painted), in
// chromium headless: a desktop, and a phone's processor (four times slower). Each load is in a
// fresh browser context, so nothing is cached. Run after building the page (scripts/web.sh or
// scripts/test-web.sh), from the repository:
//
//   node bench/web/first_result.mjs [LOADS]
import { launchBrowser, serveSite } from '../../web/tests/support/browser.mjs';

const kLoads = Number(process.argv[2] ?? 20);
const kPhoneSlowdown = 4;

async function firstResult(browser, url, slowdown) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const session = await page.createCDPSession();
  await session.send('Emulation.setCPUThrottlingRate', { rate: slowdown });
  await page.goto(url);
  await page.waitForSelector('html[data-ready=true]');
  const milliseconds = await page.evaluate(
    () => performance.getEntriesByName('tumanika-first-result')[0].startTime);
  await context.close();
  return milliseconds;
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const server = await serveSite();
const chromium = await launchBrowser();
try {
  for (const [name, slowdown] of [['desktop', 1], ['phone (cpu / 4)', kPhoneSlowdown]]) {
    const times = [];
    for (let i = 0; i < kLoads; ++i) {
      times.push(await firstResult(chromium.browser, server.url, slowdown));
    }
    console.log(`${name}: first result after ${median(times).toFixed(0)} ms (median of ${kLoads}, ` +
      `from ${Math.min(...times).toFixed(0)} to ${Math.max(...times).toFixed(0)} ms)`);
  }
} finally {
  await chromium.close();
  await server.close();
}
