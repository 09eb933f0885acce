// The page's front of the game: it starts the core (WebAssembly), writes
// the window's texts from the core's catalogue in a language other than
// the one the page was built in, and hands the core the page's parts that
// web/front.js answers the game with: the canvas, the panel's text, the
// windows, the timers, the sound and the best eight's storage. Built, this
// module and those it imports are joined into one that follows the core's
// own (--extern-post-js), whose CreateCore makes the core.
import { TActivity, TPageTimer } from './timer.mjs';
import { TFit } from './fit.mjs';
import { BuiltCatalogue, ShowTexts, Lay, Sizes } from './layout.mjs';
import { ListenKeys, ListenPointer } from './input.mjs';
import { ListenGamepad } from './gamepad.mjs';
import { TAudio } from './audio.mjs';
import { TForm2, TForm3, TMessage } from './windows.mjs';
import { TStore } from './store.mjs';
import { TWakeLock } from './wakelock.mjs';
import { TUpdate } from './update.mjs';

const $ = (Id) => document.getElementById(Id);
const Utf8 = new TextEncoder();
const FromUtf8 = new TextDecoder();

// A seed in the address (?seed=N) replays the same game; otherwise the clock.
function Seed() {
  const Given = new URLSearchParams(location.search).get('seed');
  if (Given !== null && /^\d{1,10}$/.test(Given)) return Number(Given) >>> 0;
  return (Date.now() ^ Math.floor(performance.now() * 1000)) >>> 0;
}

// A name as the characters the player sees: a letter with its accents, or
// an emoji sequence, is one. Composed first, as the desktop composes it: a
// letter typed with a combining accent is the one letter the code page has.
function Characters(Typed) {
  const Text = Typed.normalize('NFC');
  if (typeof Intl !== 'undefined' && Intl.Segmenter)
    return [...new Intl.Segmenter('sk', { granularity: 'grapheme' }).segment(Text)].map((Part) => Part.segment);
  return Array.from(Text);
}

// The core instantiated from Compiled, its module compiled while the page
// was loading, answering the game's calls with the page's Parts.
function LoadCore(Compiled, Parts) {
  return CreateCore({
    Page: Parts,
    instantiateWasm(Imports, Receive) {
      Compiled.then((Module) => WebAssembly.instantiate(Module, Imports)).then(Receive);
      return {};
    },
  });
}

// The name's characters handed to the game, as boundary.h's NameEntered reads them.
function EnterName(Game, Characters) {
  const Parts = Characters.map((Character) => Utf8.encode(Character));
  const Size = 4 * Parts.length + Parts.reduce((Sum, Part) => Sum + Part.length, 0);
  const At = Game._InputBuffer(Size);
  const Lengths = new DataView(Game.HEAPU8.buffer, At, 4 * Parts.length);
  let Next = At + 4 * Parts.length;
  Parts.forEach((Part, K) => {
    Lengths.setUint32(4 * K, Part.length, true);
    Game.HEAPU8.set(Part, Next);
    Next += Part.length;
  });
  Game._NameEntered(Parts.length);
}

// The catalogue in Language: everything the window shows and takes; the
// first language's is in the page, another read from the core once.
const Catalogues = [BuiltCatalogue()];
function Catalogue(Game, Language) {
  if (!Catalogues[Language]) {
    const At = Game._Catalogue(Language);
    Catalogues[Language] = JSON.parse(FromUtf8.decode(Game.HEAPU8.subarray(At, Game.HEAPU8.indexOf(0, At))));
  }
  return Catalogues[Language];
}

// Then(), once the first frame is on the screen: after the rendering that
// follows this task, or, in a page out of sight that renders nothing, soon.
function AfterFirstFrame(Then) {
  let Done = false;
  const Once = () => {
    if (Done) return;
    Done = true;
    Then();
  };
  requestAnimationFrame(() => setTimeout(Once));
  setTimeout(Once, 1000);
}

const Remembered = 'mubra/language';

