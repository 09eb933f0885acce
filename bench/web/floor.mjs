// The page's floor: the built page as it is (its index.html, laid out and
// written in the first language, styles, fonts and panel), the game
// replaced by the bare module (bare.c) that paints one 300 x 400 frame,
// compiled as index.html compiles the core; with ?repaint, a new frame
// every 75 ms; with ?audio too, holding a running audio context with the
// game's latency from the first key on, as a game heard does (all that
// sound adds to the page's CPU in play). Built as the page's module is: joined with the page's own
// modules it imports, after the bare module's code (bench/web.sh), whose
// CreateBare makes it.
import { LatencyS } from '../../web/audio.mjs';
import { TFit } from '../../web/fit.mjs';
import { BuiltCatalogue, Lay, Sizes } from '../../web/layout.mjs';

const Catalogue = BuiltCatalogue();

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
Paint();
if (location.search.includes('repaint')) setInterval(() => { ++Step; Paint(); }, 75);
if (location.search.includes('audio')) {
  window.addEventListener('keydown', () => {
    window.FloorAudio ??= new AudioContext({ latencyHint: LatencyS });
    window.FloorAudio.resume();
  });
}
