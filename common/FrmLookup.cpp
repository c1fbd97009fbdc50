/*
 * List dialog with type-ahead. Typing in the search edit moves the list's current row to the first
 * line that starts with the text. Selecteren or a double click accepts and stores that line's text
 * in m_gekozen; Sluiten rejects. The middle panel takes all spare height in the stacked layout.
 */
#include "common/FrmLookup.h"

#include <QCollator>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "common/FormOpbouw.h"

namespace orv {

TFrmLookup::TFrmLookup(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmLookup"));
    resize(342, 361);

    PanelBoven = new QFrame(this);
    PanelBoven->setObjectName(QStringLiteral("PanelBoven"));
    LabelZoekTekst = new QLabel(QStringLiteral("<zoektekst>"), PanelBoven);
    LabelZoekTekst->setObjectName(QStringLiteral("LabelZoekTekst"));
    EditZoeken = new QLineEdit(PanelBoven);
    EditZoeken->setObjectName(QStringLiteral("EditZoeken"));
    auto *boven = new QVBoxLayout(PanelBoven);
    boven->setContentsMargins(10, 10, 10, 0);
    boven->addWidget(LabelZoekTekst);
    boven->addWidget(EditZoeken);

    // Both panels use the same side margins, so the search edit always has
    // the list box's width.
    PanelMidden = new QFrame(this);
    PanelMidden->setObjectName(QStringLiteral("PanelMidden"));
    ListBoxZoeken = new QListWidget(PanelMidden);
    ListBoxZoeken->setObjectName(QStringLiteral("ListBoxZoeken"));
    ListBoxZoeken->setSelectionMode(QAbstractItemView::SingleSelection);
    auto *midden = new QVBoxLayout(PanelMidden);
    midden->setContentsMargins(10, 10, 10, 10);
    midden->addWidget(ListBoxZoeken);

    PanelOnder = new QFrame(this);
    PanelOnder->setObjectName(QStringLiteral("PanelOnder"));
    ButtonSelecteren = new QPushButton(QStringLiteral("S&electeren"), PanelOnder);
    ButtonSelecteren->setObjectName(QStringLiteral("ButtonSelecteren"));
    ButtonSelecteren->setToolTip(QStringLiteral("Hiermee selecteert u een regel"));
    ButtonSelecteren->setDefault(true);
    ButtonSluiten = new QPushButton(QStringLiteral("&Sluiten"), PanelOnder);
    ButtonSluiten->setObjectName(QStringLiteral("ButtonSluiten"));
    ButtonSluiten->setToolTip(QStringLiteral("Hiermee sluit u het formulier"));
    auto *onder = new QHBoxLayout(PanelOnder);
    onder->addStretch();
    onder->addWidget(ButtonSelecteren);
    onder->addWidget(ButtonSluiten);

    StatusBar = formopbouw::maakStatusBar(this);
    // PanelMidden is the stretching panel, so the list grows with the dialog while the other
    // panels keep their height.
    formopbouw::stapelPanelen(this, {PanelBoven, PanelMidden, PanelOnder, StatusBar}, PanelMidden);

    connect(EditZoeken, &QLineEdit::textChanged, this, &TFrmLookup::zoekTekstGewijzigd);
    connect(ButtonSelecteren, &QPushButton::clicked, this, &TFrmLookup::selecteren);
    connect(ListBoxZoeken, &QListWidget::itemDoubleClicked, this, &TFrmLookup::selecteren);
    connect(ButtonSluiten, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmLookup::VulLijst(const QStringList &regels)
{
    // Clears before adding, so a refill replaces the list and keeps the given order.
    ListBoxZoeken->clear();
    ListBoxZoeken->addItems(regels);
}

int TFrmLookup::ZoekItem(const QString &tekst) const
{
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Linear scan where the first match wins, comparing only the first tekst.size() characters.
    // With lines "Januari" and "Februari", the text "feb" compares "Feb" to "feb", which is equal
    // without case, and gives 1. An empty list gives -1.
    for (int i = 0; i < ListBoxZoeken->count(); ++i) {
        const QString regel = ListBoxZoeken->item(i)->text();
        if (collator.compare(regel.left(tekst.size()), tekst) == 0)
            return i;
    }
    return -1;
}

void TFrmLookup::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The caret goes to the end of any preset text, so typing continues it.
    EditZoeken->setCursorPosition(EditZoeken->text().size());
    EditZoeken->setFocus();
}

void TFrmLookup::zoekTekstGewijzigd(const QString &tekst)
{
    const int index = ZoekItem(tekst);
    // No match leaves the current row where it was.
    if (index != -1)
        ListBoxZoeken->setCurrentRow(index);
}

void TFrmLookup::selecteren()
{
    QListWidgetItem *item = ListBoxZoeken->currentItem();
    // When no row is both current and selected, the choice is cleared and the dialog stays open.
    if (!item || !item->isSelected()) {
        m_gekozen.clear();
        return;
    }
    m_gekozen = item->text();
    // The text is stored before accept(), so Gekozen is set when exec returns Accepted.
    accept();
}

} // namespace orv
