// The page's reference: the core run natively, as the desktop runs it, for what the browser tests compare.
//
//   web_reference frames SEED TICKS [LANG]  the intro's frame, and the paused frame after 1..TICKS ticks
//   web_reference catalogue LANG         the catalogue the page takes from the core
//   web_reference game SEED X LATEST     a game with the farmer brought to X before tick 1..LATEST
//   web_reference seek X LATEST          the first seed whose games above all end in the best eight
//   web_reference scores NAME POINTS ... two games in turn, each entering one name, sharing one file
//   web_reference load HEX               the lines and the file's bytes after loading a "score.scr"
//   web_reference sprite INDEX           a picture's pixels, 0xRRGGBB, -1 where its colour key leaves it out
//
// Frames are FNV-1a hashes of their red, green and blue bytes, row by row;
// everything is printed as one JSON value.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game/catalogue.h"
#include "game/form1.h"
#include "game/sprites.h"
#include "game/scorefile.h"
#include "tests/probe.h"
#include "web/bmp.h"
#include "web/random.h"

namespace {

constexpr int TicksPerGame = 2000;   // a cow dies of thirst long before this

uint32_t Hash(const uint32_t* Pixels)
{
    uint32_t H = 2166136261u;
    for (int I = 0; I < PlayfieldWidth * PlayfieldHeight; ++I)
        for (const int Shift : {16, 8, 0}) {
            H ^= Pixels[I] >> Shift & 0xffu;
            H *= 16777619u;
        }
    return H;
}

std::string Hex(const TBytes& Bytes)
{
    std::string Text;
    char Pair[3];
    for (uint8_t Byte : Bytes) {
        std::snprintf(Pair, sizeof Pair, "%02x", Byte);
        Text += Pair;
    }
    return Text;
}

std::string Quoted(const std::string& Text)
{
    std::string Out = "\"";
    for (const char C : Text) {
        if (static_cast<unsigned char>(C) < 0x20) {
            char Escaped[8];
            std::snprintf(Escaped, sizeof Escaped, "\\u%04x", C);
            Out += Escaped;
            continue;
        }
        if (C == '"' || C == '\\')
            Out += '\\';
        Out += C;
    }
    return Out + "\"";
}

// A front that keeps what the game hands it: the last frame, the effects
// heard, the name asked for, "score.scr" in memory (shared between games).
class TRecordingFront final : public TFront
{
public:
    TRecordingFront(uint32_t Seed, std::shared_ptr<std::optional<TBytes>> File) : Draw(Seed), File(std::move(File)) {}

    uint32_t LastFrame = 0;
    std::vector<int> Effects;
    std::array<std::string, 8> Lines;
    bool LinesShown = false;
    bool Asked = false;
    TGameState State = TGameState::Over;
    int64_t Now = 0;

    int Random(int N) override { return Draw(N); }
    int64_t Clock() override { return Now; }
    TPixels Picture(const char* Name) override
    {
        std::ifstream Stream(std::string(MUBRA_ASSETS) + "/" + Name, std::ios::binary);
        const std::vector<uint8_t> Bytes((std::istreambuf_iterator<char>(Stream)), std::istreambuf_iterator<char>());
        return DecodeBmp(Bytes);
    }
    void Present(const uint32_t* Pixels) override { LastFrame = Hash(Pixels); }
    void ScoreChanged(int32_t) override {}
    void BestEightChanged(const std::array<std::string, 8>& Shown) override
    {
        Lines = Shown;
        LinesShown = true;
    }
    void AskName() override { Asked = true; }
    void LanguageChanged(int) override {}
    void ShowRules() override {}
    void ShowMessage(const std::string&) override {}
    void GameStateChanged(TGameState Now) override { State = Now; }
    void Play(TEffect Effect) override { Effects.push_back(static_cast<int>(Effect)); }
    void Hush() override {}
    std::optional<TBytes> ReadScoreFile() override { return *File; }
    bool UpdateScoreFile(const std::function<TBytes(const std::optional<TBytes>&)>& Update) override
    {
        *File = Update(*File);
        return true;
    }
    void SetTimer(TTimerId, bool, int) override {}

private:
    TRandom Draw;
    std::shared_ptr<std::optional<TBytes>> File;
};

// One page: the front and the game, created and shown as the page does.
struct TRun
{
    explicit TRun(uint32_t Seed, std::shared_ptr<std::optional<TBytes>> File = std::make_shared<std::optional<TBytes>>(),
                  int Language = TCatalogue::Slovak)
        : Front(Seed, std::move(File))
    {
        Form1.SetLanguage(Language);
        Form1.InitSoundOn(true);
        Form1.FormCreate();
        Form1.FormShow();
    }

