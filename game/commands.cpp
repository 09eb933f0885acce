// TForm1's commands: its creation, the keys P, F1, F2 and L, its close, and what else a front reports.
#include "game/form1.h"

TForm1::TForm1(TFront& Front)
    : Front(Front)
{
}

void TForm1::FormCreate()
{
    LoadSprites();
    DXTimer1.SetInterval(TickInterval);
    DXTimer1.SetActiveOnly(true);
    DXTimer2.SetInterval(IntroInterval);
    DXTimer2.SetActiveOnly(true);
    DXTimer2.SetEnabled(true);
    CreationDefaults();
    for (std::size_t K = 1; K <= ScoreLabels.Last(); ++K)
        ScoreLabels[K] = static_cast<int>(5 + K);
    LoadScore();
}

void TForm1::FormShow()
{
    DXDraw1.Initialize();
}

void TForm1::TimerFired(TTimerId Id)
{
    if (Id == TTimerId::Tick)
        DXTimer1Timer(&DXTimer1, 0);
    else
        DXTimer2Timer(&DXTimer2, 0);
}

void TForm1::FormKeyDown(int Key, TShiftState /*Shift*/)
{
    switch (Key) {
    case KeyP:
        // Nothing to pause before the first game or after a cow has died.
        if (State == TGameState::Running) {
            ShowCaption(TCaption::Pause);
            Sound.Hush();
            DXDraw1.Canvas().Release();
            DXDraw1.Flip();
            SetState(TGameState::Paused);
        } else if (State == TGameState::Paused)
            SetState(TGameState::Running);
        break;
    case KeyF1:
        Front.ShowRules();
        break;
    case KeyF2:
        ResetGame();
        break;
    case KeyL:
        // At once, also in a game or a pause, the caption on the field too.
        SetLanguage(TCatalogue::Next(FLanguage));
        if (CaptionShown != TCaption::None) {
            ShowCaption(CaptionShown);
            DXDraw1.Canvas().Release();
            DXDraw1.Flip();
        }
        break;
    default:
        StandInKeyDown(Key);
        break;
    }
}

void TForm1::FormClose()
{
    SaveScore();
    ScoreLabels = {};
}

void TForm1::ApplicationActive(bool Active)
{
    DXTimer1.SetApplicationActive(Active);
    DXTimer2.SetApplicationActive(Active);
    // What is still playing stops when another application comes in front,
    // as it does on a pause.
    Sound.SetInFront(Active);
    if (!Active)
        FormDeactivate();
}

void TForm1::SetLanguage(int Language)
{
    FLanguage = Language >= 0 && Language < TCatalogue::Count ? Language : TCatalogue::Slovak;
    Front.LanguageChanged(FLanguage);
}

const char* TForm1::Text(TText Id) const
{
    return TCatalogue::Text(FLanguage, Id);
}

void TForm1::SetSoundOn(bool On)
{
    // Switched on, a plink says so.
    Sound.SetOn(On);
    Sound.PlayNow(TEffect::Plink);
}
