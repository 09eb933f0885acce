// The page's zoom: the game's layout at the largest whole number of device
// pixels per layout pixel that fits the browser's window, beside or (held
// upright) below the playfield, and the in-page windows at a zoom of their own.
// Where that zoom would leave a third of the window or more unused, the
// layout fills it at a scale in hundredths (F10 keeps whole pixels), the
// playfield sharply scaled: as the desktop's full screen.

// The panel under the playfield (the page's own arrangement, style.css's
// .portrait) makes the game this tall, as wide as the playfield.
const PortraitHeight = 625;
const CaptionHeight = 22;
const Border = 2;
const Remembered = 'mubra/fill';

// A box fits by the part its controls take (Fits), its margin given up.
export function ZoomFor(Box, DeviceWidth, DeviceHeight) {
  const { Width, Height } = Box.Fits ?? Box;
  return Math.max(1, Math.floor(Math.min(DeviceWidth / Width, DeviceHeight / Height)));
}

// The scale the layout is shown at: its whole Zoom, or filling the room in
// hundredths (so that the playfield is whole device pixels across and
// down) where that is FillFrom hundredths of the zoom or more.
export function ScaleFor(Box, Zoom, DeviceWidth, DeviceHeight, FillFrom) {
  const { Width, Height } = Box.Fits ?? Box;
  const Hundredths = Math.min(Math.floor(DeviceWidth * 100 / Width), Math.floor(DeviceHeight * 100 / Height));
  return Hundredths >= Zoom * FillFrom ? Hundredths / 100 : Zoom;
}

// The whole zoom a frame is enlarged by before it is smoothed down to
// Scale: larger than it, and large enough that the middle of every
// playfield pixel's place lies inside its block, which the smoothing blends
// only at its edges (desktop/playfieldwidget.cpp has the reasoning).
export function EnlargedZoom(Scale) {
  const Rounding = 1e-6;
  let Zoom = Math.floor(Scale + Rounding) + 1;
  while (Zoom * (Scale - 1) < Scale - Rounding) ++Zoom;
  return Zoom;
}

function ReadChoice() {
  try {
    return localStorage.getItem(Remembered) !== 'off';
  } catch {
    return true;
  }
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
  // Window: the game window's client size, Used the part its controls
  // take, Playfield the playfield's, in layout pixels; FillFrom where
  // filling begins. OnZoom(Zoom) is told every new zoom or scale, after the
  // page has been placed.
  constructor(Form, Canvas, { Window, Used, Playfield, FillFrom }, OnZoom) {
    this.Form = Form;
    this.Canvas = Canvas;
    this.Playfield = Playfield;
    this.Boxes = { Landscape: { ...Window, Fits: Used }, Portrait: { Width: Playfield.Width, Height: PortraitHeight } };
    this.FillFrom = FillFrom;
    this.Fill = ReadChoice();
    this.OnZoom = OnZoom;
    this.Zoom = 0;
    this.Scale = 0;      // device pixels per layout pixel: Zoom, or filling
    this.Enlarged = 1;   // the zoom the frame is enlarged by, smoothed down to Scale where that is not whole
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

  // F10: whole pixels only, or filling; remembered.
  SetFill(On) {
    this.Fill = On;
    try {
      localStorage.setItem(Remembered, On ? 'on' : 'off');
    } catch {
      // A browser that keeps nothing only forgets the choice.
    }
    this.Apply();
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
    const Scale = this.Fill
      ? ScaleFor(Layout.Box, Zoom, Layout.DeviceWidth, Layout.DeviceHeight, this.FillFrom) : Zoom;
    const Root = document.documentElement.style;
    Root.setProperty('--u', `${Scale}px`);
    this.Form.classList.toggle('portrait', Layout.Portrait);
    Root.setProperty('--form-width', Layout.Box.Width);
    Root.setProperty('--form-height', Layout.Box.Height);
    // Centred, on a whole device pixel, so that every block stays whole;
    // its top-left corner in the window where the window lacks its margin.
    const Left = Math.max(0, Math.floor((Layout.DeviceWidth - Layout.Box.Width * Scale) / 2));
    const Top = Math.max(0, Math.floor((Layout.DeviceHeight - Layout.Box.Height * Scale) / 2));
    PlaceInDevicePixels(this.Form, Left, Top, Ratio);
    this.Origin = { Left, Top };
    // The backing store in device pixels: at a whole zoom each playfield
    // pixel is drawn as an exact Zoom × Zoom block, never smoothed by the
    // browser; filling, the page smooths the enlarged frame down to it.
    const { Width: FieldWidth, Height: FieldHeight } = this.Playfield;
    const CanvasWidth = Math.round(FieldWidth * Scale);
    const CanvasHeight = Math.round(FieldHeight * Scale);
    const Changed = Scale !== this.Scale || this.Canvas.width !== CanvasWidth || this.Canvas.height !== CanvasHeight;
    this.Zoom = Zoom;
    this.Scale = Scale;
    this.Enlarged = Number.isInteger(Scale) ? Scale : EnlargedZoom(Scale);
    if (Changed) {
      this.Canvas.width = CanvasWidth;
      this.Canvas.height = CanvasHeight;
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
    const Left = Math.min(Math.max(0, this.Origin.Left + X * this.Scale), Math.max(0, DeviceWidth - Width * Zoom));
    const Top = Math.min(Math.max(0, this.Origin.Top + Y * this.Scale), Math.max(0, DeviceHeight - Height * Zoom));
    PlaceInDevicePixels(Element, Math.floor(Left), Math.floor(Top), this.Ratio);
  }

  // Playfield pixels under a point given in CSS pixels of the page: the
  // one whose block holds the middle of the device pixel there.
  PlayfieldPoint(ClientX, ClientY) {
    const Rect = this.Canvas.getBoundingClientRect();
    const Under = (Along, Across) => Math.floor((Math.floor(Along * this.Ratio) + 0.5) / Across);
    return {
      X: Under(ClientX - Rect.left, this.Canvas.width / this.Playfield.Width),
      Y: Under(ClientY - Rect.top, this.Canvas.height / this.Playfield.Height),
    };
  }
}
