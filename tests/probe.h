#pragma once

#include "game/form1.h"

// The rules' own state and steps of a game, which no front reaches: the
// tests and the benchmarks set and read them here, by the names the rules
// use, on a game that a test front or a window holds.
struct TForm1Probe
{
    explicit TForm1Probe(TForm1& Form) : Form(Form) {}

    TForm1& Form;

    // The components of the game.
    TDXImageList& BmpList = Form.BmpList;
    TDXDraw& DXDraw1 = Form.DXDraw1;
    TDXTimer& DXTimer1 = Form.DXTimer1;
    TDXTimer& DXTimer2 = Form.DXTimer2;
    TSound& Sound = Form.Sound;

    // The state of a game.
    std::array<TDrop, 256>& Drops = Form.Drops;
    uint8_t& FarmerPhase = Form.FarmerPhase;
    int32_t& FarmerX = Form.FarmerX;
    uint8_t& BucketLevel = Form.BucketLevel;
    bool& BucketPoisoned = Form.BucketPoisoned;
    TOneBased<TCow, 2>& Cows = Form.Cows;
    uint8_t& DropCount = Form.DropCount;
    uint8_t& Level = Form.Level;
    TOneBased<uint8_t, 4>& SpawnOdds = Form.SpawnOdds;
    TOneBased<uint8_t, 4>& PoisonOdds = Form.PoisonOdds;
    int32_t& Score = Form.Score;
    uint8_t& SkullBlink = Form.SkullBlink;
    bool& LeftCowDrinking = Form.LeftCowDrinking;
    bool& RightCowDrinking = Form.RightCowDrinking;
    TOneBased<int, 8>& ScoreLabels = Form.ScoreLabels;
    TOneBased<TScoreEntry, 8>& BestEight = Form.BestEight;
    // The pace a stick set last.
    int& StickPace = Form.StickPace;

    // The front's calls, for the tests that make them beside the rest.
    void FormCreate() { Form.FormCreate(); }
    void FormShow() { Form.FormShow(); }
    void TimerFired(TTimerId Id) { Form.TimerFired(Id); }
    void DXDraw1MouseMove(TShiftState Shift, int X, int Y) { Form.DXDraw1MouseMove(Shift, X, Y); }
    void DXDraw1MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
    {
        Form.DXDraw1MouseDown(Button, Shift, X, Y);
    }
    void DXDraw1MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) { Form.DXDraw1MouseUp(Button, Shift, X, Y); }
    void FormKeyDown(int Key, TShiftState Shift) { Form.FormKeyDown(Key, Shift); }
    void FormKeyUp(int Key, TShiftState Shift) { Form.FormKeyUp(Key, Shift); }
    void FormDeactivate() { Form.FormDeactivate(); }
    void FarmerPace(int Pace) { Form.FarmerPace(Pace); }
    void FarmerNudge(int Dx) { Form.FarmerNudge(Dx); }
    void ApplicationActive(bool Active) { Form.ApplicationActive(Active); }
    void NameEntered(const std::vector<std::string>& Characters) { Form.NameEntered(Characters); }
    void SetSoundOn(bool On) { Form.SetSoundOn(On); }
    int Language() const { return Form.Language(); }
    void SaveScore() { Form.SaveScore(); }
    void LoadScore() { Form.LoadScore(); }
    void FormClose() { Form.FormClose(); }

    // The rules' steps.
    void Vypis(uint16_t Y, char Colour, const std::string& Text) { Form.Vypis(Y, Colour, Text); }
    void DrawSprite(int Index, int X, int Y) { Form.DrawSprite(Index, X, Y); }
    void DXTimer2Timer(TDXTimer* Sender, int LagCount) { Form.DXTimer2Timer(Sender, LagCount); }
    void ResetGame() { Form.ResetGame(); }
    void AddScore(int32_t Points) { Form.AddScore(Points); }
    void SpawnRoll() { Form.SpawnRoll(); }
    void KresliKvapky() { Form.KresliKvapky(); }
    void KresliManika() { Form.KresliManika(); }
    void KresliVedro() { Form.KresliVedro(); }
    void DXTimer1Timer(TDXTimer* Sender, int LagCount) { Form.DXTimer1Timer(Sender, LagCount); }
    bool GameOver() const { return Form.GameOver(); }
    void CheckScore() { Form.CheckScore(); }
    void ShowBestEight() { Form.ShowBestEight(); }
};
