// What a player sees: the intro, the playfield's pixels (the same as the
// desktop's), the farmer under the pointer, the zoom and the layout.
import { test, expect } from '@playwright/test';
import { Native, OpenGame, Playfield, PagePoint, FarmerAt, BucketRows, Score, CountFrames, FramesDrawn, SetVisible, Key } from './kit.mjs';

// Timed inside the page, so that a slow test driver cannot move it: the
// first frame with anything on it comes a second after the game's start,
// and so more than a second after the page's own time began, at its
// navigation (on a busy machine the start itself may come later, and the
// page's taking the focus later still), and soon after the focus.
test('the intro comes about a second after the page has the focus, the same frame as the desktop\'s', async ({ page }) => {
  const Reference = Native('frames', 1, 1);
  await page.addInitScript(() => {
    window.MubraSeen = {};
    document.addEventListener('focusin', (Event) => {
      if (Event.target.id === 'form1') window.MubraSeen.Focus ??= performance.now();
    }, true);
    const Put = CanvasRenderingContext2D.prototype.putImageData;
    CanvasRenderingContext2D.prototype.putImageData = function (Frame, ...Rest) {
      if (window.MubraSeen.Drawn === undefined && Frame.data.some((Value, K) => K % 4 !== 3 && Value !== 0))
        window.MubraSeen.Drawn = performance.now();
      return Put.call(this, Frame, ...Rest);
    };
  });
  await OpenGame(page);
  await expect.poll(async () => (await Playfield(page)).Hash, { timeout: 5000 }).toBe(Reference.intro);
  const Seen = await page.evaluate(() => window.MubraSeen);
  expect(Seen.Drawn).toBeGreaterThan(1000);
  expect(Seen.Drawn - Seen.Focus).toBeLessThan(2500);
});

// The native core's frames of one seed: the intro, and paused after each of
// its first 120 ticks (made once: each takes a game of its own).
const Seed = 7;
let Made = null;
const SeedFrames = () => (Made ??= Native('frames', Seed, 120));

test('a paused game is the desktop\'s frame for the same seed and ticks', async ({ page }) => {
  const Reference = SeedFrames();
  await OpenGame(page, `?seed=${Seed}`);
  // The intro is drawn once, over whatever is there: first it, then the game.
  await expect.poll(async () => (await Playfield(page)).Hash).toBe(Reference.intro);
  await page.keyboard.press(Key.F2);
  await page.waitForTimeout(600);
  await page.keyboard.press(Key.P);
  const Field = await Playfield(page);
  const Ticks = Reference.paused.indexOf(Field.Hash) + 1;
  expect(Ticks, 'the paused frame is one the native core drew').toBeGreaterThan(0);
  // P again resumes, with any modifier held.
  await page.keyboard.press('Control+P');
  await expect.poll(async () => (await Playfield(page)).Hash).not.toBe(Field.Hash);
});

// Each takes the player away from a running game, which pauses as P
// pauses it: its frame is one the native core drew paused, and P goes on.
const Pausing = [
  ['the key line "  P: Pauza"', (Page) => Page.getByText('P: Pauza').click()],
  ['"Uložiť score.scr"', async (Page) => {
    const Download = Page.waitForEvent('download');
    await Page.getByText('Uložiť score.scr').click();
    await Download;
  }],
  // The label, whose text takes no click of its own.
  ['"Načítať score.scr"', (Page) => Page.locator('#import', { hasText: 'Načítať score.scr' }).click()],
];
for (const [Name, Click] of Pausing) {
  test(`a click on ${Name} in a game started by its key line pauses it`, async ({ page }) => {
    const Reference = SeedFrames();
    await OpenGame(page, `?seed=${Seed}`);
    await expect.poll(async () => (await Playfield(page)).Hash).toBe(Reference.intro);
    await page.getByText('F2: Nová hra').click();
    await expect.poll(async () => (await Playfield(page)).Hash).not.toBe(Reference.intro);
    await Click(page);
    await expect.poll(async () => Reference.paused.includes((await Playfield(page)).Hash)).toBe(true);
    const Paused = (await Playfield(page)).Hash;
    await page.keyboard.press(Key.P);
    await expect.poll(async () => (await Playfield(page)).Hash).not.toBe(Paused);
  });
}

