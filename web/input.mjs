// The player's hands on the page: the game's keys, the mouse on the
// playfield, and fingers (the first one slides the farmer along with the
// left button held, a second one's tap is the right button).

// The keys, the shift state's flags and the buttons are numbered as the
// game's catalogue numbers them ("keys", "shift", "buttons").

function KeyShift(Shift, Event) {
  return (Event.shiftKey ? Shift.Shift : 0) | (Event.altKey ? Shift.Alt : 0) | (Event.ctrlKey ? Shift.Ctrl : 0);
}

// Keys reach the game while the game itself has the keyboard focus; the
// browser's own F1 help, print (Ctrl+P), scrolling by Space and the
// arrows and the like are held back. The catalogue's keys name each key
// ("P", "F1", "ArrowLeft") with its virtual key code, whatever the
// modifiers. The game hears every key-up too, and OnLeave when the keys go
// elsewhere, whose key-ups it will not hear.
export function ListenKeys(Form, { keys: Keys, shift: Shift }, OnKey, OnKeyUp, OnLeave) {
  const Codes = Object.fromEntries(Object.entries(Keys).map(([Name, Code]) => [Name.length === 1 ? `Key${Name}` : Name, Code]));
  const CodeOf = (Event) => Codes[Event.code] ?? (Object.values(Codes).includes(Event.keyCode) ? Event.keyCode : 0);
  Form.addEventListener('keydown', (Event) => {
    const Key = CodeOf(Event);
    if (!Key || Event.isComposing) return;
    Event.preventDefault();
    OnKey(Key, KeyShift(Shift, Event), Event.repeat);
  });
  Form.addEventListener('keyup', (Event) => {
    const Key = CodeOf(Event);
    if (!Key) return;
    Event.preventDefault();
    OnKeyUp(Key, KeyShift(Shift, Event));
  });
  Form.addEventListener('blur', OnLeave);
}

// The mouse on the playfield and fingers on the whole game. Sink receives
// MouseMove(Shift, X, Y), MouseDown(Button, Shift, X, Y) and
// MouseUp(Button, Shift, X, Y) in playfield pixels, the shift state with
// the buttons held during the event, and Slide(Dx), a finger's slide in
// whole playfield pixels; the flags and buttons are the catalogue's.
export function ListenPointer(Form, Canvas, Fit, { shift: Shift, buttons: Button }, Sink) {
  let Held = 0;              // mouse buttons, as shift flags
  let Finger = null;         // the pointer id of the first finger
  let Along = 0;             // where it is, across the playfield, as slid so far
  const Others = new Set();  // further fingers, each a right button held

  const TouchHeld = () => (Finger !== null ? Shift.Left : 0) | (Others.size ? Shift.Right : 0);
  const Point = (Event) => Fit.PlayfieldPoint(Event.clientX, Event.clientY);
  // Playfield pixels across, not rounded, so that slow slides add up.
  const Across = (Event) => ((Event.clientX - Canvas.getBoundingClientRect().left) * Fit.Ratio) / Fit.Scale;
  // The browser's buttons bits (1 left, 2 right, 4 middle) as the game's.
  const Buttons = [[1, Shift.Left, Button.Left], [2, Shift.Right, Button.Right], [4, Shift.Middle, Button.Middle]];

  // A mouse event: a button pressed or let go beside others held comes as a
  // move, so every event compares the buttons held with those before.
  const Mouse = (Event) => {
    const { X, Y } = Point(Event);
    const Keys = KeyShift(Shift, Event);
    let Now = 0;
    for (const [Bit, Flag] of Buttons) if (Event.buttons & Bit) Now |= Flag;
    for (const [, Flag, Which] of Buttons) {
      if ((Now & Flag) && !(Held & Flag)) {
        Held |= Flag;
        Sink.MouseDown(Which, Held | Keys, X, Y);
      } else if (!(Now & Flag) && (Held & Flag)) {
        Held &= ~Flag;
        Sink.MouseUp(Which, Held | Keys, X, Y);
      }
    }
    if (Event.type === 'pointermove') Sink.MouseMove(Held | Keys, X, Y);
  };

  Canvas.addEventListener('pointerdown', (Event) => {
    if (Event.pointerType === 'touch') return;
    Event.preventDefault();
    // Like the desktop's mouse grab: moves outside still come while held.
    Canvas.setPointerCapture(Event.pointerId);
    Mouse(Event);
  });
  Canvas.addEventListener('pointermove', (Event) => {
    if (Event.pointerType !== 'touch') Mouse(Event);
  });
  Canvas.addEventListener('pointerup', (Event) => {
    if (Event.pointerType !== 'touch') Mouse(Event);
  });
  Canvas.addEventListener('pointercancel', (Event) => {
    if (Event.pointerType === 'touch') return;
    Mouse({ ...Event, clientX: Event.clientX, clientY: Event.clientY, buttons: 0, type: 'pointercancel',
            shiftKey: Event.shiftKey, altKey: Event.altKey, ctrlKey: Event.ctrlKey });
  });

  // A finger slides the farmer from wherever it rests, so that it hides
  // neither him nor the drops over him: on the playfield, or held upright
  // on the panel under it; the panel's controls keep their taps.
  const Control = (Event) => Event.target.closest('.key, .file-button');
  Form.addEventListener('pointerdown', (Event) => {
    if (Event.pointerType !== 'touch' || Control(Event)) return;
    Event.preventDefault();
    const { X, Y } = Point(Event);
    if (Finger === null) {
      Finger = Event.pointerId;
      Along = Across(Event);
      Sink.MouseDown(Button.Left, TouchHeld(), X, Y);
    } else {
      Others.add(Event.pointerId);
      Sink.MouseDown(Button.Right, TouchHeld(), X, Y);
    }
  });
  Form.addEventListener('pointermove', (Event) => {
    if (Event.pointerType !== 'touch' || Event.pointerId !== Finger) return;
    const Dx = Math.trunc(Across(Event) - Along);
    if (Dx === 0) return;
    Along += Dx;
    Sink.Slide(Dx);
  });
  const Up = (Event) => {
    if (Event.pointerType !== 'touch') return;
    const { X, Y } = Point(Event);
    if (Event.pointerId === Finger) {
      Finger = null;
      Sink.MouseUp(Button.Left, TouchHeld(), X, Y);
    } else if (Others.delete(Event.pointerId)) {
      Sink.MouseUp(Button.Right, TouchHeld(), X, Y);
    }
  };
  Form.addEventListener('pointerup', Up);
  Form.addEventListener('pointercancel', Up);
  // No context menu over the game, and no long-press menu on a phone.
  Form.addEventListener('contextmenu', (Event) => Event.preventDefault());
}
