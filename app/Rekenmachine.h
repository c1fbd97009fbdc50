#pragma once
// A small desk calculator: digits, decimal comma, + - x / and =.

#include <QDialog>

class QLineEdit;

namespace orv {

class Rekenmachine : public QDialog {
    Q_OBJECT
public:
    explicit Rekenmachine(QWidget *parent = nullptr);

    // Feeds one key as the buttons do: '0'..'9', ',', '+', '-', '*', '/',
    // '=', 'C' (clear).
    void toets(QChar teken);
    QString uitkomst() const;

    QLineEdit *Scherm = nullptr;

private:
    void reken();

    double m_onthouden = 0.0;
    QChar m_bewerking;
    bool m_nieuwGetal = true;
};

} // namespace orv
