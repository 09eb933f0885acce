// The game's seven effects through Web Audio. The browser allows sound only
// after the player's first key or click: that one unlocks it, silently, and
// the effects are fetched and decoded then, so a page never played costs
// neither the download nor a running audio device.

// In the order of the game's effects.
export const Effects = ['plink', 'buzz', 'splash', 'gulp', 'moo', 'levelup', 'gameover'];
export const Effect = Object.fromEntries(Effects.map((Name, Index) => [Name, Index]));

// Gulps closer together than this are left out, so that a cow drinking
// does not buzz: at most one every third tick of 75 ms.
const GulpSpacing = 220;
const Remembered = 'mubra/sound';
// A context with nothing to play is suspended after this long, so that a
// silent game does not keep the audio device (and a core) busy.
const IdleMs = 2000;

export class TAudio {
  constructor() {
    this.On = ReadChoice();
    this.Context = null;
    this.Buffers = [];
    this.Playing = new Set();
    this.LastGulp = -Infinity;
    this.Idle = 0;
    // Whether the game is running now (not paused, halted or over): the
    // effects of its moments are heard only then.
    this.Live = () => false;
    const Unlock = () => {
      this.Unlock();
      for (const Name of ['keydown', 'pointerdown', 'touchend'])
        window.removeEventListener(Name, Unlock, true);
    };
    for (const Name of ['keydown', 'pointerdown', 'touchend'])
      window.addEventListener(Name, Unlock, true);
  }

  Unlock() {
    if (this.Context) return;
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    this.Context = new Context({ latencyHint: 'interactive' });
    // Starting from the player's own gesture is what unlocks it; nothing is
    // heard, and once unlocked it may sleep until there is something to play.
    this.Context.resume().then(() => this.SuspendWhenIdle()).catch(() => {});
    Effects.forEach((Name, Index) => {
      fetch(`sounds/${Name}.flac`)
        .then((Response) => (Response.ok ? Response.arrayBuffer() : Promise.reject(new Error(Name))))
        .then((Bytes) => this.Context.decodeAudioData(Bytes))
        .then((Buffer) => { this.Buffers[Index] = Buffer; })
        .catch(() => {});   // an effect that cannot be had is not heard
    });
  }

  SetOn(Value) {
    if (this.On && !Value) this.Hush();
    this.On = Value;
    try {
      localStorage.setItem(Remembered, Value ? 'on' : 'off');
    } catch {
      // A browser that keeps nothing only forgets the choice.
    }
  }

  // A moment of the game: heard while the sound is on and the game runs.
  Play(Index) {
    if (!this.Live()) return;
    if (Index === Effect.gulp) {
      const Now = performance.now();
      if (Now - this.LastGulp < GulpSpacing) return;
      this.LastGulp = Now;
    }
    this.PlayNow(Index);
  }

  // The answer to the player's own command: heard whenever the sound is on.
  PlayNow(Index) {
    if (!this.On || !this.Context) return;
    const Buffer = this.Buffers[Index];
    if (!Buffer) return;
    clearTimeout(this.Idle);
    if (this.Context.state === 'suspended') this.Context.resume().catch(() => {});
    const Source = this.Context.createBufferSource();
    Source.buffer = Buffer;
    Source.connect(this.Context.destination);
    Source.onended = () => {
      this.Playing.delete(Source);
      this.SuspendWhenIdle();
    };
    this.Playing.add(Source);
    Source.start();
  }

  SuspendWhenIdle() {
    clearTimeout(this.Idle);
    if (this.Playing.size) return;
    this.Idle = setTimeout(() => {
      if (!this.Playing.size && this.Context.state === 'running') this.Context.suspend().catch(() => {});
    }, IdleMs);
  }

  // The game stops (a pause, the page out of sight): what plays stops with it.
  Hush() {
    for (const Source of this.Playing) {
      try { Source.stop(); } catch { /* already ended */ }
    }
    this.Playing.clear();
    if (this.Context) this.SuspendWhenIdle();
  }
}

function ReadChoice() {
  try {
    return localStorage.getItem(Remembered) !== 'off';
  } catch {
    return true;
  }
}
