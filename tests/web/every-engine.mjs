// The player's main paths in each engine (Chromium, Firefox ESR, WebKitGTK):
// the intro as the desktop draws it, every playfield pixel a whole block
// of device pixels at the usual ratios, a game to its name prompt with its
// sounds and the name kept over a reload, offline after one visit, and
// export pausing a game. Run by node's test runner:
//   node --test tests/web/every-engine.mjs   (MUBRA_ENGINES=firefox,… picks)
import { describe, test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { once } from 'node:events';
import { mkdirSync, writeFileSync } from 'node:fs';
import { createInterface } from 'node:readline';
import { setTimeout as Sleep } from 'node:timers/promises';
import { EngineNames, OpenEngine, Until } from './engines.mjs';
import { Root, PageFolder, Native, Playfield, PagePoint, Heard, EffectLengths } from './kit.mjs';

// The screenshots kept beside the native build, apart from Playwright's
// results, which each of its runs clears.
const Shots = process.env.MUBRA_WEB_SHOTS || `${Root}/build/web-engine-shots`;
mkdirSync(Shots, { recursive: true });

// The built page served on a free port of 127.0.0.1 until Stop().
async function Serve() {
  const Server = spawn('python3', [`${Root}/web/serve.py`, PageFolder, '8700'], { stdio: ['ignore', 'pipe', 'inherit'] });
  const [Line] = await once(createInterface({ input: Server.stdout }), 'line');
  return {
    Address: Line.trim(),
    async Stop() {
      Server.kill('SIGINT');
      await once(Server, 'exit');
    },
  };
}

const Fitted = (Page) => Until(() => Page.evaluate(() => Boolean(document.querySelector('#form1.fitted'))
                                                  && !document.querySelector('#groupbox1[aria-busy]')),
                               'the page to be laid out and its best eight read');
const Visible = (Page, Id) => Page.evaluate((Id) => !document.getElementById(Id).hidden, Id);
const Text = (Page, Id) => Page.evaluate((Id) => document.getElementById(Id).textContent, Id);

async function Open(Page, Address) {
  await Page.Go(Address);
  await Fitted(Page);
}

// Counts what the page hands to Web Audio, as kit.mjs's CountSounds does,
// installed once the page is there (no engine-neutral way runs earlier).
const CountSounds = (Page) => Page.evaluate(() => {
  window.MubraHeard = [];
  const Start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function (...Args) {
    window.MubraHeard.push(this.buffer ? this.buffer.duration : -1);
    return Start.apply(this, Args);
  };
});

// Every playfield pixel, as the canvas holds it, is one whole Zoom × Zoom
// block of exactly its colour on the screen: a canvas a fraction off the
// device pixels blends its edges (and everything, when scaled). An engine
// may snap the canvas a device pixel off its layout box, so the blocks are
// looked for within two of it.
async function WholeBlocks(Page, Name) {
  const Field = await Playfield(Page);
  const Place = await Page.evaluate(() => {
    const Rect = document.getElementById('dxdraw1').getBoundingClientRect();
    return { Left: Rect.left, Top: Rect.top, Ratio: devicePixelRatio };
  });
  const Shot = await Page.Screenshot();
  writeFileSync(`${Shots}/${Name}.png`, Shot.Png);
  const Zoom = Field.Zoom;
  // Filling the window, the sharp scaling blends the blocks' edges: every
  // playfield pixel's middle is its colour.
  const MiddlesMismatch = (Left, Top, Most) => {
    const Wrong = [];
    for (let Y = 0; Y < 400 && Wrong.length < Most; ++Y) {
      for (let X = 0; X < 300 && Wrong.length < Most; ++X) {
        const Expected = Field.Pixels[Y * 300 + X];
        const At = ((Top + Math.floor((Y + 0.5) * Zoom)) * Shot.Width + Left + Math.floor((X + 0.5) * Zoom)) * 4;
        const Seen = (Shot.Data[At] << 16) | (Shot.Data[At + 1] << 8) | Shot.Data[At + 2];
        if (Seen !== Expected) Wrong.push(`(${X}, ${Y}): ${Seen.toString(16)} for ${Expected.toString(16)}`);
      }
    }
    return Wrong;
  };
  const Mismatches = (Left, Top, Most) => {
    if (!Number.isInteger(Zoom)) return MiddlesMismatch(Left, Top, Most);
    const Wrong = [];
    for (let Y = 0; Y < 400 * Zoom && Wrong.length < Most; ++Y) {
      for (let X = 0; X < 300 * Zoom && Wrong.length < Most; ++X) {
        const Expected = Field.Pixels[Math.floor(Y / Zoom) * 300 + Math.floor(X / Zoom)];
        const At = ((Top + Y) * Shot.Width + Left + X) * 4;
        const Seen = (Shot.Data[At] << 16) | (Shot.Data[At + 1] << 8) | Shot.Data[At + 2];
        if (Seen !== Expected) Wrong.push(`(${X}, ${Y}): ${Seen.toString(16)} for ${Expected.toString(16)}`);
      }
    }
    return Wrong;
  };
  let Best = null;
  for (const Dy of [0, 1, -1, 2, -2]) {
    for (const Dx of [0, 1, -1, 2, -2]) {
      const Left = Math.round(Place.Left * Place.Ratio) + Dx;
      const Top = Math.round(Place.Top * Place.Ratio) + Dy;
      const Wrong = Mismatches(Left, Top, 5);
      if (!Best || Wrong.length < Best.length) Best = Wrong;
      if (!Wrong.length) return { Zoom, Wrong };
    }
  }
  return { Zoom, Wrong: Best };
}

// Odd window widths and heights, where centring falls between pixels.
const Sizes = [
  { Ratio: 1, Width: 901, Height: 701 },
  { Ratio: 1.25, Width: 901, Height: 701 },
  { Ratio: 1.25, Width: 1279, Height: 719 },
  { Ratio: 1.5, Width: 899, Height: 699 },
  { Ratio: 2, Width: 701, Height: 551 },
  { Ratio: 3, Width: 451, Height: 869 },
];

const FarmerAt = 200;
const Latest = 4;

for (const Name of EngineNames) {
  describe(Name, () => {
    let Engine = null;
    let Site = null;
    before(async () => {
      Engine = OpenEngine(Name);
      Site = await Serve();
    });
    after(async () => {
      await Engine.Close();
      await Site.Stop();
    });

    test('the intro is the desktop\'s frame', async () => {
      const Intro = Native('frames', 1, 1).intro;
      const Page = await Engine.NewPage();
      await Open(Page, Site.Address);
      await Until(async () => (await Playfield(Page)).Hash === Intro, 'the intro', 10_000);
      writeFileSync(`${Shots}/${Name}-intro.png`, (await Page.Screenshot()).Png);
      await Page.Close();
    });

    for (const { Ratio, Width, Height } of Sizes) {
      test(`each playfield pixel a whole block at ${Ratio} device pixels a pixel, ${Width} × ${Height}`, async (Context) => {
        if (!Engine.Supports(Ratio)) return Context.skip(`${Name} here has whole device pixel ratios only`);
        const Page = await Engine.NewPage({ Width, Height, Ratio });
        await Open(Page, Site.Address);
        const Intro = Native('frames', 1, 1).intro;
        await Until(async () => (await Playfield(Page)).Hash === Intro, 'the intro', 10_000);
        assert.equal(await Page.evaluate(() => devicePixelRatio), Ratio);
        assert.deepEqual(await Page.evaluate(() => [innerWidth, innerHeight]), [Width, Height]);
        // WebKit may show a large canvas's first frame a little late.
        let Seen = await WholeBlocks(Page, `${Name}-${Ratio}-${Width}x${Height}`);
        for (let Try = 0; Try < 3 && Seen.Wrong.length; ++Try) {
          await Sleep(700);
          Seen = await WholeBlocks(Page, `${Name}-${Ratio}-${Width}x${Height}`);
        }
        const { Zoom, Wrong } = Seen;
        assert.ok(Zoom >= 1);
        assert.deepEqual(Wrong, [], `blocks not whole at ${Zoom} ×`);
        await Page.Close();
      });
    }

    test('a game to its name prompt, with the desktop\'s sounds; the name is kept over a reload', async () => {
      const Found = Native('seek', FarmerAt, Latest);
      const Games = Native('game', Found.seed, FarmerAt, Latest);
      const Page = await Engine.NewPage();
      await Open(Page, `${Site.Address}?seed=${Found.seed}`);
      await CountSounds(Page);
      await Page.Key('F2');
      const At = await PagePoint(Page, FarmerAt, 370);
      await Page.MouseMove(At.x, At.y);
      await Until(() => Visible(Page, 'form2'), 'the name prompt', 90_000);
      assert.equal(await Text(Page, 'label2'), String(Found.score));
      assert.ok(Games.map((Game) => JSON.stringify(Game.effects)).includes(JSON.stringify(await Heard(Page, EffectLengths()))),
        'the effects are the native game\'s, in order');
      await Until(() => Page.evaluate(() => document.activeElement.id === 'edit1'), 'the name field to have the keys');
      await Page.Type('Ľuboš');
      await Page.Click('#button1');
      await Until(async () => !(await Visible(Page, 'form2')), 'the prompt to close');
      const Line = `1. Ľuboš ${Found.score}`;
      assert.equal(await Text(Page, 'label6'), Line);
      await Page.Reload();
      await Fitted(Page);
      await Until(async () => (await Text(Page, 'label6')) === Line, 'the name after a reload');
      await Page.Close();
    });

    test('after one visit the page opens and plays with its host gone', async () => {
      const Host = await Serve();
      const Page = await Engine.NewPage();
      await Open(Page, Host.Address);
      await Until(() => Page.evaluate(() => Boolean(navigator.serviceWorker.controller)), 'the service worker', 15_000);
      await Host.Stop();
      await Page.Reload();
      await Fitted(Page);
      const Intro = Native('frames', 1, 1).intro;
      await Until(async () => (await Playfield(Page)).Hash === Intro, 'the intro offline', 10_000);
      await Page.Key('F2');
      await Until(async () => (await Playfield(Page)).Hash !== Intro, 'a game offline');
      await Page.Close();
    });

    test('export while a game runs pauses it as P does; P goes on', async () => {
      const Seed = 7;
      const Reference = Native('frames', Seed, 60);
      const Page = await Engine.NewPage();
      await Open(Page, `${Site.Address}?seed=${Seed}`);
      await Until(async () => (await Playfield(Page)).Hash === Reference.intro, 'the intro', 10_000);
      await Page.Key('F2');
      await Sleep(600);
      await Page.Click('#export');
      const Paused = (await Playfield(Page)).Hash;
      assert.ok(Reference.paused.includes(Paused), 'the frame is the desktop\'s paused one, "Prestávka" on it');
      // In front again, it waits for P.
      await Sleep(1000);
      assert.equal((await Playfield(Page)).Hash, Paused);
      await Page.Key('p');
      await Until(async () => (await Playfield(Page)).Hash !== Paused, 'the game to go on');
      await Page.Close();
    });
  });
}
