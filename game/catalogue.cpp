// The catalogue: the texts of each language, and all of it as JSON for a front that reads it at run time.
#include "game/catalogue.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "game/form1.h"
#include "game/gamepad.h"
#include "game/layout.h"
#include "game/scorefile.h"
#include "game/sound.h"

namespace {

// Out-of-range languages fall back to Slovak instead of failing, so a stored or mistyped number
// can't index past LanguageTexts: -1 and Count both give 0. Code, Next, Text and Json all go
// through here.
int Valid(int Language)
{
    return Language >= 0 && Language < TCatalogue::Count ? Language : TCatalogue::Slovak;
}

// A JSON string: quotes, backslashes and control characters escaped, the
// rest as UTF-8.
void Quote(std::string& Out, std::string_view Text)
{
    // Appends to Out, as all the helpers below do, so one string grows from left to right and each
    // caller places its own commas and braces.
    Out += '"';
    for (const char C : Text) {
        switch (C) {
        case '"': Out += "\\\""; break;
        case '\\': Out += "\\\\"; break;
        case '\n': Out += "\\n"; break;
        default:
            if (static_cast<unsigned char>(C) < 0x20) {
                char Escaped[8];
                std::snprintf(Escaped, sizeof Escaped, "\\u%04x", C);
                Out += Escaped;
            } else {
                Out += C;
            }
        }
    }
    Out += '"';
}

void Key(std::string& Out, std::string_view Name)
{
    Quote(Out, Name);
    Out += ": ";
}

void Number(std::string& Out, std::string_view Name, int Value)
{
    Key(Out, Name);
    Out += std::to_string(Value);
}

// One more entry of an object, of numbers each by its name:
// , "Name": {"Each": Number, ...}.
template <typename TValue, std::size_t Size>
void Numbers(std::string& Out, std::string_view Name, const std::pair<const char*, TValue> (&Table)[Size])
{
    // Starts with its own comma, so it can only follow an entry already written in the same
    // object.
    Out += ", ";
    Key(Out, Name);
    Out += '{';
    for (const auto& Entry : Table) {
        // The loop has no index: an entry's address tells whether it is the first, which takes no
        // comma. That needs the loop variable to be a reference, since a copy would have another
        // address.
        if (&Entry != Table)
            Out += ", ";
        Number(Out, Entry.first, static_cast<int>(Entry.second));
    }
    Out += '}';
}

// Writes the four fields without braces, so that the caller can add more to the same object: a
// control its font and weight, a window its controls.
void Rectangle(std::string& Out, int Left, int Top, int Width, int Height)
{
    Number(Out, "left", Left);
    Out += ", ";
    Number(Out, "top", Top);
    Out += ", ";
    Number(Out, "width", Width);
    Out += ", ";
    Number(Out, "height", Height);
}

// An empty span gives {}, still valid JSON. Serves both a window's controls and the page's own.
void Controls(std::string& Out, std::span<const TControlPlace> Places)
{
    Out += '{';
    for (const TControlPlace& Place : Places) {
        if (&Place != Places.data())
            Out += ", ";
        Key(Out, Place.Name);
        Out += '{';
        Rectangle(Out, Place.Left, Place.Top, Place.Width, Place.Height);
        Out += ", ";
        Number(Out, "font", Place.FontPixels);
        Out += Place.Bold ? ", \"bold\": true}" : ", \"bold\": false}";
    }
    Out += '}';
}

void Window(std::string& Out, const TWindowPlace& Window)
{
    Key(Out, Window.Name);
    Out += '{';
    Rectangle(Out, Window.Left, Window.Top, Window.ClientWidth, Window.ClientHeight);
    Out += ", \"controls\": ";
    Controls(Out, Window.Controls);
    Out += '}';
}

} // namespace

const char* TCatalogue::Code(int Language)
{
    return LanguageTexts[static_cast<std::size_t>(Valid(Language))].Code;
}

std::optional<int> TCatalogue::LanguageOf(std::string_view Code)
{
    // Compares exactly, case included, so "SK" doesn't match "sk". The qualified call is needed
    // because the parameter Code hides the function.
    for (int Language = 0; Language < Count; ++Language)
        if (Code == TCatalogue::Code(Language))
            return Language;
    return std::nullopt;
}

int TCatalogue::Next(int Language)
{
    // From the last place, Count - 1, the remainder is 0 and the round begins again.
    return (Valid(Language) + 1) % Count;
}

const char* TCatalogue::Text(int Language, TText Id)
{
    // With language 0 shown, this one text is taken from language 1; every other Id keeps the
    // language asked for.
    if (Id == TText::Form1Label14)
        Language = Next(Language);
    // Only the language is checked here; Id indexes the texts directly and must be a real TText.
    return LanguageTexts[static_cast<std::size_t>(Valid(Language))].Texts[static_cast<std::size_t>(Id)];
}

