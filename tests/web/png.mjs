// A screenshot's pixels: the PNG that every browser driver hands back
// (8-bit RGB or RGBA, not interlaced) read into RGBA rows, the file kept
// beside them.
import { inflateSync } from 'node:zlib';

export function ReadPng(Bytes) {
  let Width = 0, Height = 0, Channels = 0;
  const Packed = [];
  for (let At = 8; At < Bytes.length;) {
    const Length = Bytes.readUInt32BE(At);
    const Type = Bytes.toString('latin1', At + 4, At + 8);
    const Body = Bytes.subarray(At + 8, At + 8 + Length);
    if (Type === 'IHDR') {
      Width = Body.readUInt32BE(0);
      Height = Body.readUInt32BE(4);
      const [Depth, Colour, , , Interlace] = Body.subarray(8);
      Channels = { 2: 3, 6: 4 }[Colour];
      if (Depth !== 8 || !Channels || Interlace) throw new Error(`an unexpected PNG (depth ${Depth}, colour ${Colour})`);
    } else if (Type === 'IDAT') {
      Packed.push(Body);
    }
    At += 12 + Length;
  }
  const Raw = inflateSync(Buffer.concat(Packed));
  const Stride = Width * Channels;
  const Rows = Buffer.alloc(Stride * Height);
  for (let Y = 0; Y < Height; ++Y) {
    const Filter = Raw[Y * (Stride + 1)];
    const Line = Raw.subarray(Y * (Stride + 1) + 1, (Y + 1) * (Stride + 1));
    for (let X = 0; X < Stride; ++X) {
      const Left = X >= Channels ? Rows[Y * Stride + X - Channels] : 0;
      const Up = Y > 0 ? Rows[(Y - 1) * Stride + X] : 0;
      const Corner = X >= Channels && Y > 0 ? Rows[(Y - 1) * Stride + X - Channels] : 0;
      let Value = Line[X];
      if (Filter === 1) Value += Left;
      else if (Filter === 2) Value += Up;
      else if (Filter === 3) Value += (Left + Up) >> 1;
      else if (Filter === 4) {
        const Guess = Left + Up - Corner;
        const [A, B, C] = [Math.abs(Guess - Left), Math.abs(Guess - Up), Math.abs(Guess - Corner)];
        Value += A <= B && A <= C ? Left : B <= C ? Up : Corner;
      }
      Rows[Y * Stride + X] = Value & 0xff;
    }
  }
  const Data = new Uint8Array(Width * Height * 4);
  for (let I = 0; I < Width * Height; ++I) {
    for (let Part = 0; Part < 3; ++Part) Data[I * 4 + Part] = Rows[I * Channels + Part];
    Data[I * 4 + 3] = Channels === 4 ? Rows[I * Channels + 3] : 255;
  }
  return { Width, Height, Data, Png: Bytes };
}
