// A new version of the page reaching the player whole. The service worker
// keeps a new version waiting, its files never mixed with the running
// one's, until the next start; it is looked for when the page opens and
// whenever it comes back into sight. While the page stays open, a line in
// the panel offers it between games. The best eight stay in the page's
// storage, which neither version's files touch.

// How often, and how far apart, a take is asked for until it is granted.
const RetakeTries = 40;
const RetakeMs = 250;

// A page opened from a file or without the API simply goes without.
const Offered = () => 'serviceWorker' in navigator && location.protocol !== 'file:';

export class TUpdate {
  // Line: the panel's line that offers the new version (index.html's #update).
  constructor(Line) {
    this.Registration = null;
    this.BetweenGames = true;
    this.Taking = false;
    this.Line = Line;
    this.Line.addEventListener('click', () => this.Take());
  }

  // One that came while the page was away is taken at its start, before
  // the page spends anything on the old one: the page opens once more,
  // whole. Only looked up: the worker is not started.
  async TakeWaiting() {
    if (!Offered()) return;
    const Known = await navigator.serviceWorker.getRegistration().catch(() => null);
    if (!Known?.waiting || !navigator.serviceWorker.controller) return;
    this.Registration = Known;
    this.Take();
  }

  // Registered once the page has started: a first visit's worker fetches
  // every file of the page, which would slow the start down.
  async Watch() {
    if (!Offered() || this.Taking) return;
    this.Registration = await navigator.serviceWorker.register('./sw.js').catch(() => null);
    if (!this.Registration) return;
    // One that came since the start.
    if (this.Registration.waiting && navigator.serviceWorker.controller) {
      this.Take();
      return;
    }
    this.Registration.addEventListener('updatefound', () => {
      const Worker = this.Registration.installing;
      Worker?.addEventListener('statechange', () => this.Show());
    });
    document.addEventListener('visibilitychange', () => {
      if (document.visibilityState === 'visible') this.Registration.update().catch(() => {});
    });
  }

  // Told by the page whether it is between games: none runs or is paused.
  SetBetweenGames(BetweenGames) {
    this.BetweenGames = BetweenGames;
    this.Show();
  }

  Show() {
    const Waiting = Boolean(this.Registration?.waiting && navigator.serviceWorker.controller);
    this.Line.hidden = !(Waiting && this.BetweenGames);
  }

  // The waiting version takes over (where no other tab of the old one is
  // open) and the page opens again with it.
  Take() {
    const Waiting = this.Registration?.waiting;
    if (!Waiting) return;
    if (!this.Taking) navigator.serviceWorker.addEventListener('controllerchange', () => location.reload());
    this.Taking = true;
    // Its taking over is seen by the worker's state, also where the page's
    // controller has changed before this page listened.
    Waiting.addEventListener('statechange', () => {
      if (Waiting.state === 'activated') location.reload();
    });
    // Refused while other pages of the site are open, it is asked again for
    // a while: the page a reload replaced is still counted until it has
    // wholly gone, which on a busy machine takes seconds.
    let Tries = 0;
    const Ask = () => {
      if (Waiting.state !== 'installed' || ++Tries > RetakeTries) return;
      Waiting.postMessage('take');
      setTimeout(Ask, RetakeMs);
    };
    Ask();
  }
}
