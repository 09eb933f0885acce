// The web page's front of the game: TFront in the browser, across the boundary of web/boundary.h.
#include <emscripten.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/catalogue.h"
#include "game/form1.h"
#include "game/scorefile.h"
#include "web/bmp.h"
#include "web/boundary.h"
#include "web/pictures.h"
#include "web/random.h"

namespace {

// The page sends the flags and buttons by the numbers the catalogue gave it.
TShiftState ShiftOf(int Bits)
{
    TShiftState Shift;
    for (const auto& [Name, Flag] : ShiftFlags)
        Shift.setFlag(Flag, Bits & static_cast<int>(Flag));
    return Shift;
}

TMouseButton ButtonOf(int Button)
{
    for (const auto& [Name, Each] : MouseButtons)
        if (Button == static_cast<int>(Each))
            return Each;
    return TMouseButton::mbLeft;
}

// "score.scr" as the page holds it now; none where it holds none.
std::optional<TBytes> ReadScoreFileOfPage()
{
    TBytes Bytes(TScoreFile::Size + 1);
    const int Length = js_ReadScoreFile(Bytes.data(), static_cast<int>(Bytes.size()));
    if (Length < 0)
        return std::nullopt;
    if (static_cast<std::size_t>(Length) > Bytes.size()) {
        Bytes.resize(static_cast<std::size_t>(Length));
        js_ReadScoreFile(Bytes.data(), Length);
    }
    Bytes.resize(static_cast<std::size_t>(Length));
    return Bytes;
}

// 0xffRRGGBB as the canvas's bytes: red, green, blue, alpha.
uint32_t CanvasBytes(uint32_t Pixel)
{
    return 0xff000000u | (Pixel & 0x0000ff00u) | (Pixel & 0xffu) << 16 | (Pixel >> 16 & 0xffu);
}

// The smallest box holding every pixel added.
struct TBox
{
    int Left = PlayfieldWidth;
    int Top = PlayfieldHeight;
    int Right = -1;
    int Bottom = -1;

    void Add(int X, int Y)
    {
        Left = std::min(Left, X);
        Right = std::max(Right, X);
        Top = std::min(Top, Y);
        Bottom = std::max(Bottom, Y);
    }
    bool Empty() const { return Right < 0; }
};

class TWebFront final : public TFront
{
public:
    explicit TWebFront(uint32_t Seed) : Draw(Seed) {}

    int Random(int N) override { return Draw(N); }

    int64_t Clock() override { return static_cast<int64_t>(emscripten_get_now()); }

    // The pictures travel inside the module.
    TPixels Picture(const char* File) override { return DecodeBmp(PictureFile(File)); }
    TPictureSize PictureSize(const char* File) override { return BmpSize(PictureFile(File)); }

    void Present(const uint32_t* Pixels) override
    {
        TChanges All;
        All.MarkAll();
        PresentChanged(Pixels, All);
    }

    void PresentChanged(const uint32_t* Pixels, const TChanges& Told) override
    {
        // The first frame is converted and shown whole, into memory never
        // written before: nothing is filled ahead of it, since at the start
        // every byte of fresh memory touched costs.
        if (!Frame) {
            Frame.reset(new uint32_t[static_cast<std::size_t>(PlayfieldWidth * PlayfieldHeight)]);
            std::transform(Pixels, Pixels + PlayfieldWidth * PlayfieldHeight, Frame.get(), CanvasBytes);
            js_Present(reinterpret_cast<const uint8_t*>(Frame.get()), 0, 0, PlayfieldWidth, PlayfieldHeight);
            return;
        }
        // The page shows the frame from here, without a copy of its own, and
        // draws only the box around what differs from the frame before (most
        // ticks move a few sprites), and nothing where nothing does. Only
        // the blocks the core told of can differ.
        TBox Changed;
        for (int Y = 0; Y < PlayfieldHeight; ++Y) {
            const uint32_t Blocks = Told.Rows[static_cast<std::size_t>(Y)];
            if (Blocks == 0)
                continue;
            const std::size_t Row = static_cast<std::size_t>(Y) * PlayfieldWidth;
            const uint32_t* From = Pixels + Row;
            uint32_t* To = Frame.get() + Row;
            int First = std::countr_zero(Blocks) * TChanges::BlockWidth;
            int End = std::bit_width(Blocks) * TChanges::BlockWidth;
            while (First < End && CanvasBytes(From[First]) == To[First])
                ++First;
            if (First == End)
                continue;
            while (CanvasBytes(From[End - 1]) == To[End - 1])
                --End;
            std::transform(From + First, From + End, To + First, CanvasBytes);
            Changed.Add(First, Y);
            Changed.Add(End - 1, Y);
        }
        if (!Changed.Empty())
            js_Present(reinterpret_cast<const uint8_t*>(Frame.get()), Changed.Left, Changed.Top,
                       Changed.Right - Changed.Left + 1, Changed.Bottom - Changed.Top + 1);
    }

    void ScoreChanged(int32_t Score) override { js_ScoreChanged(Score); }

    void BestEightChanged(const std::array<std::string, 8>& Lines) override
    {
        std::array<uint32_t, 16> Places{};
        for (std::size_t K = 0; K < Lines.size(); ++K) {
            Places[2 * K] = reinterpret_cast<uintptr_t>(Lines[K].data());
            Places[2 * K + 1] = static_cast<uint32_t>(Lines[K].size());
        }
        js_BestEightChanged(Places.data());
    }