    void Tick()
    {
        Front.Now += 75;
        Form1.TimerFired(TTimerId::Tick);
    }

    // F2, the farmer brought to X before tick Latest, then ticks until the
    // game is over; the final score, or none when a cow still lives.
    std::optional<int> PlayOut(int X, int Latest)
    {
        Form1.FormKeyDown(TForm1::KeyF2, {});
        for (int T = 1; T <= TicksPerGame && Front.State == TGameState::Running; ++T) {
            if (T == Latest)
                Form1.DXDraw1MouseMove({}, X, 370);
            Tick();
        }
        return Front.State == TGameState::Running ? std::nullopt : std::optional<int>(TForm1Probe(Form1).Score);
    }

    TRecordingFront Front;
    TForm1 Form1{Front};
};

std::string Frames(uint32_t Seed, int Ticks, int Language)
{
    std::ostringstream Out;
    TRun Intro(Seed, std::make_shared<std::optional<TBytes>>(), Language);
    Intro.Form1.TimerFired(TTimerId::Intro);
    Out << "{\"intro\":" << Intro.Front.LastFrame << ",\"paused\":[";
    for (int K = 1; K <= Ticks; ++K) {
        TRun Run(Seed, std::make_shared<std::optional<TBytes>>(), Language);
        Run.Form1.FormKeyDown(TForm1::KeyF2, {});
        for (int T = 0; T < K; ++T)
            Run.Tick();
        Run.Form1.FormKeyDown(TForm1::KeyP, {});
        Out << (K > 1 ? "," : "") << Run.Front.LastFrame;
    }
    Out << "]}";
    return Out.str();
}

std::string Game(uint32_t Seed, int X, int Latest)
{
    std::ostringstream Out;
    Out << "[";
    for (int T = 1; T <= Latest; ++T) {
        TRun Run(Seed);
        const std::optional<int> Score = Run.PlayOut(X, T);
        Out << (T > 1 ? "," : "") << "{\"score\":" << (Score ? *Score : -1)
            << ",\"asked\":" << (Run.Front.Asked ? "true" : "false") << ",\"effects\":[";
        for (std::size_t I = 0; I < Run.Front.Effects.size(); ++I)
            Out << (I ? "," : "") << Run.Front.Effects[I];
        Out << "]}";
    }
    return Out.str() + "]";
}

// The first seed from 1 whose games all end with a prompt for the name and
// one score, wherever in the first ticks the farmer arrives.
std::string Seek(int X, int Latest)
{
    for (uint32_t Seed = 1; Seed < 10000; ++Seed) {
        std::optional<int> First;
        bool Steady = true;
        for (int T = 1; T <= Latest && Steady; ++T) {
            TRun Run(Seed);
            const std::optional<int> Score = Run.PlayOut(X, T);
            Steady = Score && *Score > 0 && Run.Front.Asked && (!First || *First == *Score);
            First = Score;
        }
        if (Steady)
            return "{\"seed\":" + std::to_string(Seed) + ",\"score\":" + std::to_string(*First) + "}";
    }
    return "null";
}

std::string Lines(const TRecordingFront& Front)
{
    std::string Out = "[";
    for (std::size_t K = 0; K < 8; ++K) {
        const std::string Designed = std::to_string(K + 1) + ". nobody 0";
        Out += (K ? "," : "") + Quoted(Front.LinesShown ? Front.Lines[K] : Designed);
    }
    return Out + "]";
}

// Two games started with the same file, each entering one name after the
// other has saved, as two tabs of the page do.
std::string Scores(const std::vector<std::pair<std::string, int>>& Entries)
{
    auto File = std::make_shared<std::optional<TBytes>>();
    std::vector<std::unique_ptr<TRun>> Runs;
    for (std::size_t I = 0; I < Entries.size(); ++I)
        Runs.push_back(std::make_unique<TRun>(static_cast<uint32_t>(I + 1), File));
    for (std::size_t I = 0; I < Entries.size(); ++I) {
        TForm1& Form1 = Runs[I]->Form1;
        TForm1Probe Rules(Form1);
        Rules.Score = Entries[I].second;
        Rules.CheckScore();
        std::vector<std::string> Characters;
        const std::string& Name = Entries[I].first;
        for (std::size_t At = 0; At < Name.size();) {
            std::size_t Length = 1;
            while (At + Length < Name.size() && (static_cast<uint8_t>(Name[At + Length]) & 0xc0) == 0x80)
                ++Length;
            Characters.push_back(Name.substr(At, Length));
            At += Length;
        }
        Form1.NameEntered(Characters);
        Form1.SaveScore();
    }
    return "{\"file\":\"" + Hex(File->value_or(TBytes{})) + "\",\"lines\":" + Lines(Runs.back()->Front) + "}";
}

std::string Load(const std::string& HexBytes)
{
    TBytes Bytes;
    for (std::size_t I = 0; I + 1 < HexBytes.size(); I += 2)
        Bytes.push_back(static_cast<uint8_t>(std::stoi(HexBytes.substr(I, 2), nullptr, 16)));
    TRun Run(1, std::make_shared<std::optional<TBytes>>(Bytes));
    return "{\"lines\":" + Lines(Run.Front) + ",\"export\":\"" + Hex(Run.Form1.BestEightBytes())
           + "\"}";
}

std::string Sprite(std::size_t Index)
{
    const TSpriteEntry& Entry = SpriteSet.at(Index);
    TRecordingFront Front(1, std::make_shared<std::optional<TBytes>>());
    const TPixels Picture = Front.Picture(Entry.File);
    std::string Out = "{\"width\":" + std::to_string(Picture.Width) + ",\"height\":" + std::to_string(Picture.Height)
                      + ",\"pixels\":[";
    for (int Y = 0; Y < Picture.Height; ++Y)
        for (int X = 0; X < Picture.Width; ++X) {
            const uint32_t Pixel = Picture.Pixel(X, Y);
            const bool Keyed = Entry.Transparent && Pixel == Entry.Key;
            Out += (X || Y ? "," : "") + std::to_string(Keyed ? -1 : static_cast<int>(Pixel & 0xffffffu));
        }
    return Out + "]}";
}

int Usage()
{
    std::fputs("usage: web_reference frames SEED TICKS [LANG] | catalogue LANG | game SEED X LATEST | seek X LATEST"
               " | scores NAME POINTS... | load HEX | sprite INDEX\n",
               stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> Args(argv + 1, argv + argc);
    if (Args.empty())
        return Usage();
    const auto Number = [&](std::size_t I) { return std::stoi(Args.at(I)); };
    std::string Result;
    // A language by its code; an unknown one is none of the game's.
    const auto Language = [&](std::size_t I) { return TCatalogue::LanguageOf(Args.at(I)).value_or(-1); };
    if (Args[0] == "frames" && (Args.size() == 3 || Args.size() == 4))
        Result = Frames(static_cast<uint32_t>(Number(1)), Number(2), Args.size() == 4 ? Language(3) : TCatalogue::Slovak);
    else if (Args[0] == "catalogue" && Args.size() == 2 && Language(1) >= 0)
        Result = TCatalogue::Json(Language(1));
    else if (Args[0] == "game" && Args.size() == 4)
        Result = Game(static_cast<uint32_t>(Number(1)), Number(2), Number(3));
    else if (Args[0] == "seek" && Args.size() == 3)
        Result = Seek(Number(1), Number(2));
    else if (Args[0] == "scores" && Args.size() % 2 == 1) {
        std::vector<std::pair<std::string, int>> Entries;
        for (std::size_t I = 1; I + 1 < Args.size(); I += 2)
            Entries.emplace_back(Args[I], Number(I + 1));
        Result = Scores(Entries);
    } else if (Args[0] == "load" && Args.size() == 2)
        Result = Load(Args[1]);
    else if (Args[0] == "sprite" && Args.size() == 2)
        Result = Sprite(static_cast<std::size_t>(Number(1)));
    else
        return Usage();
    std::puts(Result.c_str());
    return 0;
}
