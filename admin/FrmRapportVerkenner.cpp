/*
 * Browses, organises and runs the reports kept in Rapportopslag: a folder tree on the left, the
 * reports of the chosen folder or of the trash on the right, and action buttons. Rows carry their
 * store id in IdRol. vernieuw rebuilds the tree and keeps the selection, toonItems fills the
 * right-hand list, and zetKnoppen enables the buttons that fit the selection. Opening a report
 * reads its template through leesRapport; Gegevens and Ontwerp write the changed query or layout
 * back with schrijfSjabloon, and VoerUit builds and runs the query to preview or print it.
 */
#include "admin/FrmRapportVerkenner.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "admin/FrmRapportGegevens.h"
#include "admin/FrmRapportNaam.h"
#include "admin/FrmZoekcriteria.h"
#include "admin/Gegevenswoordenboek.h"
#include "admin/GeneratorRapport.h"
#include "admin/QueryBouwer.h"
#include "admin/RapportPipeline.h"
#include "admin/Rapportopslag.h"
#include "common/Meldingen.h"
#include "platform/report/LayoutDesigner.h"
#include "platform/report/Pipeline.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/ErrorBoundary.h"

namespace orv {

namespace {

// Holds the store id of a folder or report; the top "Rapporten" node uses 0 and the trash uses
// Prullenbak.
constexpr int IdRol = Qt::UserRole;

QPushButton *knop(QWidget *ouder, const char *naam, const QString &tekst)
{
    auto *k = new QPushButton(tekst, ouder);
    k->setObjectName(QLatin1String(naam));
    // Keeps Enter from pressing whichever button has focus in the dialog.
    k->setAutoDefault(false);
    return k;
}

QString grootte(int bytes)
{
    // Below 1024 the size is shown in bytes; above that it is rounded up to whole kB. For example,
    // 1023 gives "1023 B", 1024 gives "1 kB" and 1500 gives (1500+1023)/1024 = "2 kB".
    return bytes < 1024 ? QStringLiteral("%1 B").arg(bytes) : QStringLiteral("%1 kB").arg((bytes + 1023) / 1024);
}

} // namespace

TFrmRapportVerkenner::TFrmRapportVerkenner(Rapportopslag &opslag, db::Database &administratie,
                                           const Gegevenswoordenboek &woordenboek, QString programmamap,
                                           QWidget *parent)
    : QDialog(parent)
    , m_opslag(opslag)
    , m_administratie(administratie)
    , m_woordenboek(woordenboek)
    , m_programmamap(std::move(programmamap))
{
    setObjectName(QStringLiteral("ppReportExplorer"));
    setWindowTitle(QStringLiteral("Report Explorer"));

    TreeMappen = new QTreeWidget(this);
    TreeMappen->setObjectName(QStringLiteral("TreeMappen"));
    TreeMappen->setHeaderLabels({QStringLiteral("Mappen")});
    ListItems = new QTreeWidget(this);
    ListItems->setObjectName(QStringLiteral("ListItems"));
    ListItems->setRootIsDecorated(false);
    ListItems->setHeaderLabels({QStringLiteral("Naam"), QStringLiteral("Grootte"), QStringLiteral("Type"),
                                QStringLiteral("Gewijzigd")});
    // Size, type and date as wide as they are; the name takes the rest.
    ListItems->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    // Column 0 stretches; the other columns take their contents' width.
    for (int kolom = 1; kolom < ListItems->columnCount(); ++kolom)
        ListItems->header()->setSectionResizeMode(kolom, QHeaderView::ResizeToContents);
    ListItems->header()->setStretchLastSection(false);

    ButtonNieuweMap = knop(this, "ButtonNieuweMap", QStringLiteral("Nieuwe &map"));
    ButtonNieuwRapport = knop(this, "ButtonNieuwRapport", QStringLiteral("&Nieuw rapport"));
    ButtonHernoem = knop(this, "ButtonHernoem", QStringLiteral("Naam &wijzigen"));
    ButtonVerwijder = knop(this, "ButtonVerwijder", QStringLiteral("&Verwijderen"));
    ButtonHerstel = knop(this, "ButtonHerstel", QStringLiteral("&Terugzetten"));
    ButtonLeegPrullenbak = knop(this, "ButtonLeegPrullenbak", QStringLiteral("Prullenbak &legen"));
    ButtonGegevens = knop(this, "ButtonGegevens", QStringLiteral("&Gegevens"));
    ButtonOntwerp = knop(this, "ButtonOntwerp", QStringLiteral("&Ontwerpen"));
    ButtonVoorbeeld = knop(this, "ButtonVoorbeeld", QStringLiteral("Voor&beeld"));
    ButtonPrint = knop(this, "ButtonPrint", QStringLiteral("&Afdrukken"));
    ButtonSluiten = knop(this, "ButtonSluiten", QStringLiteral("&Sluiten"));

    auto *knoppen = new QVBoxLayout;
    for (QPushButton *k : {ButtonNieuweMap, ButtonNieuwRapport, ButtonHernoem, ButtonVerwijder, ButtonHerstel,
                           ButtonLeegPrullenbak, ButtonGegevens, ButtonOntwerp, ButtonVoorbeeld, ButtonPrint})
        knoppen->addWidget(k);
    knoppen->addStretch();
    knoppen->addWidget(ButtonSluiten);
    auto *l = new QHBoxLayout(this);
    l->addWidget(TreeMappen, 2);
    l->addWidget(ListItems, 5);
    l->addLayout(knoppen);
    resize(900, 520);

    // actie is a pointer to a member function; each call is wrapped by ui::guarded.
    const auto bind = [this](QPushButton *k, auto actie) {
        connect(k, &QPushButton::clicked, this, ui::guarded(this, [this, actie] { (this->*actie)(); }));
    };
    bind(ButtonNieuweMap, &TFrmRapportVerkenner::NieuweMap);
    bind(ButtonNieuwRapport, &TFrmRapportVerkenner::NieuwRapport);
    bind(ButtonHernoem, &TFrmRapportVerkenner::Hernoem);
    bind(ButtonVerwijder, &TFrmRapportVerkenner::Verwijder);
    bind(ButtonHerstel, &TFrmRapportVerkenner::Herstel);
    bind(ButtonLeegPrullenbak, &TFrmRapportVerkenner::LeegPrullenbak);
    bind(ButtonGegevens, &TFrmRapportVerkenner::Gegevens);
    bind(ButtonOntwerp, &TFrmRapportVerkenner::Ontwerp);
    connect(ButtonVoorbeeld, &QPushButton::clicked, this,
            ui::guarded(this, [this] { VoerUit(report::Report::Device::Screen); }));
    connect(ButtonPrint, &QPushButton::clicked, this,
            ui::guarded(this, [this] { VoerUit(report::Report::Device::Printer); }));
    connect(ButtonSluiten, &QPushButton::clicked, this, &QDialog::accept);
    connect(TreeMappen, &QTreeWidget::currentItemChanged, this, ui::guarded(this, [this] { toonItems(); }));
    connect(ListItems, &QTreeWidget::currentItemChanged, this, [this] { zetKnoppen(); });
    // A double click opens the designer, but not in the trash and only with a report chosen.
    connect(ListItems, &QTreeWidget::itemDoubleClicked, this, ui::guarded(this, [this] {
                if (gekozenMap() != Prullenbak && gekozenItem())
                    Ontwerp();
            }));
    vernieuw();
}

TFrmRapportVerkenner::~TFrmRapportVerkenner() = default;

int TFrmRapportVerkenner::gekozenMap() const
{
    const QTreeWidgetItem *i = TreeMappen->currentItem();
    // With no current folder this gives 0, the same as the top node.
    return i ? i->data(0, IdRol).toInt() : 0;
}

int TFrmRapportVerkenner::gekozenItem() const
{
    const QTreeWidgetItem *i = ListItems->currentItem();
    // 0 means no report is chosen; zetKnoppen and the actions test on that.
    return i ? i->data(0, IdRol).toInt() : 0;
}

void TFrmRapportVerkenner::kiesMap(int map)
{
    // Walks the whole tree, nested folders included; if no folder has that id, the current item
    // stays as it was.
    for (QTreeWidgetItemIterator it(TreeMappen); *it; ++it)
        if ((*it)->data(0, IdRol).toInt() == map) {
            TreeMappen->setCurrentItem(*it);
            return;
        }
}

void TFrmRapportVerkenner::kiesItem(int item)
{
    // Selects the row with that id, if there is one.
    for (int i = 0; i < ListItems->topLevelItemCount(); ++i)
        if (ListItems->topLevelItem(i)->data(0, IdRol).toInt() == item)
            ListItems->setCurrentItem(ListItems->topLevelItem(i));
}

void TFrmRapportVerkenner::vernieuw()
{
    // Both selections are read before clearing, because the rebuild loses them.
    const int map = gekozenMap();
    const int item = gekozenItem();
    // Blocks currentItemChanged while rebuilding, so toonItems runs once, explicitly, further
    // down.
    const QSignalBlocker stil(TreeMappen);
    TreeMappen->clear();
    auto *top = new QTreeWidgetItem(TreeMappen, {QStringLiteral("Rapporten")});
    top->setData(0, IdRol, 0);
    const auto mappen = m_opslag.mappen();
    QHash<int, QTreeWidgetItem *> knooppunten{{0, top}};
    // Folders whose parent is not (yet) placed wait for a later round; one
    // whose parent is gone hangs at the top.
    std::vector<RapportMap> over(mappen.begin(), mappen.end());
    while (!over.empty()) {
        std::vector<RapportMap> later;
        for (const auto &m : over)
            if (QTreeWidgetItem *ouder = knooppunten.value(m.ouder)) {
                auto *k = new QTreeWidgetItem(ouder, {m.naam});
                k->setData(0, IdRol, m.id);
                knooppunten.insert(m.id, k);
            } else {
                later.push_back(m);
            }
        // If a whole round placed nothing, the remaining folders' parents are missing or form a
        // cycle, so they are all moved under the top node for the next round. For example, folder
        // 5 with parent 9 that does not exist stays unplaced in round one, gets parent 0, and
        // hangs under "Rapporten" in round two.
        if (later.size() == over.size()) {
            for (auto &m : later)
                m.ouder = 0;
        }
        over = std::move(later);
    }
    auto *bak = new QTreeWidgetItem(TreeMappen, {QStringLiteral("Prullenbak")});
    bak->setData(0, IdRol, Prullenbak);
    TreeMappen->expandAll();
    // The top node is selected first, so kiesMap has something to fall back on when the old folder
    // is gone.
    TreeMappen->setCurrentItem(top);
    kiesMap(map);
    toonItems();
    kiesItem(item);
    zetKnoppen();
}

void TFrmRapportVerkenner::toonItems()
{
    const int map = gekozenMap();
    ListItems->clear();
    // The trash lists deleted reports; any other id lists that folder's reports, with 0 for the
    // top.
    const auto items = map == Prullenbak ? m_opslag.prullenbak() : m_opslag.items(map);
    for (const auto &i : items) {
        auto *r = new QTreeWidgetItem(ListItems, {i.naam, grootte(i.grootte), QStringLiteral("Rapport"),
                                                  i.gewijzigd.toDateTime().toString(QStringLiteral("dd-MM-yyyy hh:mm"))});
        r->setData(0, IdRol, i.id);
        r->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    }
    if (ListItems->topLevelItemCount() > 0)
        ListItems->setCurrentItem(ListItems->topLevelItem(0));
    zetKnoppen();
}

void TFrmRapportVerkenner::zetKnoppen()
{
    const bool bak = gekozenMap() == Prullenbak;
    const bool item = gekozenItem() != 0;
    ButtonNieuweMap->setEnabled(!bak);
    ButtonNieuwRapport->setEnabled(!bak);
    // Renaming and deleting need a chosen report or a real folder (id above 0); the top node
    // cannot be renamed or deleted.
    ButtonHernoem->setEnabled(!bak && (item || gekozenMap() > 0));
    ButtonVerwijder->setEnabled(!bak && (item || gekozenMap() > 0));
    ButtonHerstel->setEnabled(bak && item);
    ButtonLeegPrullenbak->setEnabled(bak && item);
    for (QPushButton *k : {ButtonGegevens, ButtonOntwerp, ButtonVoorbeeld, ButtonPrint})
        k->setEnabled(!bak && item);
}

QString TFrmRapportVerkenner::vraagNaam(const QString &titel, const QString &naam)
{
    TFrmRapportNaam dialoog(titel, naam, this);
    if (ui::dialogs().exec(dialoog) != QDialog::Accepted)
        return {};
    // An accepted but blank entry becomes a single space. Callers stop on an empty string, which
    // means cancel, so a blank name is passed on to the store.
    return dialoog.naam().isEmpty() ? QStringLiteral(" ") : dialoog.naam();
}

void TFrmRapportVerkenner::NieuweMap()
{
    const QString naam = vraagNaam(QStringLiteral("Nieuwe map"), QStringLiteral("Nieuwe map"));
    if (naam.isEmpty())
        return;
    int id = 0;
    // A negative folder id is clamped to 0, so the new folder goes under the top.
    const QString fout = m_opslag.nieuweMap(naam, std::max(gekozenMap(), 0), &id);
    if (!fout.isEmpty())
        return ToonInformatie(fout);
    vernieuw();
    kiesMap(id);
}

void TFrmRapportVerkenner::NieuwRapport()
{
    const QString naam = vraagNaam(QStringLiteral("Nieuw rapport"), QStringLiteral("Nieuw rapport"));
    if (naam.isEmpty())
        return;
    int id = 0;
    // The report is stored at once with the bytes of a fresh GeneratorRapport for that name.
    const QString fout = m_opslag.nieuwRapport(std::max(gekozenMap(), 0), naam,
                                               GeneratorRapport::nieuw(naam).naarBytes(), &id);
    if (!fout.isEmpty())
        return ToonInformatie(fout);
    toonItems();
    kiesItem(id);
}

void TFrmRapportVerkenner::Hernoem()
{
    // A chosen report comes before its folder, so Hernoem and Verwijder act on the report whenever
    // one is selected.
    if (const int item = gekozenItem()) {
        const QString naam = vraagNaam(QStringLiteral("Naam wijzigen"), ListItems->currentItem()->text(0));
        if (naam.isEmpty())
            return;
        const QString fout = m_opslag.hernoemItem(item, naam);
        if (!fout.isEmpty())
            return ToonInformatie(fout);
        toonItems();
        kiesItem(item);
    } else if (const int map = gekozenMap(); map > 0) {
        const QString naam = vraagNaam(QStringLiteral("Naam wijzigen"), TreeMappen->currentItem()->text(0));
        if (naam.isEmpty())
            return;
        const QString fout = m_opslag.hernoemMap(map, naam);
        if (!fout.isEmpty())
            return ToonInformatie(fout);
        vernieuw();
    }
}

void TFrmRapportVerkenner::Verwijder()
{
    if (const int item = gekozenItem()) {
        // A report is removed without asking; only a folder asks for confirmation.
        m_opslag.verwijderItem(item);
        toonItems();
    } else if (const int map = gekozenMap(); map > 0) {
        if (!VraagBevestiging(QStringLiteral("Wilt u de map %1 verwijderen ? De rapporten erin gaan naar de prullenbak")
                                  .arg(TreeMappen->currentItem()->text(0))))
            return;
        m_opslag.verwijderMap(map);
        vernieuw();
    }
}

void TFrmRapportVerkenner::Herstel()
{
    const int item = gekozenItem();
    if (!item || gekozenMap() != Prullenbak)
        return;
    const QString fout = m_opslag.herstelItem(item);
    if (!fout.isEmpty())
        return ToonInformatie(fout);
    toonItems();
}

void TFrmRapportVerkenner::LeegPrullenbak()
{
    if (!VraagBevestiging(QStringLiteral("Wilt u de prullenbak legen ? De rapporten erin zijn dan weg")))
        return;
    m_opslag.leegPrullenbak();
    toonItems();
}

std::optional<GeneratorRapport> TFrmRapportVerkenner::leesRapport(int item)
{
    const auto gegevens = m_opslag.item(item);
    // An id the store does not know gives nothing, silently; a template that cannot be parsed
    // shows the parser's message and also gives nothing.
    if (!gegevens)
        return std::nullopt;
    QString fout;
    auto rapport = GeneratorRapport::uitBytes(m_opslag.sjabloon(item), gegevens->naam, &fout);
    if (!rapport)
        ToonInformatie(fout);
    return rapport;
}

void TFrmRapportVerkenner::Gegevens()
{
    const int item = gekozenItem();
    auto rapport = item ? leesRapport(item) : std::nullopt;
    if (!rapport)
        return;
    // The workspace works on a copy of the query; the template is only rewritten when it closes
    // with OK.
    TFrmRapportGegevens werkruimte(m_woordenboek, m_administratie, rapport->query, this);
    if (ui::dialogs().exec(werkruimte) != QDialog::Accepted)
        return;
    rapport->query = werkruimte.query();
    m_opslag.schrijfSjabloon(item, rapport->naarBytes());
    toonItems();
    kiesItem(item);
}

void TFrmRapportVerkenner::Ontwerp()
{
    const int item = gekozenItem();
    auto rapport = item ? leesRapport(item) : std::nullopt;
    if (!rapport)
        return;
    // The designer shows the query's rows as it stands (criteria to be asked
    // at the run with their stored values); a query that cannot run yet
    // offers its fields without rows, one that fails as it runs (stopped, too
    // large) after saying why.
    RapportPipeline gegevens(m_administratie);
    // Both pipelines live on the stack and are declared before the designer, so they outlive it;
    // the designer is destroyed first.
    report::MemoryPipeline leeg(GeneratorRapport::Pipeline);
    report::Pipeline *pipeline = &leeg;
    if (!rapport->query.isLeeg()) {
        const GebouwdeQuery g = QueryBouwer::voorUitvoering(m_woordenboek, rapport->query, m_administratie);
        // fout stays empty when the query does not build, so that case shows no message and only
        // offers the field list.
        const QString fout = g.ok() ? gegevens.open(g, this) : QString();
        if (g.ok() && fout.isEmpty())
            pipeline = &gegevens.pipeline();
        else
            leeg.setFields(QueryBouwer::bouw(m_woordenboek, rapport->query).kolommen);
        if (!fout.isEmpty())
            ToonInformatie(fout);
    }
    report::LayoutDesigner designer(this);
    designer.setObjectName(QStringLiteral("ppDesigner"));
    designer.setWindowTitle(ListItems->currentItem()->text(0));
    designer.setSettingsFile(m_programmamap + QStringLiteral("RBuilder.ini"));
    designer.setEmbedded(true);
    designer.setPipelines({pipeline});
    designer.setLayout(rapport->layout, {});
    ui::dialogs().exec(designer);
    // The template is only rewritten when the designer reports its changes as kept.
    if (!designer.changesKept())
        return;
    rapport->layout = designer.editor().layout();
    m_opslag.schrijfSjabloon(item, rapport->naarBytes());
    toonItems();
    kiesItem(item);
}

void TFrmRapportVerkenner::VoerUit(report::Report::Device device)
{
    const int item = gekozenItem();
    auto rapport = item ? leesRapport(item) : std::nullopt;
    if (!rapport)
        return;
    if (rapport->query.isLeeg())
        return ToonInformatie(QStringLiteral("Dit rapport heeft nog geen gegevens; kies eerst de gegevens"));
    // A copy of the query is taken, so the values asked below apply to this run only and are not
    // stored.
    RapportQuery query = rapport->query;
    if (TFrmZoekcriteria::teVragen(query)) {
        TFrmZoekcriteria vragen(m_woordenboek, query, this);
        if (ui::dialogs().exec(vragen) != QDialog::Accepted)
            return;
        query = vragen.query();
    }
    const GebouwdeQuery g = QueryBouwer::voorUitvoering(m_woordenboek, query, m_administratie);
    if (!g.ok())
        return ToonInformatie(g.fout);
    // The pipeline is declared before the report, so it outlives the report that holds a pointer
    // to it.
    RapportPipeline gegevens(m_administratie);
    if (const QString fout = gegevens.open(g, this); !fout.isEmpty())
        return ToonInformatie(fout);
    report::Report afdruk(rapport->layout);
    afdruk.engine().addPipeline(&gegevens.pipeline());
    afdruk.setArchiveAllowed(true);
    afdruk.applyPrinterChoice();
    afdruk.setDevice(device);
    // Only a failed print gives a message; other outcomes end silently.
    if (afdruk.print(this) == report::Report::Outcome::Failed)
        ToonInformatie(afdruk.lastError());
}

} // namespace orv
