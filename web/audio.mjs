// The game's seven effects through Web Audio. The browser allows sound only
// after the player's first key or click: that one unlocks it, silently, and
// the effects are fetched and decoded then, so a page never played costs
// neither the download nor a running audio device.

const Remembered = 'mubra/sound';
// Out of play, a context with nothing to play is suspended after this long,
// so that a page at rest does not keep the audio device (and a core) busy.
// In play it keeps running: a browser may take well over a second to resume
// one, and an effect must be heard on its tick.
const IdleMs = 2000;
// The context's buffer, in seconds: a little over the smallest, which
// 'interactive' asks for (441 frames at 44.1 kHz in Chromium), and which the
// browser rounds up to a buffer of its own (512 frames). A running context
// costs some 3 % of a core, and this about a sixth less; an effect is still
// heard within 50 ms of its moment (12 ms here, 32 more on the way out).
export const LatencyS = 0.011;
// A context that is not running this long after it was asked to resume
// (left "interrupted" by a phone call, or closed) is made anew.
const ResumeMs = 2500;

export class TAudio {
  // Activity: whether the game is in front (timer.mjs's TActivity).
  constructor(Activity) {
    this.On = ReadChoice();
    this.Activity = Activity;
    this.Effects = [];      // the effects' names in the game's order, from the core
    this.Context = null;
    this.Buffers = [];
    this.Playing = new Set();
    this.Unlocked = false;
    this.Running = false;    // the game's tick timer is enabled
    this.Idle = 0;
    this.Waking = null;      // the context being resumed
    this.ListenForGesture();
    Activity.OnChange(() => this.Follow());
    // Back in sight after a call or another app: heard again without a reload.
    document.addEventListener('visibilitychange', () => this.Follow());
    window.addEventListener('pageshow', () => this.Follow());
  }

  // Some browsers take only certain gestures (a tap's end, not its start):
  // every key and touch tries until the context runs.
  ListenForGesture() {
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
    // heard, and from then on it runs only while there is a game to hear.
    const Context = this.Context;
    Context.resume().then(() => {
      if (Context !== this.Context) return;
      this.Unlocked = true;
      this.Follow();
    }).catch(() => {});
  }

  Create() {
    const Context = window.AudioContext || window.webkitAudioContext;
    // A gesture before the core has named the effects waits for the next.
    if (!Context || !this.Effects.length) return;
    this.Context = new Context({ latencyHint: LatencyS });
    // The decoded effects belong to no one context: a new one plays them too.
    if (this.Buffers.length) return;
    this.Effects.forEach((Name, Index) => {
      fetch(`sounds/${Name}.flac`)
        .then((Response) => (Response.ok ? Response.arrayBuffer() : Promise.reject(new Error(Name))))
        .then((Bytes) => this.Context.decodeAudioData(Bytes))
        .then((Buffer) => { this.Buffers[Index] = Buffer; })
        .catch(() => {});   // an effect that cannot be had is not heard
    });
  }

  // The game's tick timer enabled (a game runs) or disabled (paused, over).
  SetRunning(Value) {
    this.Running = Value;
    this.Follow();
  }

  // A game running in sight and in front, with the sound on.
  get InPlay() {
    return this.Running && this.On && this.Activity.Active;
  }

  // Running in play; out of it, suspended once what plays has ended.
  Follow() {
    if (!this.Context || !this.Unlocked) return;
    if (this.InPlay) this.Wake();
    else this.SuspendWhenIdle();
  }

  // Resumes the context, or makes a new one where it will not run again:
  // one that a call or another app left "interrupted", or closed. One that
  // stays suspended waits for the player's next gesture.
  Wake() {
    clearTimeout(this.Idle);
    const Context = this.Context;
    if (Context.state === 'running' || this.Waking === Context) return;
    if (Context.state === 'closed') {
      this.Replace();
      return;
    }
    this.Waking = Context;
    const Resumed = Context.resume().catch(() => {});
    Promise.race([Resumed, new Promise((Done) => setTimeout(Done, ResumeMs))]).then(() => {
      if (this.Waking === Context) this.Waking = null;
      if (Context !== this.Context || !['interrupted', 'closed'].includes(Context.state)) return;
      if (this.InPlay || this.Playing.size) this.Replace();
    });
  }

  Replace() {
    const Old = this.Context;
    this.Stop();
    Old.close().catch(() => {});
    this.Create();
    // Made without a gesture, the new context may wait for the next one.
    this.Unlocked = false;
    this.ListenForGesture();
    this.Unlock();
  }

  SetOn(Value) {
    if (this.On && !Value) this.Hush();
    this.On = Value;
    try {
      localStorage.setItem(Remembered, Value ? 'on' : 'off');
    } catch {
      // A browser that keeps nothing only forgets the choice.
    }
    this.Follow();
  }

  // The game decides when an effect is heard; this plays it while the
  // sound is on.
  Play(Index) {
    if (!this.On || !this.Context) return;
    const Buffer = this.Buffers[Index];
    if (!Buffer) return;
    // Out of play (the plink of M, the last phrase of a game) it may sleep.
    this.Wake();
    const Source = this.Context.createBufferSource();
    Source.buffer = Buffer;
    Source.connect(this.Context.destination);
    Source.onended = () => {
      this.Playing.delete(Source);
      this.Follow();
    };
    this.Playing.add(Source);
    Source.start();
  }

  SuspendWhenIdle() {
    clearTimeout(this.Idle);
    if (this.Playing.size) return;
    this.Idle = setTimeout(() => {
      if (!this.Playing.size && !this.InPlay && this.Context.state === 'running') this.Context.suspend().catch(() => {});
    }, IdleMs);
  }

  // The game stops (a pause, the page out of sight): what plays stops with it.
  Hush() {
    this.Stop();
    this.Follow();
  }

  Stop() {
    for (const Source of this.Playing) {
      try { Source.stop(); } catch { /* already ended */ }
    }
    this.Playing.clear();
  }
}

function ReadChoice() {
  try {
    return localStorage.getItem(Remembered) !== 'off';
  } catch {
    return true;
  }
}
