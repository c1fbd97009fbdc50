#pragma once

#include <QMainWindow>

namespace orv {

// The main window of the program.
class OrvantaHoofdScherm : public QMainWindow {
    Q_OBJECT
public:
    explicit OrvantaHoofdScherm(QWidget *parent = nullptr);
};

} // namespace orv
