// The page on a desktop, used as the window is: readings typed and left, a refused key, a reset to
// saturation, the expert view, the ventilation warning, the copied line, the About box.
import assert from 'node:assert/strict';
import { beforeEach, afterEach, test } from 'node:test';

import { openPage, usePageAndBrowser } from './support/browser.mjs';
import {
  accessibleNames, balloonText, byId, colourOf, enter, focusedId, kRed, textOf, typeInto,
} from './support/user.mjs';

const fixture = usePageAndBrowser();
let tab;
beforeEach(async () => {
  tab = await openPage(fixture.chromium.browser, fixture.server.url);
});
afterEach(async () => {
  assert.deepEqual(tab.errors, [], 'the page raised no error');
  await tab.context.close();
});

test('typing a dry and a wet reading and leaving the fields shows the humidity and the dew point', async () => {
  const { page } = tab;
  assert.equal(await focusedId(page), 'dry', 'the focus starts in the dry-bulb field');
  await enter(page, 'dry', '20');
  await enter(page, 'wet', '15');
  assert.equal(await textOf(page, 'dry'), '20.0');
  assert.equal(await textOf(page, 'wet'), '15.0');
  assert.equal(await textOf(page, 'humidity-result'), ' 59');
  assert.equal(await textOf(page, 'dew-point-result'), '11.8');
  assert.equal(await focusedId(page), 'pressure', 'Tab goes on in the window\'s order');
});

test('a comma typed for the point is taken as the point, and Enter computes', async () => {
  const { page } = tab;
  await typeInto(page, 'wet', '15,5');
  assert.equal(await textOf(page, 'wet'), '15.5');
  await page.keyboard.press('Enter');
  assert.equal(await textOf(page, 'humidity-result'), ' 62');
  assert.equal(await focusedId(page), 'wet', 'Enter keeps the focus in the field');
});

test('a minus typed into the pressure is refused: the field keeps its text and the balloon says why', async () => {
  const { page } = tab;
  await page.click(byId('pressure'));
  await page.keyboard.press('End');
  await page.keyboard.type('-');
  assert.equal(await textOf(page, 'pressure'), '1000');
  assert.equal(await balloonText(page), 'Давление: минус не вводится — величина не бывает отрицательной');
  const balloon = await page.$eval('#balloon', (element) => ({
    role: element.getAttribute('role'),
    clicks: getComputedStyle(element).pointerEvents,
  }));
  assert.deepEqual(balloon, { role: 'alert', clicks: 'none' });
  assert.ok(await page.$eval(byId('pressure'), (field) => field.classList.contains('flash')),
    'the field flashes');
  await page.keyboard.type('5');
  assert.equal(await textOf(page, 'pressure'), '10005'.slice(0, 5), 'an accepted key goes in');
});

test('a wet reading above the dry one resets to saturation: the wet field shows the dry reading in red', async () => {
  const { page } = tab;
  await enter(page, 'dry', '20');
  await enter(page, 'wet', '21');
  assert.equal(await textOf(page, 'wet'), '20.0');
  assert.equal(await colourOf(page, 'wet'), kRed);
  assert.equal(await textOf(page, 'humidity-result'), '100');
  const reset = 'Смоченный 21.0 выше сухого 20.0: показано насыщение';
  assert.equal(await balloonText(page), reset);
  assert.equal(await page.$eval(byId('wet'), (field) => field.title), reset,
    'the red field explains itself instead of its hint');
  await typeInto(page, 'wet', '15');
  assert.equal(await balloonText(page), '', 'typing into the field sends the balloon away');
  assert.equal(await page.$eval(byId('wet'), (field) => field.title),
    'Введите температуру смоченного термометра', 'and the field shows its hint again');
});

