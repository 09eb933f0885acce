// The page without a mouse: a whole game with the keys alone, and a
// gamepad through a stand-in for navigator.getGamepads.
import { test, expect } from '@playwright/test';
import { Native, OpenGame, Playfield, FarmerShown, FarmerAt, Score, CountFrames, FramesDrawn, Key } from './kit.mjs';

test('a whole game with the keys: the arrows walk the farmer, Space held by the cow makes her drink, the name by the keyboard', async ({ page }) => {
  // A seed whose farmer, by the cow within the first 30 ticks, catches drops.
  const Found = Native('seek', 270, 30);
  expect(Found, 'a seed whose game ends in the best eight').not.toBeNull();
  await CountFrames(page);
  await OpenGame(page, `?seed=${Found.seed}`);
  await page.keyboard.press(Key.F2);
  await expect.poll(() => FarmerShown(page, 130)).toBeGreaterThan(0.9);
  // A tap is one short step; held, he crosses the field, auto-repeat and all.
  await page.keyboard.press('ArrowLeft');
  await expect.poll(() => FarmerShown(page, 124)).toBeGreaterThan(0.9);
  await page.keyboard.down('d');
  for (let Repeat = 0; Repeat < 10; ++Repeat) await page.keyboard.down('d');
  await expect.poll(() => FarmerAt(page)).toBe(250);
  await page.keyboard.up('d');
  // The arrows and Space do not scroll the page.
  expect(await page.evaluate(() => [scrollX, scrollY])).toEqual([0, 0]);

  // The rules, taking the keys, let go of the key held: he stands while
  // the game goes on behind them.
  await page.keyboard.down('a');
  await expect.poll(() => FarmerAt(page)).toBeLessThan(240);
  await page.keyboard.press(Key.F1);
  const Rules = page.getByRole('dialog', { name: 'Pravidlá hry' });
  await expect(Rules).toBeVisible();
  const Stood = await FarmerAt(page);
  const Then = await FramesDrawn(page);
  await expect.poll(() => FramesDrawn(page)).toBeGreaterThan(Then + 6);
  expect(await FarmerAt(page)).toBe(Stood);
  await page.keyboard.up('a');
  await Rules.getByRole('button', { name: 'Zavrieť' }).click();
  await page.keyboard.down('d');
  await expect.poll(() => FarmerAt(page)).toBe(250);
  await page.keyboard.up('d');

  // Water in the bucket, and a green drop's poured out with Down.
  for (;;) {
    const Before = await Score(page);
    await expect.poll(() => Score(page), { timeout: 60_000 }).not.toBe(Before);
    if ((await Score(page)) > Before) break;
    await page.keyboard.press('ArrowDown');
    await page.waitForTimeout(1500);
  }
  const Caught = await Score(page);
  await page.keyboard.down(' ');
  await expect.poll(() => Score(page), { timeout: 3000 }).toBeGreaterThanOrEqual(Caught + 4);
  await page.keyboard.up(' ');

  const Prompt = page.getByRole('dialog', { name: 'Hurá, hurá, hurá' });
  await expect(Prompt).toBeVisible({ timeout: 90_000 });
  const Final = await Score(page);
  await expect(page.locator('#edit1')).toBeFocused();
  await page.keyboard.type('Klávesy');
  await page.keyboard.press('Tab');
  await page.keyboard.press(' ');
  await expect(Prompt).toBeHidden();
  await expect(page.locator('#label6')).toHaveText(`1. Klávesy ${Final}`);
});

