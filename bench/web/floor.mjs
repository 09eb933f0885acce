// The page's floor: the built page as it is (its index.html, styles, fonts
// and panel, laid out and written as the page does from the catalogue the
// core gives it, which bench/web.sh puts here), the game replaced by the
// bare module (bare.c) that paints one 300 x 400 frame, compiled as
// index.html compiles the core; with ?repaint, a new frame every 75 ms.
import CreateBare from './bare.mjs';
import { TFit } from './fit.mjs';
import { ShowTexts, Lay, Sizes } from './layout.mjs';

const Catalogue = @CATALOGUE@;

const Module = await CreateBare({
  instantiateWasm(Imports, Receive) {
    window.MubraCoreCompiled.then((Compiled) => WebAssembly.instantiate(Compiled, Imports)).then(Receive);
    return {};
  },
});
const Canvas = document.getElementById('dxdraw1');
const Context = Canvas.getContext('2d', { alpha: false });
const Back = document.createElement('canvas');
Back.width = 300;
Back.height = 400;
const BackContext = Back.getContext('2d', { alpha: false });
let Step = 0;
// As the page paints: the frame, enlarged into the canvas by whole blocks.
const Paint = () => {
  const At = Module._Draw(Step);
  const Frame = new ImageData(new Uint8ClampedArray(Module.HEAPU8.buffer, At, 300 * 400 * 4), 300, 400);
  if (Canvas.width === 300) {
    Context.putImageData(Frame, 0, 0);
    return;
  }
  BackContext.putImageData(Frame, 0, 0);
  Context.imageSmoothingEnabled = false;
  Context.drawImage(Back, 0, 0, Canvas.width, Canvas.height);
};
const Fit = new TFit(document.getElementById('form1'), Canvas, Sizes(Catalogue), Paint);
Lay(Catalogue, Fit);
ShowTexts(Catalogue);
Paint();
if (location.search.includes('repaint')) setInterval(() => { ++Step; Paint(); }, 75);
