// The user's actions, each handed to the core once, and the page's start.
'use strict';


function fieldOf(element) {
  return element && kFieldIds.includes(element.id) ? element.id : null;
}

function pastedText(event) {
  return event.data ?? event.dataTransfer?.getData('text/plain') ?? '';
}

// The one place where the page tells the core that the focus moved: from a field to another
// control (or out of the page), before that control acts.
function reportFocusMove(event) {
  const from = fieldOf(event.target);
  if (!from) {
    return;
  }
  const to = event.relatedTarget?.id ?? kNoControl;
  apply(core.focusMoved(from, to, document.hasFocus()));
}

// A key typed into a field is judged by the core before it reaches the field (phone keyboards
// send no usable key codes, so the text the browser is about to insert is what counts).
function judgeInput(event) {
  const field = event.target;
  const text = field.value;
  const start = field.selectionStart ?? text.length;
  const end = field.selectionEnd ?? start;
  const data = event.inputType === 'insertText' ? event.data ?? '' : pastedText(event);
  const reply = core.input(field.id, event.inputType, data, text.slice(0, start),
    text.slice(start, end), text.slice(end));
  if (reply.input === 'native') {
    return; // the field edits itself and reports its text (reportEdit)
  }
  event.preventDefault();
  if (reply.input !== 'refused') {
    field.value = reply.input.before + reply.input.after;
    field.setSelectionRange(reply.input.before.length, reply.input.before.length);
  }
  apply(reply);
}

function reportEdit(event) {
  apply(core.edited(event.target.id, event.target.value));
}

function onFieldKey(event) {
  if (event.key === 'Enter' && !event.isComposing) {
    event.preventDefault();
    apply(core.enter(event.target.id));
  }
}

// The sign key beside a field on a phone, whose decimal keypad may have no minus: a minus typed
// first, or the one there taken away. It keeps the focus in the field.
function toggleSign(event) {
  const field = $(event.currentTarget.dataset.sign);
  const text = field.value;
  const reply = core.input(field.id, 'toggleSign', '-', '', '', text);
  if (reply.input && reply.input !== 'refused' && reply.input !== 'native') {
    field.value = reply.input.before + reply.input.after;
    field.setSelectionRange(field.value.length, field.value.length);
  }
  apply(reply);
}

// Controls that take no focus, as the window's view button: a field being edited keeps it.
function keepFocus(event) {
  event.preventDefault();
}

async function copyLine() {
  const line = core.copyLine();
  try {
    await navigator.clipboard.writeText(line);
  } catch {
    const area = document.createElement('textarea');
    area.value = line;
    document.body.append(area);
    area.select();
    const copied = document.execCommand('copy');
    area.remove();
    if (!copied) {
      alert(words.controls['copy-failed'].caption);
    }
  }
}

function openAbout() {
  $('about-box').showModal();
}

// Any click in the About box closes it; a link is followed first.
function closeAbout(event) {
  const box = $('about-box');
  if (event.type === 'keydown') {
    // Only a key that types a character closes it (arrows, function keys, Shift alone do not).
    if (event.key.length !== 1 && !['Enter', 'Escape'].includes(event.key)) {
      return;
    }
    event.preventDefault();
  }
  box.close();
}

function openSettings() {
  $('settings-beep').checked = settings.beep;
  $('settings-flash').checked = settings.flash;
  $('settings-color').value = settings.color;
  $('settings-box').showModal();
}

function takeSettings() {
  settings.beep = $('settings-beep').checked;
  settings.flash = $('settings-flash').checked;
  settings.color = $('settings-color').value;
  document.documentElement.style.setProperty('--window', settings.color);
  saveSettings();
}

function switchLanguage() {
  settings.language = words.language === 'en' ? 'ru' : 'en';
  saveSettings();
  const reply = core.language(settings.language);
  words = core.words();
  window.TumanikaPage.paintWords();
  apply(reply);
}

function wire() {
  const main = $('window');
  main.addEventListener('focusout', reportFocusMove);
  main.addEventListener('pointerdown', TumanikaAlarm.wakeSound, true);
  main.addEventListener('keydown', TumanikaAlarm.wakeSound, true);
  for (const id of kFieldIds) {
    const field = $(id);
    field.addEventListener('beforeinput', judgeInput);
    field.addEventListener('input', reportEdit);
    field.addEventListener('keydown', onFieldKey);
  }
  for (const sign of document.querySelectorAll('.sign')) {
    sign.addEventListener('mousedown', keepFocus);
    sign.addEventListener('click', toggleSign);
  }
  const view = $('view');
  view.addEventListener('mousedown', keepFocus);
  view.addEventListener('click', () => apply(core.view(fieldOf(document.activeElement) ?? '')));
  $('ice').addEventListener('click', (event) => apply(core.ice(event.target.checked)));
  for (const speed of ['0.8', '2']) {
    $(`ventilation-${speed}`).addEventListener('change', () => apply(core.ventilation(speed)));
  }
  $('ventilation-warning').addEventListener('close', () => apply(core.warningClosed()));
  for (const tab of document.querySelectorAll('[role=tab]')) {
    tab.addEventListener('click', () => {
      if (tab.getAttribute('aria-selected') !== 'true') {
        apply(core.page(tab.dataset.page));
      }
    });
  }
  // The calculate button does nothing itself: taking the focus, it leaves the field edited.
  $('copy').addEventListener('click', copyLine);
  $('about').addEventListener('click', openAbout);
  $('about-box').addEventListener('click', () => $('about-box').close());
  $('about-box').addEventListener('keydown', closeAbout);
  $('settings').addEventListener('click', openSettings);
  // Each setting is taken as it changes, so that nothing waits for the box to close.
  for (const id of ['settings-beep', 'settings-flash', 'settings-color']) {
    $(id).addEventListener('change', takeSettings);
  }
  $('language').addEventListener('click', switchLanguage);
}

async function start() {
  settings = window.TumanikaPage.loadSettings();
  document.documentElement.style.setProperty('--window', settings.color);
  const language = settings.language ?? window.TumanikaPage.browserLanguage();
  core = await TumanikaCore.load(language);
  words = core.words();
  window.TumanikaPage.paintWords();
  wire();
  apply(core.start(settings.expert, settings.dewPointPageLast, settings.ventilation === '0.8'));
  $('window').removeAttribute('aria-busy');
  document.documentElement.dataset.ready = 'true';
  performance.mark('tumanika-first-result');
  if ('serviceWorker' in navigator && location.protocol.startsWith('http')) {
    navigator.serviceWorker.register('sw.js').catch(() => {});
  }
}

start();
