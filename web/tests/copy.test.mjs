// The copy button's three copies, as a user reaches them: a right click on the button, the Menu
// key or Shift+F10 while it has the focus, or the small button beside it on a touch screen; each
// copy is read back from the clipboard.
import assert from 'node:assert/strict';
import { afterEach, test } from 'node:test';

import { openPage, usePageAndBrowser } from './support/browser.mjs';
import { accessibleNames, byId, enter, focusedId, typeInto } from './support/user.mjs';

const kPhone = { width: 360, height: 740, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const fixture = usePageAndBrowser();
let tab = null;
afterEach(async () => {
  assert.deepEqual(tab.errors, [], 'the page raised no error');
  await tab.context.close();
});

async function open(options = {}) {
  tab = await openPage(fixture.chromium.browser, fixture.server.url, options);
  await tab.context.overridePermissions(fixture.server.url, ['clipboard-read', 'clipboard-write',
    'clipboard-sanitized-write']);
  // Whatever the clipboard held before, so that a copy that does not happen is seen.
  await tab.page.evaluate(() => navigator.clipboard.writeText('before'));
  return tab.page;
}

const clipboard = (page) => page.evaluate(() => navigator.clipboard.readText());
const menuShown = (page) => page.$eval('#copy-menu', (menu) => !menu.hidden);
const choices = (page) => page.$$eval('#copy-menu [role=menuitem]',
  (items) => items.map((item) => item.textContent));

test('a right click on the copy button offers the three copies, and the groups are computed first', async () => {
  const page = await open();
  await enter(page, 'dry', '20');
  await typeInto(page, 'wet', '15'); // not left yet: the copy computes it first
  await page.click(byId('copy'), { button: 'right' });
  assert.equal(await menuShown(page), true);
  assert.deepEqual(await choices(page),
    ['Копировать как текст', 'Копировать для таблицы', 'Копировать группы КН-01']);
  assert.equal(await focusedId(page), 'copy-text', 'the first copy has the focus');
  await page.click(byId('copy-synop'));
  assert.equal(await clipboard(page), '10200 20118');
  assert.equal(await menuShown(page), false);
  assert.equal(await focusedId(page), 'copy', 'the focus goes back to the button');
});

test('the copy for a spreadsheet has the desktop\'s decimal comma, the dew point and no padding', async () => {
  const page = await open();
  await page.click(byId('ventilation-0.8'));
  await page.click(byId('ventilation-warning-ok'));
  await enter(page, 'dry', '-2.4');
  await enter(page, 'wet', '-3.1');
  assert.equal(await page.$eval(byId('ice'), (box) => box.checked), true);
  await page.click(byId('copy'), { button: 'right' });
  await page.click(byId('copy-spreadsheet'));
  assert.equal(await clipboard(page), '-2,4\t-3,1\t1000\tлёд\t0,8\t83\t-4,9');
  await page.click(byId('copy'), { button: 'right' });
  await page.click(byId('copy-text'));
  assert.equal(await clipboard(page), '-2.4\t-3.1\t1000\tЛед\t0.8 м/с\t 83');
});

test('the Menu key and Shift+F10 open the menu from the keyboard; arrows, Enter and Esc work it', async () => {
  const page = await open();
  await page.click(byId('tab-dew-point'));
  await enter(page, 'air', '35.2');
  await enter(page, 'dew-point', '-10.5');
  await page.focus(byId('copy'));
  await page.keyboard.press('ContextMenu');
  assert.equal(await menuShown(page), true);
  await page.keyboard.press('ArrowUp'); // from the first to the last
  assert.equal(await focusedId(page), 'copy-synop');
  await page.keyboard.press('Enter');
  assert.equal(await clipboard(page), '10352 21105');
  assert.equal(await focusedId(page), 'copy');
  await page.keyboard.down('Shift');
  await page.keyboard.press('F10');
  await page.keyboard.up('Shift');
  assert.equal(await menuShown(page), true);
  await page.keyboard.press('Escape');
  assert.equal(await menuShown(page), false);
  assert.equal(await focusedId(page), 'copy');
  assert.equal(await clipboard(page), '10352 21105', 'Esc copies nothing');
});

test('the copy button\'s hint says that a right click offers more; the menu closes on a click elsewhere', async () => {
  const page = await open();
  assert.equal(await page.$eval(byId('copy'), (button) => button.title),
    'Копировать как текст\nПравая кнопка мыши — копировать для таблицы или группы КН-01');
  await page.click(byId('copy'), { button: 'right' });
  await page.click(byId('pressure'));
  assert.equal(await menuShown(page), false);
  assert.equal(await clipboard(page), 'before');
});

test('the English page names the copies in English and copies for a spreadsheet with points', async () => {
  const page = await open({ language: 'en' });
  await enter(page, 'dry', '-15');
  await enter(page, 'wet', '-15'); // below -10 °C the wet bulb is always taken as iced
  await page.click(byId('copy'), { button: 'right' });
  assert.deepEqual(await choices(page),
    ['Copy as text', 'Copy for a spreadsheet', 'Copy the SYNOP groups']);
  await page.click(byId('copy-spreadsheet'));
  assert.equal(await clipboard(page), '-15.0\t-15.0\t1000\tice\t2\t86\t-16.8');
});

test('on a phone the small button beside the copy button opens the menu', async () => {
  const page = await open({ viewport: kPhone, touch: true });
  const names = await accessibleNames(page, ['copy-more']);
  assert.deepEqual(names['copy-more'], { name: 'Другие копии', role: 'button' });
  const box = await page.$eval(byId('copy-more'), (button) => {
    const { width, height } = button.getBoundingClientRect();
    return { width, height };
  });
  assert.ok(box.width >= 44 && box.height >= 44, `a finger's target: ${JSON.stringify(box)}`);
  await page.tap(byId('copy-more'));
  assert.equal(await menuShown(page), true);
  await page.tap(byId('copy-synop'));
  assert.equal(await clipboard(page), '10200 20200'); // the layout's 20 / 20: saturated
});
