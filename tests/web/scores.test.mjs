// The best eight in the browser: a whole game to its name prompt, with its
// sounds; two tabs keeping each other's names through a reload, taking
// turns; what the last release stored read by this one; export and import
// of "score.scr" as the desktop reads and writes it.
import { test, expect } from '@playwright/test';
import { readFile, writeFile } from 'node:fs/promises';
import { Native, Address, OpenGame, PagePoint, Lines, CountSounds, Heard, EffectLengths, ExpectMSwitchesSoundOn, Key, Ready } from './kit.mjs';

// Where the page keeps the table: this release in its IndexedDB, the ones
// before it in local storage, a character for each byte; and the Web Lock
// its tabs take turns by, which a tab of the next release still shares.
const Where = { Database: 'mubra', Files: 'files', Name: 'score.scr' };
const OldKey = 'mubra/score.scr';
const LockName = 'mubra/score.scr';

// Stores the table File (hex) as a tab of the page stores it, from Page.
const StoreTable = (Page, File) => Page.evaluate(([Where, Bytes]) => new Promise((Done, Failed) => {
  const Opening = indexedDB.open(Where.Database);
  Opening.onerror = () => Failed(Opening.error);
  Opening.onsuccess = () => {
    const Writing = Opening.result.transaction(Where.Files, 'readwrite');
    Writing.objectStore(Where.Files).put(new Uint8Array(Bytes), Where.Name);
    Writing.oncomplete = () => Done(Opening.result.close());
    Writing.onerror = () => Failed(Writing.error);
  };
}), [Where, [...Buffer.from(File, 'hex')]]);

const FarmerAt = 200;
const Latest = 4;

test('two tabs each play a game to its end and both names stay, also after a reload; export is the desktop\'s bytes', async ({ context }, Info) => {
  const Found = Native('seek', FarmerAt, Latest);
  expect(Found, 'a seed whose game ends in the best eight').not.toBeNull();
  const Games = Native('game', Found.seed, FarmerAt, Latest);
  // The second typed as some keyboards send it, "a" and a combining acute:
  // kept as the one letter "á", as the desktop keeps it.
  const Names = ['Ľuboš', 'Ja\u0301n'];
  const Kept = ['Ľuboš', 'Ján'];
  const Tabs = [await context.newPage(), await context.newPage()];
  for (const Tab of Tabs) await CountSounds(Tab);
  for (const Tab of Tabs) await OpenGame(Tab, `?seed=${Found.seed}`);

  // Nothing is heard before the first game, whatever is pressed.
  await Tabs[0].keyboard.press('x');
  await Tabs[0].keyboard.press(Key.P);
  // Both games at once, the farmer standing where the reference stood him.
  for (const Tab of Tabs) {
    await Tab.keyboard.press(Key.F2);
    const At = await PagePoint(Tab, FarmerAt, 370);
    await Tab.mouse.move(At.x, At.y);
  }
  const Prompts = Tabs.map((Tab) => Tab.getByRole('dialog', { name: 'Hurá, hurá, hurá' }));
  for (const Prompt of Prompts) await expect(Prompt).toBeVisible({ timeout: 90_000 });
  for (const Tab of Tabs) await expect(Tab.locator('#label2')).toHaveText(String(Found.score));

  // The effects the page handed to Web Audio are the native game's, in order.
  const Lengths = EffectLengths();
  for (const Tab of Tabs) expect(Games.map((Game) => Game.effects)).toContainEqual(await Heard(Tab, Lengths));

  // A third page of the site holds the storage's lock meanwhile, and both
  // tabs are told to store their names at once: each waits for its turn,
  // the holder stores a name in its own, and the first tab then adds its
  // to that table, and the second tab its.
  const Holder = await context.newPage();
  await Holder.goto(Address('manifest.webmanifest'));
  await Holder.evaluate((Name) => new Promise((Held) => {
    navigator.locks.request(Name, () => new Promise((Release) => {
      window.Release = Release;
      Held();
    }));
  }), LockName);
  const Turns = () => Holder.evaluate(async (Name) => {
    const { held: Held, pending: Pending } = await navigator.locks.query();
    return { Held: Held.filter((Lock) => Lock.name === Name).length, Waiting: Pending.filter((Lock) => Lock.name === Name).length };
  }, LockName);

  // Enter and Escape in the field do not end the prompt; OK does.
  const Enter = async (I) => {
    const Tab = Tabs[I];
    await expect(Tab.locator('#edit1')).toBeFocused();
    await Tab.keyboard.type(Names[I]);
    await Tab.keyboard.press('Enter');
    await Tab.keyboard.press('Escape');
    await expect(Prompts[I]).toBeVisible();
    await Prompts[I].getByRole('button', { name: 'OK' }).click();
    await expect(Prompts[I]).toBeHidden();
    await expect(Tab.locator('#label6')).toHaveText(`1. ${Kept[I]} ${Found.score}`);
  };
  await Enter(0);
  await expect.poll(Turns).toEqual({ Held: 1, Waiting: 1 });
  await Enter(1);
  await expect.poll(Turns).toEqual({ Held: 1, Waiting: 2 });
  await StoreTable(Holder, Native('scores', 'Cyril', 1).file);
  await Holder.evaluate(() => window.Release());
  await expect.poll(Turns).toEqual({ Held: 0, Waiting: 0 });

  // Stored at once: a reload of either tab reads all three names.
  const Expected = Native('scores', 'Cyril', 1, Kept[0], Found.score, Kept[1], Found.score);
  for (const Tab of Tabs) {
    await Tab.reload();
    await Ready(Tab);
    expect(await Lines(Tab)).toEqual(Expected.lines);
  }

  const Download = Tabs[1].waitForEvent('download');
  await Tabs[1].getByText('Uložiť score.scr').click();
  const File = await Download;
  expect(File.suggestedFilename()).toBe('score.scr');
  const Saved = Info.outputPath('score.scr');
  await File.saveAs(Saved);
  expect((await readFile(Saved)).toString('hex')).toBe(Expected.file);
});

