// The bridge to the calculator's core, built for WebAssembly (tumanika_core.js and its .wasm):
// every action of the user is one call on the page's model, which answers with what the page is
// to show. Nothing is decided here.
'use strict';

const TumanikaCore = {
  // Loads the module and creates the page's model in the language given ('ru' or 'en').
  async load(language) {
    const module = await createTumanikaCore();
    const call = (name, types, args) =>
      JSON.parse(module.ccall(name, 'string', ['number', ...types], [handle, ...args]));
    const handle = module.ccall('tk_create', 'number', ['number'], [language === 'en' ? 1 : 0]);
    const flag = (value) => (value ? 1 : 0);
    const S = 'string';
    const N = 'number';
    return {
      start: (expert, dewPointPageLast, station) =>
        call('tk_start', [N, N, N], [flag(expert), flag(dewPointPageLast), flag(station)]),
      words: () => call('tk_words', [], []),
      language: (language) => call('tk_language', [N], [flag(language === 'en')]),
      input: (id, kind, data, before, selected, after) =>
        call('tk_input', [S, S, S, S, S, S], [id, kind, data, before, selected, after]),
      edited: (id, text) => call('tk_edited', [S, S], [id, text]),
      enter: (id) => call('tk_enter', [S], [id]),
      // Every move of the focus, from a control to another ('' for none).
      focusMoved: (from, to, pageKeepsInput) =>
        call('tk_focus', [S, S, N], [from, to, flag(pageKeepsInput)]),
      ice: (checked) => call('tk_ice', [N], [flag(checked)]),
      ventilation: (speed) => call('tk_ventilation', [S], [speed]),
      warningClosed: () => call('tk_warning_closed', [], []),
      page: (page) => call('tk_page', [S], [page]),
      view: (editing) => call('tk_view', [S], [editing]),
      // 'text', 'spreadsheet' (with the decimal mark ',' or '.') or 'synop'.
      copy: (kind, decimalMark) => call('tk_copy', [S, S], [kind, decimalMark]).line,
    };
  },
};
