// The web page's bench, in Debian's Chromium (headless): what the first
// visit transfers, compressed as a static host sends it; navigation to the
// first frame; CPU and memory of all the browser's processes while a game
// plays. Each beside the page's floor (the page with its game replaced by
// a module painting one frame; for CPU, repainting it every 75 ms, and with
// the sound on holding a running audio context as the game does) and a
// bare page, in turns in the same run. Prints figures, fails on none.
//
//   node bench/web/web.mjs URL-OF-PAGE URL-OF-FLOOR URL-OF-BARE-PAGE PAGE-FOLDER
import { chromium } from 'playwright-core';
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { join, relative } from 'node:path';
import { gzipSync } from 'node:zlib';

const [PageUrl, FloorUrl, BareUrl, Folder] = process.argv.slice(2);
// A browser's start varies by tens of milliseconds from one run to the
// next on a small machine: enough runs for a median that holds still.
const Runs = Number(process.env.MUBRA_BENCH_RUNS || 15);
// CPU: rounds of the five (the game with and without sound, the floor with
// and without a running audio context, the bare page) in an order drawn by lot each round, each measured over this
// window once it has settled; a ratio is taken within each round.
const PlaySeconds = Number(process.env.MUBRA_BENCH_SECONDS || 15);
const PlayRuns = Number(process.env.MUBRA_BENCH_PLAYS || 6);
const SettleMs = 2000;
// A headless Chromium that has just started loads its own address bar's
// pages (the omnibox popup, a hundred and more modules) while the first page
// loads, competing with it for the machine: those are switched off, so that
// the page and the bare page are measured and not the browser's start.
const Launch = {
  executablePath: process.env.MUBRA_CHROMIUM || '/usr/bin/chromium',
  args: ['--no-sandbox', '--disable-features=WebUIOmniboxPopup,WebUIOmniboxFullPopup,WebUIOmniboxAimPopup'],
};
const Viewport = { viewport: { width: 900, height: 700 }, deviceScaleFactor: 1 };

function Quantile(Values, Share) {
  const Sorted = [...Values].sort((A, B) => A - B);
  return Sorted[Math.floor((Sorted.length - 1) * Share + 0.5)];
}
const Median = (Values) => Quantile(Values, 0.5);
const Spread = (Values) => `${Quantile(Values, 0.25).toFixed(0)}–${Quantile(Values, 0.75).toFixed(0)}`;

function Files(Dir) {
  return readdirSync(Dir).flatMap((Name) => {
    const Path = join(Dir, Name);
    return statSync(Path).isDirectory() ? Files(Path) : [Path];
  });
}

// The first visit: the page's own requests and the service worker's copy
// of every file, each file sent once, gzipped where that makes it smaller.
async function Transfer() {
  const Browser = await chromium.launch(Launch);
  const Context = await Browser.newContext(Viewport);
  const Page = await Context.newPage();
  await Page.goto(PageUrl);
  await Page.evaluate(() => navigator.serviceWorker.ready);
  const Fetched = await Page.evaluate(() => performance.getEntriesByType('resource').map((Entry) => Entry.name));
  await Browser.close();
  let Sent = 0;
  let Raw = 0;
  const Largest = [];
  for (const Path of Files(Folder)) {
    const Bytes = readFileSync(Path);
    const Size = Math.min(Bytes.length, gzipSync(Bytes, { level: 9 }).length);
    Sent += Size;
    Raw += Bytes.length;
    Largest.push([Size, relative(Folder, Path)]);
  }
  Largest.sort((A, B) => B[0] - A[0]);
  return { Sent, Raw, Requests: Fetched.length + 1, Largest: Largest.slice(0, 4) };
}

// Milliseconds from navigation to the first frame drawn on the playfield's
// canvas (Drawn), and to the rendering that puts it on the screen, once
// the page has done whatever else it did in the same turn (Shown: its
// animation frame, which comes before anything the page put off till then).
async function FirstFrame(Url) {
  const Browser = await chromium.launch(Launch);
  const Page = await Browser.newPage(Viewport);
  await Page.addInitScript(() => {
    const Mark = () => {
      if (window.FirstFrame) return;
      window.FirstFrame = performance.now();
      requestAnimationFrame(() => { window.FirstShown = performance.now(); });
    };
    for (const Name of ['drawImage', 'putImageData']) {
      const Original = CanvasRenderingContext2D.prototype[Name];
      CanvasRenderingContext2D.prototype[Name] = function (...Args) {
        if (this.canvas.id === 'dxdraw1') Mark();
        return Original.apply(this, Args);
      };
    }
  });
  await Page.goto(Url);
  await Page.waitForFunction(() => window.FirstShown);
  const Time = await Page.evaluate(() => ({ Drawn: window.FirstFrame, Shown: window.FirstShown }));
  await Browser.close();
  return Time;
}

