/*
 * Runs the invoice print tab: its parameters select invoices from FactuurFacturen, which are then
 * either printed through a report layout or mailed one at a time as PDF files. The constructor
 * builds the widgets and ends with FormCreate, which fills them from the invoicing control record
 * (TableFCtr) and enables mailing only when the mail settings are complete. A click on Start keeps
 * the invoice date inside the invoice year, copies every widget into the tab's parameter members
 * through LeesParameters and stores changed text lines. It then takes either PrintFacturen or
 * EmailFacturen. Both build their SQL by passing the tab itself as FactuurPrintParameters to
 * SelectieSql, and share m_rapport and m_data's QueryFacturen; m_uitkomst and m_layoutMislukt
 * carry a print's result back to the status line.
 */
#include "documents/BereikEdits.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QSet>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QScopeGuard>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/BereikEdit.h"
#include "common/Logboek.h"
#include "common/LaadPrintLayout.h"
#include "common/Meldingen.h"
#include "common/PrintVelden.h"
#include "common/ZetInvoerbaar.h"
#include "common/ZetRapportPrinter.h"
#include "data/StandFac.h"
#include "data/StandJet.h"
#include "documents/DataEmail.h"
#include "documents/DataPrintenFacturen.h"
#include "documents/Printscherm.h"
#include "documents/TbsPrintenFacturen.h"

#include <algorithm>
#include "platform/db/Errors.h"
#include "platform/core/Format.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/report/DataSourcePipeline.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/ErrorBoundary.h"
#include "platform/widgets/NumEdit.h"
#include "routines/GetalRoutines.h"