test('the mouse\'s buttons by the cow: the left one held makes her drink, the right one pours the bucket, the middle one does nothing', async ({ browser }) => {
  // In whole pixels, where the bucket is read off the canvas.
  const Context = await browser.newContext({ deviceScaleFactor: 1, viewport: { width: 700, height: 520 } });
  const page = await Context.newPage();
  // A seed whose farmer, by the cow within the first 30 ticks, catches drops.
  const Found = Native('seek', 270, 30);
  await CountFrames(page);
  await OpenGame(page, `?seed=${Found.seed}`);
  await page.keyboard.press(Key.F2);
  const At = await PagePoint(page, 270, 370);
  await page.mouse.move(At.x, At.y);
  const Pour = async () => {
    await page.mouse.down({ button: 'right' });
    await page.mouse.up({ button: 'right' });
    await expect.poll(() => BucketRows(page, 250), { timeout: 5000, intervals: [20] }).toBe(0);
  };
  // Water in the bucket, any a green drop poisoned poured out.
  const Clean = async () => {
    for (;;) {
      const Before = await Score(page);
      await expect.poll(() => Score(page), { timeout: 60_000 }).not.toBe(Before);
      if ((await Score(page)) > Before) return;
      await Pour();
    }
  };
  await Clean();
  const Water = await BucketRows(page, 250);
  expect(Water).toBeGreaterThan(0);
  await page.mouse.down({ button: 'middle' });
  await page.mouse.up({ button: 'middle' });
  // Long enough for a pour or a sip to show: drops only add to the bucket.
  const Then = await FramesDrawn(page);
  await expect.poll(() => FramesDrawn(page)).toBeGreaterThan(Then + 6);
  expect(await BucketRows(page, 250)).toBeGreaterThanOrEqual(Water);

  const Caught = await Score(page);
  await page.mouse.down();
  await expect.poll(() => Score(page), { timeout: 3000 }).toBeGreaterThanOrEqual(Caught + 4);
  await page.mouse.up();

  await Clean();
  await Pour();
  await Context.close();
});

// Playwright lets every page believe it has the focus; here the browser's
// own focus is wanted, so that another page brought to the front takes it
// (headless Chromium keeps both pages visible, but the first one is blurred).
// Hidden, as a phone's switch of apps hides it, the page keeps the focus.
const Away = [
  ['another window has the focus', {
    async Leave(Page, Context) {
      const Other = await Context.newPage();
      await Other.bringToFront();
      await expect.poll(() => Page.evaluate(() => document.hasFocus())).toBe(false);
    },
    Back: (Page) => Page.bringToFront(),
  }],
  ['the page is hidden', { Leave: (Page) => SetVisible(Page, false), Back: (Page) => SetVisible(Page, true) }],
];
for (const [While, { Leave, Back: Return }] of Away) {
  test(`the game halts while ${While} and goes on when it comes back, making up no missed tick`, async ({ context, page }) => {
    const Reference = SeedFrames();
    await OpenGame(page, `?seed=${Seed}`);
    const Session = await context.newCDPSession(page);
    await Session.send('Emulation.setFocusEmulationEnabled', { enabled: false });
    await page.bringToFront();
    await expect.poll(async () => (await Playfield(page)).Hash).toBe(Reference.intro);
    await page.keyboard.press(Key.F2);
    const Began = Date.now();
    await page.waitForTimeout(600);

    await Leave(page, context);
    const Left = Date.now();
    const Halted = (await Playfield(page)).Hash;
    // Twenty ticks' time away: nothing moves.
    await page.waitForTimeout(1500);
    expect((await Playfield(page)).Hash).toBe(Halted);

    await Return(page);
    const Back = Date.now();
    await expect.poll(async () => (await Playfield(page)).Hash).not.toBe(Halted);
    await page.keyboard.press(Key.P);
    const Ticks = Reference.paused.indexOf((await Playfield(page)).Hash) + 1;
    const InFront = (Left - Began) + (Date.now() - Back);
    expect(Ticks, 'the paused frame is one the native core drew').toBeGreaterThan(0);
    // Only the time in front counts, a tick in flight at either end aside.
    expect(Ticks).toBeLessThanOrEqual(Math.ceil(InFront / 75) + 2);
  });
}

