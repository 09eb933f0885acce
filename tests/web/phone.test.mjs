// A phone's everyday life, with stand-ins the page cannot tell from the
// browser's own: the screen kept on only while a game runs in sight, the
// storage asked to keep the table once a name is stored, and a new version
// reaching the player whole at the next start, the best eight kept.
import { test, expect } from '@playwright/test';
import { spawn } from 'node:child_process';
import { once } from 'node:events';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createInterface } from 'node:readline';
import { Native, OpenGame, PagePoint, PageFolder, Root, Lines, SetVisible, Key, Ready } from './kit.mjs';

// A wake lock that answers as the browser's does (let go when the page is
// hidden) and a storage that grants persistence, each counting.
function StandIns() {
  window.MubraLocks = 0;
  const Held = new Set();
  class TSentinel extends EventTarget {
    type = 'screen';
    released = false;
    async release() {
      if (this.released) return;
      this.released = true;
      Held.delete(this);
      --window.MubraLocks;
      this.dispatchEvent(new Event('release'));
    }
  }
  const WakeLock = {
    async request() {
      if (document.visibilityState !== 'visible') throw new DOMException('hidden', 'NotAllowedError');
      const Sentinel = new TSentinel();
      Held.add(Sentinel);
      ++window.MubraLocks;
      return Sentinel;
    },
  };
  Object.defineProperty(Navigator.prototype, 'wakeLock', { configurable: true, get: () => WakeLock });
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') for (const Sentinel of [...Held]) Sentinel.release();
  }, true);
  window.MubraPersistAsked = 0;
  let Persisted = false;
  StorageManager.prototype.persisted = async () => Persisted;
  StorageManager.prototype.persist = async () => {
    ++window.MubraPersistAsked;
    Persisted = true;
    return true;
  };
}

test('the screen stays on while a game runs, not paused, hidden or over; the storage is asked to keep the first name', async ({ page }) => {
  const Found = Native('seek', 200, 4);
  await page.addInitScript(StandIns);
  await OpenGame(page, `?seed=${Found.seed}`);
  const Locks = () => page.evaluate(() => window.MubraLocks);
  expect(await Locks()).toBe(0);
  await page.keyboard.press(Key.F2);
  const At = await PagePoint(page, 200, 370);
  await page.mouse.move(At.x, At.y);
  await expect.poll(Locks).toBe(1);
  await page.keyboard.press(Key.P);
  await expect.poll(Locks).toBe(0);
  await page.keyboard.press(Key.P);
  await expect.poll(Locks).toBe(1);
  await SetVisible(page, false);
  await expect.poll(Locks).toBe(0);
  await SetVisible(page, true);
  await expect.poll(Locks).toBe(1);
  const Prompt = page.getByRole('dialog', { name: 'Hurá, hurá, hurá' });
  await expect(Prompt).toBeVisible({ timeout: 90_000 });
  expect(await Locks()).toBe(0);
  expect(await page.evaluate(() => window.MubraPersistAsked)).toBe(0);
  await page.locator('#edit1').fill('Anna');
  await Prompt.getByRole('button', { name: 'OK' }).click();
  await expect.poll(() => page.evaluate(() => window.MubraPersistAsked)).toBe(1);
});

// The built page served from a folder of its own, which the test replaces.
async function Serve(Folder) {
  const Server = spawn('python3', [`${Root}/web/serve.py`, Folder, '8800'], { stdio: ['ignore', 'pipe', 'inherit'] });
  const [Line] = await once(createInterface({ input: Server.stdout }), 'line');
  return { Address: Line.trim(), Stop: () => Server.kill('SIGINT') };
}

