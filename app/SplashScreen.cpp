/*
 * Builds a fixed-size frameless splash window: a red upper panel with the logo letter and two
 * captions, over a lower panel with the program name and version, in a 3:2 height split. A single
 * 4000 ms timer, started in the constructor, stops itself on its first tick. While it still runs,
 * closeEvent ignores close requests and wachtOpTimer keeps processing events, so a caller of
 * wachtOpTimer continues only once the timer has stopped.
 */
#include "app/SplashScreen.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include "app/ProgrammaVersie.h"

namespace orv {

TSplashScreen::TSplashScreen(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("SplashScreen"));
    // The size is fixed before centring, because the move below uses rect(), which depends on it.
    setFixedSize(412, 384);

    auto *boven = new QWidget(this);
    boven->setObjectName(QStringLiteral("PanelBoven"));
    boven->setAutoFillBackground(true);
    QPalette rood = boven->palette();
    rood.setColor(QPalette::Window, QColor(0xb0, 0x10, 0x10));
    rood.setColor(QPalette::WindowText, Qt::white);
    boven->setPalette(rood);
    ImageLogo = new QLabel(QStringLiteral("O"), boven);
    ImageLogo->setObjectName(QStringLiteral("ImageLogo"));
    QFont logo = ImageLogo->font();
    logo.setPixelSize(96);
    logo.setBold(true);
    ImageLogo->setFont(logo);
    ImageLogo->setAlignment(Qt::AlignCenter);
    LabelTamsolt = new QLabel(QStringLiteral("Tamsolt"), boven);
    LabelTamsolt->setObjectName(QStringLiteral("LabelTamsolt"));
    LabelTamsolt->setAlignment(Qt::AlignCenter);
    LabelTamsolt2 = new QLabel(QStringLiteral("Software voor handel en administratie"), boven);
    LabelTamsolt2->setObjectName(QStringLiteral("LabelTamsolt2"));
    LabelTamsolt2->setAlignment(Qt::AlignCenter);
    auto *bovenLayout = new QVBoxLayout(boven);
    bovenLayout->addWidget(ImageLogo);
    bovenLayout->addWidget(LabelTamsolt);
    bovenLayout->addWidget(LabelTamsolt2);

    auto *onder = new QWidget(this);
    onder->setObjectName(QStringLiteral("PanelOnder"));
    LabelProgrammaNaam = new QLabel(QStringLiteral("Orvanta"), onder);
    LabelProgrammaNaam->setObjectName(QStringLiteral("LabelProgrammaNaam"));
    QFont naam(QStringLiteral("Arial"));
    naam.setPixelSize(48);
    LabelProgrammaNaam->setFont(naam);
    LabelProgrammaNaam->setAlignment(Qt::AlignCenter);
    LabelProgrammaVersie = new QLabel(QStringLiteral("Versie ") + programmaVersie(), onder);
    LabelProgrammaVersie->setObjectName(QStringLiteral("LabelProgrammaVersie"));
    LabelProgrammaVersie->setAlignment(Qt::AlignCenter);
    auto *onderLayout = new QVBoxLayout(onder);
    onderLayout->addWidget(LabelProgrammaNaam);
    onderLayout->addWidget(LabelProgrammaVersie);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Stretch factors 3 and 2 give the upper panel three fifths of the height and the lower panel
    // two fifths.
    layout->addWidget(boven, 3);
    layout->addWidget(onder, 2);

    // Subtracting the window's own centre from the screen's centre centres it; with no primary
    // screen the window keeps its default position.
    if (const QScreen *scherm = QGuiApplication::primaryScreen())
        move(scherm->availableGeometry().center() - rect().center());

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(4000);
    connect(Timer1, &QTimer::timeout, this, &TSplashScreen::Timer1Timer);
    // The timer is not single-shot; Timer1Timer stopping it on the first timeout is what makes
    // magSluiten return true, so the 4000 ms count from construction.
    Timer1->start();
}

bool TSplashScreen::magSluiten() const
{
    return !Timer1->isActive();
}

void TSplashScreen::wachtOpTimer()
{
    // WaitForMoreEvents blocks until an event arrives instead of looping busily; the timer's
    // timeout is such an event, so the loop ends after the tick.
    while (!magSluiten())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void TSplashScreen::Timer1Timer()
{
    Timer1->stop();
}

void TSplashScreen::closeEvent(QCloseEvent *event)
{
    // Close requests before the tick are ignored, so the window stays up.
    if (magSluiten())
        event->accept();
    else
        event->ignore();
}

} // namespace orv
