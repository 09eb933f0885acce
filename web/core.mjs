// The game's core (web/main.cpp, compiled to WebAssembly) as the page sees
// it: TForm1's calls with JavaScript values, and what the core asks of the
// page handed to the page's own front with JavaScript values too.
import CreateCore from './mubra-core.mjs';

const Utf8 = new TextDecoder();
const ToUtf8 = new TextEncoder();
const FrameBytes = 300 * 400 * 4;

export class TCore {
  // The core instantiated from Compiled, its module compiled while the
  // page was loading; no game yet.
  static Load(Compiled) {
    const Core = new TCore();
    return new Promise((Resolve, Reject) => {
      CreateCore({
        Front: Core.Raw(),
        instantiateWasm(Imports, Receive) {
          Compiled.then((Module) => WebAssembly.instantiate(Module, Imports)).then(Receive, Reject);
          return {};
        },
      }).then((Module) => {
        Core.Module = Module;
        Resolve(Core);
      }, Reject);
    });
  }

  constructor() {
    this.Front = null;
    this.Module = null;
    this.FrameAt = 0;
    this.Shown = null;      // the ImageData over the frame at FrameAt
    this.Stash = null;      // the storage's bytes on their way into the core
  }

  get Heap() {
    return this.Module.HEAPU8;   // anew each time: the memory may have grown
  }

  Text(At, Length) {
    return Utf8.decode(this.Heap.subarray(At, At + Length));
  }

  // The game, answered by Front (the page's TFront), its draws from Seed.
  Start(Front, Seed) {
    this.Front = Front;
    this.Module._Start(Seed);
  }

  // The front's calls as the core makes them, in plain numbers.
  Raw() {
    const Forward = (Name) => (...Args) => this.Front[Name](...Args);
    return {
      Present: (At) => {
        this.FrameAt = At;
        this.Front.Present();
      },
      ScoreChanged: Forward('ScoreChanged'),
      BestEightChanged: (At) => {
        const Places = new Uint32Array(this.Heap.buffer, At, 16);
        this.Front.BestEightChanged(Array.from({ length: 8 }, (_, K) => this.Text(Places[2 * K], Places[2 * K + 1])));
      },
      AskName: Forward('AskName'),
      ShowRules: Forward('ShowRules'),
      ShowMessage: (At, Length) => this.Front.ShowMessage(this.Text(At, Length)),
      Play: Forward('Play'),
      Hush: Forward('Hush'),
      ReadScoreFile: () => {
        this.Stash = this.Front.ReadScoreFile();
        return this.Stash ? this.Stash.length : -1;
      },
      TakeScoreFile: (To) => {
        this.Heap.set(this.Stash, To);
        this.Stash = null;
      },
      WriteScoreFile: (At, Length) => (this.Front.WriteScoreFile(this.Heap.slice(At, At + Length)) ? 1 : 0),
      SetTimer: (Id, Enabled, Interval) => this.Front.SetTimer(Id, Enabled !== 0, Interval),
    };
  }

  // The last frame presented, as the canvas takes it, straight from the
  // core's memory; made anew only when that memory has grown (a new buffer).
  Frame() {
    const Buffer = this.Heap.buffer;
    if (!this.Shown || this.Shown.data.buffer !== Buffer || this.Shown.data.byteOffset !== this.FrameAt)
      this.Shown = new ImageData(new Uint8ClampedArray(Buffer, this.FrameAt, FrameBytes), 300, 400);
    return this.Shown;
  }

  FormCreate() { this.Module._FormCreate(); }
  FormShow() { this.Module._FormShow(); }
  TimerFired(Id) { this.Module._TimerFired(Id); }
  DXDraw1MouseMove(Shift, X, Y) { this.Module._DXDraw1MouseMove(Shift, X, Y); }
  DXDraw1MouseDown(Button, Shift, X, Y) { this.Module._DXDraw1MouseDown(Button, Shift, X, Y); }
  DXDraw1MouseUp(Button, Shift, X, Y) { this.Module._DXDraw1MouseUp(Button, Shift, X, Y); }
  FormKeyDown(Key, Shift) { this.Module._FormKeyDown(Key, Shift); }
  FormKeyUp(Key, Shift) { this.Module._FormKeyUp(Key, Shift); }
  FormDeactivate() { this.Module._FormDeactivate(); }
  FarmerPace(Pace) { this.Module._FarmerPace(Pace); }
  FarmerNudge(Dx) { this.Module._FarmerNudge(Dx); }
  ApplicationActive(Active) { this.Module._ApplicationActive(Active ? 1 : 0); }
  InitSoundOn(On) { this.Module._InitSoundOn(On ? 1 : 0); }
  SetSoundOn(On) { this.Module._SetSoundOn(On ? 1 : 0); }
  SaveScore() { this.Module._SaveScore(); }

  // Characters: the name's characters as the player sees them, a string each.
  NameEntered(Characters) {
    const Parts = Characters.map((Character) => ToUtf8.encode(Character));
    const Size = 4 * Parts.length + Parts.reduce((Sum, Part) => Sum + Part.length, 0);
    const At = this.Module._InputBuffer(Size);
    const Lengths = new DataView(this.Heap.buffer, At, 4 * Parts.length);
    let Next = At + 4 * Parts.length;
    Parts.forEach((Part, K) => {
      Lengths.setUint32(4 * K, Part.length, true);
      this.Heap.set(Part, Next);
      Next += Part.length;
    });
    this.Module._NameEntered(Parts.length);
  }

  // "score.scr" read again as at the start: from the storage (null), or
  // from the bytes of a chosen file.
  LoadScoreFrom(Bytes) {
    if (Bytes === null) {
      this.Module._LoadScoreFrom(-1);
      return;
    }
    this.Heap.set(Bytes, this.Module._InputBuffer(Bytes.length));
    this.Module._LoadScoreFrom(Bytes.length);
  }

  // What a save would write for the table as it is now.
  ScoreBytes() {
    const Length = this.Module._ScoreBytes();
    const At = this.Module._OutputBytes();
    return this.Heap.slice(At, At + Length);
  }
}