// A second build: a file changed, and so the service worker's version.
function Build(Folder, Number) {
  rmSync(Folder, { recursive: true, force: true });
  cpSync(PageFolder, Folder, { recursive: true });
  const Index = join(Folder, 'index.html');
  writeFileSync(Index, readFileSync(Index, 'utf8').replace('<head>', `<head>\n<meta name="mubra-build" content="${Number}">`));
  const Worker = join(Folder, 'sw.js');
  writeFileSync(Worker, readFileSync(Worker, 'utf8').replace(/const Version = '([^']*)'/, `const Version = '$1-${Number}'`));
}

const Desktop = Buffer.from('05bc75626f9a7900ff7fb004' + '04416e6e61647900aaee3200' + '066e6f626f64790000000000'.repeat(6), 'hex');

// Chromium lets a waiting version that was told to skip waiting take over
// once the running one has stopped, which it asks of an idle worker at
// once; a worker that DevTools (Playwright) is attached to runs on until its
// idle timeout of 30 s, so the take came either at once or 30 s after the
// reload. The test stops the old worker once the page has started, as the
// browser would, which takes nothing from what the page must do: without
// the page's take the stopped worker still controls it and nothing changes.
async function StopIdleOldWorker(Cdp, Versions) {
  const Latest = [...Versions.values()];
  const Old = Latest.find((Version) => Version.status === 'activated' && Version.runningStatus === 'running');
  if (Old && Latest.some((Version) => Version.status === 'installed'))
    await Cdp.send('ServiceWorker.stopWorker', { versionId: Old.versionId }).catch(() => {});
}

test.describe('a new version', () => {
  test('a new version is found when the page comes back into sight, offered in the panel, and taken whole at the next start with the table kept', async ({ browser }) => {
    const Folder = mkdtempSync(join(tmpdir(), 'mubra-versions-'));
    const Site = join(Folder, 'site');
    Build(Site, 1);
    const Host = await Serve(Site);
    const Context = await browser.newContext({ locale: 'sk-SK' });
    const page = await Context.newPage();
    try {
      // Asked also while the page opens once more with a new version.
      const BuildOf = () => page.evaluate(() => document.querySelector('meta[name=mubra-build]').content).catch(() => null);
      await page.goto(Host.Address);
      await Ready(page);
      await expect.poll(() => page.evaluate(() => Boolean(navigator.serviceWorker.controller))).toBe(true);
      const Chosen = join(Folder, 'score.scr');
      writeFileSync(Chosen, Desktop);
      await page.locator('#import-file').setInputFiles(Chosen);
      await expect(page.locator('#label6')).toHaveText('1. Ľuboš 1200');
      const Table = await Lines(page);

      Build(Site, 2);
      await SetVisible(page, false);
      await SetVisible(page, true);
      await expect.poll(() => page.evaluate(async () => Boolean((await navigator.serviceWorker.getRegistration()).waiting)),
        { timeout: 15_000 }).toBe(true);
      // Offered between games, not in one, nor in its pause.
      const Offer = page.locator('#update');
      await expect(Offer).toBeVisible();
      await expect(Offer).toHaveText('Je tu nová verzia hry: spustiť ju');
      await page.keyboard.press(Key.F2);
      await expect(Offer).toBeHidden();
      await page.keyboard.press(Key.P);
      await expect(Offer).toBeHidden();
      // The open page stays whole in the old version.
      expect(await BuildOf()).toBe('1');

      const Cdp = await Context.newCDPSession(page);
      const Versions = new Map();
      Cdp.on('ServiceWorker.workerVersionUpdated', ({ versions }) => {
        for (const Version of versions) Versions.set(Version.versionId, Version);
      });
      await Cdp.send('ServiceWorker.enable');
      await page.reload();
      await Ready(page);
      await expect.poll(async () => {
        await StopIdleOldWorker(Cdp, Versions);
        return BuildOf();
      }, { timeout: 30_000 }).toBe('2');
      await Ready(page);
      await expect(Offer).toBeHidden();
      expect(await Lines(page)).toEqual(Table);
    } finally {
      await Context.close();
      Host.Stop();
      rmSync(Folder, { recursive: true, force: true });
    }
  });
});
