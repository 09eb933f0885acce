// The web page's front of the game: TFront in the browser, through the page's JavaScript (core.mjs).
#include <emscripten.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "game/form1.h"
#include "scores/scorefile.h"
#include "web/bmp.h"
#include "web/pictures.h"
#include "web/random.h"

// What the game asks of the page, handed to Module.Front (core.mjs) as
// plain numbers: texts and bytes as their place and length in the
// module's memory, which the page reads before it returns.
// clang-format off
EM_JS(void, PagePresent, (const uint8_t* Pixels), { Module.Front.Present(Pixels); });
EM_JS(void, PageScoreChanged, (int32_t Score), { Module.Front.ScoreChanged(Score); });
EM_JS(void, PageBestEightChanged, (const uint32_t* Lines), { Module.Front.BestEightChanged(Lines); });
EM_JS(void, PageAskName, (), { Module.Front.AskName(); });
EM_JS(void, PageShowRules, (), { Module.Front.ShowRules(); });
EM_JS(void, PageShowMessage, (const char* Text, int Length), { Module.Front.ShowMessage(Text, Length); });
EM_JS(void, PagePlay, (int Effect), { Module.Front.Play(Effect); });
EM_JS(void, PageHush, (), { Module.Front.Hush(); });
EM_JS(int, PageReadScoreFile, (), { return Module.Front.ReadScoreFile(); });
EM_JS(void, PageTakeScoreFile, (uint8_t* To), { Module.Front.TakeScoreFile(To); });
EM_JS(int, PageWriteScoreFile, (const uint8_t* Bytes, int Length), { return Module.Front.WriteScoreFile(Bytes, Length); });
EM_JS(void, PageSetTimer, (int Id, int Enabled, int Interval), { Module.Front.SetTimer(Id, Enabled, Interval); });
// clang-format on

namespace {

TShiftState ShiftOf(int Bits)
{
    TShiftState Shift;
    for (TShiftFlag Flag : {TShiftFlag::ssShift, TShiftFlag::ssAlt, TShiftFlag::ssCtrl, TShiftFlag::ssLeft,
                            TShiftFlag::ssRight, TShiftFlag::ssMiddle})
        Shift.setFlag(Flag, Bits & static_cast<int>(Flag));
    return Shift;
}

TMouseButton ButtonOf(int Button)
{
    switch (Button) {
    case 1: return TMouseButton::mbRight;
    case 2: return TMouseButton::mbMiddle;
    default: return TMouseButton::mbLeft;
    }
}

// "score.scr" as the page's storage holds it now; none where it holds none.
std::optional<TBytes> ReadStorage()
{
    const int Length = PageReadScoreFile();
    if (Length < 0)
        return std::nullopt;
    TBytes Bytes(static_cast<std::size_t>(Length));
    PageTakeScoreFile(Bytes.data());
    return Bytes;
}

class TWebFront final : public TFront
{
public:
    explicit TWebFront(uint32_t Seed) : Draw(Seed) {}

    // The bytes the next read of "score.scr" gives instead of the storage's:
    // a file the player imported, read once by the game's own loader.
    std::optional<std::optional<TBytes>> Imported;

    int Random(int N) override { return Draw(N); }

    int64_t Clock() override { return static_cast<int64_t>(emscripten_get_now()); }

    // The pictures travel inside the module.
    TPixels Picture(const char* File) override { return DecodeBmp(PictureFile(File)); }

    void Present(const uint32_t* Pixels) override
    {
        // 0xffRRGGBB as the canvas's bytes: red, green, blue, alpha. The
        // page shows them from here, without a copy of its own.
        for (std::size_t I = 0; I < Frame.size(); ++I) {
            const uint32_t P = Pixels[I];
            Frame[I] = 0xff000000u | (P & 0x0000ff00u) | (P & 0xffu) << 16 | (P >> 16 & 0xffu);
        }
        PagePresent(reinterpret_cast<const uint8_t*>(Frame.data()));
    }

    void ScoreChanged(int32_t Score) override { PageScoreChanged(Score); }

