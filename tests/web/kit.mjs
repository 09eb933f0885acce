// What the page's tests share: where the page and the native reference
// are, the reference's answers, and reading the playfield off the canvas.
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { expect } from '@playwright/test';

export const Root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
export const PageFolder = process.env.MUBRA_WEB_PAGE || `${Root}/build-web`;
const Reference = process.env.MUBRA_WEB_REFERENCE || `${Root}/build/tests/web_reference`;

export function Address(Query = '') {
  return `${process.env.MUBRA_WEB_URL}${Query}`;
}

// The core run natively, as the desktop runs it (tests/web/reference.cpp).
export function Native(...Args) {
  return JSON.parse(execFileSync(Reference, Args.map(String), { encoding: 'utf8' }));
}

// The game's effects in their order, and the sprite list's indexes used here.
export const Effects = ['plink', 'buzz', 'splash', 'gulp', 'moo', 'levelup', 'gameover'];
export const Sprite = { Walking1: 4, Walking2: 5 };
export const Key = { P: 'p', F1: 'F1', F2: 'F2', M: 'm' };

// The playfield as the canvas shows it: the zoom (a fraction where the page
// fills the window), whether every playfield pixel is one whole block of
// equal device pixels, the pixels (0xRRGGBB, from the device pixel in each
// one's middle) and their hash as the reference makes it. The pixels leave
// the page packed: a driver that hands values over one by one (WebDriver
// BiDi) is slow with 120 000 of them.
export async function Playfield(Page) {
  const Field = await Page.evaluate(() => {
    const Canvas = document.getElementById('dxdraw1');
    const Zoom = Canvas.width / 300;
    const Down = Canvas.height / 400;
    const Data = Canvas.getContext('2d').getImageData(0, 0, Canvas.width, Canvas.height).data;
    const Bytes = new Uint8Array(300 * 400 * 3);
    let Crisp = Number.isInteger(Zoom) && Canvas.height === 400 * Zoom;
    let Hash = 2166136261;
    for (let Y = 0; Y < 400; ++Y) {
      for (let X = 0; X < 300; ++X) {
        const Corner = (Math.floor(Y * Down) * Canvas.width + Math.floor(X * Zoom)) * 4;
        const Middle = (Math.floor((Y + 0.5) * Down) * Canvas.width + Math.floor((X + 0.5) * Zoom)) * 4;
        for (let Part = 0; Part < 3; ++Part) {
          Hash ^= Data[Middle + Part];
          Hash = Math.imul(Hash, 16777619) >>> 0;
          Bytes[(Y * 300 + X) * 3 + Part] = Data[Middle + Part];
        }
        if (Zoom > 1 && Crisp) {
          const Far = ((Y * Zoom + Zoom - 1) * Canvas.width + X * Zoom + Zoom - 1) * 4;
          for (let Part = 0; Part < 3; ++Part) if (Data[Far + Part] !== Data[Corner + Part]) Crisp = false;
        }
      }
    }
    let Packed = '';
    for (let At = 0; At < Bytes.length; At += 0x8000) Packed += String.fromCharCode(...Bytes.subarray(At, At + 0x8000));
    return { Zoom, Crisp, Packed: btoa(Packed), Hash: Hash >>> 0 };
  });
  const Bytes = Buffer.from(Field.Packed, 'base64');
  const Pixels = new Array(300 * 400);
  for (let K = 0; K < Pixels.length; ++K) Pixels[K] = (Bytes[K * 3] << 16) | (Bytes[K * 3 + 1] << 8) | Bytes[K * 3 + 2];
  return { Zoom: Field.Zoom, Crisp: Field.Crisp, Pixels, Hash: Field.Hash };
}

// The share of a picture's drawn pixels that the playfield shows at (X, Y),
// over its rows First..Last (drops and the bucket may cover a few).
export function Match(Field, Picture, X, Y, First = 0, Last = Picture.height - 1) {
  let Drawn = 0;
  let Same = 0;
  for (let Row = First; Row <= Last; ++Row) {
    for (let Column = 0; Column < Picture.width; ++Column) {
      const Pixel = Picture.pixels[Row * Picture.width + Column];
      const At = X + Column;
      if (Pixel < 0 || At < 0 || At >= 300) continue;
      ++Drawn;
      if (Field.Pixels[(Y + Row) * 300 + At] === Pixel) ++Same;
    }
  }
  return Drawn ? Same / Drawn : 0;
}

// How well the playfield shows the farmer with his left edge at X: his
// head (rows 0..18), above the bucket, in either walking picture.
let Walking = null;
export async function FarmerShown(Page, X) {
  Walking ??= [Native('sprite', Sprite.Walking1), Native('sprite', Sprite.Walking2)];
  const Field = await Playfield(Page);
  return Math.max(...Walking.map((Picture) => Match(Field, Picture, X, 340, 0, 18)));
}

// His left edge, where the playfield shows him best: by the cow, she
// hides all but his first columns.
export async function FarmerAt(Page) {
  Walking ??= [Native('sprite', Sprite.Walking1), Native('sprite', Sprite.Walking2)];
  const Field = await Playfield(Page);
  let Best = 0;
  let At = -1;
  for (let X = 10; X <= 250; ++X) {
    const Shown = Math.max(...Walking.map((Picture) => Match(Field, Picture, X, 340, 0, 18)));
    if (Shown > Best) [Best, At] = [Shown, X];
  }
  return At;
}

