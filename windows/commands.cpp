// TForm1's commands: its creation, the keys P, F1 and F2, and its close.
#include <QCloseEvent>
#include <QDateTime>
#include <QKeyEvent>

#include "presentation/main.h"
#include "windows/pomoc.h"

void TForm1::FormCreate()
{
    Generator.seed(static_cast<quint32>(QDateTime::currentMSecsSinceEpoch()));
    CreationDefaults();
    QLabel* Lines[] = {&Label6, &Label7, &Label8, &Label9, &Label10, &Label11, &Label12, &Label13};
    for (std::size_t K = 1; K <= ScoreLabels.Last(); ++K)
        ScoreLabels[K] = Lines[K - 1];
    LoadScore();
}

void TForm1::FormKeyDown(int Key, Qt::KeyboardModifiers /*Shift*/)
{
    switch (Key) {
    case KeyP:
        // Nothing to pause before the first game or after a cow has died.
        if (GameOver())
            return;
        if (DXTimer1.Enabled()) {
            Vypis(90, 'b', QStringLiteral("Prestávka"));
            Sound.Hush();
            DXDraw1.Canvas().Release();
            DXDraw1.Flip();
        }
        DXTimer1.SetEnabled(!DXTimer1.Enabled());
        break;
    case KeyF1:
        // A visible rules window stays where it is, also behind this one.
        if (Form3 && !Form3->isVisible()) {
            PlaceOverGame(*Form3, TForm3::FormPlace);
            Form3->show();
            Form3->raise();
            Form3->activateWindow();
        }
        break;
    case KeyF2:
        ResetGame();
        break;
    default:
        break;
    }
}

void TForm1::FormClose()
{
    SaveScore();
    ScoreLabels = {};
}

void TForm1::keyPressEvent(QKeyEvent* Event)
{
    if (ViewKeyPress(*Event) || SoundKey(Event))
        return;
    // The game's keys by their virtual key codes, whatever the modifiers;
    // every auto-repeat repeats the command.
    switch (Event->key()) {
    case Qt::Key_P: FormKeyDown(KeyP, Event->modifiers()); break;
    case Qt::Key_F1: FormKeyDown(KeyF1, Event->modifiers()); break;
    case Qt::Key_F2: FormKeyDown(KeyF2, Event->modifiers()); break;
    default: QWidget::keyPressEvent(Event); break;
    }
}

void TForm1::closeEvent(QCloseEvent* Event)
{
    FormClose();
    Event->accept();
}
