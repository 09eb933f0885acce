// The page's front of the game: it starts the core (WebAssembly) and gives
// it what a front gives: the frames on the canvas, the panel's text, the
// windows, the timers, the sound and the best eight's storage.
import { TCore } from './core.mjs';
import { TActivity, TDXTimer } from './timer.mjs';
import { TFit } from './fit.mjs';
import { ListenKeys, ListenPointer, KeyF1, KeyM, KeyP } from './input.mjs';
import { TAudio } from './audio.mjs';
import { TForm2, TForm3, TMessage } from './windows.mjs';
import * as Store from './store.mjs';
import { TWakeLock } from './wakelock.mjs';
import { TUpdate } from './update.mjs';

const $ = (Id) => document.getElementById(Id);

// A seed in the address (?seed=N) replays the same game; otherwise the clock.
function Seed() {
  const Given = new URLSearchParams(location.search).get('seed');
  if (Given !== null && /^\d{1,10}$/.test(Given)) return Number(Given) >>> 0;
  return (Date.now() ^ Math.floor(performance.now() * 1000)) >>> 0;
}

// A name as the characters the player sees: a letter with its accents, or
// an emoji sequence, is one.
function Characters(Text) {
  if (typeof Intl !== 'undefined' && Intl.Segmenter)
    return [...new Intl.Segmenter('sk', { granularity: 'grapheme' }).segment(Text)].map((Part) => Part.segment);
  return Array.from(Text);
}

