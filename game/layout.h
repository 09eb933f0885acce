#pragma once

#include <span>
#include <string_view>

#include "game/front.h"

// A window's own font at 1 ×, and the font of any control without its own.
inline constexpr int WindowFontPixels = 11;

// A control's rectangle in its parent at 1 ×, and its font's pixel height.
struct TControlPlace
{
    std::string_view Name;   // the control's name in the game: "Label3"
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    int FontPixels = WindowFontPixels;
    bool Bold = false;
};

// A window at 1 ×: its frame's top-left corner on the screen it was
// designed on, its client area and its controls.
struct TWindowPlace
{
    std::string_view Name;   // "Form1"
    int Left = 0;
    int Top = 0;
    int ClientWidth = 0;     // none for the message box, sized by its text
    int ClientHeight = 0;
    std::span<const TControlPlace> Controls{};
};

// The game's windows at 1 ×, as both fronts lay them out: each window's
// place on the screen it was designed on, its client area and its own font,
// and every control's rectangle in its parent with its font's pixel height.
// A front grows all of it by its zoom and places the other windows relative
// to the game's: where they stand beside Form1 is what counts.
struct TLayout
{
    // The main window. The best-eight lines (Label6 ... Label13) lie in
    // GroupBox1, the others in the window.
    static constexpr TControlPlace Form1Controls[] = {
        {"DXDraw1", 0, 0, PlayfieldWidth, PlayfieldHeight},
        {"Label1", 304, 8, 56, 20, 16, true},
        {"Label2", 368, 8, 11, 20, 16, true},
        {"GroupBox1", 304, 64, 105, 217},
        {"Label6", 9, 24, 88, 20, 13},
        {"Label7", 9, 48, 88, 20, 13},
        {"Label8", 9, 72, 88, 20, 13},
        {"Label9", 9, 96, 88, 20, 13},
        {"Label10", 9, 120, 88, 20, 13},
        {"Label11", 9, 144, 88, 20, 13},
        {"Label12", 9, 168, 88, 20, 13},
        {"Label13", 9, 192, 88, 20, 13},
        // The language's key line heads the other three.
        {"Label14", 304, 336, 105, 16, 13, true},
        {"Label3", 304, 352, 74, 16, 13, true},
        {"Label4", 304, 368, 89, 16, 13, true},
        {"Label5", 304, 384, 70, 16, 13, true},
    };
    // The page's own controls in the main window: between the best eight
    // and the key lines the buttons that save and read "score.scr"; under
    // the score, between games, the line that offers a new version.
    static constexpr TControlPlace PageControls[] = {
        {"Export", 304, 288, 105, 20},
        {"Import", 304, 312, 105, 20},
        {"Update", 304, 32, 105, 28, 10},
    };
    // The name prompt.
    static constexpr TControlPlace Form2Controls[] = {
        {"Label1", 8, 8, 222, 16, 13},
        {"Label2", 8, 40, 141, 16, 13},
        {"Edit1", 152, 38, 73, 24, 13},
        {"Button1", 80, 80, 81, 33, 16, true},
    };
    // The rules window: the game's rules, under them the keys that play
    // without a mouse, and the line of the view's keys.
    static constexpr TControlPlace Form3Controls[] = {
        {"Memo1", 0, 0, 420, 217},
        {"Label1", 4, 220, 416, 40},
        {"Label2", 4, 260, 416, 14},
    };

    static constexpr TWindowPlace Form1{"Form1", 79, 75, 412, 401, Form1Controls};
    // The frame is 250 × 147: a 4-pixel sizing border and a 19-pixel caption
    // around its client area.
    static constexpr TWindowPlace Form2{"Form2", 198, 172, 242, 120, Form2Controls};
    static constexpr TWindowPlace Form3{"Form3", 192, 107, 423, 276, Form3Controls};
    // The message box of a failed save, where the page shows it.
    static constexpr TWindowPlace Message{"Message", 140, 225};

    static constexpr TWindowPlace Windows[] = {Form1, Form2, Form3, Message};

    // The part of the main window's client area that its controls take, at
    // 1 × (409 × 400): the rest is margin, which a front that fills a screen
    // may give up (on 1280 × 800, 2 × fits only without the bottom row).
    // The page's own controls lie in it too.
    static constexpr int UsedWidth = [] {
        int Right = 0;
        for (const TControlPlace& Place : Form1Controls)
            Right = Right > Place.Left + Place.Width ? Right : Place.Left + Place.Width;
        return Right;
    }();
    static constexpr int UsedHeight = [] {
        int Bottom = 0;
        for (const TControlPlace& Place : Form1Controls)
            Bottom = Bottom > Place.Top + Place.Height ? Bottom : Place.Top + Place.Height;
        return Bottom;
    }();
    // Where the largest whole zoom would leave a third of the screen or more
    // unused, sharp scaling fills it: at a scale of at least 1.5 times that
    // zoom, in hundredths. Past it the picture is large already, and whole
    // pixels keep it crisp.
    static constexpr int FillFrom = 150;
};
