// The page on a phone of 360 pixels: it fits the width, every control a finger uses is at least
// 44 pixels, the fields take a decimal keypad's comma, and the sign key gives the minus that such
// a keypad may lack. Keys come as a phone keyboard sends them: text, with no key codes.
import assert from 'node:assert/strict';
import { afterEach, beforeEach, test } from 'node:test';

import { openPage, usePageAndBrowser } from './support/browser.mjs';
import { byId, textOf } from './support/user.mjs';

const kPhone = { width: 360, height: 740, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const kTouchTarget = 44;
const fixture = usePageAndBrowser();
let tab;
beforeEach(async () => {
  tab = await openPage(fixture.chromium.browser, fixture.server.url, { viewport: kPhone, touch: true });
});
afterEach(async () => {
  assert.deepEqual(tab.errors, []);
  await tab.context.close();
});

// Types as a phone keyboard does: each character inserted as text.
async function typeOnPhone(page, id, text) {
  await page.tap(byId(id));
  await page.$eval(byId(id), (field) => field.select());
  for (const character of text) {
    await page.keyboard.sendCharacter(character);
  }
}

// The controls in view that are too small for a finger, or that reach past the screen's width.
const misfits = (page) => page.evaluate((least) => {
  const controls = document.querySelectorAll(
    'input[type=text], button, [role=tab], label.choice');
  return [...controls].filter((control) => control.checkVisibility({ visibilityProperty: true }))
    .map((control) => ({ id: control.id || control.textContent.trim(), box: control.getBoundingClientRect() }))
    .filter(({ box }) => box.height < least || box.width < least || box.right > innerWidth)
    .map(({ id, box }) => `${id}: ${Math.round(box.width)}x${Math.round(box.height)} at ${Math.round(box.left)}`);
}, kTouchTarget);

test('on a phone both pages and the expert view fit 360 pixels with targets of 44 pixels, in both languages', async () => {
  const { page } = tab;
  const width = () => page.evaluate(() => document.documentElement.scrollWidth);
  for (const language of ['ru', 'en']) {
    await page.tap(byId('tab-humidity'));
    assert.equal(await width(), kPhone.width, language);
    assert.deepEqual(await misfits(page), [], language);
    await page.tap(byId('tab-dew-point'));
    await page.tap(byId('view'));
    assert.equal(await width(), kPhone.width, language);
    assert.deepEqual(await misfits(page), [], language);
    await page.tap(byId('view'));
    await page.tap(byId('language'));
  }
});

test('every field asks for a decimal keypad', async () => {
  const modes = await tab.page.$$eval('input[type=text]', (fields) => fields.map((field) => field.inputMode));
  assert.deepEqual([...new Set(modes)], ['decimal']);
});

test('a reading typed on a phone keypad, its comma taken as the point, computes when the field is left', async () => {
  const { page } = tab;
  await typeOnPhone(page, 'dry', '20');
  await typeOnPhone(page, 'wet', '15,5');
  assert.equal(await textOf(page, 'wet'), '15.5');
  await page.tap(byId('calc'));
  assert.equal(await textOf(page, 'humidity-result'), ' 62');
});

test('the sign key gives a frosty reading its minus, and the field keeps the focus', async () => {
  const { page } = tab;
  await typeOnPhone(page, 'dry', '15');
  await page.tap('[data-sign=dry]');
  assert.equal(await textOf(page, 'dry'), '-15');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'dry');
  await typeOnPhone(page, 'wet', '15');
  await page.tap('[data-sign=wet]');
  await page.tap(byId('calc'));
  assert.equal(await textOf(page, 'humidity-result'), ' 86');
  await page.tap('[data-sign=wet]');
  assert.equal(await textOf(page, 'wet'), '15.0', 'a second tap takes the minus away');
});