// Rows of water in the bucket of a farmer whose left edge is X: its middle
// column read off the canvas alone, quick enough to see every tick.
export async function BucketRows(Page, X) {
  return Page.evaluate((X) => {
    const Water = (128 << 16) | (164 << 8) | 192;
    const Canvas = document.getElementById('dxdraw1');
    const Zoom = Canvas.width / 300;
    const Data = Canvas.getContext('2d').getImageData((X + 20) * Zoom, 359 * Zoom, 1, 30 * Zoom).data;
    let Rows = 0;
    for (let Row = 0; Row < 30; ++Row) {
      const At = Row * Zoom * 4;
      if (((Data[At] << 16) | (Data[At + 1] << 8) | Data[At + 2]) === Water) ++Rows;
    }
    return Rows;
  }, X);
}

export const Score = async (Page) => Number(await Page.locator('#label2').textContent());

// Where on the page (CSS pixels) the middle of playfield pixel (X, Y) is.
export async function PagePoint(Page, X, Y) {
  return Page.evaluate(([X, Y]) => {
    const Canvas = document.getElementById('dxdraw1');
    const Rect = Canvas.getBoundingClientRect();
    const Scale = Rect.width / 300;
    return { x: Rect.left + (X + 0.5) * Scale, y: Rect.top + (Y + 0.5) * Scale };
  }, [X, Y]);
}

// The page hidden and shown again, as a switch of apps does.
export const SetVisible = (Page, Visible) => Page.evaluate((Visible) => {
  Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (Visible ? 'visible' : 'hidden') });
  Object.defineProperty(document, 'hidden', { configurable: true, get: () => !Visible });
  document.dispatchEvent(new Event('visibilitychange'));
}, Visible);

// Counts the frames the page draws, to wait for ticks by. Installed before
// the page loads.
export const CountFrames = (Page) => Page.addInitScript(() => {
  window.MubraFrames = 0;
  const Put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...Args) {
    ++window.MubraFrames;
    return Put.apply(this, Args);
  };
});
export const FramesDrawn = (Page) => Page.evaluate(() => window.MubraFrames);

// The page laid out, its best eight read from the browser's storage and
// its intro drawn. The intro comes once, a second after the start, over
// whatever is there: a game started before it would show it for a tick.
// A page that starts afresh meanwhile (a new version taken) is awaited.
export async function Ready(Page) {
  await expect(Page.locator('#form1.fitted')).toBeVisible();
  await expect(Page.locator('#groupbox1')).not.toHaveAttribute('aria-busy');
  await expect.poll(() => Page.evaluate(() => {
    const Canvas = document.getElementById('dxdraw1');
    const Middle = Canvas.getContext('2d').getImageData(Canvas.width >> 1, Canvas.height >> 1, 1, 1).data;
    return Middle[0] + Middle[1] + Middle[2] > 0;
  }).catch(() => false), { message: 'the intro drawn over the black playfield' }).toBe(true);
}

export async function OpenGame(Page, Query = '') {
  await Page.goto(Address(Query));
  await Ready(Page);
}

// The best eight as the panel shows them.
export async function Lines(Page) {
  return Page.locator('#groupbox1 .line13').allTextContents();
}

// Counts what the page hands to Web Audio: every source started, named by
// the effect whose length its buffer has, and every effect decoded.
// Installed before the page loads.
export async function CountSounds(Page) {
  await Page.addInitScript(() => {
    window.MubraHeard = [];
    window.MubraDecoded = 0;
    const Start = AudioBufferSourceNode.prototype.start;
    AudioBufferSourceNode.prototype.start = function (...Args) {
      window.MubraHeard.push(this.buffer ? this.buffer.duration : -1);
      return Start.apply(this, Args);
    };
    const Decode = BaseAudioContext.prototype.decodeAudioData;
    BaseAudioContext.prototype.decodeAudioData = function (...Args) {
      return Decode.apply(this, Args).then((Buffer) => {
        ++window.MubraDecoded;
        return Buffer;
      });
    };
  });
}

export async function Heard(Page, Lengths) {
  const Durations = await Page.evaluate(() => window.MubraHeard.slice());
  return Durations.map((Duration) => {
    let Best = -1;
    Lengths.forEach((Length, Index) => {
      if (Best < 0 || Math.abs(Length - Duration) < Math.abs(Lengths[Best] - Duration)) Best = Index;
    });
    return Best;
  });
}

// Each effect's length in seconds, from its sound file.
export function EffectLengths() {
  return Effects.map((Name) => {
    const Bytes = readFileSync(`${Root}/assets/${Name}.wav`);
    const Rate = Bytes.readUInt32LE(24);
    const Frame = Bytes.readUInt16LE(32);
    for (let At = 12; At + 8 <= Bytes.length;) {
      const Size = Bytes.readUInt32LE(At + 4);
      if (Bytes.toString('latin1', At, At + 4) === 'data') return Size / Frame / Rate;
      At += 8 + Size + (Size % 2);
    }
    throw new Error(`${Name}.wav has no samples`);
  });
}

// The sound was off: M, pressed once every effect is decoded, switches it
// on, and its plink says so. The first key on the page is the gesture that
// lets the browser play, so another key (none of the game's) comes first.
export async function ExpectMSwitchesSoundOn(Page) {
  await Page.keyboard.press('x');
  await expect.poll(() => Page.evaluate(() => window.MubraDecoded)).toBe(Effects.length);
  const Before = await Page.evaluate(() => window.MubraHeard.length);
  await Page.keyboard.press(Key.M);
  const Lengths = EffectLengths();
  await expect.poll(async () => (await Heard(Page, Lengths)).slice(Before)).toEqual([Effects.indexOf('plink')]);
}
