#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "game/texts.h"

// What the game's windows show and take, written once for every front: the
// texts in each language (assets/texts/*.po), the layout (game/layout.h),
// the keys, the effects (TForm1, TSound) and the numbers a front hands the
// game. A language is its place among the catalogues: Slovak, the game's
// own, first.
class TCatalogue
{
public:
    static constexpr int Slovak = 0;
    static constexpr int Count = static_cast<int>(LanguageCount);

    // "sk", "en": the catalogue's Language header.
    static const char* Code(int Language);
    static std::optional<int> LanguageOf(std::string_view Code);
    // The language L switches to: the next one, after the last the first.
    static int Next(int Language);

    // A text in Language, UTF-8. The language key line (Form1.Label14) is
    // written in the language it switches to.
    static const char* Text(int Language, TText Id);
    // The text with %1, %2 ... filled in with Values, in order.
    static std::string Text(int Language, TText Id, std::initializer_list<std::string_view> Values);

    // All of it for Language as one JSON object, for a front that takes it
    // at run time (the page):
    //   {"language": "sk", "languages": ["sk", "en"],
    //    "texts": {"Form1.Caption": "Mubra", ...},
    //    "windows": {"Form1": {"left": 79, "top": 75, "width": 412, "height": 401,
    //                          "controls": {"Label1": {"left": 304, "top": 8, "width": 56,
    //                                                  "height": 20, "font": 16, "bold": true}, ...}},
    //                "Form2": ..., "Form3": ..., "Message": ...},
    //    "page": {"Export": {...}, "Import": {...}},
    //    "font": 11, "playfield": {"width": 300, "height": 400},
    //    "fill": {"width": 409, "height": 400, "from": 150},   (TLayout's used part and FillFrom)
    //    "keys": {"P": 80, "F1": 112, "F2": 113, "L": 76, "M": 77, "ArrowLeft": 37, ...},
    //    "shift": {"Shift": 1, ...}, "buttons": {"Left": 0, ...},   (game/input.h)
    //    "states": {"Over": 0, "Running": 1, "Paused": 2},         (TGameState)
    //    "scoreFile": {"name": "score.scr", "size": 96},
    //    "pad": {"keys": {"A": {"key": 32, "once": false}, ...},   (game/gamepad.h)
    //            "deadZone": 20, "paceStep": 5},                    (percent of a full tilt)
    //    "effects": ["plink", "buzz", ...]}      (in the order of TEffect)
    static std::string Json(int Language);
};
