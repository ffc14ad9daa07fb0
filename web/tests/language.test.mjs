// The page follows the browser's language (Russian, else English) and has a switch; the copied
// line keeps the window's Russian words on the Russian page.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { openPage, usePageAndBrowser } from './support/browser.mjs';
import { accessibleNames, byId, enter, textOf } from './support/user.mjs';

const fixture = usePageAndBrowser();

const captionOf = (page, id) => page.$eval(`label[for="${id}"]`, (label) => label.textContent);

async function copied(tab) {
  await tab.context.overridePermissions(fixture.server.url, ['clipboard-read', 'clipboard-write',
    'clipboard-sanitized-write']);
  await tab.page.click(byId('copy'));
  return tab.page.evaluate(() => navigator.clipboard.readText());
}

test('a browser in English gets the English page, and its copied line says "ice" and "m/s"', async () => {
  const tab = await openPage(fixture.chromium.browser, fixture.server.url, { language: 'en' });
  const { page } = tab;
  try {
    assert.equal(await page.evaluate(() => document.documentElement.lang), 'en');
    assert.equal(await captionOf(page, 'dry'), 'Dry bulb, °C');
    assert.equal(await page.title(), 'Tumanika, 2.2');
    const names = await accessibleNames(page, ['wet', 'copy', 'ventilation-0.8']);
    assert.equal(names.wet.name, 'Wet bulb, °C');
    assert.equal(names.copy.name, 'Copy as text');
    assert.equal(names['ventilation-0.8'].name, 'Ventilation 0.8 m/s');
    await page.click(byId('pressure'));
    await page.keyboard.type('-');
    assert.equal(await page.$eval('#balloon', (balloon) => balloon.textContent),
      'Pressure: no minus: the value is never negative');
    await enter(page, 'dry', '-15');
    await enter(page, 'wet', '-15'); // below -10 °C the wet bulb is always taken as iced
    assert.equal(await copied(tab), '-15.0\t-15.0\t1000\tice\t2 m/s\t 86');
  } finally {
    await tab.context.close();
  }
});

test('a browser in Russian gets the Russian page; the switch turns it to English and is kept', async () => {
  const tab = await openPage(fixture.chromium.browser, fixture.server.url, { language: 'ru' });
  const { page } = tab;
  try {
    assert.equal(await captionOf(page, 'wet'), 'Смоченный,°C');
    assert.equal(await textOf(page, 'language'), 'English');
    await page.click(byId('language'));
    assert.equal(await captionOf(page, 'wet'), 'Wet bulb, °C');
    assert.equal(await textOf(page, 'tab-dew-point'), 'Dew point');
    await page.reload();
    await page.waitForSelector('html[data-ready=true]');
    assert.equal(await captionOf(page, 'wet'), 'Wet bulb, °C');
    assert.equal(await textOf(page, 'language'), 'Русский');
    assert.deepEqual(tab.errors, []);
  } finally {
    await tab.context.close();
  }
});
