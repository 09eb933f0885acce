// The game's windows on the page as the core's catalogue gives them: the
// page is built laid out and written in the first language (web/lay.py);
// here the texts of another language, and the windows beside the game.

// The installed app's description in Language: one manifest per language
// (web/build.sh).
export const Manifest = (Language) => `manifest.${Language}.webmanifest`;

// The catalogue in the first language, as the build wrote it into the page.
export function BuiltCatalogue() {
  return JSON.parse(document.getElementById('catalogue').textContent);
}

// The texts of the catalogue where the page names them (index.html's
// data-text, data-label, data-content), and the page's language with its
// manifest.
export function ShowTexts({ language: Language, texts: Texts }) {
  document.documentElement.lang = Language;
  document.querySelector('link[rel=manifest]').href = Manifest(Language);
  for (const Element of document.querySelectorAll('[data-text]')) Element.textContent = Texts[Element.dataset.text];
  for (const Element of document.querySelectorAll('[data-label]')) Element.setAttribute('aria-label', Texts[Element.dataset.label]);
  for (const Element of document.querySelectorAll('[data-content]')) Element.content = Texts[Element.dataset.content];
}

// The other windows placed beside the game as on the desktop.
export function Lay({ windows: Windows }, Fit) {
  const Game = Windows.Form1;
  for (const Element of document.querySelectorAll('[data-window]')) {
    const Window = Windows[Element.dataset.window];
    if (Window !== Game) Fit.AddDialog(Element, Window.left - Game.left, Window.top - Game.top);
  }
}

// The sizes the page fits to the browser's window: the game's window, the
// part of it its controls take and its playfield, at 1 ×, and where
// filling begins.
export function Sizes({ windows: Windows, playfield: Playfield, fill: Fill }) {
  return {
    Window: { Width: Windows.Form1.width, Height: Windows.Form1.height },
    Used: { Width: Fill.width, Height: Fill.height },
    Playfield: { Width: Playfield.width, Height: Playfield.height },
    FillFrom: Fill.from,
  };
}
