/*
 * Lets the user edit a copy of one report's query on five tabs and returns it through query().
 * Every action changes m_query and then calls toon, which rebuilds the chosen tables, fields,
 * criteria and sort lists from m_query and the dictionary, and ends with toonSql, which refreshes
 * the SQL text. While toon or toonSql fill the widgets, m_bezig is set so the signals they fire do
 * not write back into m_query. With "SQL zelf bewerken" ticked, the typed text in m_query.sql
 * takes the place of the built SQL and the builder controls are disabled. accept checks the result
 * before it closes the dialog.
 */
#include "admin/FrmRapportGegevens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "admin/Gegevenswoordenboek.h"
#include "admin/QueryBouwer.h"
#include "common/Meldingen.h"
#include "platform/widgets/ErrorBoundary.h"

namespace orv {

namespace {

// Item data roles: TabelRol holds a table's real name (the lists show its alias), and VeldRol
// holds a field's real name; tree rows carry both on column 0.
constexpr int TabelRol = Qt::UserRole;
constexpr int VeldRol = Qt::UserRole + 1;

// Creates a widget of type W owned by the given parent and gives it the object name passed in.
template <class W>
W *maak(QWidget *ouder, const char *naam)
{
    auto *w = new W(ouder);
    w->setObjectName(QLatin1String(naam));
    return w;
}

QPushButton *knop(QWidget *ouder, const char *naam, const QString &tekst)
{
    auto *k = maak<QPushButton>(ouder, naam);
    k->setText(tekst);
    // Inside a QDialog a focused auto-default button would take the Enter key; turning this off
    // keeps Enter from pressing these buttons.
    k->setAutoDefault(false);
    return k;
}

QCheckBox *vinkje(QWidget *ouder, const char *naam, const QString &tekst)
{
    auto *k = maak<QCheckBox>(ouder, naam);
    k->setText(tekst);
    return k;
}

// The query as it builds before the run, where mandatory criteria are
// still asked for.
RapportQuery zonderVerplicht(RapportQuery query)
{
    // The query is taken by value, so the dialog's own m_query keeps its mandatory flags; only the
    // copy passed to the builder loses them.
    for (auto &c : query.criteria)
        c.verplicht = false;
    return query;
}

} // namespace

// The dictionary and database are held by reference and must outlive the dialog; the query is
// moved in and edited in place.
TFrmRapportGegevens::TFrmRapportGegevens(const Gegevenswoordenboek &woordenboek, db::Database &administratie,
                                         RapportQuery query, QWidget *parent)
    : QDialog(parent)
    , m_woordenboek(woordenboek)
    , m_administratie(administratie)
    , m_query(std::move(query))
{
    setObjectName(QStringLiteral("FrmRapportGegevens"));
    setWindowTitle(QStringLiteral("Gegevens rapport"));
    PageGegevens = maak<QTabWidget>(this, "PageGegevens");

    auto *tabellen = new QWidget;
    ListTabellen = maak<QListWidget>(tabellen, "ListTabellen");
    ButtonTabelToevoegen = knop(tabellen, "ButtonTabelToevoegen", QStringLiteral("&Toevoegen >"));
    ListGekozenTabellen = maak<QListWidget>(tabellen, "ListGekozenTabellen");
    ButtonTabelVerwijderen = knop(tabellen, "ButtonTabelVerwijderen", QStringLiteral("< Ver&wijderen"));
    auto *lt = new QGridLayout(tabellen);
    lt->addWidget(ListTabellen, 0, 0, 3, 1);
    lt->addWidget(ButtonTabelToevoegen, 0, 1);
    lt->addWidget(ButtonTabelVerwijderen, 1, 1);
    lt->addWidget(ListGekozenTabellen, 0, 2, 3, 1);
    // The list of available tables is filled once here; toon never rebuilds it.
    for (const auto &t : m_woordenboek.tabellen()) {
        auto *i = new QListWidgetItem(t.alias, ListTabellen);
        i->setData(TabelRol, t.naam);
    }
    PageGegevens->addTab(tabellen, QStringLiteral("Tabellen"));

    auto *velden = new QWidget;
    TreeVelden = maak<QTreeWidget>(velden, "TreeVelden");
    TreeVelden->setHeaderLabels({QStringLiteral("Veld"), QStringLiteral("Type")});
    TreeVelden->setRootIsDecorated(false);
    // The field's name takes the room its type leaves.
    TreeVelden->header()->setStretchLastSection(false);
    TreeVelden->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    TreeVelden->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    (new QVBoxLayout(velden))->addWidget(TreeVelden);
    PageGegevens->addTab(velden, QStringLiteral("Velden"));

    auto *zoeken = new QWidget;
    ComboZoekveld = maak<QComboBox>(zoeken, "ComboZoekveld");
    ComboBewerking = maak<QComboBox>(zoeken, "ComboBewerking");
    ComboBewerking->addItems(RapportQuery::bewerkingen());
    EditWaarde = maak<QLineEdit>(zoeken, "EditWaarde");
    CheckAutoZoeken = vinkje(zoeken, "CheckAutoZoeken", QStringLiteral("Vragen bij afdrukken"));
    CheckVerplicht = vinkje(zoeken, "CheckVerplicht", QStringLiteral("Verplicht"));
    ButtonCriteriumToevoegen = knop(zoeken, "ButtonCriteriumToevoegen", QStringLiteral("Toevoegen"));
    ListCriteria = maak<QListWidget>(zoeken, "ListCriteria");
    ButtonCriteriumVerwijderen = knop(zoeken, "ButtonCriteriumVerwijderen", QStringLiteral("Verwijderen"));
    auto *fz = new QFormLayout;
    fz->addRow(QStringLiteral("Veld:"), ComboZoekveld);
    fz->addRow(QStringLiteral("Vergelijking:"), ComboBewerking);
    fz->addRow(QStringLiteral("Waarde:"), EditWaarde);
    fz->addRow(CheckAutoZoeken);
    fz->addRow(CheckVerplicht);
    fz->addRow(ButtonCriteriumToevoegen);
    auto *lz = new QVBoxLayout(zoeken);
    lz->addLayout(fz);
    lz->addWidget(ListCriteria);
    lz->addWidget(ButtonCriteriumVerwijderen);
    PageGegevens->addTab(zoeken, QStringLiteral("Zoeken"));

    auto *sorteren = new QWidget;
    ComboSorteerveld = maak<QComboBox>(sorteren, "ComboSorteerveld");
    CheckAflopend = vinkje(sorteren, "CheckAflopend", QStringLiteral("Aflopend"));
    ButtonSorteringToevoegen = knop(sorteren, "ButtonSorteringToevoegen", QStringLiteral("Toevoegen"));
    ListSortering = maak<QListWidget>(sorteren, "ListSortering");
    ButtonSorteringVerwijderen = knop(sorteren, "ButtonSorteringVerwijderen", QStringLiteral("Verwijderen"));
    auto *fs = new QFormLayout;
    fs->addRow(QStringLiteral("Veld:"), ComboSorteerveld);
    fs->addRow(CheckAflopend);
    fs->addRow(ButtonSorteringToevoegen);
    auto *ls = new QVBoxLayout(sorteren);
    ls->addLayout(fs);
    ls->addWidget(ListSortering);
    ls->addWidget(ButtonSorteringVerwijderen);
    PageGegevens->addTab(sorteren, QStringLiteral("Sorteren"));

    auto *sql = new QWidget;
    MemoSQL = maak<QPlainTextEdit>(sql, "MemoSQL");
    CheckSQLBewerken = vinkje(sql, "CheckSQLBewerken", QStringLiteral("SQL zelf bewerken"));
    ButtonSQLControleren = knop(sql, "ButtonSQLControleren", QStringLiteral("&Controleren"));
    auto *lq = new QVBoxLayout(sql);
    lq->addWidget(MemoSQL);
    lq->addWidget(CheckSQLBewerken);
    lq->addWidget(ButtonSQLControleren);
    PageGegevens->addTab(sql, QStringLiteral("SQL"));

    auto *knoppen = new QDialogButtonBox(this);
    ButtonOK = knoppen->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
    ButtonAnnuleren = knoppen->addButton(QStringLiteral("Annuleren"), QDialogButtonBox::RejectRole);
    ButtonAnnuleren->setObjectName(QStringLiteral("ButtonAnnuleren"));
    // OK goes through the overridden accept, which may refuse to close; Annuleren closes directly.
    connect(knoppen, &QDialogButtonBox::accepted, this, ui::guarded(this, [this] { accept(); }));
    connect(knoppen, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *l = new QVBoxLayout(this);
    l->addWidget(PageGegevens);
    l->addWidget(knoppen);
    resize(720, 520);

    // Connects a button to a member function, wrapped by ui::guarded like the other user actions.
    const auto bind = [this](QPushButton *k, void (TFrmRapportGegevens::*actie)()) {
        connect(k, &QPushButton::clicked, this, ui::guarded(this, [this, actie] { (this->*actie)(); }));
    };
    bind(ButtonTabelToevoegen, &TFrmRapportGegevens::TabelToevoegen);
    bind(ButtonTabelVerwijderen, &TFrmRapportGegevens::TabelVerwijderen);
    bind(ButtonCriteriumToevoegen, &TFrmRapportGegevens::CriteriumToevoegen);
    bind(ButtonCriteriumVerwijderen, &TFrmRapportGegevens::CriteriumVerwijderen);
    bind(ButtonSorteringToevoegen, &TFrmRapportGegevens::SorteringToevoegen);
    bind(ButtonSorteringVerwijderen, &TFrmRapportGegevens::SorteringVerwijderen);
    bind(ButtonSQLControleren, &TFrmRapportGegevens::SQLControleren);
    connect(ListTabellen, &QListWidget::itemDoubleClicked, this, ui::guarded(this, [this] { TabelToevoegen(); }));
    // itemChanged also fires when toon sets check states; veldGewijzigd ignores those through
    // m_bezig.
    connect(TreeVelden, &QTreeWidget::itemChanged, this, [this] { veldGewijzigd(); });
    connect(CheckSQLBewerken, &QCheckBox::toggled, this, [this](bool aan) {
        if (m_bezig)
            return;
        // Ticking the box starts the hand-written SQL from the text shown at that moment (the
        // built SQL); unticking clears m_query.sql, so the built SQL is shown again.
        m_query.sql = aan ? MemoSQL->toPlainText() : QString();
        toon();
    });
    connect(MemoSQL, &QPlainTextEdit::textChanged, this, [this] {
        // Keeps m_query.sql in step with typing; text set by toonSql is skipped because m_bezig is
        // then set.
        if (!m_bezig && CheckSQLBewerken->isChecked())
            m_query.sql = MemoSQL->toPlainText();
    });
    // A stored SQL text opens in the editor as it was saved: the box is
    // ticked without taking the (still empty) editor's text as the query.
    m_bezig = true;
    // The toggled handler returns early here, so toon's call to toonSql finds the editor empty,
    // sees it differ from m_query.sql, and loads the stored text.
    CheckSQLBewerken->setChecked(!m_query.sql.trimmed().isEmpty());
    m_bezig = false;
    toon();
}

// Builds "table alias.field alias" and falls back to the raw name where the dictionary has no
// entry; for example, table "klant" with alias "Klanten" and a field "plaats" without an entry
// gives "Klanten.plaats".
QString TFrmRapportGegevens::naamVan(const QString &tabel, const QString &veld) const
{
    const WoordenboekTabel *t = m_woordenboek.tabel(tabel);
    const WoordenboekVeld *v = m_woordenboek.veld(tabel, veld);
    return (t ? t->alias : tabel) + QLatin1Char('.') + (v ? v->alias : veld);
}

void TFrmRapportGegevens::toon()
{
    // Set for the whole rebuild: clearing and filling the tree and combos fires itemChanged and
    // similar signals that must not change m_query.
    m_bezig = true;
    ListGekozenTabellen->clear();
    TreeVelden->clear();
    ComboZoekveld->clear();
    ComboSorteerveld->clear();
    for (const QString &naam : m_query.tabellen) {
        const WoordenboekTabel *t = m_woordenboek.tabel(naam);
        // Rows are added in m_query.tabellen order, so a row index here equals the index in that
        // list, which TabelVerwijderen relies on.
        auto *i = new QListWidgetItem(t ? t->alias : naam, ListGekozenTabellen);
        i->setData(TabelRol, naam);
        for (const auto &v : m_woordenboek.velden(naam)) {
            // Each combo entry stores {table, field} as a two-item list; CriteriumToevoegen and
            // SorteringToevoegen read it back and refuse anything else.
            const QVariantList sleutel{v.tabel, v.naam};
            if (v.selecteerbaar) {
                auto *r = new QTreeWidgetItem(TreeVelden, {naamVan(v.tabel, v.naam), v.type});
                r->setData(0, TabelRol, v.tabel);
                r->setData(0, VeldRol, v.naam);
                r->setFlags(r->flags() | Qt::ItemIsUserCheckable);
                bool gekozen = false;
                // A row is checked when any chosen field has the same table and field name.
                for (const auto &k : m_query.velden)
                    gekozen = gekozen || (k.tabel == v.tabel && k.veld == v.naam);
                r->setCheckState(0, gekozen ? Qt::Checked : Qt::Unchecked);
            }
            if (v.zoekbaar)
                ComboZoekveld->addItem(naamVan(v.tabel, v.naam), sleutel);
            if (v.sorteerbaar)
                ComboSorteerveld->addItem(naamVan(v.tabel, v.naam), sleutel);
        }
    }
    ListCriteria->clear();
    for (const auto &c : m_query.criteria) {
        // For example, alias "Klanten", field "plaats", comparison "=" and value "Utrecht", asked
        // at the run, gives: Klanten.plaats = "Utrecht" (vragen).
        QString tekst = naamVan(c.tabel, c.veld) + QLatin1Char(' ') + c.bewerking + QStringLiteral(" \"") + c.waarde
                        + QLatin1Char('"');
        if (c.autoZoeken)
            tekst += QStringLiteral(" (vragen)");
        if (c.verplicht)
            tekst += QStringLiteral(" (verplicht)");
        // Rows follow m_query.criteria one to one, so CriteriumVerwijderen can erase by row index.
        ListCriteria->addItem(tekst);
    }
    ListSortering->clear();
    for (const auto &s : m_query.sortering)
        ListSortering->addItem(naamVan(s.tabel, s.veld) + (s.aflopend ? QStringLiteral(" (aflopend)") : QString()));

    toonSql();
    m_bezig = false;
}

void TFrmRapportGegevens::toonSql()
{
    // The earlier value of m_bezig is restored at the end because toonSql runs both inside toon
    // (already busy) and from veldGewijzigd (not busy).
    const bool bezig = m_bezig;
    m_bezig = true;
    const bool zelf = CheckSQLBewerken->isChecked();
    MemoSQL->setReadOnly(!zelf);
    if (!zelf) {
        // The built SQL is shown with the mandatory flags cleared, so an empty mandatory criterion
        // does not blank the text; any other build failure shows an empty editor.
        const GebouwdeQuery g = QueryBouwer::bouw(m_woordenboek, zonderVerplicht(m_query));
        MemoSQL->setPlainText(g.ok() ? g.sql : QString());
    } else if (MemoSQL->toPlainText() != m_query.sql) {
        MemoSQL->setPlainText(m_query.sql);
    }
    // Only these controls are locked in edit mode; the remove buttons, criteria inputs and sort
    // combo stay enabled.
    for (QWidget *w : std::initializer_list<QWidget *>{ListTabellen, ButtonTabelToevoegen, ButtonTabelVerwijderen,
                                                       TreeVelden, ButtonCriteriumToevoegen, ButtonSorteringToevoegen})
        w->setEnabled(!zelf);
    m_bezig = bezig;
}

void TFrmRapportGegevens::veldGewijzigd()
{
    if (m_bezig)
        return;
    // Checked fields keep the order in which they were checked.
    std::vector<RapportVeldKeuze> velden;
    for (const auto &k : m_query.velden)
        for (int i = 0; i < TreeVelden->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *r = TreeVelden->topLevelItem(i);
            if (r->checkState(0) == Qt::Checked && r->data(0, TabelRol).toString() == k.tabel
                && r->data(0, VeldRol).toString() == k.veld)
                velden.push_back(k);
        }
    for (int i = 0; i < TreeVelden->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *r = TreeVelden->topLevelItem(i);
        const RapportVeldKeuze k{r->data(0, TabelRol).toString(), r->data(0, VeldRol).toString()};
        bool al = false;
        for (const auto &v : velden)
            al = al || (v.tabel == k.tabel && v.veld == k.veld);
        if (r->checkState(0) == Qt::Checked && !al)
            velden.push_back(k);
    }
    m_query.velden = std::move(velden);
    toonSql();
}

void TFrmRapportGegevens::TabelToevoegen()
{
    const QListWidgetItem *i = ListTabellen->currentItem();
    if (!i)
        return;
    // The real table name from TabelRol is compared and stored, not the alias shown.
    const QString naam = i->data(TabelRol).toString();
    if (m_query.tabellen.contains(naam))
        return;
    // The first table needs no join; any later one must appear in a dictionary join, in either
    // direction, together with a table already chosen.
    if (!m_query.tabellen.isEmpty()) {
        bool gekoppeld = false;
        for (const auto &k : m_woordenboek.koppelingen())
            gekoppeld = gekoppeld || (k.tabel1 == naam && m_query.tabellen.contains(k.tabel2))
                        || (k.tabel2 == naam && m_query.tabellen.contains(k.tabel1));
        if (!gekoppeld)
            return ToonInformatie(
                QStringLiteral("Tabel %1 kan niet aan de andere tabellen worden gekoppeld").arg(i->text()));
    }
    m_query.tabellen << naam;
    // Each field of the new table that is both AutoSearch and searchable gets an "=" criterion
    // with an empty value, asked at the run, with the dictionary's mandatory flag.
    for (const auto &v : m_woordenboek.velden(naam))
        if (v.autoZoeken && v.zoekbaar)
            m_query.criteria.push_back({v.tabel, v.naam, QStringLiteral("="), QString(), true, v.verplicht});
    toon();
}

void TFrmRapportGegevens::TabelVerwijderen()
{
    const int rij = ListGekozenTabellen->currentRow();
    if (rij < 0)
        return;
    // The row index equals the index in m_query.tabellen because toon fills the list in that
    // order.
    const QString naam = m_query.tabellen.takeAt(rij);
    // Chosen fields, criteria and sort entries that refer to the removed table are dropped with
    // it.
    std::erase_if(m_query.velden, [&](const auto &k) { return k.tabel == naam; });
    std::erase_if(m_query.criteria, [&](const auto &k) { return k.tabel == naam; });
    std::erase_if(m_query.sortering, [&](const auto &k) { return k.tabel == naam; });
    toon();
}

void TFrmRapportGegevens::CriteriumToevoegen()
{
    const QVariantList sleutel = ComboZoekveld->currentData().toList();
    // An empty combo returns an invalid value whose list is empty, so nothing is added.
    if (sleutel.size() != 2)
        return;
    m_query.criteria.push_back({sleutel[0].toString(), sleutel[1].toString(), ComboBewerking->currentText(),
                                EditWaarde->text(), CheckAutoZoeken->isChecked(), CheckVerplicht->isChecked()});
    // Only the value is cleared; the comparison and the two check boxes keep their state for the
    // next criterion.
    EditWaarde->clear();
    toon();
}

void TFrmRapportGegevens::CriteriumVerwijderen()
{
    const int rij = ListCriteria->currentRow();
    // Also guards against a list that is out of step with m_query.criteria.
    if (rij < 0 || rij >= int(m_query.criteria.size()))
        return;
    m_query.criteria.erase(m_query.criteria.begin() + rij);
    toon();
}

void TFrmRapportGegevens::SorteringToevoegen()
{
    const QVariantList sleutel = ComboSorteerveld->currentData().toList();
    if (sleutel.size() != 2)
        return;
    m_query.sortering.push_back({sleutel[0].toString(), sleutel[1].toString(), CheckAflopend->isChecked()});
    toon();
}

void TFrmRapportGegevens::SorteringVerwijderen()
{
    const int rij = ListSortering->currentRow();
    if (rij < 0 || rij >= int(m_query.sortering.size()))
        return;
    m_query.sortering.erase(m_query.sortering.begin() + rij);
    toon();
}

void TFrmRapportGegevens::SQLControleren()
{
    // Checks the editor text against the database in either mode; an empty error string means the
    // statement passed.
    const QString sql = MemoSQL->toPlainText();
    const QString fout = QueryBouwer::controleerSql(sql, m_administratie);
    ToonInformatie(fout.isEmpty() ? QStringLiteral("De opdracht is in orde") : fout);
}

void TFrmRapportGegevens::accept()
{
    if (CheckSQLBewerken->isChecked()) {
        // The editor text is stored before it is checked; if the check fails the dialog stays open
        // with that text kept in m_query.
        m_query.sql = MemoSQL->toPlainText();
        if (const QString fout = QueryBouwer::controleerSql(m_query.sql, m_administratie); !fout.isEmpty())
            return ToonInformatie(fout);
    } else {
        // Mandatory criteria are asked at the run; the rest must build now.
        if (const GebouwdeQuery g = QueryBouwer::bouw(m_woordenboek, zonderVerplicht(m_query)); !g.ok())
            return ToonInformatie(g.fout);
    }
    // Reached only after the check passed; the caller then reads query().
    QDialog::accept();
}

} // namespace orv