// Every process of the browser: its own and all below it.
function Tree(Root) {
  const Children = new Map();
  for (const Name of readdirSync('/proc')) {
    if (!/^\d+$/.test(Name)) continue;
    try {
      const Stat = readFileSync(`/proc/${Name}/stat`, 'utf8');
      const Parent = Number(Stat.slice(Stat.lastIndexOf(')') + 2).split(' ')[1]);
      if (!Children.has(Parent)) Children.set(Parent, []);
      Children.get(Parent).push(Number(Name));
    } catch { /* gone */ }
  }
  const All = [Root];
  for (let I = 0; I < All.length; ++I) All.push(...(Children.get(All[I]) || []));
  return All;
}

// CPU ticks of every thread of Pids, by the kind of its process and the
// thread's name ("renderer Compositor"), so that a difference can be traced.
function CpuTicks(Pids) {
  const Ticks = new Map();
  for (const Pid of Pids) {
    try {
      const Kind = readFileSync(`/proc/${Pid}/cmdline`, 'utf8').match(/--type=([a-z-]+)/)?.[1] ?? 'browser';
      for (const Task of readdirSync(`/proc/${Pid}/task`)) {
        const Stat = readFileSync(`/proc/${Pid}/task/${Task}/stat`, 'utf8');
        const Name = `${Kind} ${Stat.slice(Stat.indexOf('(') + 1, Stat.lastIndexOf(')')).replace(/[\d:]+$/, '')}`;
        const Fields = Stat.slice(Stat.lastIndexOf(')') + 2).split(' ');
        Ticks.set(Name, (Ticks.get(Name) ?? 0) + Number(Fields[11]) + Number(Fields[12]));
      }
    } catch { /* gone */ }
  }
  return Ticks;
}

function PssKiB(Pids) {
  let Total = 0;
  for (const Pid of Pids) {
    try {
      const Match = readFileSync(`/proc/${Pid}/smaps_rollup`, 'utf8').match(/^Pss:\s+(\d+)/m);
      if (Match) Total += Number(Match[1]);
    } catch { /* gone */ }
  }
  return Total;
}

// CPU (per cent of one core, in all and by thread) and memory (PSS, MiB)
// of the whole browser over PlaySeconds, after Start has set the page
// going (Prepare runs in the page before it loads).
async function Playing(Url, Start, Prepare = () => {}) {
  const Server = await chromium.launchServer(Launch);
  const Browser = await chromium.connect(Server.wsEndpoint());
  const Page = await Browser.newPage(Viewport);
  await Page.addInitScript(Prepare);
  await Page.goto(Url);
  await Start(Page);
  await Page.waitForTimeout(SettleMs);
  const Root = Server.process().pid;
  const Before = CpuTicks(Tree(Root));
  const Began = performance.now();
  await Page.waitForTimeout(PlaySeconds * 1000);
  const Pids = Tree(Root);
  const After = CpuTicks(Pids);
  const Seconds = (performance.now() - Began) / 1000;
  const Memory = PssKiB(Pids) / 1024;
  await Browser.close();
  await Server.close();
  // Ticks are hundredths of a second: so many a second are per cent of a core.
  const Threads = new Map([...After].map(([Name, Ticks]) => [Name, (Ticks - (Before.get(Name) ?? 0)) / Seconds]));
  const Cpu = [...Threads.values()].reduce((Sum, Share) => Sum + Share, 0);
  return { Cpu, Threads, Memory };
}

// The page beside its floor, then the bare page as a second line.
const Report = (Name, Page, Floor, Bare, Unit) => {
  console.log(`${Name}: page ${Page.toFixed(1)} ${Unit}, floor ${Floor.toFixed(1)} ${Unit}, ratio ${(Page / Floor).toFixed(2)}`);
  console.log(`  beside the bare page: ${Bare.toFixed(1)} ${Unit}, ratio ${(Page / Bare).toFixed(2)}`);
};

const Sent = await Transfer();
console.log(`first visit: ${(Sent.Sent / 1024).toFixed(1)} KiB compressed (${(Sent.Raw / 1024).toFixed(1)} KiB as files, `
  + `${Sent.Requests} requests by the page); largest: ${Sent.Largest.map(([S, N]) => `${N} ${(S / 1024).toFixed(1)} KiB`).join(', ')}`);

// Each turn visits the three in an order drawn by lot, so that none gains
// from going first or last.
function Shuffled(List) {
  const Copy = [...List];
  for (let I = Copy.length - 1; I > 0; --I) {
    const J = Math.floor(Math.random() * (I + 1));
    [Copy[I], Copy[J]] = [Copy[J], Copy[I]];
  }
  return Copy;
}
const Frames = { Page: [], Floor: [], Bare: [] };
const Urls = { Page: PageUrl, Floor: FloorUrl, Bare: BareUrl };
for (let Run = 0; Run < Runs; ++Run)
  for (const Name of Shuffled(Object.keys(Frames))) Frames[Name].push(await FirstFrame(Urls[Name]));
