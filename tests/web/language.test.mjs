// The page in each of the game's languages: its texts, places and captions
// are the core's catalogue, as the native core gives it; L and its key line
// switch at once, and the page remembers the choice.
import { test, expect } from '@playwright/test';
import { Native, OpenGame, Playfield, Key, Ready } from './kit.mjs';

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

// Every language of the catalogues, by its code; Slovak first, the first
// visit's where the browser speaks none of them.
const Languages = Native('catalogue', 'sk').languages;

for (const Language of Languages) {
  test(`in ${Language}, the panel, the rules and the intro are the core's: texts, places at 1 ×, the caption's pixels`, async ({ page }) => {
    const Catalogue = Native('catalogue', Language);
    await OpenGame(page, Language === 'sk' ? '' : `?lang=${Language}`);
    await expect(page.locator('html')).toHaveAttribute('lang', Language);
    // The installed app is described in the page's language.
    const Manifest = await page.evaluate(async () => (await fetch(document.querySelector('link[rel=manifest]').href)).json());
    expect([Manifest.lang, Manifest.description]).toEqual([Language, Catalogue.texts['Page.Description']]);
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

test('L in a game switches the panel and the caption on the field at once, kept over a reload; the key line goes on, open windows too', async ({ page }) => {
  const Seed = 7;
  const Next = (Code) => Languages[(Languages.indexOf(Code) + 1) % Languages.length];
  const [Slovak, Second] = [Native('catalogue', 'sk'), Native('catalogue', Next('sk'))];
  const Frames = { sk: Native('frames', Seed, 60, 'sk'), next: Native('frames', Seed, 60, Next('sk')) };
  await OpenGame(page, `?seed=${Seed}`);
  await expect.poll(async () => (await Playfield(page)).Hash).toBe(Frames.sk.intro);
  // The intro's caption is said again in the next language.
  await page.keyboard.press('l');
  await expect.poll(async () => (await Playfield(page)).Hash).toBe(Frames.next.intro);
  await page.keyboard.press('l');
  while ((await page.locator('html').getAttribute('lang')) !== 'sk') await page.keyboard.press('l');
  await page.keyboard.press(Key.F2);
  await page.waitForTimeout(600);
  await page.keyboard.press('l');
  await expect(page.locator('html')).toHaveAttribute('lang', Second.language);
  expect(await PanelTexts(page)).toEqual(Expected(Second));
  // The game went on; its pause is captioned in the new language, and
  // back in Slovak the caption is Slovak again.
  await page.keyboard.press(Key.P);
  const Paused = (await Playfield(page)).Hash;
  expect(Frames.next.paused, 'the paused frame is one the native core drew in the next language').toContain(Paused);
  expect(Frames.sk.paused).not.toContain(Paused);
  for (let Step = 1; Step < Languages.length; ++Step) await page.keyboard.press('l');
  await expect(page.locator('html')).toHaveAttribute('lang', 'sk');
  expect(Frames.sk.paused).toContain((await Playfield(page)).Hash);
  await page.keyboard.press('l');

  await page.reload();
  await Ready(page);
  await expect(page.locator('html')).toHaveAttribute('lang', Second.language);
  expect(await PanelTexts(page)).toEqual(Expected(Second));
  await expect.poll(async () => (await Playfield(page)).Hash).toBe(Frames.next.intro);

  // The rules open meanwhile switch with the panel.
  await page.keyboard.press(Key.F1);
  await expect(page.getByRole('dialog', { name: Second.texts['Form3.Caption'] })).toBeVisible();
  const Third = Native('catalogue', Next(Second.language));
  await page.getByText(Second.texts['Form1.Label14']).click();
  await expect(page.locator('html')).toHaveAttribute('lang', Third.language);
  expect(await PanelTexts(page)).toEqual(Expected(Third));
  await expect(page.getByRole('dialog', { name: Third.texts['Form3.Caption'] })).toBeVisible();
  await expect(page.locator('#memo1')).toHaveValue(Third.texts['Form3.Memo1']);
  await page.reload();
  await Ready(page);
  expect(await PanelTexts(page)).toEqual(Expected(Third));
});

// A first visit follows the browser's languages where the game has one,
// and is Slovak otherwise.
for (const Language of [...Languages, 'ja']) {
  test.describe(`a browser that speaks ${Language} first`, () => {
    test.use({ locale: Language === 'ja' ? 'ja-JP' : Language });
    test(`opens in ${Language === 'ja' ? 'sk' : Language}`, async ({ page }) => {
      const Expected = Language === 'ja' ? 'sk' : Language;
      await OpenGame(page);
      await expect(page.locator('html')).toHaveAttribute('lang', Expected);
      expect(await page.locator('#label3').textContent()).toBe(Native('catalogue', Expected).texts['Form1.Label3']);
    });
  });
}