    void BestEightChanged(const std::array<std::string, 8>& Lines) override
    {
        std::array<uint32_t, 16> Places{};
        for (std::size_t K = 0; K < Lines.size(); ++K) {
            Places[2 * K] = reinterpret_cast<uintptr_t>(Lines[K].data());
            Places[2 * K + 1] = static_cast<uint32_t>(Lines[K].size());
        }
        PageBestEightChanged(Places.data());
    }

    void AskName() override { PageAskName(); }
    void ShowRules() override { PageShowRules(); }
    void ShowMessage(const std::string& Text) override
    {
        PageShowMessage(Text.data(), static_cast<int>(Text.size()));
    }
    void Play(TEffect Effect) override { PagePlay(static_cast<int>(Effect)); }
    void Hush() override { PageHush(); }

    std::optional<TBytes> ReadScoreFile() override
    {
        if (Imported) {
            std::optional<TBytes> Bytes = std::move(*Imported);
            Imported.reset();
            return Bytes;
        }
        return ReadStorage();
    }

    // The page calls the game's save only within its turn of the storage's
    // lock, so that read and write here are one step for every other tab.
    bool UpdateScoreFile(const std::function<TBytes(const std::optional<TBytes>& Now)>& Update) override
    {
        const TBytes Bytes = Update(ReadStorage());
        return PageWriteScoreFile(Bytes.data(), static_cast<int>(Bytes.size())) != 0;
    }

    void SetTimer(TTimerId Id, bool Enabled, int IntervalMs) override
    {
        PageSetTimer(static_cast<int>(Id), Enabled, IntervalMs);
    }

private:
    TRandom Draw;
    std::vector<uint32_t> Frame = std::vector<uint32_t>(static_cast<std::size_t>(PlayfieldWidth * PlayfieldHeight));
};

// The one game of the page, made by Start.
struct TPage
{
    explicit TPage(uint32_t Seed) : Front(Seed) {}

    TWebFront Front;
    TForm1 Form1{Front};
};

std::optional<TPage> Page;

// Bytes the page hands the game (a name, a chosen file) and the game hands
// the page (what export writes).
std::vector<uint8_t> Input;
std::vector<uint8_t> Output;

} // namespace

// TForm1's calls for core.mjs: plain numbers, and bytes through Input.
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

// At start, the remembered choice, silently; later the M key's.
EMSCRIPTEN_KEEPALIVE void InitSoundOn(int On) { Page->Form1.Sound.SetOn(On != 0); }
EMSCRIPTEN_KEEPALIVE void SetSoundOn(int On) { Page->Form1.SetSoundOn(On != 0); }

// Room for Size bytes that the page writes before its next call.
EMSCRIPTEN_KEEPALIVE uint8_t* InputBuffer(int Size)
{
    Input.resize(static_cast<std::size_t>(Size));
    return Input.data();
}

// The name's characters as the player sees them: Input holds Count
// lengths (32 bits each), then the characters' UTF-8 one after another.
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

// A failure shows its message; the table stays in memory.
EMSCRIPTEN_KEEPALIVE void SaveScore() { Page->Form1.SaveScore(); }

// "score.scr" read again as the game reads it at its start: from the
// storage (Length below 0), or from the Length bytes of Input, a chosen
// file that the storage refused.
EMSCRIPTEN_KEEPALIVE void LoadScoreFrom(int Length)
{
    if (Length >= 0)
        Page->Front.Imported.emplace(TBytes(Input.begin(), Input.begin() + std::min<std::size_t>(Length, Input.size())));
    Page->Form1.LoadScore();
    Page->Front.Imported.reset();
}

// What SaveScore would write for the table as it is now, into Output;
// returns its length.
EMSCRIPTEN_KEEPALIVE int ScoreBytes()
{
    Output = TScoreFile::Encode(Page->Form1.BestEight);
    return static_cast<int>(Output.size());
}

EMSCRIPTEN_KEEPALIVE const uint8_t* OutputBytes() { return Output.data(); }

} // extern "C"
