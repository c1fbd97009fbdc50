/*
 * Turns the lines of one packing slip into label rows in an in-memory dataset for printing.
 * MaakPakbonregelsQuery builds a query over FactuurPakbonregels whose fields, including the
 * article name and unit looked up by Artikelnummer, are those VulPakbonregels reads.
 * VulPakbonregels starts a row for each article line and numbers the rows from 1. It folds up to
 * three following text lines into Omschrijving2 to Omschrijving4 of the row before. Sluit() closes
 * the rows, and HeeftRegels() tells whether any are open to print.
 */
#include "documents/DataPrintenPakbonregels.h"

#include "data/StandFac.h"
#include "data/StandJet.h"
#include "documents/FactuurRapportVelden.h"
#include "platform/db/DataSource.h"
#include "platform/db/FieldDef.h"
#include "platform/db/MemDataset.h"
#include "platform/db/Query.h"

namespace orv {

namespace {

using db::FieldKind;

// Not marked read-only, unlike the query's fields, since VulPakbonregels writes every field of the
// in-memory dataset.
db::FieldDef tekst(const char *naam, int grootte)
{
    return {.name = QString::fromLatin1(naam), .kind = FieldKind::Text, .size = grootte};
}

db::FieldDef getal(const char *naam, FieldKind soort = FieldKind::Float)
{
    return {.name = QString::fromLatin1(naam), .kind = soort};
}

// Copied unchanged from a line into a new label row.
const char *const Gekopieerd[] = {"Pakbon",          "Artikelnummer",   "AantalBesteld", "AantalReedsGeleverd",
                                  "AantalLevering",  "AantalBackorder", "Prijs",         "Maat1",
                                  "Maat2",           "MaatBerekend",    "Betreft"};

// The text lines after a label row go into these; any further one is left out.
const char *const Extra[] = {"Omschrijving2", "Omschrijving3", "Omschrijving4"};

} // namespace

TDataPrintenPakbonregels::TDataPrintenPakbonregels(TStandJet &standJet, TStandFac &standFac, QObject *parent)
    : QObject(parent)
    , m_standJet(standJet)
    , m_standFac(standFac)
{
    setObjectName(QStringLiteral("DataPrintenPakbonregels"));
    JvMemoryDataPakbonregels = new db::MemDataset(this);
    JvMemoryDataPakbonregels->setObjectName(QStringLiteral("JvMemoryDataPakbonregels"));
    // Regelnummer, Artikelnaam, Omschrijving1 to Omschrijving4 and Eenheid are not copied by name:
    // they are renumbered, taken from the lookups and Omschrijving, or collected from following
    // text lines.
    JvMemoryDataPakbonregels->setFieldDefs({getal("Pakbon", FieldKind::Integer),
                                            getal("Regelnummer", FieldKind::Integer),
                                            tekst("Artikelnummer", 14),
                                            tekst("Artikelnaam", 50),
                                            tekst("Omschrijving1", 100),
                                            tekst("Omschrijving2", 100),
                                            tekst("Omschrijving3", 100),
                                            tekst("Omschrijving4", 100),
                                            getal("AantalBesteld"),
                                            getal("AantalReedsGeleverd"),
                                            getal("AantalLevering"),
                                            getal("AantalBackorder"),
                                            getal("Prijs"),
                                            tekst("Eenheid", 25),
                                            getal("Maat1"),
                                            getal("Maat2"),
                                            getal("MaatBerekend"),
                                            tekst("Betreft", 30)});
    DataSourcePakbonetiketregels = new db::DataSource(JvMemoryDataPakbonregels, this);
    DataSourcePakbonetiketregels->setObjectName(QStringLiteral("DataSourcePakbonetiketregels"));
    DataSourcePakbonetiketregels->setAutoEdit(false);
}

TDataPrintenPakbonregels::~TDataPrintenPakbonregels() = default;

db::Query *TDataPrintenPakbonregels::MaakPakbonregelsQuery(TStandJet &standJet, TStandFac &standFac, QObject *parent)
{
    using db::FieldDef;
    using db::FieldKind;
    // Quantities, price and measures are read-only floats shown with two decimals.
    const auto aantal = [](const char *naam) -> FieldDef {
        return {.name = QLatin1String(naam), .kind = FieldKind::Float, .displayFormat = "##,###,##0.00", .readOnly = true};
    };
    // Article name and unit come from standFac.TableFArt, matched on Artikelnummer;
    // VulPakbonregels copies them into Artikelnaam and Eenheid.
    const auto artikelLookup = [&standFac](const char *naam, int grootte, const char *veld) -> FieldDef {
        return {.name = QLatin1String(naam), .kind = FieldKind::Text, .size = grootte, .keyFields = "Artikelnummer",
                .lookupDataset = standFac.TableFArt, .lookupKeyFields = "Artikelnummer",
                .lookupResultField = QLatin1String(veld)};
    };
    // One slip's lines in line order; ParPakbon must be set before the query is opened, and
    // `parent` becomes the query's parent.
    auto *query = new db::Query(standJet.DAODatabaseHelvora,
                                {QStringLiteral("SELECT *"), QStringLiteral("FROM FactuurPakbonregels"),
                                 QStringLiteral("WHERE Pakbon=:ParPakbon"), QStringLiteral("ORDER BY Regelnummer;")},
                                parent);
    query->setObjectName(QStringLiteral("QueryPakbonregels"));
    query->setFieldDefs({
        {.name = "Pakbon", .kind = FieldKind::Integer, .displayFormat = "#######0", .readOnly = true},
        {.name = "Regelnummer", .kind = FieldKind::SmallInt, .displayFormat = "###0", .readOnly = true},
        {.name = "Artikelnummer", .kind = FieldKind::Text, .size = 14, .readOnly = true},
        {.name = "Omschrijving", .kind = FieldKind::Text, .size = 100, .readOnly = true},
        aantal("AantalBesteld"),
        aantal("AantalReedsGeleverd"),
        aantal("AantalLevering"),
        aantal("AantalBackorder"),
        aantal("Prijs"),
        aantal("Maat1"),
        aantal("Maat2"),
        aantal("MaatBerekend"),
        {.name = "Betreft", .kind = FieldKind::Text, .size = 30, .readOnly = true},
        artikelLookup("lookupArtikelnaam", 50, "Naam"),
        artikelLookup("lookupArtikelEenheid", 25, "Eenheid"),
    });
    return query;
}

void TDataPrintenPakbonregels::VulPakbonregels(db::Dataset &regels)
{
    db::MemDataset &m = *JvMemoryDataPakbonregels;
    m.close();
    m.open();
    const auto van = [&regels](const char *naam) { return regels.fieldByName(QLatin1String(naam)).value(); };
    // n counts label rows and becomes their Regelnummer; omschrijving is the number of the last
    // description filled in the current row, 1 right after a new row.
    int n = 0;
    int omschrijving = 0;
    for (regels.first(); !regels.eof(); regels.next()) {
        const bool tekstregel = regels.fieldByName(QStringLiteral("Artikelnummer")).asString()
                                == factuurvelden::ArtikelTekst;
        // A text line starts a row only while no row exists yet. Example: article A, texts T1 to
        // T4, then article B give row 1 with A's text, T1, T2 and T3 in Omschrijving1 to 4, T4
        // dropped, and row 2 for B.
        if (!tekstregel || n == 0) {
            ++n;
            m.append();
            for (const char *naam : Gekopieerd)
                m.fieldByName(QLatin1String(naam)).setValue(van(naam));
            m.fieldByName(QStringLiteral("Regelnummer")).setAsInteger(n);
            m.fieldByName(QStringLiteral("Artikelnaam")).setValue(van("lookupArtikelnaam"));
            m.fieldByName(QStringLiteral("Omschrijving1")).setValue(van("Omschrijving"));
            m.fieldByName(QStringLiteral("Eenheid")).setValue(van("lookupArtikelEenheid"));
            m.post();
            omschrijving = 1;
        } else if (omschrijving <= int(std::size(Extra))) {
            m.edit();
            m.fieldByName(QLatin1String(Extra[omschrijving - 1])).setValue(van("Omschrijving"));
            m.post();
            ++omschrijving;
        }
    }
    // Both are rewound: the source so the caller finds it at its first line, the label rows so
    // printing starts at row 1.
    regels.first();
    m.first();
}

void TDataPrintenPakbonregels::Sluit()
{
    JvMemoryDataPakbonregels->close();
}

bool TDataPrintenPakbonregels::HeeftRegels() const
{
    // False after Sluit() or when the lines produced no row.
    return JvMemoryDataPakbonregels->isActive() && !JvMemoryDataPakbonregels->isEmpty();
}

} // namespace orv
