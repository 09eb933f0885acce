// The page's zoom: the game's layout at the largest whole number of device
// pixels per layout pixel that fits the browser's window, beside or (held
// upright) below the playfield, and the in-page windows at a zoom of their own.

// The panel under the playfield (the page's own arrangement, style.css's
// .portrait) makes the game this tall, as wide as the playfield.
const PortraitHeight = 625;
const CaptionHeight = 22;
const Border = 2;

export function ZoomFor(Box, DeviceWidth, DeviceHeight) {
  return Math.max(1, Math.floor(Math.min(DeviceWidth / Box.Width, DeviceHeight / Box.Height)));
}

// The arrangement and zoom for a window of CSS size Width × Height at a
// device pixel ratio: upright only where it gives a larger playfield.
// Landscape is the desktop's window, Portrait the panel under the playfield,
// in layout pixels.
export function ChooseLayout(Width, Height, Ratio, { Landscape, Portrait }) {
  const DeviceWidth = Math.floor(Width * Ratio);
  const DeviceHeight = Math.floor(Height * Ratio);
  const Wide = ZoomFor(Landscape, DeviceWidth, DeviceHeight);
  const Upright = ZoomFor(Portrait, DeviceWidth, DeviceHeight);
  const Box = Upright > Wide ? Portrait : Landscape;
  return { Portrait: Upright > Wide, Zoom: Math.max(Wide, Upright), Box, DeviceWidth, DeviceHeight };
}

// A window laid out in device pixels (its units whole device pixels) and
// shown through one transform that maps them onto the screen's: lengths of
// Left / Ratio CSS pixels would be rounded by the engine (Chromium keeps
// 1/64 px) and land between device pixels, blending the canvas's edges.
function PlaceInDevicePixels(Element, Left, Top, Ratio) {
  Element.style.left = '0';
  Element.style.top = '0';
  Element.style.transformOrigin = '0 0';
  Element.style.transform = `scale(${1 / Ratio}) translate(${Left}px, ${Top}px)`;
}

export class TFit {
  // Window: the game window's client size, Playfield the playfield's, in
  // layout pixels. OnZoom(Zoom) is told every new zoom, after the page has
  // been placed.
  constructor(Form, Canvas, { Window, Playfield }, OnZoom) {
    this.Form = Form;
    this.Canvas = Canvas;
    this.Playfield = Playfield;
    this.Boxes = { Landscape: Window, Portrait: { Width: Playfield.Width, Height: PortraitHeight } };
    this.OnZoom = OnZoom;
    this.Zoom = 0;
    this.Ratio = 1;
    this.Layout = ChooseLayout(1, 1, 1, this.Boxes);
    this.Dialogs = [];
    this.RatioQuery = null;
    window.addEventListener('resize', () => this.Apply());
    window.addEventListener('orientationchange', () => this.Apply());
    this.Apply();
  }

  // A window inside the page, kept at its own place beside the game. A
  // hidden one is placed when it is shown, before the browser draws it:
  // the page's start lays out no window that nobody sees.
  AddDialog(Element, X, Y) {
    const Dialog = { Element, X, Y };
    this.Dialogs.push(Dialog);
    new MutationObserver(() => {
      if (!Element.hidden) this.PlaceDialog(Dialog);
    }).observe(Element, { attributes: true, attributeFilter: ['hidden'] });
    if (!Element.hidden) this.PlaceDialog(Dialog);
  }

  // The device pixel ratio changes with the browser's zoom and between
  // screens; a query for the present one says when it is no longer true.
  WatchRatio() {
    if (this.RatioQuery) this.RatioQuery.removeEventListener('change', this.RatioListener);
    this.RatioQuery = matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`);
    this.RatioListener = () => this.Apply();
    this.RatioQuery.addEventListener('change', this.RatioListener);
  }

  Apply() {
    const Ratio = window.devicePixelRatio || 1;
    const Width = document.documentElement.clientWidth || window.innerWidth;
    const Height = document.documentElement.clientHeight || window.innerHeight;
    const Layout = ChooseLayout(Width, Height, Ratio, this.Boxes);
    if (Ratio !== this.Ratio || !this.RatioQuery) {
      this.Ratio = Ratio;
      this.WatchRatio();
    }
    this.Layout = Layout;
    const Zoom = Layout.Zoom;
    const Root = document.documentElement.style;
    Root.setProperty('--u', `${Zoom}px`);
    this.Form.classList.toggle('portrait', Layout.Portrait);
    Root.setProperty('--form-width', Layout.Box.Width);
    Root.setProperty('--form-height', Layout.Box.Height);
    // Centred, on a whole device pixel, so that every block stays whole.
    const Left = Math.max(0, Math.floor((Layout.DeviceWidth - Layout.Box.Width * Zoom) / 2));
    const Top = Math.max(0, Math.floor((Layout.DeviceHeight - Layout.Box.Height * Zoom) / 2));
    PlaceInDevicePixels(this.Form, Left, Top, Ratio);
    this.Origin = { Left, Top };
    // The backing store in device pixels: each playfield pixel is drawn as
    // an exact Zoom × Zoom block, never smoothed by the browser.
    const { Width: FieldWidth, Height: FieldHeight } = this.Playfield;
    const Changed = Zoom !== this.Zoom || this.Canvas.width !== FieldWidth * Zoom;
    this.Zoom = Zoom;
    if (Changed) {
      this.Canvas.width = FieldWidth * Zoom;
      this.Canvas.height = FieldHeight * Zoom;
    }
    for (const Dialog of this.Dialogs) if (!Dialog.Element.hidden) this.PlaceDialog(Dialog);
    this.Form.classList.add('fitted');
    if (Changed) this.OnZoom(Zoom);
  }

  // A window at its desktop place relative to the game's, as large as the
  // game's zoom where it fits the browser's window, moved in to stay whole.
  PlaceDialog({ Element, X, Y }) {
    const Style = getComputedStyle(Element);
    const Width = Number(Style.getPropertyValue('--cw')) + Border;
    const Height = Number(Style.getPropertyValue('--ch')) + CaptionHeight + Border;
    const { DeviceWidth, DeviceHeight } = this.Layout;
    const Zoom = Math.min(this.Zoom, ZoomFor({ Width, Height }, DeviceWidth, DeviceHeight));
    Element.style.setProperty('--du', `${Zoom}px`);
    const Left = Math.min(Math.max(0, this.Origin.Left + X * this.Zoom), Math.max(0, DeviceWidth - Width * Zoom));
    const Top = Math.min(Math.max(0, this.Origin.Top + Y * this.Zoom), Math.max(0, DeviceHeight - Height * Zoom));
    PlaceInDevicePixels(Element, Math.floor(Left), Math.floor(Top), this.Ratio);
  }

  // Playfield pixels under a point given in CSS pixels of the page.
  PlayfieldPoint(ClientX, ClientY) {
    const Rect = this.Canvas.getBoundingClientRect();
    const Scale = this.Ratio / this.Zoom;
    return {
      X: Math.floor((ClientX - Rect.left) * Scale),
      Y: Math.floor((ClientY - Rect.top) * Scale),
    };
  }
}
