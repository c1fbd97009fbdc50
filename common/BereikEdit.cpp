#include "common/BereikEdit.h"

#include <QKeyEvent>

#include "platform/widgets/ErrorBoundary.h"

namespace orv {

BereikEdit::BereikEdit(Selectie opNummer, std::optional<Selectie> opNaam, QWidget *parent, TDataQueryOpzoeken *data)
    : ui::ButtonEdit(parent, opNaam ? 2 : 1), m_opNummer(opNummer), m_opNaam(opNaam), m_data(data)
{
    connect(this, &ui::ButtonEdit::buttonClicked, this, ui::guarded(this, [this](int knop) {
                if (knop == 0)
                    kies(m_opNummer, {});
                else if (m_opNaam)
                    kies(*m_opNaam, {});
            }));
    if (m_opNaam) {
        setKeyHook([this](QKeyEvent *event) {
            const QString tekst = event->text();
            if (tekst.size() != 1 || tekst.front() < QLatin1Char('A') || tekst.front() > QLatin1Char('z'))
                return false;
            ui::guarded(this, [this, tekst] { kies(*m_opNaam, tekst); })();
            return true;
        });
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
