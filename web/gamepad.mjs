// A gamepad of the standard mapping as the game's keys: the left stick's
// tilt sets the farmer's pace, the pad's left and right walk him as the
// arrow keys do, the bottom face button is Space (the left button), the
// right one Down (the pour), Start is F2 and Back is P. Polled once a frame
// only while a pad is connected.
//
// A browser that listens for pads looks for them many times a second
// (Chromium: 2 % of a core, as much as the game's own drawing), so a game
// played without a pad does not listen: one plugged in then is found when
// the game pauses or ends. Once a pad has come, the page listens throughout.

// The buttons of the browser's standard mapping by the names the game's
// catalogue gives them ("pad").
const Standard = { A: 0, B: 1, Back: 8, Start: 9, Left: 14, Right: 15 };

// Sink: KeyDown(Key), KeyUp(Key), Command(Key) for a key pressed once, and
// Pace(Pace) in -100..100; Pad: the catalogue's "pad", each button's key
// held as long as the button or pressed once, the stick's dead zone and
// the pace's step. Returns SetRunning(Running), told whether a game runs.
export function ListenGamepad(Sink, { keys: Keys, deadZone: DeadZonePercent, paceStep: Step }) {
  const Buttons = Object.entries(Keys).map(([Name, { key: Key, once: Once }]) => [Standard[Name], Key, Once]);
  const Held = Buttons.filter(([, , Once]) => !Once);
  const Pressed = Buttons.filter(([, , Once]) => Once);
  // A stick at rest is seldom at 0: below this tilt it stands.
  const DeadZone = DeadZonePercent / 100;
  let Polling = 0;
  let Down = new Set();    // the buttons held at the last look, of every pad
  let Pace = 0;
  let Came = false;        // a pad has been connected since the page opened
  let Running = false;
  let Listening = false;

  const Pads = () => Array.from(navigator.getGamepads ? navigator.getGamepads() : []).filter((Pad) => Pad && Pad.connected);
  const PaceOf = (Tilt) => {
    const Beyond = Math.max(0, Math.abs(Tilt) - DeadZone) / (1 - DeadZone);
    // In steps of 5, so that a trembling hand does not call the game each frame.
    return Math.sign(Tilt) * Math.min(100, Math.round((Beyond * 100) / Step) * Step);
  };

  const Look = () => {
    const Connected = Pads();
    const Now = new Set();
    let Tilt = 0;
    for (const Pad of Connected) {
      Pad.buttons.forEach((Button, Index) => { if (Button.pressed) Now.add(Index); });
      if (Math.abs(Pad.axes[0] ?? 0) > Math.abs(Tilt)) Tilt = Pad.axes[0];
    }
    for (const [Index, Key] of Held) {
      if (Now.has(Index) && !Down.has(Index)) Sink.KeyDown(Key);
      else if (!Now.has(Index) && Down.has(Index)) Sink.KeyUp(Key);
    }
    for (const [Index, Key] of Pressed) if (Now.has(Index) && !Down.has(Index)) Sink.Command(Key);
    Down = Now;
    const NewPace = PaceOf(Tilt);
    if (NewPace !== Pace) {
      Pace = NewPace;
      Sink.Pace(Pace);
    }
    Polling = Connected.length ? requestAnimationFrame(Look) : 0;
  };
  const Start = () => {
    Came = true;
    if (!Polling) Polling = requestAnimationFrame(Look);
  };
  const Listen = () => {
    const Wanted = Came || !Running;
    if (Wanted === Listening) return;
    Listening = Wanted;
    const Change = Wanted ? 'addEventListener' : 'removeEventListener';
    window[Change]('gamepadconnected', Start);
    // The last look lets go of what a pad that is gone held.
    window[Change]('gamepaddisconnected', Start);
  };
  Listen();
  if (Pads().length) Start();
  return {
    SetRunning(Now) {
      Running = Now;
      Listen();
    },
  };
}