test('a gamepad plays without a reload, and nothing is polled while none is connected', async ({ page }) => {
  // A pad the page cannot tell from the browser's own: a Gamepad whose
  // buttons and stick the test sets, listed by navigator.getGamepads.
  await page.addInitScript(() => {
    const Buttons = Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 }));
    const Axes = [0, 0, 0, 0];
    const Pad = Object.create(Gamepad.prototype, {
      id: { value: 'Stand-in pad (STANDARD GAMEPAD)' }, index: { value: 0 }, mapping: { value: 'standard' },
      connected: { get: () => window.PadConnected }, timestamp: { get: () => performance.now() },
      buttons: { get: () => Buttons.map((Button) => ({ ...Button })) }, axes: { get: () => Axes.slice() },
    });
    window.PadConnected = false;
    window.PadLooks = 0;
    window.PadButton = (Index, Pressed) => Object.assign(Buttons[Index], { pressed: Pressed, touched: Pressed, value: Pressed ? 1 : 0 });
    window.PadStick = (X) => { Axes[0] = X; };
    window.PadConnect = (Connected) => {
      window.PadConnected = Connected;
      const Signal = new Event(Connected ? 'gamepadconnected' : 'gamepaddisconnected');
      Object.defineProperty(Signal, 'gamepad', { value: Pad });
      window.dispatchEvent(Signal);
    };
    Navigator.prototype.getGamepads = function getGamepads() {
      ++window.PadLooks;
      return [window.PadConnected ? Pad : null, null, null, null];
    };
  });
  await CountFrames(page);
  await OpenGame(page, '?seed=11');
  await page.waitForTimeout(500);
  expect(await page.evaluate(() => window.PadLooks)).toBeLessThanOrEqual(1);

  // The page looks once a frame: a frame after a change, it has seen it.
  const Seen = () => page.evaluate(() => new Promise((Done) => requestAnimationFrame(() => requestAnimationFrame(Done))));
  await page.evaluate(() => window.PadConnect(true));
  const Press = async (Index) => {
    await page.evaluate((Index) => window.PadButton(Index, true), Index);
    await Seen();
    await page.evaluate((Index) => window.PadButton(Index, false), Index);
    await Seen();
  };
  // Start is F2.
  await Press(9);
  await expect.poll(() => FarmerShown(page, 130)).toBeGreaterThan(0.9);
  // The stick's tilt sets the pace: a little tilt walks him slowly, some
  // 7 pixels a tick, where full tilt walks 48. Eight ticks of the game's
  // (a frame each) whatever the machine's load, a look or two either way.
  await page.evaluate(() => new Promise((Done) => {
    const From = window.MubraFrames;
    window.PadStick(0.3);
    const Count = () => {
      if (window.MubraFrames < From + 8) return requestAnimationFrame(Count);
      window.PadStick(0.05);
      return Done();
    };
    Count();
  }));
  await Seen();
  const Slow = await page.evaluate(() => window.PadLooks);
  expect(Slow).toBeGreaterThan(5);
  const SlowAt = await FarmerAt(page);
  expect(SlowAt).toBeGreaterThan(140);
  expect(SlowAt).toBeLessThan(220);
  // Full tilt to the right edge; the pad's left walks him back as Left does.
  await page.evaluate(() => window.PadStick(1));
  await expect.poll(() => FarmerAt(page)).toBe(250);
  await page.evaluate(() => window.PadStick(0));
  await page.evaluate(() => window.PadButton(14, true));
  await expect.poll(() => FarmerShown(page, 10)).toBeGreaterThan(0.9);

  // Pulled out while its left is held: he stands, and the page stops looking.
  await page.evaluate(() => window.PadConnect(false));
  await Seen();
  const Looks = await page.evaluate(() => window.PadLooks);
  await page.keyboard.press('ArrowRight');
  await expect.poll(() => FarmerShown(page, 16)).toBeGreaterThan(0.9);
  await page.waitForTimeout(500);
  expect(await FarmerShown(page, 16)).toBeGreaterThan(0.9);
  expect(await page.evaluate(() => window.PadLooks)).toBe(Looks);

  // Plugged in again, no reload: Back is P, the game pauses and goes on.
  await page.evaluate(() => { window.PadButton(14, false); window.PadConnect(true); });
  await Press(8);
  const Paused = (await Playfield(page)).Hash;
  await page.waitForTimeout(400);
  expect((await Playfield(page)).Hash).toBe(Paused);
  await Press(8);
  await expect.poll(async () => (await Playfield(page)).Hash).not.toBe(Paused);
});

// A browser that listens for pads polls for them: a game played without
// one does not listen, and a pause (or the game's end) listens again.
test('a game without a gamepad does not listen for one; paused, the page does', async ({ page }) => {
  await page.addInitScript(() => {
    window.PadListeners = 0;
    for (const [Method, Step] of [['addEventListener', 1], ['removeEventListener', -1]]) {
      const Original = window[Method];
      window[Method] = function (Name, ...Rest) {
        if (Name === 'gamepadconnected') window.PadListeners += Step;
        return Original.call(this, Name, ...Rest);
      };
    }
  });
  const Listeners = () => page.evaluate(() => window.PadListeners);
  await OpenGame(page, '?seed=11');
  expect(await Listeners()).toBe(1);
  await page.keyboard.press(Key.F2);
  await expect.poll(Listeners).toBe(0);
  await page.keyboard.press(Key.P);
  await expect.poll(Listeners).toBe(1);
});
