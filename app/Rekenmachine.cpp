/*
 * Implements a desk calculator dialog that evaluates strictly left to right, with no operator
 * precedence: each operator key first applies the pending operator to the remembered value and the
 * display, then becomes the next pending one. Buttons and keyboard both funnel into toets, which
 * edits the display text, takes back a digit, clears, or calls reken; keyPressEvent only maps keys
 * to those characters. The state is three members: the remembered value, the pending operator and
 * whether the next digit starts a new number.
 */
#include "app/Rekenmachine.h"

#include <cmath>

#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include "platform/core/Format.h"

namespace orv {

namespace {

double lees(const QString &tekst)
{
    QString t = tekst;
    t.replace(u',', u'.');
    bool ok = false;
    const double waarde = t.toDouble(&ok);
    return ok ? waarde : 0.0;
}

} // namespace

Rekenmachine::Rekenmachine(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("JvCalculator"));
    setWindowTitle(QStringLiteral("Calculator"));
    Scherm = new QLineEdit(QStringLiteral("0"), this);
    Scherm->setObjectName(QStringLiteral("Scherm"));
    Scherm->setReadOnly(true);
    Scherm->setAlignment(Qt::AlignRight);
    // The keys go to the calculator itself: no button or display takes the
    // focus (a focused button would take Space and Enter for itself).
    Scherm->setFocusPolicy(Qt::NoFocus);
    setFocusPolicy(Qt::StrongFocus);
    auto *rooster = new QGridLayout(this);
    rooster->addWidget(Scherm, 0, 0, 1, 4);
    // Each string is one grid row of four key characters, placed in rows 1 to 4 below the display
    // in row 0.
    const char *knoppen[] = {"789/", "456*", "123-", "0,=+"};
    for (int r = 0; r < 4; ++r) {
        for (int k = 0; k < 4; ++k) {
            const QChar teken = QLatin1Char(knoppen[r][k]);
            auto *knop = new QPushButton(QString(teken), this);
            knop->setAutoDefault(false);
            knop->setFocusPolicy(Qt::NoFocus);
            // The key character is captured by value, so each button feeds its own character into
            // toets.
            connect(knop, &QPushButton::clicked, this, [this, teken] { toets(teken); });
            rooster->addWidget(knop, r + 1, k);
        }
    }
    auto *wis = new QPushButton(QStringLiteral("C"), this);
    wis->setAutoDefault(false);
    wis->setFocusPolicy(Qt::NoFocus);
    connect(wis, &QPushButton::clicked, this, [this] { toets(u'C'); });
    rooster->addWidget(wis, 5, 0, 1, 4);
}

void Rekenmachine::toets(QChar teken)
{
    if (teken.isDigit() || teken == u',') {
        // After an operator, a result or a clear, the first digit replaces the display; a leading
        // comma becomes "0,".
        if (m_nieuwGetal) {
            Scherm->setText(teken == u',' ? QStringLiteral("0,") : QString(teken));
            m_nieuwGetal = false;
        } else if (teken != u',' || !Scherm->text().contains(u',')) {
            Scherm->setText(Scherm->text() == QLatin1String("0") && teken != u',' ? QString(teken)
                                                                                : Scherm->text() + teken);
        }
        return;
    }
    if (teken == u'\b') {
        // Only a number being typed loses a digit; a result stays.
        if (!m_nieuwGetal) {
            const QString tekst = Scherm->text().chopped(1);
            // A one-character text chops to empty and shows "0" again, so "12" goes to "1" and
            // then to "0".
            Scherm->setText(tekst.isEmpty() || tekst == QLatin1String("0") ? QStringLiteral("0") : tekst);
        }
        return;
    }
    if (teken == u'C') {
        Scherm->setText(QStringLiteral("0"));
        m_onthouden = 0.0;
        m_bewerking = QChar();
        m_nieuwGetal = true;
        return;
    }
    // An operator or '=' closes the pending operation first; for example 2 + 3 * 4 = gives 20,
    // because '*' computes 2+3=5 and '=' then computes 5*4. After '=' nothing is pending, so a new
    // digit starts afresh while an operator continues from the result.
    reken();
    m_bewerking = teken == u'=' ? QChar() : teken;
    m_nieuwGetal = true;
}

void Rekenmachine::reken()
{
    const double getal = lees(Scherm->text());
    // With no pending operator the displayed number itself becomes the remembered value, as on the
    // first operator of a sum.
    double uit = getal;
    if (m_bewerking == u'+')
        uit = m_onthouden + getal;
    else if (m_bewerking == u'-')
        uit = m_onthouden - getal;
    else if (m_bewerking == u'*')
        uit = m_onthouden * getal;
    else if (m_bewerking == u'/')
        uit = getal == 0.0 ? std::nan("") : m_onthouden / getal;
    // A result out of range is an error as well; it stays one for the rest
    // of the sum.
    m_onthouden = std::isfinite(uit) ? uit : std::nan("");
    // Both NaN from division by zero and an infinite result show "Fout" instead of a number.
    Scherm->setText(std::isfinite(uit) ? fmt::formatFloat(QString(), uit) : QStringLiteral("Fout"));
}

void Rekenmachine::keyPressEvent(QKeyEvent *event)
{
    // Enter, Backspace, Escape and Delete are matched by key code; Escape closes the dialog
    // through reject().
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        toets(u'=');
        return;
    case Qt::Key_Backspace:
        toets(u'\b');
        return;
    case Qt::Key_Escape:
        reject();
        return;
    case Qt::Key_Delete:
        toets(u'C');
        return;
    default:
        break;
    }
    // Other keys go by the character they type, so the keypad '*' and a shifted key producing '*'
    // both reach the same operator.
    const QString tekst = event->text();
    if (tekst.size() == 1) {
        QChar teken = tekst.front();
        if (teken == u'.')
            teken = u',';   // the decimal key of the numeric keypad
        if ((teken >= u'0' && teken <= u'9') || QStringLiteral(",+-*/=").contains(teken)) {
            toets(teken);
            return;
        }
    }
    QDialog::keyPressEvent(event);
}

QString Rekenmachine::uitkomst() const
{
    // Returns the display text as shown: a number with a decimal comma, or "Fout" after an error.
    return Scherm->text();
}

} // namespace orv
