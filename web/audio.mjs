// The game's seven effects through Web Audio. The browser allows sound only
// after the player's first key or click: that one unlocks it, silently, and
// the effects are fetched and decoded then, so a page never played costs
// neither the download nor a running audio device.

const Remembered = 'mubra/sound';
// A context with nothing to play is suspended after this long, so that a
// silent game does not keep the audio device (and a core) busy.
const IdleMs = 2000;

export class TAudio {
  constructor() {
    this.On = ReadChoice();
    this.Effects = [];      // the effects' names in the game's order, from the core
    this.Context = null;
    this.Buffers = [];
    this.Playing = new Set();
    this.Unlocked = false;
    this.Idle = 0;
    // Some browsers take only certain gestures (a tap's end, not its start):
    // every key and touch tries until the context runs.
    const Gestures = ['keydown', 'pointerdown', 'touchend', 'click'];
    const Unlock = () => {
      this.Unlock();
      if (this.Unlocked) for (const Name of Gestures) window.removeEventListener(Name, Unlock, true);
    };
    for (const Name of Gestures) window.addEventListener(Name, Unlock, true);
  }

  Unlock() {
    if (!this.Context) this.Create();
    if (!this.Context || this.Unlocked) return;
    // Resumed from the player's own gesture, it is unlocked; nothing is
    // heard, and from then on it may sleep until there is something to play.
    this.Context.resume().then(() => {
      this.Unlocked = true;
      this.SuspendWhenIdle();
    }).catch(() => {});
  }

  Create() {
    const Context = window.AudioContext || window.webkitAudioContext;
    // A gesture before the core has named the effects waits for the next.
    if (!Context || !this.Effects.length) return;
    this.Context = new Context({ latencyHint: 'interactive' });
    this.Effects.forEach((Name, Index) => {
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

  // The game decides when an effect is heard; this plays it while the
  // sound is on.
  Play(Index) {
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