// A table the desktop wrote, with leftovers after the names and in the fillers.
const Desktop = Buffer.from(
  '05bc75626f9a7900ff7fb004' + '04416e6e61647900aaee3200' + '066e6f626f64790000000000'.repeat(6), 'hex');

// What the last release left in the browser's storage for a player coming
// back after an update: the table above, and the sound and the language
// the player chose.
const LastRelease = {
  [OldKey]: '\x05\xbcubo\x9ay\x00\xff\x7f\xb0\x04' + '\x04Annady\x00\xaa\xee2\x00' + '\x06nobody\x00\x00\x00\x00\x00'.repeat(6),
  'mubra/sound': 'off',
  'mubra/language': 'en',
};

test('a player coming back after an update finds the best eight, the sound off and the language chosen before', async ({ page }) => {
  await CountSounds(page);
  // Left by the last release's page, before this one's first start.
  await page.goto(Address('manifest.webmanifest'));
  await page.evaluate((Left) => {
    for (const [Key, Value] of Object.entries(Left)) localStorage.setItem(Key, Value);
  }, LastRelease);
  await OpenGame(page);
  const Table = Native('load', Desktop.toString('hex')).lines;
  expect(await Lines(page)).toEqual(Table);
  await expect(page.locator('html')).toHaveAttribute('lang', 'en');
  await ExpectMSwitchesSoundOn(page);
  await page.reload();
  await Ready(page);
  expect(await Lines(page)).toEqual(Table);
});

// Names made of the code page's upper half from First on, eight bytes each.
const UpperHalf = (First) => Buffer.concat(Array.from({ length: 8 }, (_, K) =>
  Buffer.from([8, ...Array.from({ length: 8 }, (_, I) => First + 8 * K + I), 0, 0, 0])));

const Odd = [
  ['a whole file, leftovers and all', Desktop],
  ['a short file', Desktop.subarray(0, 50)],
  ['a long file', Buffer.concat([Desktop, Buffer.from('trailing bytes')])],
  ['a bad length byte', Buffer.concat([Buffer.from([200]), Desktop.subarray(1)])],
  ['an empty file', Buffer.alloc(0)],
  ['names of the bytes 0x80 to 0xBF', UpperHalf(0x80)],
  ['names of the bytes 0xC0 to 0xFF', UpperHalf(0xC0)],
];

for (const [Name, Bytes] of Odd) {
  test(`import of ${Name} reads as the desktop reads it; export writes what the desktop writes`, async ({ page }, Info) => {
    const Expected = Native('load', Bytes.toString('hex') || '-');
    await OpenGame(page);
    const Chosen = Info.outputPath('score.scr');
    await writeFile(Chosen, Bytes);
    await page.locator('#import-file').setInputFiles(Chosen);
    await expect.poll(() => Lines(page)).toEqual(Expected.lines);
    const Download = page.waitForEvent('download');
    await page.getByText('Uložiť score.scr').click();
    const Saved = Info.outputPath('exported.scr');
    await (await Download).saveAs(Saved);
    expect((await readFile(Saved)).toString('hex')).toBe(Expected.export);
    // Kept: the next visit starts with the same table.
    await page.reload();
    await Ready(page);
    expect(await Lines(page)).toEqual(Expected.lines);
  });
}

// The database refusing the table when it is written, and a browser that
// opens none.
const Refusals = [
  ['a database that refuses the table', () => {
    IDBObjectStore.prototype.put = function () { throw new DOMException('full', 'QuotaExceededError'); };
  }],
  ['a browser that keeps nothing', () => {
    IDBFactory.prototype.open = function () { throw new DOMException('denied', 'SecurityError'); };
  }],
];

for (const [Name, Refuse] of Refusals) {
  test(`${Name}: the message, and the game goes on with its table in memory`, async ({ page }) => {
    await page.addInitScript(Refuse);
    await OpenGame(page);
    const Chosen = test.info().outputPath('score.scr');
    await writeFile(Chosen, Desktop);
    await page.locator('#import-file').setInputFiles(Chosen);
    const Message = page.getByRole('alertdialog', { name: 'Mubra' });
    await expect(Message).toContainText('Nemôžem uložiť score osem najlepších !!!');
    await Message.getByRole('button', { name: 'OK' }).click();
    await expect(Message).toBeHidden();
    await expect(page.locator('#label6')).toHaveText('1. Ľuboš 1200');
  });
}
