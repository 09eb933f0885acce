// The game's other windows inside the page: the rules, the name prompt and
// the message box, their texts from the core's catalogue (page.mjs). Each
// is made once and only hidden when closed, like the desktop's.

// Drags a window by its title bar, within the browser's window.
function Draggable(Element) {
  const Caption = Element.querySelector('.caption');
  Caption.addEventListener('pointerdown', (Down) => {
    if (Down.button !== 0 || Down.target.closest('.close')) return;
    const StartX = Down.clientX - Element.offsetLeft;
    const StartY = Down.clientY - Element.offsetTop;
    Caption.setPointerCapture(Down.pointerId);
    const Move = (Event) => {
      const Left = Math.min(Math.max(0, Event.clientX - StartX), innerWidth - 40);
      const Top = Math.min(Math.max(0, Event.clientY - StartY), innerHeight - 20);
      Element.style.left = `${Left}px`;
      Element.style.top = `${Top}px`;
    };
    const Up = () => {
      Caption.removeEventListener('pointermove', Move);
      Caption.removeEventListener('pointerup', Up);
      Caption.removeEventListener('pointercancel', Up);
    };
    Caption.addEventListener('pointermove', Move);
    Caption.addEventListener('pointerup', Up);
    Caption.addEventListener('pointercancel', Up);
  });
}

// A modal window: a shade over the page takes every click meant for the
// game, and the keys stay inside the window.
class TModal {
  constructor(Element) {
    this.Element = Element;
    this.Shade = document.createElement('div');
    this.Shade.className = 'modal-shade';
    this.Shade.hidden = true;
    this.Shade.addEventListener('pointerdown', (Event) => Event.preventDefault());
    this.Shade.addEventListener('contextmenu', (Event) => Event.preventDefault());
    document.body.append(this.Shade);
    Element.addEventListener('keydown', (Event) => {
      if (Event.key === 'Tab') this.CycleFocus(Event);
      // The page's keys (F1 and the like) are held back while it is open.
      if (/^F\d+$/.test(Event.key)) Event.preventDefault();
      Event.stopPropagation();
    });
    Draggable(Element);
  }

  get Visible() {
    return !this.Element.hidden;
  }

  Show() {
    this.Shade.hidden = false;
    this.Element.hidden = false;
  }

  Hide() {
    this.Element.hidden = true;
    this.Shade.hidden = true;
  }

  CycleFocus(Event) {
    const Stops = [...this.Element.querySelectorAll('input, button:not(.close)')];
    const At = Stops.indexOf(document.activeElement);
    const Next = Stops[(At + (Event.shiftKey ? Stops.length - 1 : 1)) % Stops.length];
    Next.focus();
    Event.preventDefault();
  }
}

// Form3: shown on F1 or a click of "F1: Pomoc"; the game goes on behind it,
// and while it has the keys they do not reach the game.
export class TForm3 {
  constructor(Element) {
    this.Element = Element;
    this.Memo1 = Element.querySelector('#memo1');
    Element.querySelector('.close').addEventListener('click', () => this.Hide());
    Element.addEventListener('keydown', (Event) => {
      if (Event.key === 'F1') Event.preventDefault();
      Event.stopPropagation();
    });
    Draggable(Element);
    this.OnHide = () => {};
  }

  get Visible() {
    return !this.Element.hidden;
  }

  // Showing a visible window changes nothing.
  Show() {
    if (this.Visible) return;
    this.Element.hidden = false;
    this.Memo1.focus();
    this.Memo1.setSelectionRange(0, 0);
    this.Memo1.scrollTop = 0;
  }

  Hide() {
    this.Element.hidden = true;
    this.OnHide();
  }
}

// Form2: the name prompt. There is no cancel: however it is closed, what
// Edit1 holds is the name. The field is never cleared, so the last name is
// offered again, and the focus is where the last closing left it.
export class TForm2 extends TModal {
  constructor(Element) {
    super(Element);
    this.Edit1 = Element.querySelector('#edit1');
    this.Button1 = Element.querySelector('#button1');
    this.Focused = this.Edit1;
    this.OnClose = () => {};
    this.Button1.addEventListener('click', () => this.Button1Click());
    Element.querySelector('.close').addEventListener('click', () => this.Close());
    this.Edit1.addEventListener('keydown', (Event) => {
      // Neither Enter nor Escape ends the prompt from the field.
      if (Event.key === 'Enter' || Event.key === 'Escape') Event.preventDefault();
    });
    this.Button1.addEventListener('keydown', (Event) => {
      if (Event.key === 'Escape') Event.preventDefault();
    });
  }

  Show() {
    super.Show();
    this.Focused.focus();
  }

  Button1Click() {
    this.Close();
  }

  Close() {
    if (!this.Visible) return;
    this.Focused = document.activeElement === this.Button1 ? this.Button1 : this.Edit1;
    this.Hide();
    this.OnClose(this.Edit1.value);
  }
}

// The message box: one OK, modal, the page's title as its caption.
export class TMessage extends TModal {
  constructor(Element) {
    super(Element);
    this.Text = Element.querySelector('#message-text');
    this.Ok = Element.querySelector('#message-ok');
    this.OnClose = () => {};
    this.Ok.addEventListener('click', () => this.Close());
    Element.querySelector('.close').addEventListener('click', () => this.Close());
  }

  // Without a text, the page's own: the message of a table not stored.
  Show(Text) {
    if (Text !== undefined) this.Text.textContent = Text;
    super.Show();
    this.Ok.focus();
  }

  Close() {
    if (!this.Visible) return;
    this.Hide();
    this.OnClose();
  }
}
