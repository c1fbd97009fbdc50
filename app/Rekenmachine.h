#pragma once
// A small desk calculator: digits, decimal comma, + - x / and =, by its
// buttons or by the keyboard as on a desk calculator: digits, ',' or '.'
// for the decimal comma, + - * /, Enter or = for the result, Backspace
// takes back the last digit typed, Delete clears, Escape closes the
// calculator.

#include <QDialog>

class QKeyEvent;
class QLineEdit;

namespace orv {

class Rekenmachine : public QDialog {
    Q_OBJECT
public:
    explicit Rekenmachine(QWidget *parent = nullptr);

    // Feeds one key as the buttons do: '0'..'9', ',', '+', '-', '*', '/',
    // '=', 'C' (clear), '\b' (take back the last digit typed).
    void toets(QChar teken);
    QString uitkomst() const;

    QLineEdit *Scherm = nullptr;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void reken();

    double m_onthouden = 0.0;
    QChar m_bewerking;
    bool m_nieuwGetal = true;
};

} // namespace orv