    void AskName() override { js_AskName(); }
    void LanguageChanged(int Language) override { js_LanguageChanged(Language); }
    void ShowRules() override { js_ShowRules(); }
    void ShowMessage(const std::string& Text) override
    {
        js_ShowMessage(Text.data(), static_cast<int>(Text.size()));
    }
    void GameStateChanged(TGameState State) override { js_GameStateChanged(static_cast<int>(State)); }
    void Play(TEffect Effect) override { js_Play(static_cast<int>(Effect)); }
    void Hush() override { js_Hush(); }

    std::optional<TBytes> ReadScoreFile() override { return ReadScoreFileOfPage(); }

    // The page calls the game's save only within its turn of the storage's
    // lock, so that read and write here are one step for every other tab.
    bool UpdateScoreFile(const std::function<TBytes(const std::optional<TBytes>& Now)>& Update) override
    {
        const TBytes Bytes = Update(ReadScoreFileOfPage());
        return js_WriteScoreFile(Bytes.data(), static_cast<int>(Bytes.size())) != 0;
    }

    void SetTimer(TTimerId Id, bool Enabled, int IntervalMs) override
    {
        js_SetTimer(static_cast<int>(Id), Enabled, IntervalMs);
    }

private:
    TRandom Draw;
    std::unique_ptr<uint32_t[]> Frame;   // the frame presented last, as the canvas's bytes
};

// The one game of the page, made by Start.
struct TPage
{
    explicit TPage(uint32_t Seed) : Front(Seed) {}

    TWebFront Front;
    TForm1 Form1{Front};
};

std::optional<TPage> Page;

// Bytes the page hands the game: a name.
std::vector<uint8_t> Input;
// The catalogue as the page last asked for it.
std::string CatalogueJson;

} // namespace

// TForm1's calls for the page (web/boundary.h): plain numbers, and bytes
// through Input.
extern "C" {

EMSCRIPTEN_KEEPALIVE void Start(uint32_t Seed)
{
    if (!Page)
        Page.emplace(Seed);
}

EMSCRIPTEN_KEEPALIVE void FormCreate() { Page->Form1.FormCreate(); }
EMSCRIPTEN_KEEPALIVE void FormShow() { Page->Form1.FormShow(); }
EMSCRIPTEN_KEEPALIVE void TimerFired(int Id) { Page->Form1.TimerFired(static_cast<TTimerId>(Id)); }

EMSCRIPTEN_KEEPALIVE void DXDraw1MouseMove(int Shift, int X, int Y)
{
    Page->Form1.DXDraw1MouseMove(ShiftOf(Shift), X, Y);
}

EMSCRIPTEN_KEEPALIVE void DXDraw1MouseDown(int Button, int Shift, int X, int Y)
{
    Page->Form1.DXDraw1MouseDown(ButtonOf(Button), ShiftOf(Shift), X, Y);
}

EMSCRIPTEN_KEEPALIVE void DXDraw1MouseUp(int Button, int Shift, int X, int Y)
{
    Page->Form1.DXDraw1MouseUp(ButtonOf(Button), ShiftOf(Shift), X, Y);
}

EMSCRIPTEN_KEEPALIVE void FormKeyDown(int Key, int Shift) { Page->Form1.FormKeyDown(Key, ShiftOf(Shift)); }
EMSCRIPTEN_KEEPALIVE void FormKeyUp(int Key, int Shift) { Page->Form1.FormKeyUp(Key, ShiftOf(Shift)); }
EMSCRIPTEN_KEEPALIVE void FormDeactivate() { Page->Form1.FormDeactivate(); }
EMSCRIPTEN_KEEPALIVE void FarmerPace(int Pace) { Page->Form1.FarmerPace(Pace); }
EMSCRIPTEN_KEEPALIVE void FarmerNudge(int Dx) { Page->Form1.FarmerNudge(Dx); }
EMSCRIPTEN_KEEPALIVE void ApplicationActive(int Active) { Page->Form1.ApplicationActive(Active != 0); }

EMSCRIPTEN_KEEPALIVE void InitSoundOn(int On) { Page->Form1.InitSoundOn(On != 0); }
EMSCRIPTEN_KEEPALIVE void SetSoundOn(int On) { Page->Form1.SetSoundOn(On != 0); }

EMSCRIPTEN_KEEPALIVE uint8_t* InputBuffer(int Size)
{
    Input.resize(static_cast<std::size_t>(Size));
    return Input.data();
}

EMSCRIPTEN_KEEPALIVE void NameEntered(int Count)
{
    std::vector<std::string> Characters;
    std::size_t At = 4 * static_cast<std::size_t>(Count);
    for (int K = 0; K < Count && At <= Input.size(); ++K) {
        uint32_t Length = 0;
        std::memcpy(&Length, Input.data() + 4 * K, sizeof Length);
        Length = std::min<uint32_t>(Length, Input.size() - At);
        Characters.emplace_back(reinterpret_cast<const char*>(Input.data() + At), Length);
        At += Length;
    }
    Page->Form1.NameEntered(Characters);
}

EMSCRIPTEN_KEEPALIVE void SetLanguage(int Language) { Page->Form1.SetLanguage(Language); }

EMSCRIPTEN_KEEPALIVE const char* Catalogue(int Language)
{
    CatalogueJson = TCatalogue::Json(Language);
    return CatalogueJson.c_str();
}

// A failure shows its message; the table stays in memory.
EMSCRIPTEN_KEEPALIVE void SaveScore() { Page->Form1.SaveScore(); }

// Read through the page's ReadScoreFile, which answers with a chosen file
// where the storage refused it.
EMSCRIPTEN_KEEPALIVE void LoadScore() { Page->Form1.LoadScore(); }

EMSCRIPTEN_KEEPALIVE void ExportScoreFile()
{
    const TBytes Bytes = Page->Form1.BestEightBytes();
    js_ExportScoreFile(Bytes.data(), static_cast<int>(Bytes.size()));
}

} // extern "C"
