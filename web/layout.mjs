// The game's windows on the page as the core's catalogue gives them: every
// control at its place and in its font at 1 ×, and the texts of a language.

// The texts of the catalogue where the page names them (index.html's
// data-text, data-label, data-content), and the page's language.
export function ShowTexts({ language: Language, texts: Texts }) {
  document.documentElement.lang = Language;
  for (const Element of document.querySelectorAll('[data-text]')) Element.textContent = Texts[Element.dataset.text];
  for (const Element of document.querySelectorAll('[data-label]')) Element.setAttribute('aria-label', Texts[Element.dataset.label]);
  for (const Element of document.querySelectorAll('[data-content]')) Element.content = Texts[Element.dataset.content];
}

// Every control at its place and in its font at 1 × (data-place names it),
// each window in its own font and size, the other windows placed beside
// the game as on the desktop.
export function Lay({ windows: Windows, page: PageControls, font: Font }, Fit) {
  const Places = { Page: PageControls };
  for (const [Name, Window] of Object.entries(Windows)) Places[Name] = Window.controls;
  for (const Element of document.querySelectorAll('[data-place]')) {
    const [Window, Control] = Element.dataset.place.split('.');
    const Place = Places[Window][Control];
    for (const Name of ['left', 'top', 'width', 'height', 'font']) Element.style.setProperty(`--${Name}`, Place[Name]);
    Element.style.fontWeight = Place.bold ? 'bold' : 'normal';
  }
  const Game = Windows.Form1;
  for (const Element of document.querySelectorAll('[data-window]')) {
    const Window = Windows[Element.dataset.window];
    Element.style.setProperty('--font', Font);
    if (Window === Game) continue;
    // A window without a client size of its own keeps the page's.
    if (Window.width) {
      Element.style.setProperty('--cw', Window.width);
      Element.style.setProperty('--ch', Window.height);
    }
    Fit.AddDialog(Element, Window.left - Game.left, Window.top - Game.top);
  }
}

// The sizes the page fits to the browser's window: the game's window and
// its playfield, at 1 ×.
export function Sizes({ windows: Windows, playfield: Playfield }) {
  return {
    Window: { Width: Windows.Form1.width, Height: Windows.Form1.height },
    Playfield: { Width: Playfield.width, Height: Playfield.height },
  };
}
