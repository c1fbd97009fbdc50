#pragma once
// The start-up window: shown first, it agrees to close only after its timer
// ticked once (4000 ms after it was made).

#include <QWidget>

class QLabel;
class QTimer;

namespace orv {

class TSplashScreen : public QWidget {
    Q_OBJECT
public:
    explicit TSplashScreen(QWidget *parent = nullptr);

    // True once the timer has ticked.
    bool magSluiten() const;
    // Processes events until the splash may close.
    void wachtOpTimer();

    QLabel *ImageLogo = nullptr;
    QLabel *LabelTamsolt = nullptr;
    QLabel *LabelTamsolt2 = nullptr;
    QLabel *LabelProgrammaNaam = nullptr;
    QLabel *LabelProgrammaVersie = nullptr;
    QTimer *Timer1 = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void Timer1Timer();
};

} // namespace orv
