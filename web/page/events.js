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

// The decimal mark of the desktop's numbers, as the browser's language has it: a spreadsheet
// there reads "20,5" or "20.5".
function desktopDecimalMark() {
  const language = navigator.languages?.[0] ?? navigator.language;
  const parts = new Intl.NumberFormat(language).formatToParts(0.5);
  return parts.find((part) => part.type === 'decimal')?.value === ',' ? ',' : '.';
}

// A copy of the page in view ('text', 'spreadsheet' or 'synop') onto the clipboard. A field being
// edited has been left already: the focus moved to the button or the menu, which computes it.
async function copy(kind) {
  const line = core.copy(kind, desktopDecimalMark());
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

// --- The copy button's menu: a right click, a long press, the Menu key or Shift+F10 on the
// button, or the small button beside it on a touch screen.

const copyChoices = () => [...$('copy-menu').querySelectorAll('[role=menuitem]')];

function openCopyMenu(event) {
  event.preventDefault(); // not the browser's own menu
  $('copy-menu').hidden = false;
  $('copy-more').setAttribute('aria-expanded', 'true');
  copyChoices()[0].focus();
}

// Closes the menu; the focus goes back to the copy button, unless it went elsewhere already.
function closeCopyMenu(giveFocusBack) {
  if ($('copy-menu').hidden) {
    return;
  }
  $('copy-menu').hidden = true;
  $('copy-more').setAttribute('aria-expanded', 'false');
  if (giveFocusBack) {
    $('copy').focus();
  }
}

function onCopyButtonKey(event) {
  if (event.key === 'ContextMenu' || (event.key === 'F10' && event.shiftKey)) {
    openCopyMenu(event);
  }
}

function onCopyMenuKey(event) {
  const choices = copyChoices();
  const at = choices.indexOf(document.activeElement);
  const step = { ArrowDown: 1, ArrowUp: -1 }[event.key];
  if (step) {
    event.preventDefault();
    choices[(at + step + choices.length) % choices.length].focus();
  } else if (event.key === 'Home' || event.key === 'End') {
    event.preventDefault();
    choices[event.key === 'Home' ? 0 : choices.length - 1].focus();
  } else if (event.key === 'Escape') {
    event.preventDefault();
    closeCopyMenu(true);
  } else if (event.key === 'Tab') {
    closeCopyMenu(false);
  }
}

async function chooseCopy(event) {
  const kind = event.currentTarget.dataset.copy;
  closeCopyMenu(true);
  await copy(kind);
}

function wireCopyMenu() {
  const button = $('copy');
  button.addEventListener('click', () => copy('text'));
  button.addEventListener('contextmenu', openCopyMenu);
  button.addEventListener('keydown', onCopyButtonKey);
  $('copy-more').addEventListener('click', (event) => {
    if ($('copy-menu').hidden) {
      openCopyMenu(event);
    } else {
      closeCopyMenu(true);
    }
  });
  const menu = $('copy-menu');
  menu.addEventListener('keydown', onCopyMenuKey);
  menu.addEventListener('contextmenu', (event) => event.preventDefault());
  for (const choice of copyChoices()) {
    choice.addEventListener('click', chooseCopy);
  }
  // A press anywhere else, or the focus leaving the menu, closes it.
  document.addEventListener('pointerdown', (event) => {
    if (!menu.contains(event.target) && event.target.closest('#copy-more') === null) {
      closeCopyMenu(false);
    }
  });
  menu.addEventListener('focusout', (event) => {
    if (!menu.contains(event.relatedTarget)) {
      closeCopyMenu(false);
    }
  });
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
  wireCopyMenu();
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
