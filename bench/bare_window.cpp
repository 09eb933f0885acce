// The floor of start-up: a bare Qt window of the game's size, shown at once.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication Application(argc, argv);
    QWidget Window;
    Window.setFixedSize(412, 401);
    Window.show();
    return QApplication::exec();
}
