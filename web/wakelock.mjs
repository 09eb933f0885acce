// The screen kept on while a game runs in sight (the Screen Wake Lock): a
// lock asked for when a game starts, goes on or comes back into sight, let
// go when it is paused or over. The browser lets it go itself when the page
// is hidden; a browser without the API simply goes without.
export class TWakeLock {
  constructor() {
    this.Running = false;
    this.Sentinel = null;
    this.Asking = false;
    document.addEventListener('visibilitychange', () => this.Update());
  }

  SetRunning(Running) {
    this.Running = Running;
    this.Update();
  }

  get Wanted() {
    return this.Running && document.visibilityState === 'visible';
  }

  async Update() {
    if (!this.Wanted) {
      const Held = this.Sentinel;
      this.Sentinel = null;
      if (Held) Held.release().catch(() => {});
      return;
    }
    if (this.Sentinel || this.Asking || !navigator.wakeLock) return;
    this.Asking = true;
    try {
      const Sentinel = await navigator.wakeLock.request('screen');
      Sentinel.addEventListener('release', () => {
        if (this.Sentinel === Sentinel) this.Sentinel = null;
      });
      this.Sentinel = Sentinel;
    } catch {
      // Refused (a battery saver, say): the screen goes dark as it would.
    } finally {
      this.Asking = false;
    }
    // The game may have paused while the lock was asked for.
    if (!this.Wanted) this.Update();
  }
}
