// The page on the screens that whole pixels leave short: a browser window
// and the browser's full screen on a 1366 × 768 laptop and a 1280 × 800
// handheld. The playfield fills the height, sharply scaled, every pixel's
// middle its own colour on the screen, the farmer under the pointer; F10
// keeps whole pixels, remembered; where whole pixels leave little unused
// (a browser on 1920 × 1080) they stay.
import { test, expect } from '@playwright/test';
import { Native, OpenGame, Playfield, Match, PagePoint, Sprite, Key, Ready } from './kit.mjs';
import { ReadPng } from './png.mjs';

// The playfield pixels whose middle the screen does not show in their colour.
async function WrongMiddles(page, Field) {
  const Shot = ReadPng(await page.screenshot({ type: 'png' }));
  const Box = await page.locator('#dxdraw1').boundingBox();
  expect(Number.isInteger(Box.x) && Number.isInteger(Box.y), 'the canvas on whole device pixels').toBe(true);
  const Wrong = [];
  for (let Y = 0; Y < 400; ++Y) {
    for (let X = 0; X < 300; ++X) {
      const At = ((Box.y + Math.floor((Y + 0.5) * Field.Zoom)) * Shot.Width + Box.x + Math.floor((X + 0.5) * Field.Zoom)) * 4;
      const Seen = (Shot.Data[At] << 16) | (Shot.Data[At + 1] << 8) | Shot.Data[At + 2];
      if (Seen !== Field.Pixels[Y * 300 + X] && Wrong.length < 5) Wrong.push(`(${X}, ${Y})`);
    }
  }
  return Wrong;
}

// The farmer stands where the pointer shows playfield pixel X: at X - 20.
async function FarmerFollows(page, Xs) {
  const Walking = [Native('sprite', Sprite.Walking1), Native('sprite', Sprite.Walking2)];
  await page.keyboard.press(Key.F2);
  for (const X of Xs) {
    const At = await PagePoint(page, X, 380);
    await page.mouse.move(At.x, At.y);
    await expect.poll(async () => {
      const Field = await Playfield(page);
      return Math.max(...Walking.map((Picture) => Match(Field, Picture, X - 20, 340, 0, 18)));
    }, { message: `the farmer under the pointer at ${X}` }).toBeGreaterThan(0.9);
  }
}

const Screens = [
  // Browser windows on the two screens, and their full screens.
  { Name: 'a window on 1366 × 768', Width: 1366, Height: 657, Scale: 1.64 },
  { Name: 'a window on 1280 × 800', Width: 1280, Height: 689, Scale: 1.72 },
  { Name: 'full screen on 1366 × 768', Width: 1366, Height: 768, Scale: 1.92 },
  // 2 × fits once the bottom row of the window's margin is given up.
  { Name: 'full screen on 1280 × 800', Width: 1280, Height: 800, Scale: 2 },
  // 2 × leaves a sixth of the height: whole pixels, as ever.
  { Name: 'a window on 1920 × 1080', Width: 1920, Height: 969, Scale: 2 },
];
for (const { Name, Width, Height, Scale } of Screens) {
  test(`${Name}: the playfield ${Scale} × the game's, screen-high, each pixel's middle its colour, the farmer under the pointer`, async ({ browser }) => {
    const Context = await browser.newContext({ deviceScaleFactor: 1, viewport: { width: Width, height: Height } });
    const page = await Context.newPage();
    await OpenGame(page, '?seed=3');
    const Intro = Native('frames', 1, 1).intro;
    await expect.poll(async () => (await Playfield(page)).Hash, { message: 'the intro, every middle the core\'s' }).toBe(Intro);
    const Field = await Playfield(page);
    expect(Field.Zoom).toBe(Scale);
    expect(Field.Crisp).toBe(Number.isInteger(Scale));
    const Box = await page.locator('#dxdraw1').boundingBox();
    expect(Box.height).toBeGreaterThanOrEqual(0.9 * Math.min(Height, 800));
    expect(Box.height).toBe(400 * Scale);
    expect(await WrongMiddles(page, Field)).toEqual([]);
    // The panel's texts are text at the new size, and all of the game is in the window.
    const Label = await page.locator('#label3').evaluate((Element) => parseFloat(getComputedStyle(Element).fontSize));
    expect(Label).toBeCloseTo(13 * Scale, 1);
    const Panel = await page.locator('#groupbox1').boundingBox();
    expect(Panel.x + Panel.width).toBeLessThanOrEqual(Width);
    expect(Panel.y + Panel.height).toBeLessThanOrEqual(Height);
    await FarmerFollows(page, [60, 151, 77, 200]);
    await Context.close();
  });
}

test('F10 keeps whole pixels, remembered over a reload; F10 again fills', async ({ browser }) => {
  const Context = await browser.newContext({ deviceScaleFactor: 1, viewport: { width: 1366, height: 657 } });
  const page = await Context.newPage();
  await OpenGame(page, '?seed=3');
  expect((await Playfield(page)).Zoom).toBe(1.64);
  await page.keyboard.press('F10');
  await expect.poll(async () => (await Playfield(page)).Zoom).toBe(1);
  expect((await Playfield(page)).Crisp).toBe(true);
  await page.reload();
  await Ready(page);
  expect((await Playfield(page)).Zoom).toBe(1);
  await FarmerFollows(page, [60, 200]);
  await page.keyboard.press('F10');
  await expect.poll(async () => (await Playfield(page)).Zoom).toBe(1.64);
  // A frame presented while filling is shown whole, its middles the core's.
  await page.keyboard.press(Key.P);
  await expect.poll(async () => WrongMiddles(page, await Playfield(page))).toEqual([]);
  await Context.close();
});