async function Start() {
  // The module, compiled since the page began (index.html), is set going
  // while the page is set up.
  const Loading = TCore.Load(window.MubraCoreCompiled);
  const Form1 = $('form1');
  // A new version that waited for this start is taken before the page
  // spends anything on the old one.
  const Update = new TUpdate(Form1);
  Update.Watch();
  const Canvas = $('dxdraw1');
  const Context = Canvas.getContext('2d', { alpha: false });
  // The frame at its own size, then enlarged into the canvas by whole blocks.
  const Back = document.createElement('canvas');
  Back.width = 300;
  Back.height = 400;
  const BackContext = Back.getContext('2d', { alpha: false });
  let Shown = false;

  // The last frame presented, also for a repaint at a new zoom.
  const Paint = () => {
    if (!Shown) return;
    const Frame = Game.Frame();
    // At 1 × the frame goes straight to the canvas.
    if (Canvas.width === 300) {
      Context.putImageData(Frame, 0, 0);
      return;
    }
    BackContext.putImageData(Frame, 0, 0);
    Context.imageSmoothingEnabled = false;
    Context.drawImage(Back, 0, 0, Canvas.width, Canvas.height);
  };
  const Fit = new TFit(Form1, Canvas, Paint);

  const Activity = new TActivity();
  const Audio = new TAudio();
  const Form2 = new TForm2($('form2'));
  const Form3 = new TForm3($('form3'));
  const Message = new TMessage($('message'));
  Fit.AddDialog($('form3'), 113, 32);
  Fit.AddDialog($('form2'), 119, 97);
  Fit.AddDialog($('message'), 61, 150);

  const Lines = ['label6', 'label7', 'label8', 'label9', 'label10', 'label11', 'label12', 'label13'].map($);
  const DesignedLines = Lines.map((Line) => Line.textContent);
  const ScoreLabel = $('label2');

  const WakeLock = new TWakeLock();

  let Game = null;
  const Timers = [];
  // A game runs while its tick timer is enabled; one the player paused (P,
  // or a click on a score.scr control) is not over.
  let Pausing = false;
  let Paused = false;
  const TickChanged = (Running) => {
    Paused = !Running && Pausing;
    WakeLock.SetRunning(Running);
    Update.SetBetweenGames(!Running && !Paused);
  };
  let Unsaved = false;     // a name entered since the page was last hidden

  // What the core asks of its front.
  const Front = {
    Present() {
      Shown = true;
      Paint();
    },
    ScoreChanged(Score) {
      ScoreLabel.textContent = String(Score);
    },
    BestEightChanged(Texts) {
      Texts.forEach((Text, K) => { Lines[K].textContent = Text; });
    },
    AskName() {
      Form2.Show();
    },
    ShowRules() {
      Form3.Show();
    },
    ShowMessage(Text) {
      Message.Show(Text);
    },
    Play(Effect) {
      Audio.Play(Effect);
    },
    Hush() {
      Audio.Hush();
    },
    ReadScoreFile() {
      return Store.ReadBytes();
    },
    WriteScoreFile(Bytes) {
      return Store.WriteBytes(Bytes);
    },
    SetTimer(Id, Enabled, Interval) {
      const Timer = Timers[Id];
      Timer.Interval = Interval;
      Timer.SetEnabled(Enabled);
      if (Id === 0) TickChanged(Enabled);
    },
  };

  Game = await Loading;
  Timers[0] = new TDXTimer(75, Activity, () => Game.TimerFired(0));
  Timers[1] = new TDXTimer(1000, Activity, () => Game.TimerFired(1));
  Game.Start(Front, Seed());
  Game.ApplicationActive(Activity.Active);
  Game.InitSoundOn(Audio.On);
  Game.FormCreate();

  // The table is stored while no other tab of the page touches it; a save
  // that fails says so and the game goes on with its table in memory.
  const Save = () => Store.WithLock(() => Game.SaveScore());

  Form2.OnClose = (Name) => {
    Unsaved = true;
    Game.NameEntered(Characters(Name));
    Form1.focus();
    // A tab may be closed without warning: nothing waits for a close.
    Save().then(() => Store.AskToKeep());
  };
  Message.OnClose = () => Form1.focus();
  Form3.OnHide = () => Form1.focus();

  // Out of sight, the game halts, and a table with a new name is stored
  // once more.
  Activity.OnChange((Active) => {
    Game.ApplicationActive(Active);
    if (!Active) Audio.Hush();
    if (document.visibilityState === 'hidden' && Unsaved) {
      Unsaved = false;
      Save();
    }
  });

  const Command = (Key, Shift, Repeat) => {
    if (Key === KeyM) {
      // Holding M down switches the sound once.
      if (Repeat) return;
      Audio.SetOn(!Audio.On);
      Game.SetSoundOn(Audio.On);
      return;
    }
    Pausing = Key === KeyP;
    Game.FormKeyDown(Key, Shift);
    Pausing = false;
  };
  // A file asked for takes the player away from the game (Firefox's
  // downloads panel takes the focus): a running game pauses as P pauses it.
  const PauseForFile = () => {
    if (Timers[0].Enabled) Command(KeyP, 0, false);
  };
  ListenKeys(Form1, Command);
  for (const Label of document.querySelectorAll('.key')) {
    Label.addEventListener('click', () => {
      Command({ F1: KeyF1, F2: 113, P: 80 }[Label.dataset.key], 0, false);
      if (Label.dataset.key !== 'F1') Form1.focus();
    });
  }
  ListenPointer(Canvas, Fit, {
    MouseMove: (Shift, X, Y) => Game.DXDraw1MouseMove(Shift, X, Y),
    MouseDown: (Which, Shift, X, Y) => Game.DXDraw1MouseDown(Which, Shift, X, Y),
    MouseUp: (Which, Shift, X, Y) => Game.DXDraw1MouseUp(Which, Shift, X, Y),
  });
  // A click on the game gives it the keys back (after the rules, say).
  Form1.addEventListener('pointerdown', (Event) => {
    if (!Event.target.closest('.file-button')) Form1.focus({ preventScroll: true });
  });

  $('export').addEventListener('click', () => {
    PauseForFile();
    Store.Export(Game.ScoreBytes());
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
    // Where the storage refuses it, the game goes on with it in memory.
    await Store.WithLock(() => {
      const Stored = Store.WriteBytes(Bytes);
      DesignedLines.forEach((Text, K) => { Lines[K].textContent = Text; });
      Game.LoadScoreFrom(Stored ? null : Bytes);
      if (!Stored) Message.Show();
    });
    Form1.focus();
  });

  Form1.focus({ preventScroll: true });
  Game.FormShow();
}

Start();
