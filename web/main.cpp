// The web page's front of the game: TFront in the browser, through the page's JavaScript (page.mjs).
#include <emscripten.h>
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/form1.h"
#include "scores/scorefile.h"
#include "web/bmp.h"
#include "web/pictures.h"
#include "web/random.h"

using emscripten::val;

namespace {

// The bytes of a JavaScript Uint8Array (or null: none).
std::optional<TBytes> BytesOf(const val& Array)
{
    if (Array.isNull() || Array.isUndefined())
        return std::nullopt;
    return emscripten::convertJSArrayToNumberVector<uint8_t>(Array);
}

// A copy of Bytes that JavaScript keeps after the call.
val Uint8ArrayOf(const TBytes& Bytes)
{
    return val::global("Uint8Array").new_(emscripten::typed_memory_view(Bytes.size(), Bytes.data()));
}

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

// What the game asks of the page, handed to the object page.mjs made.
class TWebFront final : public TFront
{
public:
    TWebFront(val Page, uint32_t Seed) : Page(std::move(Page)), Draw(Seed) {}

    // The bytes the next read of "score.scr" gives instead of the storage's:
    // a file the player imported, read once by the game's own loader.
    std::optional<std::optional<TBytes>> Imported;
    int Random(int N) override { return Draw(N); }

    int64_t Clock() override { return static_cast<int64_t>(emscripten_get_now()); }

    // The pictures travel inside the module.
    TPixels Picture(const char* File) override { return DecodeBmp(PictureFile(File)); }

    void Present(const uint32_t* Pixels) override
    {
        // 0xffRRGGBB as the canvas's bytes: red, green, blue, alpha.
        for (std::size_t I = 0; I < Frame.size(); ++I) {
            const uint32_t P = Pixels[I];
            Frame[I] = 0xff000000u | (P & 0x0000ff00u) | (P & 0xffu) << 16 | (P >> 16 & 0xffu);
        }
        Page.call<void>("Present", val(emscripten::typed_memory_view(Frame.size() * 4,
                                                                       reinterpret_cast<uint8_t*>(Frame.data()))));
    }

    void ScoreChanged(int32_t Score) override { Page.call<void>("ScoreChanged", Score); }

    void BestEightChanged(const std::array<std::string, 8>& Lines) override
    {
        val Texts = val::array();
        for (const std::string& Line : Lines)
            Texts.call<void>("push", Line);
        Page.call<void>("BestEightChanged", Texts);
    }

    void AskName() override { Page.call<void>("AskName"); }
    void ShowRules() override { Page.call<void>("ShowRules"); }
    void ShowMessage(const std::string& Text) override { Page.call<void>("ShowMessage", Text); }
    void Play(TEffect Effect) override { Page.call<void>("Play", static_cast<int>(Effect)); }
    void Hush() override { Page.call<void>("Hush"); }

    std::optional<TBytes> ReadScoreFile() override
    {
        if (Imported) {
            std::optional<TBytes> Bytes = std::move(*Imported);
            Imported.reset();
            return Bytes;
        }
        return BytesOf(Page.call<val>("ReadScoreFile"));
    }

    // The page calls the game's save only within its turn of the storage's
    // lock, so that read and write here are one step for every other tab.
    bool UpdateScoreFile(const std::function<TBytes(const std::optional<TBytes>& Now)>& Update) override
    {
        const TBytes Bytes = Update(BytesOf(Page.call<val>("ReadScoreFile")));
        return Page.call<bool>("WriteScoreFile", val(emscripten::typed_memory_view(Bytes.size(), Bytes.data())));
    }

    void SetTimer(TTimerId Id, bool Enabled, int IntervalMs) override
    {
        Page.call<void>("SetTimer", static_cast<int>(Id), Enabled, IntervalMs);
    }

private:
    val Page;
    TRandom Draw;
    std::vector<uint32_t> Frame = std::vector<uint32_t>(static_cast<std::size_t>(PlayfieldWidth * PlayfieldHeight));
};

// The game as page.mjs sees it: TForm1's calls with plain numbers and
// JavaScript values.
class TPage
{
public:
    TPage(val Page, uint32_t Seed) : Front(std::move(Page), Seed) {}

    void FormCreate() { Form1.FormCreate(); }
    void FormShow() { Form1.FormShow(); }
    void TimerFired(int Id) { Form1.TimerFired(static_cast<TTimerId>(Id)); }
    void MouseMove(int Shift, int X, int Y) { Form1.DXDraw1MouseMove(ShiftOf(Shift), X, Y); }
    void MouseDown(int Button, int Shift, int X, int Y)
    {
        Form1.DXDraw1MouseDown(ButtonOf(Button), ShiftOf(Shift), X, Y);
    }
    void MouseUp(int Button, int Shift, int X, int Y) { Form1.DXDraw1MouseUp(ButtonOf(Button), ShiftOf(Shift), X, Y); }
    void FormKeyDown(int Key, int Shift) { Form1.FormKeyDown(Key, ShiftOf(Shift)); }
    void ApplicationActive(bool Active) { Form1.ApplicationActive(Active); }
    // At start, the remembered choice, silently; later the M key's.
    void InitSoundOn(bool On) { Form1.Sound.SetOn(On); }
    void SetSoundOn(bool On) { Form1.SetSoundOn(On); }

    // The characters of the name as the player sees them, one string each.
    void NameEntered(const val& Characters)
    {
        Form1.NameEntered(emscripten::vecFromJSArray<std::string>(Characters));
    }

    // A failure shows its message; the table stays in memory.
    void SaveScore() { Form1.SaveScore(); }

    // "score.scr" read again as the game reads it at its start: from the
    // storage (null), or from the bytes of a chosen file that it refused.
    void LoadScoreFrom(const val& Bytes)
    {
        if (!Bytes.isNull())
            Front.Imported.emplace(BytesOf(Bytes));
        Form1.LoadScore();
        Front.Imported.reset();
    }

    // What SaveScore would write for the table as it is now.
    val ScoreBytes() const { return Uint8ArrayOf(TScoreFile::Encode(Form1.BestEight)); }

private:
    TWebFront Front;
    TForm1 Form1{Front};
};

} // namespace

EMSCRIPTEN_BINDINGS(mubra)
{
    emscripten::class_<TPage>("TPage")
        .constructor<val, uint32_t>()
        .function("FormCreate", &TPage::FormCreate)
        .function("FormShow", &TPage::FormShow)
        .function("TimerFired", &TPage::TimerFired)
        .function("DXDraw1MouseMove", &TPage::MouseMove)
        .function("DXDraw1MouseDown", &TPage::MouseDown)
        .function("DXDraw1MouseUp", &TPage::MouseUp)
        .function("FormKeyDown", &TPage::FormKeyDown)
        .function("ApplicationActive", &TPage::ApplicationActive)
        .function("InitSoundOn", &TPage::InitSoundOn)
        .function("SetSoundOn", &TPage::SetSoundOn)
        .function("NameEntered", &TPage::NameEntered)
        .function("SaveScore", &TPage::SaveScore)
        .function("LoadScoreFrom", &TPage::LoadScoreFrom)
        .function("ScoreBytes", &TPage::ScoreBytes);
}
