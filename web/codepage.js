// Windows-1250's upper half as the browser's own decoder reads it, for the
// core's web/codepage.cpp; linked into the module as a JavaScript library.
mergeInto(LibraryManager.library, {
  PageUpperHalf: function (To) {
    var Upper = new Uint8Array(128);
    for (var I = 0; I < 128; ++I) Upper[I] = 0x80 + I;
    var Text = new TextDecoder('windows-1250').decode(Upper);
    var Encoder = new TextEncoder();
    for (var I = 0; I < 128; ++I) {
      var Code = Text.charCodeAt(I);
      // The browser's decoder gives a byte the code page leaves undefined
      // the C1 control of the same number; Windows-1250 itself has none.
      if (Code >= 0x80 && Code < 0xa0) continue;
      Encoder.encodeInto(Text.charAt(I), HEAPU8.subarray(To + 4 * I, To + 4 * I + 4));
    }
  },
});
