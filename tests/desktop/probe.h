#pragma once

#include "desktop/mainwindow.h"

// The main window's own controls and state, which only the window itself
// reaches: the desktop's tests and benchmarks look at them and bind them
// here, by the names the window uses.
struct TMainWindowProbe
{
    explicit TMainWindowProbe(TMainWindow& Window) : Window(Window) {}

    TMainWindow& Window;

    TForm1& Form1 = Window.Form1;
    TPlayfieldWidget& Playfield = Window.Playfield;
    QLabel& Label1 = Window.Label1;
    QLabel& Label2 = Window.Label2;
    QLabel& Label3 = Window.Label3;
    QLabel& Label4 = Window.Label4;
    QLabel& Label5 = Window.Label5;
    QGroupBox& GroupBox1 = Window.GroupBox1;
    QLabel& Label6 = Window.Label6;
    QLabel& Label7 = Window.Label7;
    QLabel& Label8 = Window.Label8;
    QLabel& Label9 = Window.Label9;
    QLabel& Label10 = Window.Label10;
    QLabel& Label11 = Window.Label11;
    QLabel& Label12 = Window.Label12;
    QLabel& Label13 = Window.Label13;
    QLabel& Label14 = Window.Label14;
    TForm2*& Form2 = Window.Form2;
    TForm3*& Form3 = Window.Form3;
    int& WindowZoom = Window.WindowZoom;
    bool& Fill = Window.Fill;
    std::function<int(int)>& RandomSource = Window.RandomSource;
};
