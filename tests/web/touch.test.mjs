// Touch, as on a phone: a finger on the playfield is the pointer with the
// left button held, a second finger's tap pours the bucket out.
import { test, expect } from '@playwright/test';
import { Native, OpenGame, Playfield, Match, PagePoint, Sprite, Key } from './kit.mjs';

const Water = (128 << 16) | (164 << 8) | 192;
const ByCow = 245;

// Rows of water in the bucket of a farmer whose left edge is X: its middle
// column read off the canvas alone, quick enough to see every tick.
async function BucketRows(Page, X) {
  return Page.evaluate(([X, Water]) => {
    const Canvas = document.getElementById('dxdraw1');
    const Zoom = Canvas.width / 300;
    const Data = Canvas.getContext('2d').getImageData((X + 20) * Zoom, 359 * Zoom, 1, 30 * Zoom).data;
    let Rows = 0;
    for (let Row = 0; Row < 30; ++Row) {
      const At = Row * Zoom * 4;
      if (((Data[At] << 16) | (Data[At + 1] << 8) | Data[At + 2]) === Water) ++Rows;
    }
    return Rows;
  }, [X, Water]);
}

test('a finger walks the farmer, held by the cow she drinks, a second finger\'s tap pours the bucket', async ({ browser }) => {
  const Context = await browser.newContext({
    viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
  });
  const page = await Context.newPage();
  const Touch = await Context.newCDPSession(page);
  const Fingers = async (Type, Points) => {
    const Placed = [];
    for (const [Id, X, Y] of Points) Placed.push({ id: Id, ...(await PagePoint(page, X, Y)) });
    await Touch.send('Input.dispatchTouchEvent', { type: Type, touchPoints: Placed });
  };
  const Score = async () => Number(await page.locator('#label2').textContent());
  const Walking = [Native('sprite', Sprite.Walking1), Native('sprite', Sprite.Walking2)];
  const FarmerShown = async (X) => {
    const Field = await Playfield(page);
    return Math.max(...Walking.map((Picture) => Match(Field, Picture, X, 340, 0, 18)));
  };

  await OpenGame(page, '?seed=11');
  await page.getByText('F2: Nová hra').tap();
  // Walk: the farmer follows the finger, and the page does not scroll.
  await Fingers('touchStart', [[1, 120, 380]]);
  await expect.poll(() => FarmerShown(100)).toBeGreaterThan(0.9);
  // By the cow (his left edge past 220), who hides a few of his columns.
  await Fingers('touchMove', [[1, ByCow, 380]]);
  await expect.poll(() => FarmerShown(ByCow - 20)).toBeGreaterThan(0.8);
  expect(await page.evaluate(() => [scrollX, scrollY])).toEqual([0, 0]);

  // Wait for water, pouring out any that a green drop poisoned.
  const Clean = async () => {
    for (;;) {
      const Before = await Score();
      await expect.poll(Score, { timeout: 60_000 }).not.toBe(Before);
      if ((await Score()) > Before) return;
      await Fingers('touchStart', [[1, ByCow, 380], [2, 150, 200]]);
      await Fingers('touchEnd', [[1, ByCow, 380]]);
      await page.waitForTimeout(1500);
    }
  };
  await Clean();
  expect(await BucketRows(page, ByCow - 20)).toBeGreaterThan(0);

  // Pour: a second finger's tap while the first is held.
  await Fingers('touchStart', [[1, ByCow, 380], [2, 150, 200]]);
  await Fingers('touchEnd', [[1, ByCow, 380]]);
  await expect.poll(() => BucketRows(page, ByCow - 20), { timeout: 5000, intervals: [20] }).toBe(0);

  // Drink: the finger lifted and put down again by the cow, with water in the bucket.
  await page.waitForTimeout(1000);
  await Clean();
  await Fingers('touchEnd', []);
  const Before = await Score();
  await Fingers('touchStart', [[1, ByCow, 380]]);
  await expect.poll(Score, { timeout: 3000 }).toBeGreaterThanOrEqual(Before + 4);
  await Fingers('touchEnd', []);
  await Context.close();
});
