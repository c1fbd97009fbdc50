#include "app/OrvantaHoofdScherm.h"

namespace orv {

OrvantaHoofdScherm::OrvantaHoofdScherm(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("OrvantaHoofdScherm"));
    setWindowTitle(QStringLiteral("Orvanta"));
    resize(1024, 720);
}

} // namespace orv
