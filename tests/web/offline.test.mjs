// Installable and offline: after one visit the page opens and plays with
// the network cut.
import { test, expect } from '@playwright/test';
import { Native, OpenGame, Playfield, Key, Ready } from './kit.mjs';

test('after one visit, a reload with the network cut opens the game and plays it', async ({ context, page }) => {
  await OpenGame(page);
  const Manifest = await page.evaluate(async () => {
    const Link = document.querySelector('link[rel=manifest]');
    return (await fetch(Link.href)).json();
  });
  expect(Manifest.name).toBe('Mubra');
  expect(Manifest.icons.map((Icon) => Icon.sizes)).toContain('256x256');
  await page.evaluate(() => navigator.serviceWorker.ready);
  await expect.poll(() => page.evaluate(() => Boolean(navigator.serviceWorker.controller))).toBe(true);

  await context.setOffline(true);
  await page.reload();
  await Ready(page);
  const Intro = Native('frames', 1, 1).intro;
  await expect.poll(async () => (await Playfield(page)).Hash).toBe(Intro);
  // The font came from the kept copy too.
  expect(await page.evaluate(() => document.fonts.check('16px "Mubra Sans"'))).toBe(true);
  await page.keyboard.press(Key.F2);
  await expect.poll(async () => (await Playfield(page)).Hash).not.toBe(Intro);
});
