#include <QApplication>

#include "app/OrvantaHoofdScherm.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    orv::OrvantaHoofdScherm window;
    window.show();
    return app.exec();
}
