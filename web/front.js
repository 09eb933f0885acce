// The page's TFront: what the game asks of the page, each call of
// web/boundary.h done here with the page's parts, which page.mjs hands the
// core at its start (Module.Page). Linked into the core with --js-library.
mergeInto(LibraryManager.library, {
  $TextAt: function(At, Length) {
    return new TextDecoder().decode(HEAPU8.subarray(At, At + Length));
  },

  js_Present: function(Pixels, Left, Top, Width, Height) {
    Module.Page.Present(Pixels, Left, Top, Width, Height);
  },

  js_ScoreChanged: function(Score) {
    Module.Page.ScoreLabel.textContent = String(Score);
  },

  js_BestEightChanged__deps: ['$TextAt'],
  js_BestEightChanged: function(Lines) {
    var Places = HEAPU32.subarray(Lines >> 2, (Lines >> 2) + 16);
    Module.Page.Lines.forEach(function(Line, K) {
      Line.textContent = TextAt(Places[2 * K], Places[2 * K + 1]);
    });
  },

  js_AskName: function() {
    Module.Page.Form2.Show();
  },

  js_LanguageChanged: function(Language) {
    Module.Page.LanguageChanged(Language);
  },

  js_ShowRules: function() {
    Module.Page.Form3.Show();
  },

  js_ShowMessage__deps: ['$TextAt'],
  js_ShowMessage: function(Text, Length) {
    Module.Page.Message.Show(TextAt(Text, Length));
  },

  js_GameStateChanged: function(State) {
    Module.Page.GameStateChanged(State);
  },

  js_Play: function(Effect) {
    Module.Page.Audio.Play(Effect);
  },

  js_Hush: function() {
    Module.Page.Audio.Hush();
  },

  js_ReadScoreFile: function(To, Room) {
    var Bytes = Module.Page.ReadScoreFile();
    if (!Bytes) return -1;
    HEAPU8.set(Bytes.subarray(0, Room), To);
    return Bytes.length;
  },

  js_WriteScoreFile: function(Bytes, Length) {
    return Module.Page.Store.WriteBytes(HEAPU8.slice(Bytes, Bytes + Length)) ? 1 : 0;
  },

  js_SetTimer: function(Id, Enabled, Interval) {
    var Timer = Module.Page.Timer(Id);
    Timer.Interval = Interval;
    Timer.SetEnabled(Enabled !== 0);
  },

  js_ExportScoreFile: function(Bytes, Length) {
    Module.Page.Store.Export(HEAPU8.slice(Bytes, Bytes + Length));
  },

  js_UpperHalf: function(To) {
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
