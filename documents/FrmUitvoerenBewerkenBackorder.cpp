/*
 * Shows the tab's current order line as read-only fields and offers one editable quantity,
 * proposed as the line's whole backorder. The order and line numbers are copied from the order
 * line query when the dialog is built, and OK works on those copies. OK parses the text with
 * leesMutatie, passes it to wijzigBackorder and acts on the kind of outcome that comes back.
 */
#include "documents/FrmUitvoerenBewerkenBackorder.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>

#include "common/Meldingen.h"
#include "documents/BackorderMutatie.h"
#include "documents/TbsVerwerkingBackorders.h"
#include "platform/core/Format.h"
#include "platform/db/Query.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/ErrorBoundary.h"
#include "platform/widgets/NumEdit.h"

namespace orv {

TFrmUitvoerenBewerkenBackorder::TFrmUitvoerenBewerkenBackorder(TTbsVerwerkingBackorders &tabblad,
                                                               db::Database &database, QWidget *parent)
    : TFrmUitvoeren(parent), m_tabblad(tabblad), m_database(database)
{
    setObjectName(QStringLiteral("FrmUitvoerenBewerkenBackorder"));
    setWindowTitle(QStringLiteral("Bewerken backorder"));
    // The status box of TFrmUitvoeren is not used by this dialog.
    GroupBoxStatus->hide();

    auto *velden = new QFormLayout(GroupBoxParameters);
    // Each pair is a row label and a field of DataSourceOrderregels. All of them are shown read
    // only and without focus, on the window colour, so that they read as display and not as entry.
    const std::pair<const char *, const char *> getoond[] = {
        {"Order:", "Order"},
        {"Datum:", "Datum"},
        {"Debiteur:", "Debiteurennummer"},
        {"Naam:", "calcNaam"},
        {"Artikelcode:", "Artikelnummer"},
        {"Artikelnaam:", "lookupArtikelnaam"},
        {"Omschrijving:", "Omschrijving"},
        {"Aantal:", "Aantal"},
        {"Aantal backorder:", "AantalBackorder"},
    };
    for (const auto &[label, veld] : getoond) {
        auto *edit = new ui::DBEdit(GroupBoxParameters);
        edit->setObjectName(QStringLiteral("DBEdit") + QLatin1String(veld));
        edit->setDataSource(tabblad.DataSourceOrderregels);
        edit->setDataField(QLatin1String(veld));
        edit->setReadOnly(true);
        edit->setFocusPolicy(Qt::NoFocus);
        QPalette grijs = edit->palette();
        grijs.setColor(QPalette::Base, palette().color(QPalette::Window));
        edit->setPalette(grijs);
        velden->addRow(QString::fromLatin1(label), edit);
    }
    RzNumericEditMutatie = new ui::NumEdit(GroupBoxParameters);
    RzNumericEditMutatie->setObjectName(QStringLiteral("RzNumericEditMutatie"));
    RzNumericEditMutatie->setAlignment(Qt::AlignRight);
    velden->addRow(QStringLiteral("Te muteren:"), RzNumericEditMutatie);

    // The line chosen in the list, and its whole backorder offered.
    db::Query &lijst = *tabblad.QueryOrderregels;
    // Order and line are read once, here. ButtonOKClick changes that line even if the query has
    // moved on since.
    GekozenOrder = lijst.fieldByName(QStringLiteral("Order")).asInteger();
    GekozenRegel = lijst.fieldByName(QStringLiteral("Regelnummer")).asInteger();
    // With every decimal it has, so that releasing all of it leaves nothing.
    RzNumericEditMutatie->setText(
        fmt::formatMoney(QStringLiteral("0.00##"), lijst.fieldByName(QStringLiteral("AantalBackorder")).asMoney()));
    // Selected, so that typing replaces the proposed quantity instead of adding to it.
    RzNumericEditMutatie->selectAll();
    RzNumericEditMutatie->setFocus();

    connect(ButtonOK, &QPushButton::clicked, this, ui::guarded(this, [this] { ButtonOKClick(); }));
}

void TFrmUitvoerenBewerkenBackorder::ButtonOKClick()
{
    QString melding;
    // Text that gives no quantity gets the message leesMutatie wrote into melding; the dialog
    // stays open with focus back on the edit.
    const std::optional<Money> mutatie = leesMutatie(RzNumericEditMutatie->text(), melding);
    if (!mutatie) {
        ToonInformatie(melding);
        RzNumericEditMutatie->setFocus();
        return;
    }
    const BackorderUitkomst u = wijzigBackorder(m_database, GekozenOrder, GekozenRegel, *mutatie);
    // Only Geweigerd keeps the dialog open. Only Gewijzigd asks the tab to rebuild its list.
    // RegelWeg is also logged, and Ongewijzigd closes silently.
    switch (u.soort) {
    case BackorderUitkomst::Soort::Geweigerd:
        ToonInformatie(u.melding);
        RzNumericEditMutatie->setFocus();
        return;
    case BackorderUitkomst::Soort::RegelWeg:
        ToonInformatieEnLog(u.melding);
        break;
    case BackorderUitkomst::Soort::OrderWeg:
        ToonInformatie(u.melding);
        break;
    case BackorderUitkomst::Soort::Gewijzigd:
        m_tabblad.OverzichtVernieuwen = true;
        break;
    case BackorderUitkomst::Soort::Ongewijzigd:
        break;
    }
    close();
}

} // namespace orv
