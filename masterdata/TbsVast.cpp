/*
 * A base tab for a fixed-data table. A top panel holds a search edit, search and clear buttons, a
 * navigator and any quick buttons added later; a bottom panel holds the table's fields.
 * koppelTabel binds the table, data source, key control and lookup fields that searching and key
 * editing rely on. Searching uses the installed m_zoeken when set, otherwise a key lookup for text
 * starting with a digit and a name lookup for other text. FormClose runs once, from closeEvent or
 * the destructor. It cancels a pending hosted insert, turns auto-edit off and runs the registered
 * close work in order.
 */
#include "masterdata/TbsVast.h"

#include <limits>

#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/HuidigeTabel.h"
#include "common/Meldingen.h"
#include "common/ZetInvoerbaar.h"
#include "masterdata/SchemaLijst.h"
#include "masterdata/VeldOpbouw.h"
#include "platform/core/Format.h"
#include "platform/db/DataSource.h"
#include "platform/db/Table.h"
#include "platform/widgets/DBNavigator.h"
#include "platform/widgets/ErrorBoundary.h"

namespace orv {

namespace {

// A small printer: the same on every machine, unlike a theme's icons.
QIcon printerIcoon()
{
    QPixmap beeld(16, 16);
    beeld.fill(Qt::transparent);
    QPainter p(&beeld);
    p.setPen(QColor(40, 40, 40));
    p.setBrush(Qt::white);
    p.drawRect(4, 1, 7, 5);
    p.setBrush(QColor(150, 150, 150));
    p.drawRect(1, 6, 13, 6);
    p.setBrush(Qt::white);
    p.drawRect(4, 10, 7, 4);
    return QIcon(beeld);
}

} // namespace

TTbsVast::TTbsVast(QWidget *parent)
    : TTabSheetForm(parent)
{
    setObjectName(QStringLiteral("TbsVast"));

    PanelBoven = new QFrame(this);
    PanelBoven->setObjectName(QStringLiteral("PanelBoven"));
    PanelBoven->setFrameShape(QFrame::StyledPanel);
    EditZoeken = new QLineEdit(PanelBoven);
    EditZoeken->setObjectName(QStringLiteral("EditZoeken"));
    EditZoeken->setToolTip(QStringLiteral("Geef hier een zoektekst in"));
    EditZoeken->setFixedWidth(160);
    vastopbouw::zoekKnoppen(PanelBoven, SpdBZoeken, SpdBLeeg);
    DBNavigatorVast = vastopbouw::vastNavigator(PanelBoven);

    m_bovenLayout = new QHBoxLayout(PanelBoven);
    m_bovenLayout->setContentsMargins(4, 3, 4, 3);
    m_bovenLayout->setSpacing(2);
    m_bovenLayout->addWidget(EditZoeken);
    m_bovenLayout->addWidget(SpdBZoeken);
    m_bovenLayout->addWidget(SpdBLeeg);
    m_bovenLayout->addSpacing(12);
    m_bovenLayout->addWidget(DBNavigatorVast);
    m_bovenLayout->addSpacing(12);
    // The stretch must stay the last item, because voegKnopToe inserts each new button just before
    // it.
    m_bovenLayout->addStretch(1);

    PanelOnder = new QFrame(this);
    PanelOnder->setObjectName(QStringLiteral("PanelOnder"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(PanelBoven);
    layout->addWidget(PanelOnder, 1);

    // Both signals refresh the buttons, so they follow typing as well as a finished edit.
    connect(EditZoeken, &QLineEdit::textChanged, this, [this] { EditZoekenChange(); });
    connect(EditZoeken, &QLineEdit::editingFinished, this, [this] { EditZoekenChange(); });
    // Return searches only when there is text and the search button is enabled.
    connect(EditZoeken, &QLineEdit::returnPressed, this, ui::guarded(this, [this] {
        if (!EditZoeken->text().isEmpty() && SpdBZoeken->isEnabled())
            SpdBZoekenClick();
    }));
    connect(SpdBZoeken, &QToolButton::clicked, this, ui::guarded(this, [this] { SpdBZoekenClick(); }));
    connect(SpdBLeeg, &QToolButton::clicked, this, [this] { SpdBLeegClick(); });
}

TTbsVast::~TTbsVast()
{
    // A tab that is freed without being closed still gives its data source
    // and copies back as it found them.
    try {
        // m_gesloten makes this a no-op when closeEvent has already closed the tab.
        FormClose();
    } catch (...) {
        ui::handleError(this, std::current_exception());
    }
}

std::optional<qint64> TTbsVast::zoekNummer(const QString &tekst)
{
    // Accepts only whole numbers from 0 up to the qint32 maximum. For example, "12" gives 12,
    // while "-5", "12a" and "3000000000" give nullopt.
    const auto getal = fmt::parseInteger(tekst);
    if (!getal || *getal < 0 || *getal > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return *getal;
}

void TTbsVast::EditZoekenChange()
{
    const bool tekst = !EditZoeken->text().isEmpty();
    SpdBZoeken->setEnabled(tekst);
    SpdBLeeg->setEnabled(tekst);
}

void TTbsVast::SpdBLeegClick()
{
    EditZoeken->clear();
}

void TTbsVast::SpdBZoekenClick()
{
    // Upper-cased before either search; the name lookup below also ignores case.
    const QString tekst = EditZoeken->text().toUpper();
    if (tekst.isEmpty() || !m_tabel || !m_tabel->isActive())
        return;
    // An installed search replaces the default key and name lookups completely.
    if (m_zoeken) {
        m_zoeken(tekst);
        return;
    }
    // The name lookup runs only for text not starting with a digit. "ABC" is matched as a partial
    // name, while "12a" stops at the key search and finds nothing.
    if (!zoekOpSleutel(tekst) && !m_naamVeld.isEmpty())
        m_tabel->locate(m_naamVeld, tekst, {.caseInsensitive = true, .partialKey = true});
}

void TTbsVast::bereidNieuwVoor()
{
    // Marks an insert made for a host, which FormClose then cancels if it is still being edited.
    m_gehost = true;
    if (m_tabel && m_tabel->isActive())
        m_tabel->insert();
    EditZoeken->setEnabled(false);
    if (auto *print = PanelBoven->findChild<QToolButton *>(QStringLiteral("SpdPrint")))
        print->setEnabled(false);
    if (m_sleutelControle)
        m_sleutelControle->setFocus();
}

bool TTbsVast::zoekOpSleutel(const QString &tekst)
{
    // Returns true for any text starting with a digit, found or not, which keeps the caller from
    // trying a name lookup.
    if (tekst.isEmpty() || tekst.at(0) < u'0' || tekst.at(0) > u'9')
        return false;
    // A text that is no whole number ("12a") finds nothing.
    if (const auto nummer = zoekNummer(tekst); nummer && m_tabel && !m_sleutelVeld.isEmpty())
        m_tabel->locate(m_sleutelVeld, QVariant(*nummer));
    return true;
}

void TTbsVast::koppelTabel(db::Table &tabel, db::DataSource &bron, QWidget *sleutelControle,
                           const QString &sleutelVeld, const QString &naamVeld)
{
    // The table and data source are kept by pointer, so both must outlive this tab, which uses
    // them again in FormClose.
    m_tabel = &tabel;
    m_bron = &bron;
    m_sleutelControle = sleutelControle;
    m_sleutelVeld = sleutelVeld;
    m_naamVeld = naamVeld;
    ZetHuidigeTabel(&tabel);
    DBNavigatorVast->setDataSource(&bron);
    // Auto-edit is turned back off in FormClose.
    bron.setAutoEdit(true);
    // Both signals re-evaluate the key control, so it is editable only while the data source is in
    // Insert state.
    connect(&bron, &db::DataSource::stateChanged, this, [this] { zetSleutelInvoerbaar(); });
    connect(&bron, &db::DataSource::recordChanged, this, [this] { zetSleutelInvoerbaar(); });
    zetSleutelInvoerbaar();
    if (tabel.isActive())
        tabel.first();
}

void TTbsVast::zetZoeken(std::function<void(const QString &)> zoeken)
{
    m_zoeken = std::move(zoeken);
}

void TTbsVast::zetSleutelInvoerbaar()
{
    // Leaves nothing to do before koppelTabel has given a key control.
    if (m_sleutelControle)
        ZetInvoerbaar(m_sleutelControle, m_bron && m_bron->state() == db::Dataset::State::Insert);
}

QToolButton *TTbsVast::voegKnopToe(const QString &naam, const QString &hint, std::function<void()> klik)
{
    // Only the name SpdPrint gets the drawn printer icon, which bereidNieuwVoor also looks up by
    // that name. Names containing "Export" get the save icon, and all others the info icon.
    const bool printen = naam == QLatin1String("SpdPrint");
    auto *knop = vastopbouw::snelknop(PanelBoven, naam, hint,
                          printen ? printerIcoon() : style()->standardIcon(naam.contains(QLatin1String("Export"))
                                                                             ? QStyle::SP_DialogSaveButton
                                                                             : QStyle::SP_FileDialogInfoView));
    // Placed before the trailing stretch, so buttons appear left to right in the order they are
    // added.
    m_bovenLayout->insertWidget(m_bovenLayout->count() - 1, knop);
    connect(knop, &QToolButton::clicked, this, ui::guarded(this, std::move(klik)));
    return knop;
}

void TTbsVast::bijSluiten(std::function<void()> werk)
{
    // The work runs in order of registration, once, inside FormClose.
    m_bijSluiten.push_back(std::move(werk));
}

QGroupBox *TTbsVast::maakGroupBoxAlgemeen()
{
    QGroupBox *groep = vastopbouw::groep(PanelOnder, QStringLiteral("GroupBoxAlgemeen"), QStringLiteral("Algemeen"));
    // The layout is installed on PanelOnder, so the general group fills the bottom panel.
    auto *layout = new QVBoxLayout(PanelOnder);
    layout->setContentsMargins(7, 7, 8, 15);
    layout->addWidget(groep);
    return groep;
}

QToolButton *TTbsVast::voegPrintToe(const QString &hint, SchemaLijst &lijst)
{
    // The list is captured by reference, so it must live as long as this button can be clicked.
    return voegKnopToe(QStringLiteral("SpdPrint"), hint, [this, &lijst] { lijst.print(this); });
}

void TTbsVast::closeEvent(QCloseEvent *event)
{
    // Cancels and restores before the base class handles the close.
    FormClose();
    TTabSheetForm::closeEvent(event);
}

void TTbsVast::FormClose()
{
    if (m_gesloten)
        return;
    m_gesloten = true;
    // Only an insert begun through bereidNieuwVoor is cancelled; edits started otherwise are left
    // alone.
    if (m_gehost && m_tabel && m_tabel->isEditing())
        m_tabel->cancel();
    if (m_bron)
        m_bron->setAutoEdit(false);
    for (const auto &werk : m_bijSluiten)
        werk();
}

} // namespace orv
