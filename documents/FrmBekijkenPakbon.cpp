/*
 * Builds the read-only packing slip viewer. A header panel holds edits bound to the slip data
 * source, a grid is bound to its lines, and a button opens the label print dialog on the label
 * rows the caller supplies. The edits and the grid show whatever record their data sources are on,
 * so the dialog shows the slip the viewer's list is positioned on.
 */
#include "documents/FrmBekijkenPakbon.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

#include "documents/Factuurprinten.h"
#include "documents/FrmPrtPakEtiket.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/ErrorBoundary.h"

namespace orv {

TFrmBekijkenPakbon::TFrmBekijkenPakbon(db::DataSource *pakbonnen, db::DataSource *pakbonregels,
                                       TDataPrintenPakbonregels &etiketten, QWidget *parent)
    : QDialog(parent)
    , m_etiketten(etiketten)
{
    setObjectName(QStringLiteral("FrmBekijkenPakbon"));
    setWindowTitle(QStringLiteral("Bekijken pakbon"));
    // The size is set before centring because the move subtracts the centre of rect(), here 776 by
    // 374. Without a primary screen the dialog keeps its default position.
    resize(776, 374);
    // Centred on the screen rather than over the main window.
    if (const QScreen *scherm = QGuiApplication::primaryScreen())
        move(scherm->availableGeometry().center() - rect().center());

    auto *boven = new QWidget(this);
    boven->setObjectName(QStringLiteral("PanelBoven"));
    // Each header field is read-only, cannot take focus, and is painted in the window colour, so
    // it reads as text and not as an input.
    const auto veld = [&](const char *naam) {
        auto *edit = new ui::DBEdit(boven);
        edit->setObjectName(QStringLiteral("DBEdit") + QLatin1String(naam));
        edit->setDataSource(pakbonnen);
        edit->setDataField(QLatin1String(naam));
        edit->setReadOnly(true);
        edit->setFocusPolicy(Qt::NoFocus);
        QPalette grijs = edit->palette();
        grijs.setColor(QPalette::Base, palette().color(QPalette::Window));
        edit->setPalette(grijs);
        return edit;
    };
    auto *rooster = new QGridLayout(boven);
    rooster->addWidget(new QLabel(QStringLiteral("Debiteur:"), boven), 0, 0);
    rooster->addWidget(veld("Debiteurennummer"), 0, 1);
    rooster->addWidget(veld("calcNaam"), 0, 2);
    rooster->addWidget(new QLabel(QStringLiteral("Order:"), boven), 1, 0);
    rooster->addWidget(veld("Order"), 1, 1);
    rooster->addWidget(new QLabel(QStringLiteral("Pakbon:"), boven), 2, 0);
    rooster->addWidget(veld("Pakbon"), 2, 1);
    // Column 2 holds the calculated name and takes the spare width.
    rooster->setColumnStretch(2, 1);

    SpdPrintEtiket = new QToolButton(boven);
    SpdPrintEtiket->setObjectName(QStringLiteral("SpdPrintEtiket"));
    SpdPrintEtiket->setText(QStringLiteral("Etiketten"));
    SpdPrintEtiket->setToolTip(QStringLiteral("Printen van etiketten pakbonregels"));
    SpdPrintEtiket->setAutoRaise(true);
    // The label button spans the three header rows in column 3 and sits at the top.
    rooster->addWidget(SpdPrintEtiket, 0, 3, 3, 1, Qt::AlignTop);
    connect(SpdPrintEtiket, &QToolButton::clicked, this, ui::guarded(this, [this] { SpdPrintEtiketClick(); }));

    DBGridPakbonregels = new ui::DBGrid(this);
    DBGridPakbonregels->setObjectName(QStringLiteral("DBGridPakbonregels"));
    DBGridPakbonregels->setReadOnly(true);
    // The columns appear in this order. The lookup fields supply the article's name and unit from
    // the line's article number.
    DBGridPakbonregels->setColumns({{.field = QStringLiteral("Regelnummer"), .title = QStringLiteral("Regel")},
                                    {.field = QStringLiteral("Artikelnummer")},
                                    {.field = QStringLiteral("lookupArtikelnaam"), .title = QStringLiteral("Artikelnaam")},
                                    {.field = QStringLiteral("Omschrijving")},
                                    {.field = QStringLiteral("AantalBesteld"), .title = QStringLiteral("Besteld")},
                                    {.field = QStringLiteral("AantalReedsGeleverd"), .title = QStringLiteral("Reeds geleverd")},
                                    {.field = QStringLiteral("AantalLevering"), .title = QStringLiteral("Levering")},
                                    {.field = QStringLiteral("AantalBackorder"), .title = QStringLiteral("Backorder")},
                                    {.field = QStringLiteral("Prijs")},
                                    {.field = QStringLiteral("lookupArtikelEenheid"), .title = QStringLiteral("Eenheid")}});
    DBGridPakbonregels->setDataSource(pakbonregels);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(boven);
    // Stretch 1 gives the grid all the extra height when the dialog grows.
    layout->addWidget(DBGridPakbonregels, 1);
}

void TFrmBekijkenPakbon::SpdPrintEtiketClick()
{
    // A new label dialog is built on each click, using the program folder from
    // FactuurprintProgrammamap for the default label layout. It runs modally and is destroyed when
    // it closes.
    TFrmPrtPakEtiket dialoog(m_etiketten, FactuurprintProgrammamap(), this);
    ui::dialogs().exec(dialoog);
}

} // namespace orv
