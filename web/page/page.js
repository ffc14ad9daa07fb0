// The page: it hands the user's actions to the core (core.js) and paints what the core answers.
// The settings that the window keeps in its settings file are kept in the browser's storage.
'use strict';

const kStorageKey = 'tumanika';
const kDefaultColor = '#a5cbca'; // the window's colour, RGB 165, 203, 202
const kInks = ['window-text', 'black', 'blue', 'navy', 'red', 'teal'];
const kFieldIds = ['dry', 'wet', 'pressure', 'air', 'dew-point', 'depression', 'humidity',
  'air-pressure'];
// What a control that is not a field is called when the focus goes to it.
const kNoControl = '';

const $ = (id) => document.getElementById(id);
let core = null;
let words = null;
let settings = null;

// --- The settings, kept in the browser as the window keeps them in its settings file.

function browserLanguage() {
  const languages = navigator.languages?.length ? navigator.languages : [navigator.language];
  return languages.some((tag) => /^ru\b/i.test(tag ?? '')) ? 'ru' : 'en';
}

function loadSettings() {
  let stored = {};
  try {
    stored = JSON.parse(localStorage.getItem(kStorageKey) ?? '{}') ?? {};
  } catch {
    stored = {}; // unreadable: the defaults, as for a missing settings file
  }
  return {
    expert: stored.expert === true,
    dewPointPageLast: stored.dewPointPageLast === true,
    ventilation: stored.ventilation === '0.8' ? '0.8' : '2',
    color: /^#[0-9a-f]{6}$/i.test(stored.color ?? '') ? stored.color : kDefaultColor,
    beep: stored.beep !== false,
    flash: stored.flash !== false,
    language: stored.language === 'ru' || stored.language === 'en' ? stored.language : null,
  };
}

function saveSettings() {
  try {
    localStorage.setItem(kStorageKey, JSON.stringify(settings));
  } catch {
    // Storage refused (a private window): the choices last as long as the page.
  }
}

// --- Words: every caption, hint and name from the core, in the page's language.

// A caption whose "&" marks its accelerator: the letter underlined, and the key for Alt.
function paintCaption(element, caption) {
  element.textContent = '';
  let key = '';
  for (let i = 0; i < caption.length; ++i) {
    if (caption[i] === '&' && i + 1 < caption.length) {
      ++i;
      if (caption[i] !== '&' && !key) {
        key = caption[i].toLowerCase();
        const underlined = document.createElement('u');
        underlined.textContent = caption[i];
        element.append(underlined);
        continue;
      }
    }
    element.append(caption[i]);
  }
  return key;
}

function describe(element, text) {
  if (text) {
    element.setAttribute('aria-description', text);
  } else {
    element.removeAttribute('aria-description');
  }
}

function controlOfWord(element) {
  const target = element.htmlFor ? $(element.htmlFor) : element.closest('label')?.querySelector('input');
  return target ?? element;
}

function paintWords() {
  const controls = words.controls;
  document.documentElement.lang = words.language;
  document.title = words.title;
  for (const element of document.querySelectorAll('[data-word]')) {
    const word = controls[element.dataset.word] ?? {};
    const key = paintCaption(element, (word.caption ?? '').trim());
    const control = controlOfWord(element);
    if (key) {
      control.accessKey = key;
    }
    const hint = word.hint ?? '';
    element.title = hint;
    if (control !== element) {
      control.title = hint;
      control.dataset.hint = hint;
    }
  }
  for (const id of [...kFieldIds, 'ice', 'ventilation-0.8', 'ventilation-2', 'view', 'calc',
    'copy', 'copy-more', 'about', 'settings', 'language', 'tab-humidity', 'tab-dew-point']) {
    const word = controls[id] ?? {};
    const control = $(id);
    control.setAttribute('aria-label', word.name ?? '');
    control.title = word.hint ?? '';
    control.dataset.hint = word.hint ?? '';
    describe(control, word.description || word.hint);
  }
  $('language').textContent = controls.language.caption;
  $('language').lang = words.language === 'en' ? 'ru' : 'en';
  document.querySelector('[role=tablist]').title = controls.window.hint;
  paintMeasureRows();
  paintAbout();
}