std::string TCatalogue::Text(int Language, TText Id, std::initializer_list<std::string_view> Values)
{
    // A copy, so filling in the marks leaves the catalogue's own text as it was.
    std::string Filled = Text(Language, Id);
    int Number = 1;
    for (const std::string_view Value : Values) {
        const std::string Mark = '%' + std::to_string(Number++);
        // Marks are found by number, not position, so a translation may reorder them: "%2 of %1"
        // with "a" and "b" becomes "b of a". Only the first occurrence is replaced, and a value
        // whose mark is absent is dropped while the count still advances.
        const std::size_t At = Filled.find(Mark);
        if (At != std::string::npos)
            Filled.replace(At, Mark.size(), Value);
    }
    return Filled;
}

std::string TCatalogue::Json(int Language)
{
    Language = Valid(Language);
    std::string Out = "{";
    Key(Out, "language");
    Quote(Out, Code(Language));
    Out += ", \"languages\": [";
    for (int Other = 0; Other < Count; ++Other) {
        if (Other > 0)
            Out += ", ";
        Quote(Out, Code(Other));
    }
    Out += "], \"texts\": {";
    for (std::size_t I = 0; I < TextCount; ++I) {
        if (I > 0)
            Out += ", ";
        Key(Out, TextNames[I]);
        Quote(Out, Text(Language, static_cast<TText>(I)));
    }
    Out += "}, \"windows\": {";
    for (const TWindowPlace& Each : TLayout::Windows) {
        if (&Each != std::begin(TLayout::Windows))
            Out += ", ";
        Window(Out, Each);
    }
    Out += "}, \"page\": ";
    Controls(Out, TLayout::PageControls);
    Out += ", ";
    Number(Out, "font", WindowFontPixels);
    Out += ", \"playfield\": {";
    Number(Out, "width", PlayfieldWidth);
    Out += ", ";
    Number(Out, "height", PlayfieldHeight);
    Out += "}, \"fill\": {";
    Number(Out, "width", TLayout::UsedWidth);
    Out += ", ";
    Number(Out, "height", TLayout::UsedHeight);
    Out += ", ";
    Number(Out, "from", TLayout::FillFrom);
    // Closes only "fill"; the outer object stays open for the entries that follow.
    Out += '}';
    // Each key by the name a browser gives it (KeyboardEvent.code, a
    // letter's without its "Key").
    const std::pair<const char*, int> Keys[] = {
        {"P", TForm1::KeyP},           {"F1", TForm1::KeyF1},        {"F2", TForm1::KeyF2},
        {"L", TForm1::KeyL},           {"M", TForm1::KeyM},          {"ArrowLeft", TForm1::KeyLeft},
        {"ArrowRight", TForm1::KeyRight}, {"A", TForm1::KeyA},       {"D", TForm1::KeyD},
        {"Space", TForm1::KeySpace},   {"ArrowDown", TForm1::KeyDown}, {"F10", TForm1::KeyF10},
    };
    Numbers(Out, "keys", Keys);
    Numbers(Out, "shift", ShiftFlags);
    Numbers(Out, "buttons", MouseButtons);
    const std::pair<const char*, TGameState> States[] = {
        {"Over", TGameState::Over}, {"Running", TGameState::Running}, {"Paused", TGameState::Paused}};
    Numbers(Out, "states", States);
    Out += ", \"scoreFile\": {";
    Key(Out, "name");
    Quote(Out, TScoreFile::FileName);
    Out += ", ";
    Number(Out, "size", TScoreFile::Size);
    Out += "}, \"pad\": {\"keys\": {";
    for (const TPadKey& Each : PadKeys) {
        if (&Each != PadKeys)
            Out += ", ";
        Key(Out, Each.Name);
        Out += '{';
        Number(Out, "key", Each.Key);
        Out += Each.Once ? ", \"once\": true}" : ", \"once\": false}";
    }
    // Closes "keys" but not "pad", which still takes the two numbers below.
    Out += "}, ";
    Number(Out, "deadZone", PadDeadZonePercent);
    Out += ", ";
    Number(Out, "paceStep", PadPaceStep);
    Out += "}, \"effects\": [";
    // An effect's place in this array is its number for the reader, so the order of EffectNames
    // matters.
    for (std::size_t I = 0; I < TSound::EffectNames.size(); ++I) {
        if (I > 0)
            Out += ", ";
        Quote(Out, TSound::EffectNames[I]);
    }
    Out += "]}";
    return Out;
}
