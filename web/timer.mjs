// The game's timers on the page: an interval that fires at least that long
// after its previous firing or after it was enabled, never catching up on
// missed ones, and halted while the game is not in front.

// Whether the page is the one the player is looking at and typing into;
// an ActiveOnly timer halts otherwise, as the desktop halts behind another
// application. Listeners hear every change.
export class TActivity {
  constructor() {
    this.Listeners = [];
    this.Active = this.Now();
    const Update = () => {
      const Active = this.Now();
      if (Active === this.Active) return;
      this.Active = Active;
      for (const Listener of this.Listeners) Listener(Active);
    };
    document.addEventListener('visibilitychange', Update);
    window.addEventListener('focus', Update);
    window.addEventListener('blur', Update);
    window.addEventListener('pageshow', Update);
  }

  Now() {
    return document.visibilityState === 'visible' && document.hasFocus();
  }

  OnChange(Listener) {
    this.Listeners.push(Listener);
  }
}

// One of the game's timers (TFront::SetTimer) as the page runs it; the
// game sets its interval when it enables it.
export class TPageTimer {
  constructor(Activity, OnTimer) {
    this.Interval = 0;
    this.Activity = Activity;
    this.OnTimer = OnTimer;
    this.Enabled = false;
    this.Handle = 0;
    this.Due = 0;
    Activity.OnChange(() => {
      // Coming back to the front starts a fresh interval.
      if (this.Enabled) this.Arm();
    });
  }

  // Running: enabled and not held by the game's being out of sight.
  get Halted() {
    return this.Enabled && !this.Activity.Active;
  }

  SetEnabled(Value) {
    if (Value === this.Enabled) return;
    this.Enabled = Value;
    if (Value) this.Arm();
    else this.Disarm();
  }

  Disarm() {
    clearTimeout(this.Handle);
    this.Handle = 0;
  }

  Arm() {
    this.Disarm();
    if (!this.Activity.Active) return;
    this.Due = performance.now() + this.Interval;
    this.Handle = setTimeout(() => this.Fire(), this.Interval);
  }

  Fire() {
    this.Handle = 0;
    if (!this.Enabled || !this.Activity.Active) return;
    // A browser may wake a timer a little early; it waits out the rest.
    const Early = this.Due - performance.now();
    if (Early > 0.5) {
      this.Handle = setTimeout(() => this.Fire(), Early);
      return;
    }
    // The next interval counts from this firing: missed ones are not made up.
    this.Due = performance.now() + this.Interval;
    this.Handle = setTimeout(() => this.Fire(), this.Interval);
    this.OnTimer();
    // The handler may have disabled the timer (and so cleared the handle).
  }
}
