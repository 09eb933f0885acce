// The page in each of the game's languages: its texts, places and captions
// are the core's catalogue, as the native core gives it; L and its key line
// switch at once, and the page remembers the choice.
import { test, expect } from '@playwright/test';
import { Native, OpenGame, Playfield, Key } from './kit.mjs';

// A window the game fits at 1 ×, whole pixels, so that places are the catalogue's.
test.use({ viewport: { width: 700, height: 520 } });

// The panel's controls that show a text, by their id and catalogue entry.
const Panel = [
  ['label1', 'Form1.Label1'], ['label14', 'Form1.Label14'], ['label3', 'Form1.Label3'],
  ['label4', 'Form1.Label4'], ['label5', 'Form1.Label5'], ['export', 'Page.Export'], ['import', 'Page.Import'],
];

// Each control's box in the game window (CSS pixels, at 1 ×) and the width
// of the text it shows.
async function Boxes(Page, Ids) {
  return Page.evaluate((Ids) => {
    const Game = document.getElementById('form1').getBoundingClientRect();
    return Object.fromEntries(Ids.map((Id) => {
      const Element = document.getElementById(Id);
      const Box = Element.getBoundingClientRect();
      const Text = document.createRange();
      Text.selectNodeContents(Element);
      return [Id, { left: Box.left - Game.left, top: Box.top - Game.top, width: Box.width, height: Box.height,
        text: Text.getBoundingClientRect().width }];
    }));
  }, Ids);
}

async function PanelTexts(Page) {
  return Object.fromEntries(await Promise.all(Panel.map(async ([Id]) => [Id, await Page.locator(`#${Id}`).textContent()])));
}

const Expected = (Catalogue) => Object.fromEntries(Panel.map(([Id, Entry]) => [Id, Catalogue.texts[Entry]]));

// Slovak needs nothing in the address: it is the first visit's language.
for (const [Language, Query] of [['sk', ''], ['en', '?lang=en']]) {
  test(`in ${Language}, the panel, the rules and the intro are the core's: texts, places at 1 ×, the caption's pixels`, async ({ page }) => {
    const Catalogue = Native('catalogue', Language);
    await OpenGame(page, Query);
    await expect(page.locator('html')).toHaveAttribute('lang', Language);
    expect(await PanelTexts(page)).toEqual(Expected(Catalogue));
    await expect(page.locator('#groupbox1-title')).toHaveText(Catalogue.texts['Form1.GroupBox1']);

    const { controls: Controls } = Catalogue.windows.Form1;
    const Placed = [['dxdraw1', Controls.DXDraw1], ['groupbox1', Controls.GroupBox1],
      ...Panel.map(([Id, Entry]) => [Id, Controls[Entry.split('.')[1]] ?? Catalogue.page[Entry.split('.')[1]]])];
    const Seen = await Boxes(page, [...Placed.map(([Id]) => Id), 'groupbox1-title']);
    for (const [Id, { left, top, width, height }] of Placed) {
      const { text: Text, ...Box } = Seen[Id];
      expect({ Id, ...Box }).toEqual({ Id, left, top, width, height });
      // Every text fits the place it is given.
      if (Id !== 'dxdraw1' && Id !== 'groupbox1') expect(Text, Id).toBeLessThanOrEqual(width);
    }
    expect(Seen['groupbox1-title'].text).toBeLessThanOrEqual(Controls.GroupBox1.width);

    await expect.poll(async () => (await Playfield(page)).Hash).toBe(Native('frames', 1, 1, Language).intro);

    await page.keyboard.press(Key.F1);
    const Rules = page.getByRole('dialog', { name: Catalogue.texts['Form3.Caption'] });
    await expect(Rules).toBeVisible();
    await expect(page.locator('#memo1')).toHaveValue(Catalogue.texts['Form3.Memo1']);
    // Wrapped at the box's width, every line is inside it.
    const Memo = await page.locator('#memo1').evaluate((Memo1) => ({ Needs: Memo1.scrollHeight, Has: Memo1.clientHeight }));
    expect(Memo.Needs).toBeLessThanOrEqual(Memo.Has);
    await expect(Rules.getByRole('button', { name: Catalogue.texts['Page.Close'] })).toBeVisible();
  });
}

test('L in a game switches the panel and the next caption at once, kept over a reload; the key line switches back, open windows too', async ({ page }) => {
  const Seed = 7;
  const [Slovak, English] = [Native('catalogue', 'sk'), Native('catalogue', 'en')];
  const Frames = { sk: Native('frames', Seed, 60, 'sk'), en: Native('frames', Seed, 60, 'en') };
  await OpenGame(page, `?seed=${Seed}`);
  await expect.poll(async () => (await Playfield(page)).Hash).toBe(Frames.sk.intro);
  await page.keyboard.press(Key.F2);
  await page.waitForTimeout(600);
  await page.keyboard.press('l');
  await expect(page.locator('html')).toHaveAttribute('lang', 'en');
  expect(await PanelTexts(page)).toEqual(Expected(English));
  // The game went on; its pause is captioned in English.
  await page.keyboard.press(Key.P);
  const Paused = (await Playfield(page)).Hash;
  expect(Frames.en.paused, 'the paused frame is one the native core drew in English').toContain(Paused);
  expect(Frames.sk.paused).not.toContain(Paused);

  await page.reload();
  await expect(page.locator('#form1.fitted')).toBeVisible();
  await expect(page.locator('html')).toHaveAttribute('lang', 'en');
  expect(await PanelTexts(page)).toEqual(Expected(English));
  await expect.poll(async () => (await Playfield(page)).Hash).toBe(Frames.en.intro);

  // The rules open meanwhile switch with the panel.
  await page.keyboard.press(Key.F1);
  await expect(page.getByRole('dialog', { name: English.texts['Form3.Caption'] })).toBeVisible();
  await page.getByText(English.texts['Form1.Label14']).click();
  await expect(page.locator('html')).toHaveAttribute('lang', 'sk');
  expect(await PanelTexts(page)).toEqual(Expected(Slovak));
  await expect(page.getByRole('dialog', { name: Slovak.texts['Form3.Caption'] })).toBeVisible();
  await expect(page.locator('#memo1')).toHaveValue(Slovak.texts['Form3.Memo1']);
  await page.reload();
  await expect(page.locator('#form1.fitted')).toBeVisible();
  expect(await PanelTexts(page)).toEqual(Expected(Slovak));
});
