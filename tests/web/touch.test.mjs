// Touch, as on a phone: a finger slides the farmer from wherever it rests,
// on the playfield or on the panel under it, and held it is the left
// button; a second finger's tap pours the bucket out.
import { test, expect } from '@playwright/test';
import { OpenGame, PagePoint, FarmerShown, BucketRows, Score as KitScore } from './kit.mjs';

const ByCow = 245;

test('a finger slides the farmer from the field or the panel, held by the cow she drinks, a second finger\'s tap pours the bucket', async ({ browser }) => {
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
  const Score = () => KitScore(page);

  await OpenGame(page, '?seed=11');
  await page.getByText('F2: Nová hra').tap();
  await expect.poll(() => FarmerShown(page, 130)).toBeGreaterThan(0.9);
  // A finger put down leaves the farmer where he is; he goes as far as it
  // slides, and the page does not scroll.
  await Fingers('touchStart', [[1, 200, 100]]);
  await page.waitForTimeout(300);
  expect(await FarmerShown(page, 130)).toBeGreaterThan(0.9);
  await Fingers('touchMove', [[1, 170, 100]]);
  await expect.poll(() => FarmerShown(page, 100)).toBeGreaterThan(0.9);
  await Fingers('touchEnd', []);
  // From the panel under the playfield, which hides nothing: 125 pixels on,
  // by the cow (his left edge past 220), who hides a few of his columns.
  await Fingers('touchStart', [[1, 150, 600]]);
  await Fingers('touchMove', [[1, 275, 600]]);
  await expect.poll(() => FarmerShown(page, ByCow - 20)).toBeGreaterThan(0.8);
  expect(await page.evaluate(() => [scrollX, scrollY])).toEqual([0, 0]);
  await Fingers('touchEnd', []);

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

  // Drink: the finger lifted and put down again, anywhere, with the farmer
  // by the cow and water in the bucket.
  await page.waitForTimeout(1000);
  await Clean();
  await Fingers('touchEnd', []);
  const Before = await Score();
  await Fingers('touchStart', [[1, 150, 600]]);
  await expect.poll(Score, { timeout: 3000 }).toBeGreaterThanOrEqual(Before + 4);
  await Fingers('touchEnd', []);
  await Context.close();
});
