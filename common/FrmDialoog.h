#pragma once
// The Yes/No question dialog: "&Ja" (default, accepted) and "&Nee" (rejected).

#include <QDialog>

class QLabel;
class QPushButton;

namespace orv {

class TFrmDialoog : public QDialog {
    Q_OBJECT
public:
    explicit TFrmDialoog(QWidget *parent = nullptr);

    void zetMelding(const QString &text);

    QLabel *LabelMelding = nullptr;
    QPushButton *ButtonJa = nullptr;
    QPushButton *ButtonNee = nullptr;
};

} // namespace orv
