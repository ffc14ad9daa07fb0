// What a user does and sees on the page, for the tests: typing into a field, leaving it, reading
// the controls' texts, colours and names.

// A selector for an id, which may hold a point ("ventilation-0.8").
export const byId = (id) => `[id="${id}"]`;

// Clicks into the field, selects its text and types over it, key by key.
export async function typeInto(page, id, text) {
  await page.click(byId(id), { count: 3 });
  await page.keyboard.type(text);
}

// Types into the field, then presses Tab to go on to the next control.
export async function enter(page, id, text) {
  await typeInto(page, id, text);
  await page.keyboard.press('Tab');
}

export const textOf = (page, id) =>
  page.$eval(byId(id), (element) => (element.tagName === 'INPUT' ? element.value : element.textContent));

export const colourOf = (page, id) =>
  page.$eval(byId(id), (element) => getComputedStyle(element).color);

export const focusedId = (page) => page.evaluate(() => document.activeElement?.id ?? '');

// The balloon's sentence while it shows; '' when it does not.
export const balloonText = (page) =>
  page.$eval('#balloon', (balloon) => (balloon.hidden ? '' : balloon.textContent));

// The names a screen reader gives the controls, by id.
export async function accessibleNames(page, ids) {
  const session = await page.createCDPSession();
  const names = {};
  for (const id of ids) {
    const { nodeId } = await session.send('DOM.querySelector', {
      nodeId: (await session.send('DOM.getDocument')).root.nodeId,
      selector: byId(id),
    });
    const { nodes } = await session.send('Accessibility.getPartialAXTree', {
      nodeId, fetchRelatives: false,
    });
    names[id] = { name: nodes[0]?.name?.value ?? '', role: nodes[0]?.role?.value ?? '' };
  }
  await session.detach();
  return names;
}

export const kRed = 'rgb(255, 0, 0)';
