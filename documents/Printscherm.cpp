/*
 * Helpers shared by the print tabs. Printscherm builds a parameter group box with one grid row per
 * parameter, then places it with widgets to its right and below it, plus a start button. Factory
 * functions make the usual checkbox, copies spinner and layout-name edit. MaakPipelines and
 * KoppelPipelines turn declared pipeline sources into report pipelines, letting a tab's own
 * pipelines replace declared ones by name. PrintMetLayout prints a report with a given layout and
 * print order. Rows from regel() must be added before plaats() puts the group box into the tab's
 * layout.
 */
#include "documents/Printscherm.h"

#include <algorithm>

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/Meldingen.h"
#include "common/PrintVelden.h"
#include "common/ZetRapportPrinter.h"
#include "documents/Detailvenster.h"
#include "platform/report/DataSourcePipeline.h"
#include "platform/widgets/ButtonEdit.h"

namespace orv {

Printscherm::Printscherm(QWidget *tab_)
    : tab(tab_)
{
    parameters = new QGroupBox(QStringLiteral("Parameters"), tab);
    parameters->setObjectName(QStringLiteral("GroupBoxParameters"));
    rooster = new QGridLayout(parameters);
}

void Printscherm::regel(const QString &tekst, QWidget *van, QWidget *tm)
{
    // A second widget makes the row a from-to range built by bereikRij; a single widget spans
    // columns 1 to 3, with its label in column 0 as the label's buddy.
    if (tm) {
        bereikRij(rooster, rijen++, tekst, van, tm);
        return;
    }
    auto *label = new QLabel(tekst, parameters);
    label->setBuddy(van);
    rooster->addWidget(label, rijen, 0);
    rooster->addWidget(van, rijen++, 1, 1, 3);
}

QToolButton *Printscherm::plaats(const QList<QWidget *> &rechts, const QList<QWidget *> &onder)
{
    // Column 4 takes all spare width, so columns 0 to 3 keep their natural size.
    rooster->setColumnStretch(4, 1);
    QToolButton *start = maakKnop(QStringLiteral("SpdButtonStart"), QStringLiteral("&Overzicht starten"), tab);

    auto *kolom = new QVBoxLayout;
    for (QWidget *w : rechts)
        kolom->addWidget(w);
    kolom->addStretch();
    auto *boven = new QHBoxLayout;
    boven->addWidget(parameters, 1);
    boven->addLayout(kolom);
    // Making a layout with tab as its parent installs it on the tab, so plaats is called once per
    // tab.
    auto *geheel = new QVBoxLayout(tab);
    geheel->addLayout(boven);
    for (QWidget *w : onder)
        geheel->addWidget(w);
    // The start button stays centred under the panel.
    geheel->addLayout(midden(start));
    geheel->addStretch();
    return start;
}

QCheckBox *MaakVinkje(const QString &naam, bool aan, QWidget *ouder)
{
    auto *box = new QCheckBox(ouder);
    box->setObjectName(naam);
    box->setChecked(aan);
    return box;
}

QSpinBox *MaakAantalEdit(const QString &naam, QWidget *ouder)
{
    auto *edit = new QSpinBox(ouder);
    edit->setObjectName(naam);
    // From 1 to 9 copies.
    edit->setRange(1, 9);
    return edit;
}

ui::ButtonEdit *MaakLayoutEdit(const QString &naam, QWidget *ouder)
{
    auto *edit = new ui::ButtonEdit(ouder);
    edit->setObjectName(naam);
    // A layout name holds at most 100 characters.
    edit->setMaxLength(100);
    return edit;
}

std::vector<std::unique_ptr<report::DataSourcePipeline>> MaakPipelines(const Pipelinebronnen &bronnen)
{
    std::vector<std::unique_ptr<report::DataSourcePipeline>> pipelines;
    for (const PipelineBron &b : bronnen)
        pipelines.push_back(std::make_unique<report::DataSourcePipeline>(QString::fromLatin1(b.naam), b.bron, b.modus));
    return pipelines;
}

void KoppelPipelines(report::Report &rapport, std::vector<std::unique_ptr<report::DataSourcePipeline>> &pipelines,
                     const Pipelinebronnen &bronnen, const std::vector<report::Pipeline *> &eigen)
{
    // Names compare case-insensitively, so an own pipeline named "facturen" replaces a declared
    // "Facturen".
    const auto vervangen = [&eigen](const QString &naam) {
        return std::any_of(eigen.begin(), eigen.end(),
                           [&naam](const report::Pipeline *p) { return p->name().compare(naam, Qt::CaseInsensitive) == 0; });
    };
    // Declared pipelines that are kept move into `pipelines` so they outlive the engine's use of
    // them; the own pipelines are added after them but stay with their owner.
    for (auto &p : MaakPipelines(bronnen)) {
        if (vervangen(p->name()))
            continue;
        rapport.engine().addPipeline(p.get());
        pipelines.push_back(std::move(p));
    }
    for (report::Pipeline *p : eigen)
        rapport.engine().addPipeline(p);
}

std::vector<qint64> OpenDocumenten(db::Dataset &selectie, const QString &nummerveld)
{
    // Both lists are read from the same selection and are index-aligned, so the i-th number
    // belongs with the i-th KodeVerwerking; only a code of 0 counts as open.
    const std::vector<qint64> nummers = Detailvenster::Sleutels(selectie, nummerveld);
    const std::vector<qint64> codes = Detailvenster::Sleutels(selectie, QStringLiteral("KodeVerwerking"));
    std::vector<qint64> open;
    for (std::size_t i = 0; i < nummers.size(); ++i)
        if (codes[i] == 0)
            open.push_back(nummers[i]);
    return open;
}

report::Report::Outcome PrintMetLayout(report::Report &rapport, report::ReportLayout layout, const Printopdracht &opdracht)
{
    // The name is copied because the layout is moved into the report on the next line.
    const QString naam = layout.name;
    rapport.setLayout(std::move(layout));
    if (opdracht.voorDetail)
        rapport.engine().onBeforeGenerate(naam, opdracht.voorDetail);
    ZetRapportPrinter(rapport);
    // An unknown device name falls back to printing on screen.
    if (!rapport.setDeviceName(opdracht.apparaat))
        rapport.setDevice(report::Report::Device::Screen);
    // A count of zero or below prints one copy.
    rapport.setCopies(std::max(opdracht.exemplaren, 1));
    const report::Report::Outcome uitkomst = rapport.print(opdracht.ouder);
    // Only Failed shows and logs a message; every other outcome is returned without one.
    if (uitkomst == report::Report::Outcome::Failed)
        ToonInformatieEnLog(QStringLiteral("De %1 konden niet geprint worden: ").arg(opdracht.soort) + rapport.lastError());
    return uitkomst;
}

} // namespace orv