// The zoom is whole device pixels: at a ratio of 2, 3 × is one and a half
// CSS pixels for each of the playfield's. (Where 1 × would leave a third of
// the window unused, the page fills it: fill.test.mjs.)
const Sizes = [
  { Ratio: 1, Width: 700, Height: 520, Zoom: 1 },
  { Ratio: 2, Width: 500, Height: 450, Zoom: 2 },
  { Ratio: 2, Width: 900, Height: 700, Zoom: 3 },
];
for (const { Ratio, Width, Height, Zoom } of Sizes) {
  test(`the farmer walks under the pointer at ${Zoom} × (${Width} × ${Height} at ${Ratio} device pixels a pixel), each pixel a whole block`, async ({ browser }) => {
    const Context = await browser.newContext({ deviceScaleFactor: Ratio, viewport: { width: Width, height: Height } });
    const page = await Context.newPage();
    await OpenGame(page, '?seed=3');
    await page.keyboard.press(Key.F2);
    for (const X of [60, 200, 130]) {
      const At = await PagePoint(page, X, 380);
      await page.mouse.move(At.x, At.y);
      // The farmer's left edge is 20 pixels left of the pointer's pixel.
      await expect.poll(() => FarmerAt(page)).toBe(X - 20);
    }
    const Field = await Playfield(page);
    // The largest whole zoom that fits.
    expect(Field.Zoom).toBe(Zoom);
    expect(Field.Crisp).toBe(true);
    await Context.close();
  });
}

test('a phone held upright: the panel below, the playfield at 3 ×; turned, the panel beside', async ({ browser }) => {
  const Context = await browser.newContext({
    viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
  });
  const page = await Context.newPage();
  await OpenGame(page);
  await expect(page.locator('#form1')).toHaveClass(/portrait/);
  expect((await Playfield(page)).Zoom).toBe(3);
  const Canvas = await page.locator('#dxdraw1').boundingBox();
  const Panel = await page.locator('#groupbox1').boundingBox();
  expect(Panel.y).toBeGreaterThanOrEqual(Canvas.y + Canvas.height);
  await page.setViewportSize({ width: 844, height: 390 });
  await expect(page.locator('#form1')).not.toHaveClass(/portrait/);
  const Turned = await Playfield(page);
  expect(Turned.Zoom).toBe(Math.floor(390 * 3 / 401));
  expect(Turned.Crisp).toBe(true);
  await Context.close();
});

test('F1 and a click on "F1: Pomoc" show the rules; the keys then stay in the rules until the game is clicked', async ({ page }) => {
  const Intro = Native('frames', 1, 1).intro;
  await OpenGame(page, '?seed=4');
  await expect.poll(async () => (await Playfield(page)).Hash).toBe(Intro);
  const Rules = page.getByRole('dialog', { name: 'Pravidlá hry' });
  await page.keyboard.press('Shift+F1');
  await expect(Rules).toBeVisible();
  await expect(page.locator('#memo1')).toHaveValue(/^Princíp hry:\n\nJe treba chytať kvapky/);
  expect((await page.locator('#memo1').inputValue()).split('\n')).toHaveLength(16);
  // F2 while the rules have the keys starts no game: the intro stays.
  await page.keyboard.press(Key.F2);
  await page.waitForTimeout(400);
  expect((await Playfield(page)).Hash).toBe(Intro);
  await Rules.getByRole('button', { name: 'Zavrieť' }).click();
  await expect(Rules).toBeHidden();
  await page.getByText('F1: Pomoc').click();
  await expect(Rules).toBeVisible();
  // Closed, the rules give the keys back to the game.
  await Rules.getByRole('button', { name: 'Zavrieť' }).click();
  await page.keyboard.press(Key.F2);
  await expect.poll(async () => (await Playfield(page)).Hash).not.toBe(Intro);
});

test('the rules open over the game where they stand at 1 ×, their offset grown by the zoom, and follow it when the window changes', async ({ browser }) => {
  const Context = await browser.newContext({ viewport: { width: 1400, height: 850 }, deviceScaleFactor: 1 });
  const page = await Context.newPage();
  await OpenGame(page);
  const Placed = async () => {
    const Game = await page.locator('#form1').boundingBox();
    const Rules = await page.locator('#form3').boundingBox();
    return { X: Rules.x - Game.x, Y: Rules.y - Game.y, Width: Rules.width };
  };
  expect((await Playfield(page)).Zoom).toBe(2);
  await page.keyboard.press(Key.F1);
  await expect(page.locator('#form3')).toBeVisible();
  expect(await Placed()).toEqual({ X: 2 * 113, Y: 2 * 32, Width: 2 * 425 });
  await page.setViewportSize({ width: 700, height: 520 });
  await expect.poll(Placed).toEqual({ X: 113, Y: 32, Width: 425 });
  // Filling the window at 1.75, the game's offset grows by that scale; the
  // rules stay whole pixels, at 1 ×.
  await page.setViewportSize({ width: 900, height: 700 });
  await expect.poll(Placed).toEqual({ X: Math.floor(113 * 1.75), Y: 32 * 1.75, Width: 425 });
  await Context.close();
});