// The language the page starts in, by its place in Codes: the address's
// (?lang=en), else the one the player last switched to here, else the
// first of the browser's languages that the game has, else the game's own,
// the first.
function StartLanguage(Codes) {
  let Code = new URLSearchParams(location.search).get('lang');
  if (!Codes.includes(Code)) {
    try {
      Code = localStorage.getItem(Remembered);
    } catch {
      Code = null;   // a browser that keeps nothing goes by its languages
    }
  }
  if (!Codes.includes(Code))
    Code = (navigator.languages ?? []).map((Name) => Name.split('-')[0].toLowerCase()).find((Name) => Codes.includes(Name));
  return Math.max(0, Codes.indexOf(Code));
}

function RememberLanguage(Code) {
  try {
    localStorage.setItem(Remembered, Code);
  } catch {
    // A browser that keeps nothing only forgets the choice.
  }
}

async function Start() {
  // What does not change with the language: the layout, the keys, the
  // playfield's size, the numbers the game is handed and the effects.
  const First = Catalogues[0];
  const { playfield: Playfield, keys: Keys, states: State } = First;
  const Form1 = $('form1');
  // A new version that waited for this start is taken before the page
  // spends anything on the old one.
  const Update = new TUpdate($('update'));
  Update.TakeWaiting();
  const Canvas = $('dxdraw1');
  const Context = Canvas.getContext('2d', { alpha: false });
  // The frame at its own size, then enlarged into the canvas by whole
  // blocks; to fill a window, enlarged into Large, then smoothed down into
  // the canvas.
  const Back = document.createElement('canvas');
  const BackContext = Back.getContext('2d', { alpha: false });
  const Large = document.createElement('canvas');
  const LargeContext = Large.getContext('2d', { alpha: false });
  let Fit = null;
  let FrameAt = 0;         // where the core keeps the last frame presented
  let Shown = null;        // the ImageData over it

  // The last frame presented, the box of it that changed, or all of it for
  // a repaint at a new zoom; straight from the core's memory, its view made
  // anew only when that memory has grown (a new buffer).
  const Paint = (Left = 0, Top = 0, Width = Back.width, Height = Back.height) => {
    if (!FrameAt) return;
    const Buffer = Game.HEAPU8.buffer;
    if (!Shown || Shown.data.buffer !== Buffer || Shown.data.byteOffset !== FrameAt)
      Shown = new ImageData(new Uint8ClampedArray(Buffer, FrameAt, Back.width * Back.height * 4), Back.width);
    const Frame = Shown;
    // At 1 × the frame goes straight to the canvas.
    if (Canvas.width === Back.width) {
      Context.putImageData(Frame, 0, 0, Left, Top, Width, Height);
      return;
    }
    BackContext.putImageData(Frame, 0, 0, Left, Top, Width, Height);
    const Zoom = Fit.Enlarged;
    if (Zoom === Fit.Scale) {
      Context.imageSmoothingEnabled = false;
      Context.drawImage(Back, Left, Top, Width, Height, Left * Zoom, Top * Zoom, Width * Zoom, Height * Zoom);
      return;
    }
    if (Large.width !== Back.width * Zoom) {
      Large.width = Back.width * Zoom;
      Large.height = Back.height * Zoom;
      [Left, Top, Width, Height] = [0, 0, Back.width, Back.height];
      LargeContext.imageSmoothingEnabled = false;
      LargeContext.drawImage(Back, 0, 0, Large.width, Large.height);
    } else {
      LargeContext.imageSmoothingEnabled = false;
      LargeContext.drawImage(Back, Left, Top, Width, Height, Left * Zoom, Top * Zoom, Width * Zoom, Height * Zoom);
    }
    // Smoothed, a block's edge reaches a device pixel into its neighbours;
    // the whole of Large is drawn, clipped, so that the boxes meet without
    // a seam.
    const Across = Canvas.width / Back.width;
    const Down = Canvas.height / Back.height;
    const X = Math.max(0, Math.floor(Left * Across) - 1);
    const Y = Math.max(0, Math.floor(Top * Down) - 1);
    Context.save();
    Context.beginPath();
    Context.rect(X, Y, Math.ceil((Left + Width) * Across) + 1 - X, Math.ceil((Top + Height) * Down) + 1 - Y);
    Context.clip();
    Context.imageSmoothingEnabled = true;
    Context.imageSmoothingQuality = 'low';
    Context.drawImage(Large, 0, 0, Canvas.width, Canvas.height);
    Context.restore();
  };

  const Activity = new TActivity();
  const Audio = new TAudio(Activity);
  const Form2 = new TForm2($('form2'));
  const Form3 = new TForm3($('form3'));
  const Message = new TMessage($('message'));

  const Lines = ['label6', 'label7', 'label8', 'label9', 'label10', 'label11', 'label12', 'label13'].map($);
  const DesignedLines = Lines.map((Line) => Line.textContent);

  const WakeLock = new TWakeLock();
  let Pad = null;          // the gamepads, listened for once the first frame is shown

  let Game = null;
  const Codes = First.languages;
  let Language = 0;        // the game's, as it last told the page (first the page's own)
  // The game's timers, each made when the game first sets it.
  const Timers = [];
  const Timer = (Id) => (Timers[Id] ??= new TPageTimer(Activity, () => Game._TimerFired(Id)));
  // Whether a game runs, as the game last told: the sound's device, the
  // screen kept on and the gamepads follow it, and a new version is
  // offered only between games (not in a pause).
  let Running = false;
  const GameStateChanged = (Now) => {
    Running = Now === State.Running;
    Audio.SetRunning(Running);
    WakeLock.SetRunning(Running);
    Pad?.SetRunning(Running);
    Update.SetBetweenGames(Now === State.Over);
  };
  const Store = new TStore(First.scoreFile);
  const Loaded = Store.Load();
  let Unsaved = false;     // a name entered since the page was last hidden
  let Chosen = null;       // a chosen file that the storage refused, while the game reads it

  Game = await LoadCore(window.MubraCoreCompiled, {
    Present(At, Left, Top, Width, Height) {
      FrameAt = At;
      Paint(Left, Top, Width, Height);
    },
    ScoreLabel: $('label2'),
    Lines,
    Form2,
    Form3,
    Message,
    Audio,
    Store,
    Timer,
    ReadScoreFile: () => Chosen ?? Store.ReadBytes(),
    GameStateChanged,
    LanguageChanged(Now) {
      if (Now !== Language) ShowTexts(Catalogue(Game, Now));
      Language = Now;
    },
  });
  Back.width = Playfield.width;
  Back.height = Playfield.height;
  Fit = new TFit(Form1, Canvas, Sizes(First), () => Paint());
  // A canvas the browser gave back blank (after its graphics process went
  // down, say) is drawn whole: the core presents only what changes.
  for (const Each of [Canvas, Back]) Each.addEventListener('contextrestored', () => Paint());
  Lay(First, Fit);
  Audio.Effects = First.effects;
  Game._Start(Seed());
  Game._SetLanguage(StartLanguage(Codes));
  Game._ApplicationActive(Activity.Active ? 1 : 0);
  Game._InitSoundOn(Audio.On ? 1 : 0);
  Game._FormCreate();
  // The best eight as stored, read as the game reads its file at the start,
  // once the browser's database answers: on a first visit it makes the
  // database then, which takes longer than the first frame. Till then the
  // lines show no table rather than one that may not be the player's.
  Loaded.then(() => {
    Game._LoadScore();
    $('groupbox1').removeAttribute('aria-busy');
  });

  // The table is stored while no other tab of the page touches it; a save
  // that fails says so and the game goes on with its table in memory.
  const Save = () => Store.Turn(() => Game._SaveScore()).then((Stored) => {
    if (!Stored) Message.Show();
  });

  Form2.OnClose = (Name) => {
    Unsaved = true;
    EnterName(Game, Characters(Name));
    Form1.focus();
    // A tab may be closed without warning: nothing waits for a close.
    Save().then(() => Store.AskToKeep());
  };
  Message.OnClose = () => Form1.focus();
  Form3.OnHide = () => Form1.focus();

  // Out of sight, the game halts, and a table with a new name is stored
  // once more.
  Activity.OnChange((Active) => {
    Game._ApplicationActive(Active ? 1 : 0);
    if (!Active) Audio.Hush();
    if (document.visibilityState === 'hidden' && Unsaved) {
      Unsaved = false;
      Save();
    }
  });

  const Command = (Key, Shift, Repeat) => {
    // Holding M or L down switches once.
    if (Key === Keys.M) {
      if (Repeat) return;
      Audio.SetOn(!Audio.On);
      Game._SetSoundOn(Audio.On ? 1 : 0);
      return;
    }
    if (Key === Keys.F10) {
      if (!Repeat) Fit.SetFill(!Fit.Fill);
      return;
    }
    if (Key === Keys.L && Repeat) return;
    Game._FormKeyDown(Key, Shift);
    if (Key === Keys.L) RememberLanguage(Codes[Language]);
  };
  // A file asked for takes the player away from the game (Firefox's
  // downloads panel takes the focus): a running game pauses as P pauses it.
  const PauseForFile = () => {
    if (Running) Command(Keys.P, 0, false);
  };
  ListenKeys(Form1, First, Command, (Key, Shift) => Game._FormKeyUp(Key, Shift),
             () => Game._FormDeactivate());
  // A gamepad's buttons are keys of the game's; its stick sets the pace.
  // Looking for one starts the browser's gamepad service, which takes a
  // while: only once the first frame is on the screen.
  AfterFirstFrame(() => {
    Pad = ListenGamepad({
      KeyDown: (Key) => Game._FormKeyDown(Key, 0),
      KeyUp: (Key) => Game._FormKeyUp(Key, 0),
      Command: (Key) => Command(Key, 0, false),
      Pace: (Pace) => Game._FarmerPace(Pace),
    }, First.pad);
    Pad.SetRunning(Running);
  });
  AfterFirstFrame(() => Update.Watch());
  // A key line tapped is its key pressed.
  for (const Label of document.querySelectorAll('.key')) {
    Label.addEventListener('click', () => {
      Command(Keys[Label.dataset.key], 0, false);
      if (Label.dataset.key !== 'F1') Form1.focus();
    });
  }
  ListenPointer(Form1, Canvas, Fit, First, {
    MouseMove: (Shift, X, Y) => Game._DXDraw1MouseMove(Shift, X, Y),
    MouseDown: (Which, Shift, X, Y) => Game._DXDraw1MouseDown(Which, Shift, X, Y),
    MouseUp: (Which, Shift, X, Y) => Game._DXDraw1MouseUp(Which, Shift, X, Y),
    Slide: (Dx) => Game._FarmerNudge(Dx),
  });
  // A click on the game gives it the keys back (after the rules, say).
  Form1.addEventListener('pointerdown', (Event) => {
    if (!Event.target.closest('.file-button')) Form1.focus({ preventScroll: true });
  });

  $('export').addEventListener('click', () => {
    PauseForFile();
    Game._ExportScoreFile();
  });
  $('import').addEventListener('click', (Event) => {
    PauseForFile();
    if (Event.target === $('import')) $('import-file').click();
  });
  $('import-file').addEventListener('change', async (Event) => {
    const [File] = Event.target.files;
    Event.target.value = '';
    if (!File) return;
    const Bytes = await Store.ImportBytes(File);
    // Read as the desktop reads the file it starts with: the labels begin
    // with their designed lines, and an odd file gives the default table.
    // Where the storage refuses it, the game reads it from here instead
    // and goes on with it in memory.
    let Taken = false;
    const Stored = await Store.Turn(() => {
      Taken = Store.WriteBytes(Bytes);
      DesignedLines.forEach((Text, K) => { Lines[K].textContent = Text; });
      Chosen = Taken ? null : Bytes;
      Game._LoadScore();
      Chosen = null;
    });
    if (!Taken || !Stored) Message.Show();
    Form1.focus();
  });

  // The first frame before the keys' focus, which lays the page out on the
  // spot rather than with the rendering that shows the frame.
  Game._FormShow();
  Form1.focus({ preventScroll: true });
}

Start();
