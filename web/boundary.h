#pragma once

#include <cstdint>

// Every call across the page's boundary, both ways, in this one table. Each
// is written here and once more where it is done: the page's in
// web/front.js (linked with --js-library), the core's in web/front.cpp,
// which page.mjs calls as Game._Name(...). Only numbers cross: texts and
// bytes as their place and length in the module's memory, read before the
// call returns; texts are UTF-8.
extern "C" {

// What the game asks of the page (TFront).
// The frame as the canvas's bytes, kept in place, and the box that
// changed since the last call (never empty).
void js_Present(const uint8_t* Pixels, int Left, int Top, int Width, int Height);
void js_ScoreChanged(int32_t Score);
void js_BestEightChanged(const uint32_t* Lines);   // 8 × (place, length), rank 1 first
void js_AskName();
void js_LanguageChanged(int Language);   // its place in Catalogue's "languages"
void js_ShowRules();
void js_ShowMessage(const char* Text, int Length);
void js_GameStateChanged(int State);   // its name in Catalogue's "states"
void js_Play(int Effect);
void js_Hush();
// "score.scr" as the page holds it: its length (below 0: none), the first
// Room bytes of it copied to To.
int js_ReadScoreFile(uint8_t* To, int Room);
int js_WriteScoreFile(const uint8_t* Bytes, int Length);   // 0: not written
void js_SetTimer(int Id, int Enabled, int Interval);   // TimerFired(Id) when it fires
// What the export carries away: the bytes a save would write now.
void js_ExportScoreFile(const uint8_t* Bytes, int Length);
// Windows-1250's upper half as the browser's own decoder reads it: the 128
// characters as UTF-8, each in 4 bytes padded with zeros (empty where the
// code page leaves a byte undefined).
void js_UpperHalf(uint8_t* To);

// What the page calls on the game.
void Start(uint32_t Seed);   // the game, its draws from Seed; before all below
void FormCreate();
void FormShow();
void TimerFired(int Id);
void DXDraw1MouseMove(int Shift, int X, int Y);
void DXDraw1MouseDown(int Button, int Shift, int X, int Y);
void DXDraw1MouseUp(int Button, int Shift, int X, int Y);
void FormKeyDown(int Key, int Shift);
void FormKeyUp(int Key, int Shift);
void FormDeactivate();       // the keys held let go: the game lost the keyboard
void FarmerPace(int Pace);   // a stick's tilt, -100..100
void FarmerNudge(int Dx);    // a finger slid Dx playfield pixels
void ApplicationActive(int Active);
void InitSoundOn(int On);   // at start, the remembered choice, silently
void SetSoundOn(int On);    // the M key's
// Room for Size bytes that the page writes before its next call.
uint8_t* InputBuffer(int Size);
// The name asked for: Input holds Count lengths (32 bits each), then the
// characters' UTF-8 one after another.
void NameEntered(int Count);
// The game's texts in Language from now on.
void SetLanguage(int Language);
// Everything the window shows and takes in Language (TCatalogue::Json):
// NUL-terminated JSON, valid until the next call.
const char* Catalogue(int Language);
void SaveScore();
void LoadScore();           // "score.scr" read again, as at the start
void ExportScoreFile();

} // extern "C"
