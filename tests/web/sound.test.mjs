// The sound's moments on the page: the audio context runs through a game,
// so that an effect after a quiet spell starts at once, and sleeps in a
// pause; after a phone call the game is heard again without a reload; M's
// choice is kept for the next visit.
import { test, expect } from '@playwright/test';
import { OpenGame, CountSounds, ExpectMSwitchesSoundOn, Key } from './kit.mjs';

// Installed before the page loads. Every context the page makes, each able
// to go "interrupted" as Safari's does in a call (its resume() then settles
// never, while the interruption lasts); the state of its context as each
// source starts; and the page's visibility, turned by the test.
async function StandIns(Page) {
  await Page.addInitScript(() => {
    const Real = window.AudioContext;
    window.MubraContexts = [];
    window.MubraStarts = [];
    window.AudioContext = class extends Real {
      constructor(...Args) {
        super(...Args);
        this.Interrupted = false;
        window.MubraContexts.push(this);
      }
      get state() { return this.Interrupted ? 'interrupted' : super.state; }
      resume() { return this.Interrupted ? new Promise(() => {}) : super.resume(); }
      Interrupt() {
        this.Interrupted = true;
        super.suspend();
        this.dispatchEvent(new Event('statechange'));
      }
    };
    const Start = AudioBufferSourceNode.prototype.start;
    AudioBufferSourceNode.prototype.start = function (...Args) {
      window.MubraStarts.push(this.context.state);
      return Start.apply(this, Args);
    };
    let Hidden = false;
    Object.defineProperty(Document.prototype, 'visibilityState', { get: () => (Hidden ? 'hidden' : 'visible') });
    Object.defineProperty(Document.prototype, 'hidden', { get: () => Hidden });
    window.MubraSetHidden = (Value) => {
      Hidden = Value;
      document.dispatchEvent(new Event('visibilitychange'));
    };
  });
}

const State = (Page) => Page.evaluate(() => window.MubraContexts.at(-1).state);
const Starts = (Page) => Page.evaluate(() => window.MubraStarts.slice());

// Sound off and on: the plink that says so, on a running context.
async function ExpectPlinkAtOnce(Page) {
  const Before = (await Starts(Page)).length;
  await Page.keyboard.press(Key.M);
  await Page.keyboard.press(Key.M);
  await expect.poll(async () => (await Starts(Page)).length).toBeGreaterThan(Before);
  expect(await Starts(Page)).toEqual(Array((await Starts(Page)).length).fill('running'));
}

test('in a game the context keeps running, so that an effect after a quiet spell starts at once; paused, it sleeps', async ({ page }) => {
  await StandIns(page);
  await OpenGame(page, '?seed=7');
  // The key that starts the game is the gesture that unlocks the sound.
  await page.keyboard.press(Key.F2);
  await expect.poll(() => State(page)).toBe('running');
  // Longer than a page at rest waits before it lets its context sleep.
  await page.waitForTimeout(3000);
  expect(await State(page)).toBe('running');
  await ExpectPlinkAtOnce(page);
  // An effect started now is heard within 50 ms: the context's buffer and
  // the way out to the device.
  const Latency = await page.evaluate(() => {
    const Context = window.MubraContexts.at(-1);
    return Context.baseLatency + Context.outputLatency;
  });
  expect(Latency).toBeLessThanOrEqual(0.05);
  await page.keyboard.press(Key.P);
  await expect.poll(() => State(page), { timeout: 6000 }).toBe('suspended');
});

for (const { Case, Ends, Contexts } of [
  { Case: 'ends with the call: the context is resumed', Ends: true, Contexts: 1 },
  { Case: 'outlasts the call: a new context is made', Ends: false, Contexts: 2 },
]) {
  test(`back in sight after a call the game is heard again; an interruption that ${Case}`, async ({ page }) => {
    await StandIns(page);
    await OpenGame(page, '?seed=7');
    await page.keyboard.press(Key.F2);
    await expect.poll(() => State(page)).toBe('running');
    await page.evaluate(() => {
      window.MubraSetHidden(true);
      window.MubraContexts.at(-1).Interrupt();
    });
    await page.waitForTimeout(500);
    await page.evaluate((Ends) => {
      if (Ends) window.MubraContexts.at(-1).Interrupted = false;
      window.MubraSetHidden(false);
    }, Ends);
    await expect.poll(() => State(page), { timeout: 8000 }).toBe('running');
    expect(await page.evaluate(() => window.MubraContexts.length)).toBe(Contexts);
    await ExpectPlinkAtOnce(page);
  });
}

test('the sound switched off with M, held down or pressed, stays off at the next visit', async ({ context }) => {
  const First = await context.newPage();
  await OpenGame(First);
  // Held, with the keyboard's repeats, M switches once.
  await First.keyboard.down(Key.M);
  for (let Repeat = 0; Repeat < 3; ++Repeat) await First.keyboard.down(Key.M);
  await First.keyboard.up(Key.M);
  await First.close();
  const Next = await context.newPage();
  await CountSounds(Next);
  await OpenGame(Next);
  await ExpectMSwitchesSoundOn(Next);
});