namespace orv {

namespace {

// Default layout file name: the file dialog proposes it inside m_programmamap when a layout edit
// is empty, and it is also passed to LaadPrintLayout.
const QString StandaardLayout = QStringLiteral("Factuur.rtm");
// Display mask for amounts, used with fmt::formatFloat when the minimum amount is shown; the part
// after the semicolon is the one for negative values.
const QString Bedragmasker = QStringLiteral(",0.00;-,0.00");

// True only for a non-null, active and non-empty dataset; every read of a control record here goes
// through it, so a missing record gives defaults instead of field reads on nothing.
bool heeftRecord(const db::Dataset *d)
{
    return d && d->isActive() && !d->isEmpty();
}

} // namespace

// Radio captions for the sort order; LeesParameters takes KnoppenVolgorde's checked id as
// Volgorde, which SelectieSql uses as an index into sorteringen, so these eight captions and the
// eight sort lines must stay in the same order.
const QStringList &TTbsPrintenFacturen::Volgorden()
{
    static const QStringList items{
        QStringLiteral("Factuurnummer"),          QStringLiteral("Debiteurennummer"),
        QStringLiteral("Debiteurennaam"),         QStringLiteral("Postcode"),
        QStringLiteral("Route en factuurnummer"), QStringLiteral("Route en debiteurennummer"),
        QStringLiteral("Factuurdatum"),           QStringLiteral("Factuurdatum (omgekeerd)")};
    return items;
}

// Builds the query one line per list entry, with the four range values put in as text. Positions
// matter: EmailSelectieSql rewrites entry 4 and inserts after it, and schrijfPdf keeps entries 0
// to 7 (the select list, FROM and the join).
QStringList TTbsPrintenFacturen::SelectieSql(const FactuurPrintParameters &p)
{
    QStringList sql{QStringLiteral("SELECT FactuurFacturen.*,"),
                    QStringLiteral("  Debiteuren.Naam,"),
                    QStringLiteral("  Debiteuren.Postcode,"),
                    QStringLiteral("  Debiteuren.UitgesteldFactureren,"),
                    QStringLiteral("  Debiteuren.RouteVolgnummer"),
                    QStringLiteral("FROM FactuurFacturen"),
                    QStringLiteral("LEFT JOIN Debiteuren"),
                    QStringLiteral("ON FactuurFacturen.Debiteurennummer=Debiteuren.Nummer"),
                    QStringLiteral("WHERE FactuurFacturen.Debiteurennummer>=%1").arg(p.DebVan),
                    QStringLiteral("  AND FactuurFacturen.Debiteurennummer<=%1").arg(p.DebTm),
                    QStringLiteral("  AND FactuurFacturen.Factuur>=%1").arg(p.FacVan),
                    QStringLiteral("  AND FactuurFacturen.Factuur<=%1").arg(p.FacTm)};
    // A debtor without the flag set counts as not deferred.
    if (!p.FactuurUitgesteld)
        sql << QStringLiteral("  AND (Debiteuren.UitgesteldFactureren IS NULL OR Debiteuren.UitgesteldFactureren=0)");
    // KodeVerwerking 0 marks a concept; it is the same value WerkConceptenBij and the mail run
    // require before they change an invoice.
    if (p.AlleenNieuw)
        sql << QStringLiteral("  AND FactuurFacturen.KodeVerwerking=0");
    // Compared with the absolute currency amount and strictly greater: with a minimum of 25,00
    // both 30,00 and -30,00 pass, while 25,00 and -25,00 are left out. A zero minimum adds no
    // condition.
    if (!p.Minimumbedrag.isZero())
        sql << QStringLiteral("  AND abs(FactuurFacturen.ValutaFactuurbedrag)>") +
                   BedragNaarTekst(9, 2, p.Minimumbedrag).trimmed();
    // One ORDER BY per entry of Volgorden, at the same index.
    static const char *const sorteringen[] = {
        "ORDER BY FactuurFacturen.Factuur;",
        "ORDER BY FactuurFacturen.Debiteurennummer;",
        "ORDER BY Debiteuren.Naam;",
        "ORDER BY Debiteuren.Postcode;",
        "ORDER BY FactuurFacturen.Route,Debiteuren.RouteVolgnummer,FactuurFacturen.Factuur;",
        "ORDER BY FactuurFacturen.Route,Debiteuren.RouteVolgnummer,FactuurFacturen.Debiteurennummer;",
        "ORDER BY FactuurFacturen.Datum,FactuurFacturen.Factuur;",
        "ORDER BY FactuurFacturen.Datum DESC,FactuurFacturen.Factuur DESC;"};
    // A Volgorde outside 0 to 7, such as the -1 a button group gives when no button is checked,
    // adds no sort line and leaves the order to the database.
    if (p.Volgorde >= 0 && p.Volgorde < int(std::size(sorteringen)))
        sql << QString::fromLatin1(sorteringen[p.Volgorde]);
    // The closing empty entry is always last; EmailSelectieSql counts back from it to insert its
    // extra condition before the sort line.
    sql << QString();
    return sql;
}

// Keeps a date within the invoice year: a date after eind becomes eind, one before begin becomes
// begin, and an invalid bound is skipped. Because begin is checked second, it wins when begin lies
// after eind.
QDate TTbsPrintenFacturen::BinnenFactuurjaar(QDate datum, QDate begin, QDate eind)
{
    if (eind.isValid() && datum > eind)
        datum = eind;
    if (begin.isValid() && datum < begin)
        datum = begin;
    return datum;
}

// The range edits start with the texts 0 to 999999 for debtors and 0 to 99999999 for invoices.
// FormCreate runs last, because it fills widgets created above.
TTbsPrintenFacturen::TTbsPrintenFacturen(TStandJet &standJet, TStandFac &standFac, TDataPrintenFacturen &data,
                                         QString programmamap, QWidget *parent)
    : TTabSheetForm(parent)
    , m_standJet(standJet)
    , m_standFac(standFac)
    , m_data(data)
    , m_programmamap(std::move(programmamap))
    , m_rapport(std::make_unique<report::Report>())
    , m_email(std::make_unique<TDataEmail>(standJet))
{
    setObjectName(QStringLiteral("TbsPrintenFacturen"));

    // The Printscherm helper places each labelled row in the parameters box and finally the side
    // groups with the Start button; only its widgets outlive this constructor.
    Printscherm scherm(this);
    GroupBoxParameters = scherm.parameters;
    QWidget *p = GroupBoxParameters;
    RzButtonEditDebVan = maakDebiteurBereikEdit(QStringLiteral("RzButtonEditDebVan"), QStringLiteral("0"), p);
    RzButtonEditDebTm = maakDebiteurBereikEdit(QStringLiteral("RzButtonEditDebTm"), QStringLiteral("999999"), p);
    RzNumericEditFacVan = maakOrderBereikEdit(QStringLiteral("RzNumericEditFacVan"), QStringLiteral("0"), p);
    RzNumericEditFacTm = maakOrderBereikEdit(QStringLiteral("RzNumericEditFacTm"), QStringLiteral("99999999"), p);
    CheckBoxAlleenNieuw = MaakVinkje(QStringLiteral("CheckBoxAlleenNieuw"), true, p);
    JvDateEditFactuurdatum = new ui::DateEdit(p);
    JvDateEditFactuurdatum->setObjectName(QStringLiteral("JvDateEditFactuurdatum"));
    CheckBoxFactuurdatumBijwerken = MaakVinkje(QStringLiteral("CheckBoxFactuurdatumBijwerken"), false, p);
    CheckBoxFactuurUitgesteld = MaakVinkje(QStringLiteral("CheckBoxFactuurUitgesteld"), false, p);
    CheckBoxPrintcodeBijwerken = MaakVinkje(QStringLiteral("CheckBoxPrintcodeBijwerken"), false, p);
    RzSpinEditAantalFacturen = MaakAantalEdit(QStringLiteral("RzSpinEditAantalFacturen"), p);
    RzNumericEditMinimumFactuurbedrag = new ui::NumEdit(p);
    RzNumericEditMinimumFactuurbedrag->setObjectName(QStringLiteral("RzNumericEditMinimumFactuurbedrag"));
    RzNumericEditMinimumFactuurbedrag->setAlignment(Qt::AlignRight);
    RzNumericEditMinimumFactuurbedrag->setAmount(true);
    // Pointers to the three member pointers, so one loop can create the text line edits, each
    // limited to 50 characters.
    QLineEdit **regels[] = {&EditTekstregel1, &EditTekstregel2, &EditTekstregel3};
    for (int i = 0; i < 3; ++i) {
        *regels[i] = new QLineEdit(p);
        (*regels[i])->setObjectName(QStringLiteral("EditTekstregel%1").arg(i + 1));
        (*regels[i])->setMaxLength(50);
    }

    scherm.regel(QStringLiteral("Debiteur:"), RzButtonEditDebVan, RzButtonEditDebTm);
    scherm.regel(QStringLiteral("Factuur:"), RzNumericEditFacVan, RzNumericEditFacTm);
    scherm.regel(QStringLiteral("Alleen nieuwe facturen:"), CheckBoxAlleenNieuw);
    scherm.regel(QStringLiteral("Factuurdatum:"), JvDateEditFactuurdatum);
    scherm.regel(QStringLiteral("Factuurdatum bijwerken:"), CheckBoxFactuurdatumBijwerken);
    scherm.regel(QStringLiteral("Uitgestelde facturen:"), CheckBoxFactuurUitgesteld);
    scherm.regel(QStringLiteral("Printcode bijwerken:"), CheckBoxPrintcodeBijwerken);
    scherm.regel(QStringLiteral("Aantal facturen:"), RzSpinEditAantalFacturen);
    scherm.regel(QStringLiteral("Minimum factuurbedrag:"), RzNumericEditMinimumFactuurbedrag);
    scherm.regel(QStringLiteral("Tekstregel 1:"), EditTekstregel1);
    scherm.regel(QStringLiteral("Tekstregel 2:"), EditTekstregel2);
    scherm.regel(QStringLiteral("Tekstregel 3:"), EditTekstregel3);

    // KnoppenVolgorde, filled here, is the group whose checked id LeesParameters reads as
    // Volgorde.
    RadioGroupVolgorde = maakVolgordeGroep(Volgorden(), KnoppenVolgorde, this);

    GroupBoxFactuurlayout = new QGroupBox(QStringLiteral("Factuurlayout"), this);
    GroupBoxFactuurlayout->setObjectName(QStringLiteral("GroupBoxFactuurlayout"));
    RzButtonEditFactuurlayout1 = MaakLayoutEdit(QStringLiteral("RzButtonEditFactuurlayout1"), GroupBoxFactuurlayout);
    RzButtonEditFactuurlayout2 = MaakLayoutEdit(QStringLiteral("RzButtonEditFactuurlayout2"), GroupBoxFactuurlayout);
    // LeesParameters reads id 1 of KnoppenFactuurlayout as layout 2 and any other id, including
    // none checked, as layout 1.
    RadioGroupFactuurlayout = maakRadioGroep(QStringLiteral("RadioGroupFactuurlayout"), QString(),
                                         {QStringLiteral("Layout 1"), QStringLiteral("Layout 2")}, KnoppenFactuurlayout,
                                         GroupBoxFactuurlayout);
    auto *layouts = new QGridLayout(GroupBoxFactuurlayout);
    layouts->addWidget(RzButtonEditFactuurlayout1, 0, 0);
    layouts->addWidget(RzButtonEditFactuurlayout2, 1, 0);
    layouts->addWidget(RadioGroupFactuurlayout, 0, 1, 2, 1);
    layouts->setColumnStretch(0, 1);

    GroupBoxEmail = new QGroupBox(QStringLiteral("E-mail"), this);
    GroupBoxEmail->setObjectName(QStringLiteral("GroupBoxEmail"));
    CheckBoxPerEmailVersturen = MaakVinkje(QStringLiteral("CheckBoxPerEmailVersturen"), false, GroupBoxEmail);
    CheckBoxFactuurcodeControleren = MaakVinkje(QStringLiteral("CheckBoxFactuurcodeControleren"), true, GroupBoxEmail);
    auto *email = new QGridLayout(GroupBoxEmail);
    email->addWidget(new QLabel(QStringLiteral("Per e-mail versturen:"), GroupBoxEmail), 0, 0);
    email->addWidget(CheckBoxPerEmailVersturen, 0, 1);
    email->addWidget(new QLabel(QStringLiteral("Factuurcode controleren:"), GroupBoxEmail), 1, 0);
    email->addWidget(CheckBoxFactuurcodeControleren, 1, 1);
    email->setColumnStretch(2, 1);

    GroupBoxStatus = new QGroupBox(QStringLiteral("Status"), this);
    GroupBoxStatus->setObjectName(QStringLiteral("GroupBoxStatus"));
    LabelStatus = new QLabel(GroupBoxStatus);
    LabelStatus->setObjectName(QStringLiteral("LabelStatus"));
    ProgressBarStatus = new QProgressBar(GroupBoxStatus);
    ProgressBarStatus->setObjectName(QStringLiteral("ProgressBarStatus"));
    ProgressBarStatus->setValue(0);
    auto *status = new QVBoxLayout(GroupBoxStatus);
    status->addWidget(LabelStatus);
    status->addWidget(ProgressBarStatus);

    // The Start button comes from the helper's final placement, after both columns of side groups.
    SpdButtonStart = scherm.plaats({RadioGroupVolgorde, GroupBoxEmail}, {GroupBoxFactuurlayout, GroupBoxStatus});

    // The pipelines layout files reach the data through.
    KoppelPipelines(*m_rapport, m_pipelines, Pipelines(data), data.Selectiepipelines());

    connect(SpdButtonStart, &QToolButton::clicked, this, ui::guarded(this, [this] { SpdButtonStartClick(); }));
    // Each edit is captured in its own lambda, so a single handler serves both layout edits and
    // writes to the edit that was clicked.
    for (ui::ButtonEdit *edit : {RzButtonEditFactuurlayout1, RzButtonEditFactuurlayout2})
        connect(edit, &ui::ButtonEdit::buttonClicked, this,
                ui::guarded(this, [this, edit] { RzButtonEditFactuurlayoutButtonClick(edit); }));
    FormCreate();
}

// Runs when the tab is destroyed, so the print's queries never stay open after it.
TTbsPrintenFacturen::~TTbsPrintenFacturen()
{
    // FormClose: the queries of the print close with the tab.
    m_data.SluitQueries();
}

// Gives an invalid QDate when there is no control record or the field is null, which
// BinnenFactuurjaar treats as no bound.
QDate TTbsPrintenFacturen::factuurjaarDatum(const char *veld) const
{
    const db::Table *ctr = m_standFac.TableFCtr;
    if (!heeftRecord(ctr) || ctr->fieldByName(QString::fromLatin1(veld)).isNull())
        return {};
    return ctr->fieldByName(QString::fromLatin1(veld)).asDateTime().date();
}

// Sets the defaults from the control record. The number of copies is at least 1, so 0 or a
// negative AantalFacturen shows as 1. Without a record only the minimum is filled, as a formatted
// zero.
void TTbsPrintenFacturen::FormCreate()
{
    LabelStatus->clear();
    const db::Table *ctr = m_standFac.TableFCtr;
    if (heeftRecord(ctr)) {
        const auto tekst = [ctr](const QString &veld) { return ctr->fieldByName(veld).asString(); };
        RzSpinEditAantalFacturen->setValue(
            std::max<int>(int(ctr->fieldByName(QStringLiteral("AantalFacturen")).asInteger()), 1));
        RzNumericEditMinimumFactuurbedrag->setText(
            fmt::formatFloat(Bedragmasker, ctr->fieldByName(QStringLiteral("MinimumFactuurbedrag")).asFloat()));
        EditTekstregel1->setText(tekst(QStringLiteral("FactuurTekst1")));
        EditTekstregel2->setText(tekst(QStringLiteral("FactuurTekst2")));
        EditTekstregel3->setText(tekst(QStringLiteral("FactuurTekst3")));
        // The second layout comes from the field Overiglayout3; laadLayout reads the same field
        // when LayoutKeuze is 1, so the two must stay paired.
        RzButtonEditFactuurlayout1->setText(tekst(QStringLiteral("Factuurlayout")));
        RzButtonEditFactuurlayout2->setText(tekst(QStringLiteral("Overiglayout3")));
        CheckBoxFactuurdatumBijwerken->setChecked(ctr->fieldByName(QStringLiteral("FactuurdatumBijwerken")).asBoolean());
    } else {
        RzNumericEditMinimumFactuurbedrag->setText(fmt::formatFloat(Bedragmasker, 0));
    }
    // Today, moved inside the invoice year when the year has ended or not begun.
    Factuurdatum = BinnenFactuurjaar(QDate::currentDate(), factuurjaarDatum("Begindatum"), factuurjaarDatum("Einddatum"));
    JvDateEditFactuurdatum->setDate(Factuurdatum);
    Apparaat = QStringLiteral("Screen");
    LayoutKeuze = 0;

    // Mailing needs the mail settings of the shared control record; the
    // hint and the status line say which are missing.
    const QString ontbreekt = heeftRecord(m_standJet.TableACtr) ? m_email->OntbrekendVoorFacturen()
                                                                : QStringLiteral("het controlebestand");
    // With any setting missing the box is disabled; LeesParameters also checks isEnabled, so a box
    // that stays checked while disabled never starts a mail run.
    ZetInvoerbaar(CheckBoxPerEmailVersturen, ontbreekt.isEmpty());
    if (ontbreekt.isEmpty()) {
        CheckBoxPerEmailVersturen->setToolTip(QStringLiteral("De facturen per e-mail versturen in plaats van printen"));
    } else {
        const QString waarom = QStringLiteral("Per e-mail versturen kan pas als de e-mailinstellingen compleet zijn; "
                                              "niet ingevuld: ") + ontbreekt;
        CheckBoxPerEmailVersturen->setToolTip(waarom);
        LabelStatus->setText(waarom);
    }
}

// Proposes the edit's current text, or the default layout in the program folder when empty. A
// cancelled dialog gives an empty name and leaves the edit as it was; only an existing file is
// taken, stored as an absolute path.
void TTbsPrintenFacturen::RzButtonEditFactuurlayoutButtonClick(ui::ButtonEdit *edit)
{
    const QString tekst = edit->text().trimmed();
    const QString voorstel = tekst.isEmpty() ? m_programmamap + StandaardLayout : tekst;
    const QString gekozen = ui::dialogs().openFileName(this, QStringLiteral("Selecteer een factuurlayout"), voorstel,
                                                       QStringLiteral("Factuurlayout (*.rtm)"));
    if (!gekozen.isEmpty() && QFileInfo(gekozen).isFile())
        edit->setText(QFileInfo(gekozen).absoluteFilePath());
}

// Returns false and focuses the amount edit when the minimum cannot be read; this happens before
// any member is assigned, so a refused run leaves the previous parameters untouched.
bool TTbsPrintenFacturen::LeesParameters()
{
    // The minimum amount read as every amount edit reads it ("1.000,00",
    // "25,-"); empty is no minimum, anything else that is no amount is
    // refused rather than read as another amount.
    std::optional<Money> minimum;
    if (RzNumericEditMinimumFactuurbedrag->text().trimmed().isEmpty())
        minimum = Money();
    else
        minimum = RzNumericEditMinimumFactuurbedrag->money();
    if (!minimum) {
        ToonInformatie(QStringLiteral("Minimum factuurbedrag moet een bedrag zijn, zoals 1.000,00 of 25,-"));
        RzNumericEditMinimumFactuurbedrag->setFocus();
        return false;
    }
    Minimumbedrag = *minimum;
    // The four range texts go through TekstNaarGetal; SelectieSql puts the resulting numbers into
    // the SQL as text.
    DebVan = TekstNaarGetal(RzButtonEditDebVan->text());
    DebTm = TekstNaarGetal(RzButtonEditDebTm->text());
    FacVan = TekstNaarGetal(RzNumericEditFacVan->text());
    FacTm = TekstNaarGetal(RzNumericEditFacTm->text());
    FactuurUitgesteld = CheckBoxFactuurUitgesteld->isChecked();
    AlleenNieuw = CheckBoxAlleenNieuw->isChecked();
    DatumBijwerken = CheckBoxFactuurdatumBijwerken->isChecked();
    PrintcodeBijwerken = CheckBoxPrintcodeBijwerken->isChecked();
    PerEmailVersturen = CheckBoxPerEmailVersturen->isEnabled() && CheckBoxPerEmailVersturen->isChecked();
    FactuurcodeControleren = CheckBoxFactuurcodeControleren->isChecked();
    Volgorde = KnoppenVolgorde->checkedId();
    LayoutKeuze = KnoppenFactuurlayout->checkedId() == 1 ? 1 : 0;
    // The layout file follows the chosen button: the first edit for LayoutKeuze 0 and the second
    // for 1.
    Layoutbestand = (LayoutKeuze == 0 ? RzButtonEditFactuurlayout1 : RzButtonEditFactuurlayout2)->text().trimmed();
    AantalExemplaren = RzSpinEditAantalFacturen->value();
    return true;
}

// Writes the three text lines only when at least one differs from the control record. The refresh
// re-reads TableFCtr, so the next comparison sees the stored text and an unchanged run writes
// nothing.
void TTbsPrintenFacturen::BewaarTekstregels()
{
    db::Table *ctr = m_standFac.TableFCtr;
    if (!heeftRecord(ctr))
        return;
    const QString regels[] = {EditTekstregel1->text(), EditTekstregel2->text(), EditTekstregel3->text()};
    bool anders = false;
    // Once one line differs, the short-circuit stops reading the remaining fields.
    for (int i = 0; i < 3; ++i)
        anders = anders || ctr->fieldByName(QStringLiteral("FactuurTekst%1").arg(i + 1)).asString() != regels[i];
    if (!anders)
        return;
    // Only these three fields: no rule of the control record is involved.
    m_standJet.DAODatabaseHelvora->execute(
        QStringLiteral("UPDATE FactuurControlebestand SET FactuurTekst1=:t1, FactuurTekst2=:t2, FactuurTekst3=:t3"),
        {{QStringLiteral("t1"), regels[0]}, {QStringLiteral("t2"), regels[1]}, {QStringLiteral("t3"), regels[2]}});
    ctr->refresh();
}

// The order matters: the date is clamped and shown before the parameters are read, and text lines
// are saved even when the selection turns out empty. After that the run is either a mail run or a
// print run, never both.
void TTbsPrintenFacturen::SpdButtonStartClick()
{
    SpdButtonStart->setEnabled(false);
    // Enabled again whatever happens below.
    const auto weerAan = qScopeGuard([this] { SpdButtonStart->setEnabled(true); });
    LabelStatus->clear();
    ProgressBarStatus->setValue(0);

    // An empty date edit gives today, which is then clamped the same way as in FormCreate.
    const QDate gekozen = JvDateEditFactuurdatum->date().value_or(QDate::currentDate());
    Factuurdatum = BinnenFactuurjaar(gekozen, factuurjaarDatum("Begindatum"), factuurjaarDatum("Einddatum"));
    JvDateEditFactuurdatum->setDate(Factuurdatum);
    if (!LeesParameters())
        return;
    BewaarTekstregels();

    if (PerEmailVersturen) {
        EmailFacturen();
        return;
    }
    if (PrintFacturen()) {
        using O = report::Report::Outcome;
        // Only real output counts: Archived, Closed and Failed leave the print code alone, so an
        // aborted preview does not mark concepts as printed.
        const bool afgedrukt = m_uitkomst == O::Printed || m_uitkomst == O::Exported || m_uitkomst == O::Written;
        // The count of the selection the print used, read after printing.
        const int aantal = m_data.QueryFacturen->recordCount();
        int definitief = 0;
        if (PrintcodeBijwerken && afgedrukt)
            definitief = WerkConceptenBij(QStringLiteral("KodeVerwerking=1"), {});
        ToonPrintstatus(aantal, definitief);
    } else if (!m_layoutMislukt) {
        ToonInformatie(QStringLiteral("Er zijn geen gegevens aanwezig"));
    }
}

namespace {

// Singular only for exactly 1, so 0 reads as "0 facturen".
QString facturen(int aantal)
{
    return aantal == 1 ? QStringLiteral("1 factuur") : QStringLiteral("%1 facturen").arg(aantal);
}

} // namespace

// Builds the status line from m_uitkomst. The progress bar gets a range of at least 0 to 1, since
// a 0 to 0 range makes a QProgressBar show as busy. Example: 3 printed invoices give range 0 to 3
// at value 3; a closed preview gives value 0.
void TTbsPrintenFacturen::ToonPrintstatus(int aantal, int definitief)
{
    using O = report::Report::Outcome;
    QString tekst;
    switch (m_uitkomst) {
    case O::Printed:
        tekst = facturen(aantal) + QStringLiteral(" afgedrukt");
        break;
    case O::Exported:
    case O::Written:
        tekst = facturen(aantal) + QStringLiteral(" als PDF opgeslagen");
        break;
    case O::Archived:
        tekst = facturen(aantal) + QStringLiteral(" in het archief bewaard, niet afgedrukt");
        break;
    case O::Closed:
        tekst = QStringLiteral("Afdrukvoorbeeld gesloten; geen facturen afgedrukt");
        break;
    case O::Failed:
        tekst = QStringLiteral("Geen facturen afgedrukt");
        break;
    }
    // The part about finalised invoices is added only when WerkConceptenBij changed something.
    if (definitief > 0)
        tekst += QStringLiteral("; ") + facturen(definitief) + QStringLiteral(" definitief en geprint");
    const bool afgedrukt = m_uitkomst == O::Printed || m_uitkomst == O::Exported || m_uitkomst == O::Written;
    ProgressBarStatus->setRange(0, std::max(aantal, 1));
    ProgressBarStatus->setValue(afgedrukt ? std::max(aantal, 1) : 0);
    LabelStatus->setText(tekst);
}

// Updates the invoices of the current selection, one statement per invoice number taken by
// OpenDocumenten from the query. The WHERE keeps it to concepts (KodeVerwerking 0), and the return
// value is the number of invoice numbers, not the number of rows the statements changed.
int TTbsPrintenFacturen::WerkConceptenBij(const QString &zet, const QVariantHash &waarden)
{
    db::Query &q = *m_data.QueryFacturen;
    const std::vector<qint64> concepten = OpenDocumenten(q, QStringLiteral("Factuur"));
    // Puts the cursor back on the first record whatever position OpenDocumenten left, including
    // when there is nothing to update.
    q.first();
    if (concepten.empty())
        return 0;
    db::Database &database = *m_standJet.DAODatabaseHelvora;
    // zet becomes SQL text, so callers pass fixed text and give values as parameters: for example
    // zet "Datum=:ParDatum" with ParDatum in waarden. ParFactuur is overwritten for each invoice
    // in the loop.
    const QString sql = QStringLiteral("UPDATE FactuurFacturen SET ") + zet +
                        QStringLiteral(" WHERE Factuur=:ParFactuur AND KodeVerwerking=0");
    // All updates share one transaction: any error rolls every one back and goes on to the caller.
    database.startTransaction();
    try {
        QVariantHash params = waarden;
        for (qint64 factuur : concepten) {
            params.insert(QStringLiteral("ParFactuur"), factuur);
            database.execute(sql, params);
        }
        database.commit();
    } catch (...) {
        database.rollback();
        throw;
    }
    // Re-reads the selection so the report prints the new values, such as a stamped date.
    q.refresh();
    q.first();
    return int(concepten.size());
}

// The names are the pipeline names the layout files refer to; the invoices and their lines are
// walked record by record, while the other sources give one record each.
Pipelinebronnen TTbsPrintenFacturen::Pipelines(TDataPrintenFacturen &data)
{
    using M = report::Pipeline::Mode;
    return {{"DBPipelineFacturen", data.DataSourceFacturen, M::Traversing},
            {"DBPipelineFactuurregels", data.DataSourceFactuurregels, M::Traversing},
            {"DBPipelineDebiteur", data.DataSourceDebiteur, M::SingleRecord},
            {"DBPipelineFactuurOrder", data.DataSourceFactuurOrder, M::SingleRecord},
            {"DBPipelineFactuurControlebestand", data.standFac().DataSourceFCtr, M::SingleRecord},
            {"DBPipelineControlebestand", data.standJet().DataSourceACtr, M::SingleRecord}};
}

// Passed to the report as its before-generate callback; forwards to m_data.ToonSelectiedetails.
void TTbsPrintenFacturen::ppDetailBand1BeforeGenerate()
{
    m_data.ToonSelectiedetails();
}

// LayoutKeuze chooses both the control-record field and the edit text (Layoutbestand): 0 goes with
// Factuurlayout and 1 with Overiglayout3. An empty result means no layout could be loaded.
std::optional<report::ReportLayout> TTbsPrintenFacturen::laadLayout()
{
    const QString veld = LayoutKeuze == 0 ? QStringLiteral("Factuurlayout") : QStringLiteral("Overiglayout3");
    return LaadPrintLayout(m_standFac.TableFCtr, veld, Layoutbestand, m_programmamap, StandaardLayout);
}

// m_uitkomst starts as Closed and m_layoutMislukt as false, so an empty selection returns false
// with neither changed. The query is rebuilt from the parameters LeesParameters just read.
bool TTbsPrintenFacturen::PrintFacturen()
{
    m_uitkomst = report::Report::Outcome::Closed;
    m_layoutMislukt = false;
    db::Query &q = *m_data.QueryFacturen;
    q.close();
    q.setSql(SelectieSql(*this));
    q.open();
    if (q.isEmpty())
        return false;
    q.first();

    // Dates are written before the layout is loaded, so they stay even when no layout loads
    // afterwards.
    if (DatumBijwerken)
        WerkConceptenBij(QStringLiteral("Datum=:ParDatum"), {{QStringLiteral("ParDatum"), Factuurdatum}});

    std::optional<report::ReportLayout> layout = laadLayout();
    if (!layout) {
        m_layoutMislukt = true;
        return false;
    }
    // Every LeesSelectiedetails is matched by SluitSelectiedetails through the guard, also when
    // printing throws.
    m_data.LeesSelectiedetails();
    const auto klaar = qScopeGuard([this] { m_data.SluitSelectiedetails(); });
    // The outcome is kept for SpdButtonStartClick and ToonPrintstatus; the dialog parent is the
    // tab's parent widget when there is one.
    m_uitkomst = PrintMetLayout(*m_rapport, std::move(*layout),
                                {[this] { ppDetailBand1BeforeGenerate(); }, Apparaat, AantalExemplaren,
                                 parentWidget() ? parentWidget() : this, QStringLiteral("facturen")});
    return true;
}

// Entry 4 gets the comma it needs before two extra columns inserted as entries 5 and 6. The alias
// keeps the debtor's attachment apart from the invoice's own EmailBijlageFactuur, and
// EmailFacturen reads both.
QStringList TTbsPrintenFacturen::EmailSelectieSql(const FactuurPrintParameters &p)
{
    QStringList sql = SelectieSql(p);
    sql[4] = QStringLiteral("  Debiteuren.RouteVolgnummer,");
    sql.insert(5, QStringLiteral("  Debiteuren.Email,"));
    sql.insert(6, QStringLiteral("  Debiteuren.EmailBijlageFactuur AS DebiteurEmailBijlageFactuur"));
    // Before the sort line and the closing empty line.
    if (p.FactuurcodeControleren)
        sql.insert(sql.size() - 2, QStringLiteral("  AND Debiteuren.Factuurcode=1"));
    return sql;
}

// One file per invoice number in pdfmap, so mailing the same invoice again writes to the same
// path.
QString TTbsPrintenFacturen::PdfBestand(const QString &pdfmap, qint64 factuur)
{
    return QDir(pdfmap).filePath(QStringLiteral("Factuur") + MetVoorloopNullen(factuur, 6) + QStringLiteral(".pdf"));
}

// Reopens QueryFacturen on a single invoice: the select list and join of SelectieSql with only a
// WHERE on the number, so ranges and flags play no part. Returns empty on success, otherwise the
// report's error or a fixed text; the guard closes the details and the query on each return.
QString TTbsPrintenFacturen::schrijfPdf(qint64 factuur, const QString &pdf)
{
    db::Query &q = *m_data.QueryFacturen;
    q.close();
    // Entries 0 to 7 end with the ON line of the join, so the WHERE follows it directly.
    QStringList sql = SelectieSql(*this).mid(0, 8);
    sql << QStringLiteral("WHERE FactuurFacturen.Factuur=%1").arg(factuur)
        << QStringLiteral("ORDER BY FactuurFacturen.Factuur;") << QString();
    q.setSql(sql);
    q.open();
    const auto sluiten = qScopeGuard([this, &q] {
        m_data.SluitSelectiedetails();
        q.close();
    });
    m_data.LeesSelectiedetails();
    report::Report &rapport = *m_rapport;
    ZetRapportPrinter(rapport);
    rapport.setDevice(report::Report::Device::PdfFile);
    rapport.setOutputFile(pdf);
    rapport.setCopies(1);
    if (rapport.print(this) != report::Report::Outcome::Written)
        return rapport.lastError().isEmpty() ? QStringLiteral("het PDF-bestand kon niet geschreven worden")
                                             : rapport.lastError();
    return {};
}

// Works in fixed stages: check the mail settings, create the PDF folder, load the layout once,
// read the whole selection, then mail each invoice, logging and counting as it goes. Every invoice
// either gets mailed, goes into m_nietVerstuurd, or is mailed and goes into
// m_statusNietBijgewerkt.
bool TTbsPrintenFacturen::EmailFacturen()
{
    m_nietVerstuurd.clear();
    m_statusNietBijgewerkt.clear();
    m_layoutMislukt = false;
    ProgressBarStatus->setValue(0);
    const QString ontbreekt = m_email->OntbrekendeInstellingen();
    if (!ontbreekt.isEmpty()) {
        LabelStatus->setText(QStringLiteral("Geen facturen gemaild"));
        ToonInformatieEnLog(QStringLiteral("De facturen zijn niet gemaild: de e-mailinstellingen zijn niet compleet (") +
                            ontbreekt + QStringLiteral(")."));
        return false;
    }
    db::Database &database = *m_standJet.DAODatabaseHelvora;
    // The PDF folder sits next to the database file; mkpath also succeeds when the folder already
    // exists.
    const QString pdfmap = QFileInfo(database.fileName()).absolutePath() + QStringLiteral("/PDF");
    if (!QDir().mkpath(pdfmap)) {
        LabelStatus->setText(QStringLiteral("Geen facturen gemaild"));
        ToonInformatieEnLog(QStringLiteral("De map ") + QDir::toNativeSeparators(pdfmap) +
                            QStringLiteral(" kon niet gemaakt worden; er zijn geen facturen gemaild."));
        return false;
    }
    // Splits on CRLF, CR or LF, so every line of the stored text becomes one entry whichever line
    // break the field holds.
    const QStringList tekst =
        m_standJet.TableACtr->fieldByName(QStringLiteral("EmailTekstFactuur")).asString().split(QRegularExpression(
            QStringLiteral("\\r\\n|\\r|\\n")));

    std::optional<report::ReportLayout> layout = laadLayout();
    if (!layout) {
        m_layoutMislukt = true;
        LabelStatus->setText(QStringLiteral("Geen facturen gemaild"));
        return false;
    }
    // The name is taken before the layout is moved into the report, and it is the key the callback
    // is registered under.
    const QString layoutnaam = layout->name;
    m_rapport->setLayout(std::move(*layout));
    m_rapport->engine().onBeforeGenerate(layoutnaam, [this] { ppDetailBand1BeforeGenerate(); });

    // The selection read at once: the run writes to these invoices.
    struct Te {
        // nieuw is true for a concept (KodeVerwerking 0); only those get a new date.
        qint64 factuur;
        QString aan, bijlage, debiteurBijlage;
        bool nieuw;
    };
    std::vector<Te> mails;
    db::Query &sel = *m_data.QueryFacturenPerEmail;
    sel.close();
    sel.setSql(EmailSelectieSql(*this));
    sel.open();
    // Rows without an address are skipped here and appear in neither list reported at the end.
    for (sel.first(); !sel.eof(); sel.next()) {
        const QString aan = sel.fieldByName(QStringLiteral("Email")).asString();
        if (!aan.trimmed().isEmpty())
            mails.push_back({sel.fieldByName(QStringLiteral("Factuur")).asInteger(), aan,
                             sel.fieldByName(QStringLiteral("EmailBijlageFactuur")).asString(),
                             sel.fieldByName(QStringLiteral("DebiteurEmailBijlageFactuur")).asString(),
                             sel.fieldByName(QStringLiteral("KodeVerwerking")).asInteger() == 0});
    }
    sel.close();

    // EmailMaximumAantal of 0 or less means the default cap of 250.
    const qint64 maximum = m_standJet.TableACtr->fieldByName(QStringLiteral("EmailMaximumAantal")).asInteger();
    // The cap counts the mails tried: a server that refuses everything is
    // not tried more often than it would be given mails.
    const std::size_t m = std::size_t(maximum > 0 ? maximum : 250);
    // Keeps the first entries in selection order: with no maximum set and 300 addressed invoices,
    // the last 50 are not tried this run.
    if (mails.size() > m)
        mails.resize(m);
    ProgressBarStatus->setRange(0, int(mails.size()));
    ProgressBarStatus->setValue(0);
    LabelStatus->setText(QStringLiteral("E-mailen facturen"));

    // The log book is in the administration: while another workstation holds
    // it, its lines wait, and the run goes on.
    QStringList nietGelogd;
    // A db::Error while logging does not stop the run; the line is kept for another attempt after
    // the loop.
    const auto log = [&nietGelogd](const QString &regel) {
        try {
            SchrijfLogboek(regel);
        } catch (const db::Error &) {
            nietGelogd << regel;
        }
    };
    // Its result is dropped here; after each mail, what it returns is added to nietGelogd.
    m_email->NeemNietGelogd();
    int gemaild = 0;
    QSet<qint64> gehad;   // no invoice is mailed twice in one run
    for (const Te &t : mails) {
        // Each entry advances the bar, skipped duplicates included, so the bar ends at its
        // maximum.
        ProgressBarStatus->setValue(ProgressBarStatus->value() + 1);
        // Lets the window repaint during the run while clicks and keys wait, so the run cannot be
        // started a second time meanwhile.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        // A number already handled is skipped, so no invoice is mailed twice in one run.
        if (gehad.contains(t.factuur))
            continue;
        gehad.insert(t.factuur);
        const QVariantHash factuur{{QStringLiteral("ParFactuur"), t.factuur}};

        // A concept's new date goes on its PDF, but stays only when the
        // mail is sent: the PDF is written inside a transaction that is
        // rolled back, and the date is stamped again after the mail.
        const bool stempel = DatumBijwerken && t.nieuw;
        // Also guarded by KodeVerwerking 0, so an invoice that is no longer a concept keeps its
        // date.
        const QString stempelSql =
            QStringLiteral("UPDATE FactuurFacturen SET Datum=:ParDatum WHERE Factuur=:ParFactuur AND KodeVerwerking=0");
        QVariantHash stempelParams = factuur;
        stempelParams.insert(QStringLiteral("ParDatum"), Factuurdatum);
        const QString pdf = PdfBestand(pdfmap, t.factuur);
        QString fout;
        // The stamp is rolled back right after the PDF is written; a db::Error rolls back only
        // when a transaction is still open and becomes this invoice's error text.
        if (stempel) {
            try {
                database.startTransaction();
                database.execute(stempelSql, stempelParams);
                fout = schrijfPdf(t.factuur, pdf);
                database.rollback();
            } catch (const db::Error &e) {
                // Another workstation holding the file, for one: this
                // invoice is not sent, the others are tried.
                if (database.inTransaction())
                    database.rollbackQuietly();
                fout = e.message();
            }
        } else {
            fout = schrijfPdf(t.factuur, pdf);
        }
        // A PDF error is logged here; otherwise the mail is sent, and a refusal sets fout from the
        // mail result.
        if (!fout.isEmpty()) {
            log(QStringLiteral("Factuur %1: het PDF-bestand is niet geschreven: ").arg(t.factuur) + fout);
        } else {
            const mail::MailResult resultaat = m_email->VerstuurEmail(tekst, t.aan, pdf, t.bijlage, t.debiteurBijlage);
            nietGelogd << m_email->NeemNietGelogd();
            if (!resultaat.isSent())
                fout = resultaat.text();
        }
        // Any failure removes the PDF, lists the invoice and goes on without counting it or
        // touching its date or code.
        if (!fout.isEmpty()) {
            // No file is left that shows what the invoice does not hold.
            QFile::remove(pdf);
            m_nietVerstuurd.push_back(t.factuur);
            continue;
        }

        // Counted as soon as the mail is sent, even if the update below fails.
        ++gemaild;
        // Date and print code are written in one transaction, so either both change or neither
        // does; a db::Error puts the invoice in m_statusNietBijgewerkt and logs the reason.
        if (stempel || PrintcodeBijwerken) {
            try {
                database.startTransaction();
                if (stempel)
                    database.execute(stempelSql, stempelParams);
                if (PrintcodeBijwerken)
                    database.execute(
                        QStringLiteral("UPDATE FactuurFacturen SET KodeVerwerking=1 WHERE Factuur=:ParFactuur AND KodeVerwerking=0"),
                        factuur);
                database.commit();
            } catch (const db::Error &e) {
                // The mail went out: the run goes on, and the user is told
                // which invoices were sent without their date and status.
                if (database.inTransaction())
                    database.rollbackQuietly();
                m_statusNietBijgewerkt.push_back(t.factuur);
                log(QStringLiteral("Factuur %1 is verstuurd, maar de datum en status konden niet "
                                   "bijgewerkt worden: ").arg(t.factuur) + e.message());
            }
        }
    }

    // gemaild is the number of mails sent, not the number of rows selected.
    if (gemaild == 0)
        LabelStatus->setText(QStringLiteral("Geen facturen gemaild"));
    else
        LabelStatus->setText(QStringLiteral("De facturen zijn gemaild (%1)").arg(gemaild));
    // Joins invoice numbers with commas for the messages below.
    const auto lijst = [](const std::vector<qint64> &facturen) {
        QStringList nummers;
        for (qint64 f : facturen)
            nummers << QString::number(f);
        return nummers.join(QStringLiteral(", "));
    };
    QStringList meldingen;
    if (!m_nietVerstuurd.empty())
        meldingen << QStringLiteral("Deze facturen zijn niet verstuurd: ") + lijst(m_nietVerstuurd) +
                         QStringLiteral(". De reden staat in het logboek.");
    if (!m_statusNietBijgewerkt.empty())
        meldingen << QStringLiteral("Deze facturen zijn wel verstuurd, maar hun datum en status konden niet "
                                    "bijgewerkt worden: ") +
                         lijst(m_statusNietBijgewerkt) +
                         QStringLiteral(". Ze staan nog als concept; verstuur ze niet nogmaals. De reden staat in "
                                        "het logboek.");
    // The lines that waited, once more; what still cannot be written is shown.
    QStringList verloren;
    // Log lines that waited are tried once more after the run; only those that fail again are
    // shown to the user.
    for (const QString &regel : std::as_const(nietGelogd)) {
        try {
            SchrijfLogboek(regel);
        } catch (const db::Error &) {
            verloren << regel;
        }
    }
    if (!verloren.isEmpty())
        meldingen << QStringLiteral("Het logboek kon niet bijgewerkt worden; dit had erin moeten staan:\n") +
                         verloren.join(u'\n');
    // All problems of the run appear together in one dialog at the end.
    if (!meldingen.isEmpty())
        ToonInformatie(meldingen.join(u'\n'));
    // True when at least one mail went out; SpdButtonStartClick does not use the result.
    return gemaild > 0;
}

} // namespace orv
