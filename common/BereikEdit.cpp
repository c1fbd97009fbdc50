/*
 * Edit for one end of a key range: its buttons, and typed letters when a by-name selection exists,
 * open TFrmSelectie through kies, which puts the chosen key in the edit. Button 0 always selects
 * by number, and button 1 exists only with m_opNaam.
 */
#include "common/BereikEdit.h"

#include <QAction>
#include <QKeyEvent>
#include <QShortcut>

#include "platform/widgets/ErrorBoundary.h"

namespace orv {

BereikEdit::BereikEdit(Selectie opNummer, std::optional<Selectie> opNaam, QWidget *parent, TDataQueryOpzoeken *data)
    : ui::ButtonEdit(parent, opNaam ? 2 : 1), m_opNummer(opNummer), m_opNaam(opNaam), m_data(data)
{
    // Clicks run inside ui::guarded. Knop 1 opens the by-name dialog only when m_opNaam is set.
    connect(this, &ui::ButtonEdit::buttonClicked, this, ui::guarded(this, [this](int knop) {
                if (knop == 0)
                    kies(m_opNummer, {});
                else if (m_opNaam)
                    kies(*m_opNaam, {});
            }));
    if (m_opNaam) {
        setKeyHook([this](QKeyEvent *event) {
            const QString tekst = event->text();
            // Only one character from 'A' to 'z' opens the by-name dialog. That range also holds
            // '[' to '`', so typing 'j' or '_' opens it with that character as search text.
            // Digits, longer text and keys without text return false and are typed as usual.
            if (tekst.size() != 1 || tekst.front() < QLatin1Char('A') || tekst.front() > QLatin1Char('z'))
                return false;
            ui::guarded(this, [this, tekst] { kies(*m_opNaam, tekst); })();
            return true;
        });
    }
}

void BereikEdit::voegSneltoetsenToe()
{
    const char *hints[] = {"Zoek op nummer (F4)", "Zoek op naam (F5)"};
    const Qt::Key toetsen[] = {Qt::Key_F4, Qt::Key_F5};
    for (int knop = 0; knop < buttonCount(); ++knop) {
        button(knop)->setToolTip(QString::fromLatin1(hints[knop]));
        auto *sneltoets = new QShortcut(QKeySequence(toetsen[knop]), this, nullptr, nullptr, Qt::WidgetShortcut);
        connect(sneltoets, &QShortcut::activated, this, [this, knop] { clickButton(knop); });
    }
}

void BereikEdit::kies(Selectie soort, const QString &zoekTekst)
{
    if (isReadOnly() || !isEnabled())
        return;
    TDataQueryOpzoeken *data = m_data ? m_data : DataQueryOpzoeken;
    if (const auto sleutel = TFrmSelectie::Kies(soort, this, zoekTekst, data))
        setText(sleutel->toString());
}

} // namespace orv