test('the expert view shows the pressure, the measures and the humidity with a decimal', async () => {
  const { page } = tab;
  await enter(page, 'dry', '20');
  await enter(page, 'wet', '15');
  await page.click(byId('tab-dew-point'));
  assert.equal(await focusedId(page), 'air', 'the page\'s first field takes the focus');
  assert.equal(await textOf(page, 'humidity'), '59');
  const shown = (id) => page.$eval(byId(id), (field) => field.checkVisibility({ visibilityProperty: true }));
  assert.equal(await shown('air-pressure'), false);
  await page.click(byId('view'));
  assert.equal(await page.$eval(byId('view'), (button) => button.getAttribute('aria-pressed')), 'true');
  assert.equal(await shown('air-pressure'), true);
  assert.match(await textOf(page, 'humidity'), /^\d+\.\d$/);
  assert.match(await textOf(page, 'measure-e'), /^\d+(\.\d+)? *$/);
  assert.equal(await textOf(page, 'measure-ei'), 'XXXX', 'no ice measures above 0 °C');
  assert.equal(await focusedId(page), 'air');
});

test('choosing the station instrument shows the warning, and closing it computes anew', async () => {
  const { page } = tab;
  await enter(page, 'dry', '20');
  await enter(page, 'wet', '15');
  await page.click(byId('ventilation-0.8'));
  assert.equal(await page.$eval('#ventilation-warning', (box) => box.open), true);
  const warning = await textOf(page, 'ventilation-warning-text');
  assert.equal(warning, 'БУДЬТЕ ВНИМАТЕЛЬНЫ!!!\nВаш выбор сохраняется и\nпосле выхода из программы');
  await page.click(byId('ventilation-warning-ok'));
  // The box closes once the click has been handled.
  await page.waitForFunction(() => !document.getElementById('ventilation-warning').open);
  await page.waitForFunction(() => document.getElementById('humidity-result').textContent !== ' 59',
    { timeout: 2000 }).catch(() => {});
  assert.equal(await textOf(page, 'humidity-result'), ' 56');
  assert.equal(await textOf(page, 'dew-point-result'), '11.0');
});

test('the copy button puts the window\'s line on the clipboard', async () => {
  const { page } = tab;
  await tab.context.overridePermissions(fixture.server.url, ['clipboard-read', 'clipboard-write',
    'clipboard-sanitized-write']);
  await enter(page, 'dry', '20');
  await typeInto(page, 'wet', '15');
  await page.click(byId('copy')); // the field is left first, and computed
  const line = await page.evaluate(() => navigator.clipboard.readText());
  assert.equal(line, '20.0\t15.0\t1000\t\t2 м/с\t 59');
});

test('the About box shows the maker and closes on a typed key', async () => {
  const { page } = tab;
  await page.click(byId('about'));
  assert.equal(await page.$eval('#about-box', (box) => box.open), true);
  assert.equal(await textOf(page, 'about-title'), 'Туманика, вер.2.2');
  assert.equal((await textOf(page, 'about-maker')).trim(), 'ФГУП ТОРВЕЛ Вирсана');
  await page.keyboard.press('ArrowDown');
  assert.equal(await page.$eval('#about-box', (box) => box.open), true, 'an arrow types nothing');
  await page.keyboard.press('x');
  assert.equal(await page.$eval('#about-box', (box) => box.open), false);
});

test('the choices of view, page and ventilation are kept for the next visit', async () => {
  const { page } = tab;
  await page.click(byId('tab-dew-point'));
  await page.click(byId('view'));
  await page.reload();
  await page.waitForSelector('html[data-ready=true]');
  assert.equal(await page.$eval('#page-dew-point', (section) => section.hidden), false);
  assert.equal(await page.$eval(byId('view'), (button) => button.getAttribute('aria-pressed')), 'true');
  assert.match(await textOf(page, 'measure-ew'), /^23\.3/, 'the expert view computes at the start');
});

test('every control has its stable id and the name the window gives it', async () => {
  const names = await accessibleNames(tab.page, ['dry', 'wet', 'pressure', 'ice', 'ventilation-0.8',
    'ventilation-2', 'calc', 'copy', 'about', 'tab-humidity', 'tab-dew-point', 'humidity-result']);
  assert.deepEqual(Object.fromEntries(Object.entries(names).map(([id, { name }]) => [id, name])), {
    dry: 'Сухой, °C',
    wet: 'Смоченный, °C',
    pressure: 'Давление, гПа',
    ice: 'Лед',
    'ventilation-0.8': 'Вентиляция 0.8 м/с',
    'ventilation-2': 'Вентиляция 2 м/с',
    calc: 'Рассчитать',
    copy: 'Копировать как текст',
    about: 'О программе',
    'tab-humidity': 'Влажность',
    'tab-dew-point': 'Точка росы',
    'humidity-result': 'Влажность, %: 100',
  });
  const missing = await tab.page.evaluate((ids) => ids.filter((id) => !document.getElementById(id)),
    ['air', 'humidity', 'dew-point', 'depression', 'air-pressure', 'dew-point-result', 'view',
      'balloon', 'measure-e', 'measure-ew', 'measure-dew', 'measure-ah', 'measure-sh',
      'measure-molr', 'measure-mr', 'measure-mrm', 'measure-ei', 'measure-dei',
      'measure-ice-saturation', 'measure-frost-point', 'measure-rel-hum-ice']);
  assert.deepEqual(missing, []);
});

