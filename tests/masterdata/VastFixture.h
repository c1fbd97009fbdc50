#pragma once
// The fixed-data tabs as the user reaches them: a real administration file
// with a few routes, currency codes, groups, price lists, turnover groups,
// ledger accounts and debtors; the data modules, scripted dialogs and the
// main window of a user with every right; a sub-tab of "Vaste gegevens"
// chosen with the mouse.

#include <functional>
#include <memory>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "app/Gegevensmodules.h"
#include "app/OrvantaHoofdScherm.h"
#include "common/FrmDialoog.h"
#include "data/AdministratieMaker.h"
#include "data/EerdereVersie.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "platform/widgets/Dialogs.h"

namespace orv::test {

// The sub-tabs of "Vaste gegevens" (main tab 4).
enum VastTab {
    Debiteuren = 0, Artikelen = 1, Artikelgroepen = 2, Prijslijsten = 3, PrijslijstArtikelen = 4, Groepen = 5,
    Valutakodes = 6, Routes = 7, Stambestand = 8, Grootboek = 9
};

// Three articles: A100 "Kaas jong" (price 12,50, two invoice lines, two
// quantity breaks), A200 "kaasschaaf" and KAAS "Appel".
inline std::vector<Rij> artikelRijen()
{
    return {{QStringLiteral("FactuurArtikelen"),
             {{"Artikelnummer", "A100"}, {"Naam", "Kaas jong"}, {"Omzetgroep", 4}, {"BTWKode", 2}, {"Variabel", "T"},
              {"Prijs0", 12.5}, {"Prijs1", 11.0}, {"FactuurOmschrijving1", "Jonge kaas"},
              {"FactuurOmschrijving2", "per kilo"}, {"StaffelHoeveelheid1", 10.0}, {"StaffelPrijs1", 12.0},
              {"StaffelHoeveelheid2", 50.0}, {"StaffelPrijs2", 11.5}, {"Maatberekening", true}}},
            {QStringLiteral("FactuurArtikelen"),
             {{"Artikelnummer", "A200"}, {"Naam", "kaasschaaf"}, {"Omzetgroep", 7}, {"BTWKode", 1}, {"Variabel", "P"},
              {"Prijs0", 8.95}}},
            {QStringLiteral("FactuurArtikelen"),
             {{"Artikelnummer", "KAAS"}, {"Naam", "Appel"}, {"Omzetgroep", 4}, {"BTWKode", 0}, {"Variabel", "N"},
              {"Prijs0", 0.5}}}};
}

inline std::vector<Rij> stamRijen()
{
    std::vector<Rij> rijen;
    const QList<QPair<int, QString>> namen{{4, QStringLiteral("Zuid")},
                                           {7, QStringLiteral("Abbekerk")},
                                           {12, QStringLiteral("Noord")},
                                           {30, QStringLiteral("ABC-straat")}};
    for (const auto &[nummer, naam] : namen) {
        rijen.push_back({QStringLiteral("FactuurRoutes"), {{"Route", nummer}, {"Naam", naam}}});
        rijen.push_back({QStringLiteral("FactuurValutakode"),
                         {{"Valutakode", nummer}, {"Omschrijving", naam}, {"OmschrijvingVerkort", naam.left(3).toUpper()},
                          {"Koers", 1.5 * nummer}, {"GrootboekOptelwaarde", 100 * nummer}, {"Afrondingspositie", 2}}});
        rijen.push_back({QStringLiteral("Groepen"), {{"Groep", nummer}, {"Naam", naam}, {"Omzetsoort", nummer % 5}}});
        rijen.push_back({QStringLiteral("FactuurPrijslijst"),
                         {{"Prijslijst", nummer}, {"Omschrijving", naam}, {"Valutakode", 4}}});
        rijen.push_back({QStringLiteral("FactuurOmzetgroepen"),
                         {{"Omzetgroep", nummer}, {"Naam", naam}, {"GrootboekOmzet1", 8000}, {"GrootboekOmzet2", 8010},
                          {"GrootboekOmzet3", 8000}, {"GrootboekOmzet4", 8010}}});
    }
    rijen.push_back({QStringLiteral("Grootboekrekeningen"), {{"Nummer", 8000}, {"Naam", QStringLiteral("Omzet hoog")}}});
    rijen.push_back({QStringLiteral("Grootboekrekeningen"), {{"Nummer", 8010}, {"Naam", QStringLiteral("Omzet laag")}}});
    rijen.push_back({QStringLiteral("Grootboekrekeningen"), {{"Nummer", 8020}, {"Naam", QStringLiteral("Omzet nul")}}});

    // Debtors: names with a quote, a percent sign and an underscore; 40 is
    // the highest number, 12 expired.
    const QList<QList<QVariant>> debiteuren{
        {3, "O'Brien", "Kade 1", "1011 AB", "Amsterdam", "", false},
        {5, "Jansen", "Dorpsstraat 50%", "3511 CD", "Utrecht", "J. de Wit", false},
        {8, "a_b handel", "Laan 8", "2611 EF", "Delft", "", false},
        {9, "aXb handel", "Weg 9", "9711 GH", "Groningen", "O'Brien", false},
        {12, "Janssen", "Markt 12", "5611 IJ", "Eindhoven", "", true},
        {40, "Bakker", "Hof 40", "6811 KL", "Arnhem", "", false},
    };
    for (const auto &d : debiteuren)
        rijen.push_back({QStringLiteral("Debiteuren"),
                         {{"Nummer", d[0]}, {"Naam", d[1]}, {"Adres", d[2]}, {"Postcode", d[3]}, {"Plaats", d[4]},
                          {"Tav", d[5]}, {"Vervallen", d[6]}, {"BTWBerekenen", true}, {"Korting", 5},
                          {"Betalingstermijn", 1}, {"Factuurcode", 1}, {"Betaalkode", 2}, {"ClieopTransactiegroep", 0}, {"Valutakode", 4},
                          {"Prijslijst", 7}, {"Groep", 12}, {"Route", 30}}});

    QList<QPair<QString, QVariant>> ctr{{"Begindatum", QDate(2026, 1, 1)}, {"Einddatum", QDate(2026, 12, 31)}};
    for (int i = 1; i <= 20; ++i)
        ctr.append({QStringLiteral("Korting%1").arg(i, 2, 10, QLatin1Char('0')), i == 1 ? 5.0 : i == 5 ? 12.5 : double(i)});
    for (int t = 0; t <= 5; ++t)
        ctr.append({QStringLiteral("Betalingstermijn%1").arg(t), 30 + 7 * t});
    rijen.push_back({QStringLiteral("FactuurControlebestand"), ctr});
    return rijen;
}

// A new administration file with the rows above (and `meer`).
inline QString maakStamAdministratie(const QString &pad, const std::vector<Rij> &meer = {})
{
    AdministratieMaker::maakLeeg(pad, QDate(2026, 3, 1));
    db::Database database;
    database.open(pad);
    AdministratieMaker::schrijfRijen(database, stamRijen());
    AdministratieMaker::schrijfRijen(database, meer);
    database.execute(QStringLiteral("UPDATE Controlebestand SET Administratienummer = 17, "
                                    "Licentienaam = 'Handel Testbedrijf'"));
    database.close();
    return pad;
}

inline void klikTab(QTabWidget *pc, int index)
{
    QTabBar *balk = pc->tabBar();
    QTest::mouseClick(balk, Qt::LeftButton, {}, balk->tabRect(index).center());
}

// Types text into a control as the user does: focus, then the keys.
inline void typ(QWidget *w, const QString &tekst)
{
    w->setFocus();
    QTest::keyClicks(w, tekst);
}

// Types text over what a control holds: all of it selected with the keys
// (Home, Shift+End), then typed.
inline void typOver(QWidget *w, const QString &tekst)
{
    w->setFocus();
    QTest::keyClick(w, Qt::Key_Home);
    QTest::keyClick(w, Qt::Key_End, Qt::ShiftModifier);
    QTest::keyClick(w, Qt::Key_Delete);
    QTest::keyClicks(w, tekst);
}

// Clicks a dialog's start button; true when the dialog then stays open
// (shown, not accepted) with the button enabled to start again.
inline bool blijftOpenNaStart(QDialog &dialoog, QAbstractButton *start)
{
    QTest::mouseClick(start, Qt::LeftButton);
    return dialoog.isVisible() && dialoog.result() != QDialog::Accepted && start->isEnabled();
}

// Chooses a combo's item with the keys, as the user does.
inline void kiesItem(QComboBox *combo, int index)
{
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Home);
    for (int i = 0; i < index; ++i)
        QTest::keyClick(combo, Qt::Key_Down);
}

