// The player's hands on the page: the game's keys, the mouse on the
// playfield, and fingers (the first one the pointer with the left button
// held, a second one's tap the right button).

// The page's own key, beside the game's: M switches the sound.
export const KeyM = 77;

// The shift state's flags as the game reads them.
export const Shift = { Shift: 1, Alt: 2, Ctrl: 4, Left: 8, Right: 16, Middle: 32 };
export const Button = { Left: 0, Right: 1, Middle: 2 };

function KeyShift(Event) {
  return (Event.shiftKey ? Shift.Shift : 0) | (Event.altKey ? Shift.Alt : 0) | (Event.ctrlKey ? Shift.Ctrl : 0);
}

// Keys reach the game while the game itself has the keyboard focus; the
// browser's own F1 help, print (Ctrl+P) and the like are held back. Keys
// names each key ("P", "F1") with its virtual key code, whatever the
// modifiers.
export function ListenKeys(Form, Keys, OnKey) {
  const Codes = Object.fromEntries(Object.entries(Keys).map(([Name, Code]) => [Name.length === 1 ? `Key${Name}` : Name, Code]));
  Form.addEventListener('keydown', (Event) => {
    const Key = Codes[Event.code] ?? (Object.values(Codes).includes(Event.keyCode) ? Event.keyCode : 0);
    if (!Key || Event.isComposing) return;
    Event.preventDefault();
    OnKey(Key, KeyShift(Event), Event.repeat);
  });
}

// The mouse and touch on the playfield. Sink receives MouseMove(Shift, X,
// Y), MouseDown(Button, Shift, X, Y) and MouseUp(Button, Shift, X, Y) in
// playfield pixels, the shift state with the buttons held during the event.
export function ListenPointer(Canvas, Fit, Sink) {
  let Held = 0;              // mouse buttons, as shift flags
  let Finger = null;         // the pointer id of the first finger
  const Others = new Set();  // further fingers, each a right button held

  const TouchHeld = () => (Finger !== null ? Shift.Left : 0) | (Others.size ? Shift.Right : 0);
  const Point = (Event) => Fit.PlayfieldPoint(Event.clientX, Event.clientY);
  // The browser's buttons bits (1 left, 2 right, 4 middle) as the game's.
  const Buttons = [[1, Shift.Left, Button.Left], [2, Shift.Right, Button.Right], [4, Shift.Middle, Button.Middle]];

  // A mouse event: a button pressed or let go beside others held comes as a
  // move, so every event compares the buttons held with those before.
  const Mouse = (Event) => {
    const { X, Y } = Point(Event);
    const Keys = KeyShift(Event);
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
    Event.preventDefault();
    if (Event.pointerType !== 'touch') {
      // Like the desktop's mouse grab: moves outside still come while held.
      Canvas.setPointerCapture(Event.pointerId);
      Mouse(Event);
      return;
    }
    const { X, Y } = Point(Event);
    if (Finger === null) {
      // The finger is the pointer: the farmer walks to it, the button held.
      Finger = Event.pointerId;
      Sink.MouseMove(0, X, Y);
      Sink.MouseDown(Button.Left, TouchHeld(), X, Y);
    } else {
      Others.add(Event.pointerId);
      Sink.MouseDown(Button.Right, TouchHeld(), X, Y);
    }
  });

  Canvas.addEventListener('pointermove', (Event) => {
    if (Event.pointerType !== 'touch') {
      Mouse(Event);
      return;
    }
    if (Event.pointerId !== Finger) return;
    const { X, Y } = Point(Event);
    Sink.MouseMove(TouchHeld(), X, Y);
  });

  const Up = (Event) => {
    if (Event.pointerType !== 'touch') {
      Mouse(Event);
      return;
    }
    const { X, Y } = Point(Event);
    if (Event.pointerId === Finger) {
      Finger = null;
      Sink.MouseUp(Button.Left, TouchHeld(), X, Y);
    } else if (Others.delete(Event.pointerId)) {
      Sink.MouseUp(Button.Right, TouchHeld(), X, Y);
    }
  };
  Canvas.addEventListener('pointerup', Up);
  Canvas.addEventListener('pointercancel', (Event) => {
    if (Event.pointerType === 'touch') Up(Event);
    else Mouse({ ...Event, clientX: Event.clientX, clientY: Event.clientY, buttons: 0, type: 'pointercancel',
                 shiftKey: Event.shiftKey, altKey: Event.altKey, ctrlKey: Event.ctrlKey });
  });
  // No context menu over the game, and no long-press menu on a phone.
  Canvas.addEventListener('contextmenu', (Event) => Event.preventDefault());
}