test('Tab goes through the humidity tab in the window\'s order, then the picture buttons', async () => {
  const { page } = tab;
  const order = [await focusedId(page)];
  for (let i = 0; i < 6; ++i) {
    await page.keyboard.press('Tab');
    order.push(await focusedId(page));
  }
  // The ice box is no stop while it is disabled; of the two speeds only the chosen one is.
  assert.deepEqual(order, ['dry', 'wet', 'pressure', 'ventilation-2', 'calc', 'copy', 'about']);
});

test('the settings keep the window\'s colour and an alarm that is not seen', async () => {
  const { page } = tab;
  await page.click(byId('settings'));
  await page.click(byId('settings-flash'));
  await page.$eval(byId('settings-color'), (input) => {
    input.value = '#c0d0e0'; // as the colour chooser sets it
    input.dispatchEvent(new Event('change'));
  });
  await page.click(byId('settings-ok'));
  await page.reload();
  await page.waitForSelector('html[data-ready=true]');
  assert.equal(await page.evaluate(() => getComputedStyle(document.documentElement).backgroundColor),
    'rgb(192, 208, 224)');
  await page.click(byId('pressure'));
  await page.keyboard.type('-');
  assert.notEqual(await balloonText(page), '', 'the balloon still says why');
  assert.equal(await page.$eval(byId('pressure'), (field) => field.classList.contains('flash')),
    false, 'nothing flashes');
});

test('a paste is not judged by the keys but read when the field is left: 56.4 becomes whole percent', async () => {
  const { page, context } = tab;
  await context.overridePermissions(fixture.server.url, ['clipboard-read', 'clipboard-write',
    'clipboard-sanitized-write']);
  await page.click(byId('tab-dew-point'));
  await page.evaluate(() => navigator.clipboard.writeText('56.4123'));
  await page.click(byId('humidity'), { count: 3 });
  await page.keyboard.down('Control');
  await page.keyboard.press('KeyV');
  await page.keyboard.up('Control');
  assert.equal(await textOf(page, 'humidity'), '56.41', 'cut to the five characters typing allows');
  await page.keyboard.press('Tab');
  assert.equal(await textOf(page, 'humidity'), '56');
  assert.equal(await balloonText(page), '', 'no alarm');
});

// Records every tone the page plays: its frequency and length.
function listenToTones() {
  window.tones = [];
  const start = OscillatorNode.prototype.start;
  const stop = OscillatorNode.prototype.stop;
  OscillatorNode.prototype.start = function (when) {
    this.startedAt = when;
    return start.call(this, when);
  };
  OscillatorNode.prototype.stop = function (when) {
    window.tones.push({ hertz: this.frequency.value, ms: Math.round((when - this.startedAt) * 1000) });
    return stop.call(this, when);
  };
}

test('a refused key sounds the alarm\'s two tones, 400 Hz for 30 ms and 800 Hz for 40 ms', async () => {
  const listened = await openPage(fixture.chromium.browser, fixture.server.url,
    { beforeLoad: listenToTones });
  try {
    const { page } = listened;
    await page.click(byId('pressure'));
    await page.keyboard.type('-');
    assert.deepEqual(await page.evaluate(() => window.tones),
      [{ hertz: 400, ms: 30 }, { hertz: 800, ms: 40 }]);
    await page.keyboard.type('5');
    assert.equal(await page.evaluate(() => window.tones.length), 2, 'an accepted key is silent');
  } finally {
    await listened.context.close();
  }
});