// The rows of the expert view, in the core's order.
function paintMeasureRows() {
  const body = $('measures').tBodies[0];
  for (const [id, placeholder] of Object.entries(words.placeholders)) {
    let value = $(id);
    if (!value) {
      const row = body.insertRow();
      row.insertCell().outerHTML = '<th scope="row"></th>';
      value = document.createElement('output');
      value.id = id;
      value.dataset.placeholder = placeholder;
      row.insertCell().append(value);
    }
    const word = words.controls[id];
    const caption = value.closest('tr').cells[0];
    caption.textContent = word.caption;
    caption.title = word.description;
    value.title = word.hint;
    describe(value, word.description);
  }
}

function paintAbout() {
  $('about-title').textContent = words.aboutTitle;
  $('about-maker').textContent = words.maker;
  $('about-web-link').href = words.webLink;
  $('about-web-link').textContent = words.webLink;
  $('about-web-link').title = words.controls['about-web-link'].hint;
  $('about-mail-link').href = words.mailLink;
  $('about-mail-link').textContent = words.mail;
  $('about-mail-link').title = words.controls['about-mail-link'].hint;
  document.querySelector('.about-address').title = words.controls['about-address'].hint;
}

// --- The state: what the core holds, painted into the controls.

// A colour of the core's ('' for the one the layout gave the control, kept from the start).
function paintInk(element, ink) {
  if (element.dataset.designInk === undefined) {
    element.dataset.designInk = kInks.find((name) => element.classList.contains(`ink-${name}`)) ?? '';
  }
  const shown = ink || element.dataset.designInk;
  for (const name of kInks) {
    element.classList.toggle(`ink-${name}`, name === shown);
  }
}

function explain(element, note) {
  const shown = note || element.dataset.hint || '';
  element.title = shown;
  describe(element, shown);
}

function paintState(state) {
  const expert = state.expert;
  document.body.classList.toggle('expert', expert);
  $('view').setAttribute('aria-pressed', String(expert));
  for (const page of ['humidity', 'dew-point']) {
    const chosen = state.page === page;
    $(`page-${page}`).hidden = !chosen;
    $(`tab-${page}`).setAttribute('aria-selected', String(chosen));
    $(`tab-${page}`).tabIndex = chosen ? 0 : -1;
  }
  for (const [id, field] of Object.entries(state.fields)) {
    const input = $(id);
    if (input.value !== field.text) {
      input.value = field.text;
    }
    paintInk(input, field.ink);
    explain(input, field.note);
  }
  const ice = $('ice');
  ice.checked = state.ice.checked;
  ice.disabled = !state.ice.enabled;
  $('ice-caption').classList.toggle('bold', state.ice.bold);
  paintInk($('ice-caption'), state.ice.ink);
  explain(ice, state.ice.note);
  paintInk($('humidity-caption'), state.humidityCaption.ink);
  explain($('humidity-caption'), state.humidityCaption.note);
  $(`ventilation-${state.ventilation}`).checked = true;
  for (const [id, result] of Object.entries({ ...state.results, ...state.measures })) {
    const output = $(id);
    output.textContent = result.text || output.dataset.placeholder || '';
    output.setAttribute('aria-label', result.name);
  }
  settings.expert = expert;
  settings.dewPointPageLast = state.dewPointPageLast;
  settings.ventilation = state.ventilation;
  saveSettings();
}

function controlOfAlarm(id) {
  if (id === 'window') {
    return $('window');
  }
  return id === 'ice' ? $('ice').closest('label') : $(id);
}

// A reply of the core: the alarm heard and seen, the state, then where the focus goes.
function apply(reply) {
  if (settings.beep) {
    TumanikaAlarm.sound(reply.alarms);
  }
  paintState(reply.state);
  if (settings.flash) {
    TumanikaAlarm.flash(reply.flash.map(controlOfAlarm));
  }
  if (reply.balloon === 'hide') {
    TumanikaAlarm.hideBalloon($('balloon'));
  } else if (reply.balloon) {
    TumanikaAlarm.showBalloon($('balloon'), controlOfAlarm(reply.balloon.anchor), $('window'),
      reply.balloon.text);
  }
  if (reply.focus) {
    const field = $(reply.focus);
    field.focus();
    if (reply.focus !== 'air') {
      field.select(); // every field but the air temperature selects its text on the focus
    }
  }
  if (reply.warning) {
    $('ventilation-warning').showModal();
  }
  return reply;
}

window.TumanikaPage = { apply, paintWords, loadSettings, saveSettings, browserLanguage };
