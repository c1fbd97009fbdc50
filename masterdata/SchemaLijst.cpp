/*
 * Builds and prints a schema list: a portrait report over the pipeline Regels. maakLayout turns
 * the column descriptions and the Extra options into a layout. The page header holds the title,
 * the administration number and name, the optional range and extra rows, and the column captions,
 * or a group header when a group field is given. The constructor joins Regels, over the given data
 * source, and Administratie, a single record of the control data. zetLabel and zetBereik fill
 * named labels before printing. print opens or refreshes the lookup tables, selects the printer
 * and runs the report.
 */
#include "masterdata/SchemaLijst.h"

#include "common/ZetRapportPrinter.h"
#include "data/StandJet.h"
#include "platform/db/Table.h"
#include "platform/report/DataSourcePipeline.h"

namespace orv {

namespace {

using report::Component;
using report::ComponentType;

// The pipeline names that the fields of the layout refer to.
const QString PijpRegels = QStringLiteral("Regels");
const QString PijpAdministratie = QStringLiteral("Administratie");
constexpr double Breedte = 180.0;   // A4 less the left and right margins
// Captions, labels, fields and lines use this point size, unless tekst is given another.
constexpr double Kop = 8.0;         // point size of captions and lines

// A component of the given type at (x, y), w by h millimetres, in the list's point size.
Component op(ComponentType type, double x, double y, double w, double h)
{
    Component c;
    c.type = type;
    c.x = x;
    c.y = y;
    c.width = w;
    c.height = h;
    c.font.size = Kop;
    return c;
}

Component tekst(const QString &inhoud, double x, double y, double w, double h, double punten, bool vet = false)
{
    // op sets the size to Kop first; the size passed here overrides it.
    Component c = op(ComponentType::Label, x, y, w, h);
    c.text = inhoud;
    c.font.size = punten;
    c.font.bold = vet;
    return c;
}

Component veld(const QString &pijp, const QString &naam, double x, double y, double w, const QString &formaat = {})
{
    // Every field is 4 mm high.
    Component c = op(ComponentType::DBText, x, y, w, 4);
    c.pipeline = pijp;
    c.field = naam;
    c.displayFormat = formaat;
    return c;
}

Component lijn(double y)
{
    // A horizontal line across the full width at height y.
    return op(ComponentType::Line, 0, y, Breedte, 0);
}

Component kader(double hoogte)
{
    // A frame from the top-left of the band, full width and `hoogte` high.
    return op(ComponentType::Shape, 0, 0, Breedte, hoogte);
}

Component systeem(report::SystemVariable soort, double x, double y, const QString &formaat = {})
{
    Component c = op(ComponentType::SystemVariable, x, y, 40, 4);
    c.variable = soort;
    c.displayFormat = formaat;
    return c;
}

Component genoemd(Component c, const QString &naam)
{
    c.name = naam;
    return c;
}

report::ReportLayout maakLayout(const QString &naam, const QString &titel, const std::vector<SchemaLijst::Kolom> &kolommen,
                                const SchemaLijst::Extra &extra)
{
    report::ReportLayout l;
    l.name = naam;
    l.pipeline = PijpRegels;
    l.page.marginTop = 10;
    l.page.marginBottom = 16;
    l.page.marginLeft = 20;
    l.page.marginRight = 10;

    // groepen is true when any column has a group caption. That adds a caption row above the
    // column titles.
    bool groepen = false;
    for (const auto &k : kolommen)
        groepen = groepen || !k.groep.isEmpty();
    auto &kop = l.pageHeader;
    kop.items.push_back(tekst(titel, 2, 1.5, 120, 7, 14, true));
    kop.items.push_back(tekst(QStringLiteral("Administratie:"), 2, 10, 22, 4, Kop));
    kop.items.push_back(veld(PijpAdministratie, QStringLiteral("Administratienummer"), 24, 10, 14, QStringLiteral("####0")));
    kop.items.push_back(veld(PijpAdministratie, QStringLiteral("Licentienaam"), 40, 10, 120));
    kop.items.push_back(lijn(16));
    // y tracks the bottom of the header content below the line at 16 mm.
    double y = 16;
    if (!extra.bereik.isEmpty()) {
        y += 1.5;
        kop.items.push_back(tekst(extra.bereik, 2, y, 22, 4, Kop));
        // The empty labels ppLabelKeyVan and ppLabelKeyTm are named so zetBereik can fill them at
        // print time.
        kop.items.push_back(genoemd(tekst({}, 24, y, 40, 4, Kop), QStringLiteral("ppLabelKeyVan")));
        kop.items.push_back(tekst(QStringLiteral("t/m"), 66, y, 8, 4, Kop));
        kop.items.push_back(genoemd(tekst({}, 76, y, 40, 4, Kop), QStringLiteral("ppLabelKeyTm")));
        y += 4;
    }
    if (!extra.extraRegel.isEmpty()) {
        y += 0.5;
        kop.items.push_back(tekst(extra.extraRegel, 2, y, 22, 4, Kop));
        // Named empty labels that zetLabel can fill with a text and a currency.
        kop.items.push_back(genoemd(tekst({}, 24, y, 100, 4, Kop), QStringLiteral("ppLabelPrijslijstTekst")));
        kop.items.push_back(genoemd(tekst({}, 126, y, 50, 4, Kop), QStringLiteral("ppLabelValuta")));
        y += 4;
    }
    // The column captions: in the page header, or in each group's header.
    report::Band *kolomBand = &kop;
    // kopY is the y of the column titles; 9.5 instead of 5 leaves a 4.5 mm row for the group
    // captions. For example, with no range, no extra row and no groups: y = 16, kopY = 21, the
    // header is 28 mm high and the frame 27 mm.
    double kopY = y + (groepen ? 9.5 : 5.0);
    // Without a group field the titles stay in the page header, inside a frame that covers them.
    if (extra.groepVeld.isEmpty()) {
        kop.height = kopY + 7;
        kop.items.insert(kop.items.begin(), kader(kopY + 6));
    } else {
        // With a group field the page header ends after its fixed part, and each group's header
        // repeats the group value, its name and the column titles.
        kop.height = y + 3;
        kop.items.insert(kop.items.begin(), kader(y + 2));
        report::Group g;
        g.name = extra.groepVeld;
        g.field = extra.groepVeld;
        g.header.items.push_back(tekst(extra.groepTitel, 2, 1, 24, 4, Kop, true));
        g.header.items.push_back(veld(PijpRegels, extra.groepVeld, 26, 1, 14));
        g.header.items.back().font.bold = true;
        g.header.items.push_back(veld(PijpRegels, extra.groepNaam, 42, 1, 120));
        g.header.items.back().font.bold = true;
        kopY = 6;
        g.header.height = kopY + 5.5;
        g.footer.height = 2;
        g.footer.items.push_back(lijn(0.5));
        l.groups.push_back(std::move(g));
        // The pointer is taken after the push_back, so it stays valid as long as no further group
        // is added.
        kolomBand = &l.groups.back().header;
    }
    double x = 2;
    QString vorigeGroep;
    for (const auto &k : kolommen) {
        // A group caption is written at the first column of each run and is as wide as all columns
        // with that caption together. For example, two columns "Prijs" of 20 and 30 mm give a 50
        // mm caption.
        if (!k.groep.isEmpty() && k.groep != vorigeGroep) {
            double breed = 0;
            for (const auto &ander : kolommen)
                breed += ander.groep == k.groep ? ander.breedte : 0;
            kolomBand->items.push_back(tekst(k.groep, x, kopY - 4.5, breed, 4, Kop));
        }
        vorigeGroep = k.groep;
        kolomBand->items.push_back(tekst(k.titel, x, kopY, k.breedte, 4, Kop));
        // The columns start 2 mm in and follow each other by their widths.
        x += k.breedte;
    }
    kolomBand->items.push_back(lijn(kopY + 4.5));

    l.detail.height = 4.5;
    x = 2;
    for (const auto &k : kolommen) {
        // A column's fields share its width equally, with 1 mm between them, and only the first
        // field gets the column's format. For example, 30 mm with two fields gives two 14 mm
        // fields at x and x + 15.
        const double deel = k.breedte / k.velden.size();
        for (int i = 0; i < k.velden.size(); ++i)
            l.detail.items.push_back(veld(PijpRegels, k.velden.at(i), x + i * deel, 0.25, deel - 1,
                                          i == 0 ? k.formaat : QString()));
        x += k.breedte;
    }

    auto &voet = l.pageFooter;
    // The page footer: a 7 mm frame with the print date on the left and the page number near the
    // right.
    voet.height = 8;
    voet.items.push_back(kader(7));
    voet.items.push_back(tekst(QStringLiteral("Datum:"), 2, 1.5, 12, 4, Kop));
    voet.items.push_back(systeem(report::SystemVariable::PrintDateTime, 14, 1.5, QStringLiteral("dd/mm/yyyy hh:nn")));
    voet.items.push_back(tekst(QStringLiteral("Blad:"), 150, 1.5, 10, 4, Kop));
    voet.items.push_back(systeem(report::SystemVariable::PageNumber, 160, 1.5));
    return l;
}

} // namespace

SchemaLijst::SchemaLijst(const QString &naam, const QString &titel, db::DataSource *bron,
                         std::vector<db::Table *> kopieen, std::vector<Kolom> kolommen, const Extra &extra)
    : m_rapport(maakLayout(naam, titel, kolommen, extra))
    , m_regels(std::make_unique<report::DataSourcePipeline>(PijpRegels, bron))
    , m_kopieen(std::move(kopieen))
{
    // When StandJet gives no object, the Administratie pipeline gets no data source.
    TStandJet *jet = StandJet();
    m_administratie = std::make_unique<report::DataSourcePipeline>(
        PijpAdministratie, jet ? jet->DataSourceACtr : nullptr, report::Pipeline::Mode::SingleRecord);
    // Both pipelines are registered with the report engine so its fields can find them by name.
    m_rapport.engine().addPipeline(m_regels.get());
    m_rapport.engine().addPipeline(m_administratie.get());
}

SchemaLijst::SchemaLijst(const QString &naam, const QString &titel, db::DataSource *bron,
                         std::vector<db::Table *> kopieen, std::vector<Kolom> kolommen)
    : SchemaLijst(naam, titel, bron, std::move(kopieen), std::move(kolommen), Extra())
{
}

SchemaLijst::~SchemaLijst() = default;

void SchemaLijst::zetLabel(const QString &naam, const QString &tekst)
{
    // A name not in the layout is ignored.
    if (report::Component *c = m_rapport.layout().findComponent(naam))
        c->text = tekst;
}

void SchemaLijst::zetBereik(const QString &van, const QString &tm)
{
    zetLabel(QStringLiteral("ppLabelKeyVan"), van);
    zetLabel(QStringLiteral("ppLabelKeyTm"), tm);
}

report::Report::Outcome SchemaLijst::print(QWidget *ouder)
{
    // The lookup copies first: the copy's lookup field reads them.
    for (auto it = m_kopieen.rbegin(); it != m_kopieen.rend(); ++it) {
        // An open table is refreshed so it shows current data; a closed one is opened.
        if ((*it)->isActive())
            (*it)->refresh();
        else
            (*it)->open();
    }
    // Sets the printer for the report before it prints.
    ZetRapportPrinter(m_rapport);
    return m_rapport.print(ouder);
}

} // namespace orv