for (const [Moment, Title] of [['Drawn', 'navigation to first frame'], ['Shown', 'navigation to first frame on the screen']]) {
  const Times = Object.fromEntries(Object.entries(Frames).map(([Name, List]) => [Name, List.map((Time) => Time[Moment])]));
  Report(`${Title} (median of ${Runs})`, Median(Times.Page), Median(Times.Floor), Median(Times.Bare), 'ms');
  console.log(`  middle half: page ${Spread(Times.Page)} ms, floor ${Spread(Times.Floor)} ms, bare ${Spread(Times.Bare)} ms`);
  console.log(`  each run's ratio to the floor: ${Times.Page.map((Time, Run) => (Time / Times.Floor[Run]).toFixed(2)).join(' ')}`);
}

// In turns, so that whatever else the machine does falls on all alike.
const PlayGame = async (Page) => {
  await Page.locator('#form1.fitted').waitFor();
  await Page.keyboard.press('F2');
  const Box = await Page.locator('#dxdraw1').boundingBox();
  await Page.mouse.move(Box.x + 150, Box.y + 370);
};
const SoundOff = () => localStorage.setItem('mubra/sound', 'off');
// The floor heard: its audio context started by a key, as the game's is.
const HoldAudio = async (Page) => {
  await Page.keyboard.press('F2');
  await Page.waitForFunction(() => window.FloorAudio?.state === 'running');
};
const Kinds = {
  Games: () => Playing(PageUrl, PlayGame),
  Silent: () => Playing(PageUrl, PlayGame, SoundOff),
  Floors: () => Playing(`${FloorUrl}?repaint`, async () => {}),
  Heard: () => Playing(`${FloorUrl}?repaint&audio`, HoldAudio),
  Bares: () => Playing(`${BareUrl}?repaint`, async () => {}),
};
const Plays = Object.fromEntries(Object.keys(Kinds).map((Name) => [Name, []]));
for (let Run = 0; Run < PlayRuns; ++Run)
  for (const Name of Shuffled(Object.keys(Kinds))) Plays[Name].push(await Kinds[Name]());
const Of = (List, Name) => Median(List.map((Item) => Item[Name]));
const Each = (List) => List.map((Item) => Item.Cpu.toFixed(1)).join(' ');
// Each round's ratio to that round's floor: its median and its range.
const Rounds = (List, Floors) => {
  const Ratios = List.map((Item, Run) => Item.Cpu / Floors[Run].Cpu);
  return `each round ${Ratios.map((Ratio) => Ratio.toFixed(2)).join(' ')}; median ${Median(Ratios).toFixed(2)}, `
    + `range ${Math.min(...Ratios).toFixed(2)}–${Math.max(...Ratios).toFixed(2)}`;
};
// The threads whose median share differs most from the floor's.
const Beyond = (List, Floors) => {
  const Names = new Set([...List, ...Floors].flatMap((Item) => [...Item.Threads.keys()]));
  const Share = (Of, Name) => Median(Of.map((Item) => Item.Threads.get(Name) ?? 0));
  return [...Names].map((Name) => [Name, Share(List, Name) - Share(Floors, Name)])
    .filter(([, Difference]) => Math.abs(Difference) >= 0.2)
    .sort((A, B) => Math.abs(B[1]) - Math.abs(A[1]))
    .map(([Name, Difference]) => `${Name} ${Difference > 0 ? '+' : ''}${Difference.toFixed(1)}`).join(', ') || 'none';
};
// Sound on against the floor holding a running audio context, sound off
// against the plain floor.
for (const [Title, Game, Floors] of [
  [`CPU while playing, sound on, beside the floor with a running audio context (median of ${PlayRuns} rounds × ${PlaySeconds} s)`,
    Plays.Games, Plays.Heard],
  ['CPU while playing, sound off, beside the plain floor', Plays.Silent, Plays.Floors]]) {
  Report(Title, Of(Game, 'Cpu'), Of(Floors, 'Cpu'), Of(Plays.Bares, 'Cpu'), '% of a core');
  console.log(`  ratio to the floor: ${Rounds(Game, Floors)}`);
  console.log(`  beyond the floor, by thread: ${Beyond(Game, Floors)}`);
}
console.log(`  each run: page ${Each(Plays.Games)}, sound off ${Each(Plays.Silent)}, floor with audio ${Each(Plays.Heard)}, `
  + `floor ${Each(Plays.Floors)}, bare ${Each(Plays.Bares)}`);
Report('memory while playing (PSS)', Of(Plays.Games, 'Memory'), Of(Plays.Floors, 'Memory'), Of(Plays.Bares, 'Memory'), 'MiB');