// The child of the tab form with that object name; the test stops without it.
template <class W = QLineEdit>
W *controle(QWidget *tab, const QString &naam)
{
    W *w = tab->findChild<W *>(naam);
    if (!w)
        qFatal("%s ontbreekt", qPrintable(naam));
    return w;
}

struct VastOpstelling {
    // `eerdereVersie`: the file as an earlier version left it (empty Yes/No
    // values for "no").
    explicit VastOpstelling(const std::vector<Rij> &meer = {}, bool eerdereVersie = false)
        : pad(maakStamAdministratie(map.filePath(QStringLiteral("vast.mdb")), meer))
    {
        if (eerdereVersie) {
            db::Database oud;
            oud.open(pad);
            zoalsEerdereVersie(oud);
        }
        scherm.ZetGebruiker(QStringLiteral("Factuur"), QString(50, u'1'));
        scherm.show();
        if (!QTest::qWaitForWindowExposed(&scherm) || !scherm.OpenAdministratie(pad))
            qFatal("de administratie ging niet open");
    }

    // Chooses the sub-tab and answers its tab form.
    template <class T>
    T *kies(VastTab sub)
    {
        klikTab(scherm.PCHoofd, 4);
        klikTab(scherm.PCSub[4], sub);
        return qobject_cast<T *>(scherm.HuidigTabblad.data());
    }

    // The next Yes/No question is answered; its text is kept in `vraag`.
    void beantwoord(bool ja)
    {
        dialogen.answerNext([this, ja](QDialog &d) {
            if (auto *label = d.findChild<QLabel *>(QStringLiteral("LabelMelding")))
                vragen << label->text();
            return ja ? QDialog::Accepted : QDialog::Rejected;
        });
    }

    QTemporaryDir map;
    QString pad;
    Gegevensmodules modules;
    ui::ScriptedDialogs dialogen;
    TOrvantaHoofdScherm scherm;
    QStringList vragen;
};

} // namespace orv::test
