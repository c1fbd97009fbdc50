/*
 * Builds the report layout tab and starts the layout designer from it. The constructor creates a
 * group with the layout file edit, one radio button per entry of rapportSoorten(), and the start
 * button, and FormResize places them by hand on every resize. The radio buttons and
 * rapportSoorten() share one order, so the index gekozenSoort returns picks the RapportSoort that
 * both click handlers use. Start settles on a file (the edit's file or the kind's default layout),
 * loads it or builds a new layout, gets the kind's Rapportgegevens and runs a modal designer over
 * their pipelines. The same data also feeds its preview.
 */
#include "admin/TbsSysteemRapport.h"

#include <algorithm>

#include <QFileInfo>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "admin/RapportSoort.h"
#include "common/Meldingen.h"
#include "common/Rapportgegevens.h"
#include "data/StandFac.h"
#include "data/StandJet.h"
#include "platform/db/Table.h"
#include "platform/report/LayoutDesigner.h"
#include "platform/report/LayoutFile.h"
#include "platform/report/Report.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/ErrorBoundary.h"

namespace orv {

namespace {

// Only .rtm layout files are offered by the open dialog of the edit's button.
const QString LayoutFilter = QStringLiteral("Layout (*.rtm)");
const QString Titel = QStringLiteral("Bewerken layout rapport");

} // namespace

TTbsSysteemRapport::TTbsSysteemRapport(TStandJet &standJet, TStandFac &standFac, QString programmamap,
                                       QWidget *parent)
    : TTabSheetForm(parent)
    , m_standJet(standJet)
    , m_standFac(standFac)
    , m_programmamap(std::move(programmamap))
{
    setObjectName(QStringLiteral("TbsSysteemRapport"));

    GroupBoxAlgemeen = new QGroupBox(QStringLiteral("Directory en naam rapport"), this);
    GroupBoxAlgemeen->setObjectName(QStringLiteral("GroupBoxAlgemeen"));
    RzButtonEditLayout = new ui::ButtonEdit(GroupBoxAlgemeen);
    RzButtonEditLayout->setObjectName(QStringLiteral("RzButtonEditLayout"));
    auto *boven = new QVBoxLayout(GroupBoxAlgemeen);
    boven->addWidget(RzButtonEditLayout);
    boven->addStretch();

    RadioGroupOverzicht = new QGroupBox(QStringLiteral("Soort rapport"), this);
    RadioGroupOverzicht->setObjectName(QStringLiteral("RadioGroupOverzicht"));
    auto *soorten = new QVBoxLayout(RadioGroupOverzicht);
    for (const RapportSoort &s : rapportSoorten()) {
        auto *knop = new QRadioButton(s.naam, RadioGroupOverzicht);
        // The index is read before push_back, so the names run RadioSoort0, RadioSoort1 and so on,
        // each matching its index into rapportSoorten().
        knop->setObjectName(QStringLiteral("RadioSoort%1").arg(RadioSoorten.size()));
        soorten->addWidget(knop);
        RadioSoorten.push_back(knop);
    }
    // The first kind starts checked, so gekozenSoort returns 0 until the user picks another and
    // Start has a kind to work with.
    RadioSoorten.front()->setChecked(true);

    ButtonStart = new QPushButton(QStringLiteral("&Start bewerken"), this);
    ButtonStart->setObjectName(QStringLiteral("ButtonStart"));
    ButtonStart->setDefault(true);
    ButtonStart->setAutoDefault(true);

    connect(RzButtonEditLayout, &ui::ButtonEdit::buttonClicked, this,
            ui::guarded(this, [this] { RzButtonEditLayoutButtonClick(); }));
    connect(ButtonStart, &QPushButton::clicked, this, ui::guarded(this, [this] { ButtonStartClick(); }));
    // Runs after the widgets exist because it writes into RzButtonEditLayout.
    FormCreate();
}

TTbsSysteemRapport::~TTbsSysteemRapport() = default;

void TTbsSysteemRapport::FormCreate()
{
    db::Table *ctr = m_standFac.TableFCtr;
    // The edit is filled only when the invoicing control table is open and has a record; otherwise
    // it stays empty and Start falls back to the kind's default layout.
    if (ctr && ctr->isActive() && !ctr->isEmpty())
        RzButtonEditLayout->setText(ctr->fieldByName(QStringLiteral("Factuurlayout")).asString());
}

void TTbsSysteemRapport::resizeEvent(QResizeEvent *event)
{
    TTabSheetForm::resizeEvent(event);
    // The base class handles the event first, then the hand-placed children are laid out again for
    // the new size.
    FormResize();
}

void TTbsSysteemRapport::FormResize()
{
    // The group box fills the width less 15 and leaves 301 pixels below it for the kind group and
    // the button. For example, a 615 by 501 tab gives a 600 by 200 box; small tabs keep at least
    // 100 wide and the edit's height plus 40.
    const int breedte = std::max(width() - 15, 100);
    const int hoogte = std::max(height() - 301, RzButtonEditLayout->sizeHint().height() + 40);
    GroupBoxAlgemeen->setGeometry(8, 8, breedte, hoogte);
    const int soortHoogte = RadioGroupOverzicht->sizeHint().height();
    RadioGroupOverzicht->setGeometry(8, GroupBoxAlgemeen->geometry().bottom() + 9, breedte, soortHoogte);
    const QSize knop = ButtonStart->sizeHint().expandedTo(QSize(115, 25));
    // 57 is about half the 115 minimum width, so the button sits roughly centred: at width 615 its
    // left edge is at 250.
    ButtonStart->setGeometry(width() / 2 - 57, RadioGroupOverzicht->geometry().bottom() + 17, knop.width(),
                             knop.height());
}

int TTbsSysteemRapport::gekozenSoort() const
{
    // The radio buttons share one parent and so exclude each other, which means at most one is
    // checked; the first checked one wins.
    for (size_t i = 0; i < RadioSoorten.size(); ++i)
        if (RadioSoorten[i]->isChecked())
            return int(i);
    return -1;
}

std::vector<report::Pipeline *> TTbsSysteemRapport::pipelinesVoor(const RapportSoort &soort,
                                                                 const Rapportgegevens &gegevens)
{
    // The print's pipelines, in the designer's order of the kind.
    std::vector<report::Pipeline *> print = gegevens.pipelines();
    // Pipelines named by the kind come first, in the kind's order. For example, kind names
    // "Factuur", "Regels" and print gives Regels, Klant, Factuur: the result is Factuur, Regels,
    // Klant. Names the print lacks are skipped.
    std::vector<report::Pipeline *> zichtbaar;
    for (const QString &naam : soort.pipelines)
        for (report::Pipeline *p : print)
            if (p->name() == naam)
                zichtbaar.push_back(p);
    // Print pipelines the kind does not name are appended after them in the print's order, so
    // every pipeline of the print reaches the designer.
    for (report::Pipeline *p : print)
        if (std::find(zichtbaar.begin(), zichtbaar.end(), p) == zichtbaar.end())
            zichtbaar.push_back(p);
    return zichtbaar;
}

report::ReportLayout TTbsSysteemRapport::nieuweLayout(const RapportSoort &soort)
{
    // A fresh layout takes the kind's name and its main pipeline, with fixed page margins and band
    // heights.
    report::ReportLayout l;
    l.name = soort.naam;
    l.pipeline = soort.hoofdPipeline;
    l.page.marginTop = 10;
    l.page.marginBottom = 16;
    l.page.marginLeft = 20;
    l.page.marginRight = 10;
    l.pageHeader.height = 20;
    l.detail.height = 6;
    l.pageFooter.height = 10;
    return l;
}

void TTbsSysteemRapport::RzButtonEditLayoutButtonClick()
{
    // With no kind checked this falls back to the first kind, whereas Start then does nothing.
    const int soort = std::max(gekozenSoort(), 0);
    const RapportSoort &s = rapportSoorten()[size_t(soort)];
    const QString tekst = RzButtonEditLayout->text().trimmed();
    // The program folder is joined to the file name as it is, so it has to end with a separator to
    // name a file inside it.
    const QString voorstel = tekst.isEmpty() ? m_programmamap + s.standaardLayout : tekst;
    const QString gekozen = ui::dialogs().openFileName(this, s.dialoogTitel, voorstel, LayoutFilter);
    // A cancelled dialog (empty result) or a path that is no file leaves the edit unchanged.
    if (!gekozen.isEmpty() && QFileInfo(gekozen).isFile())
        RzButtonEditLayout->setText(gekozen);
}

void TTbsSysteemRapport::ButtonStartClick()
{
    const int soort = gekozenSoort();
    if (soort < 0)
        return;
    const RapportSoort &s = rapportSoorten()[size_t(soort)];
    QString bestand = RzButtonEditLayout->text().trimmed();
    // An empty edit or one naming no existing file is replaced by the kind's default layout in the
    // program folder.
    if (bestand.isEmpty() || !QFileInfo(bestand).isFile())
        bestand = m_programmamap + s.standaardLayout;

    report::ReportLayout layout;
    if (QFileInfo::exists(bestand)) {
        auto geladen = report::LayoutFile::load(bestand);
        if (!geladen) {
            ToonInformatieEnLog(QStringLiteral("Layout ") + bestand + QStringLiteral(" kon niet geopend worden"));
            return;
        }
        layout = std::move(*geladen);
    } else {
        // The new layout still gets bestand at setLayout, so it carries the default layout's path.
        layout = nieuweLayout(s);
    }

    // The data the print of the kind gives its layout, of the designer's own.
    std::shared_ptr<Rapportgegevens> gegevens = MaakRapportgegevens(s.naam);
    if (!gegevens) {
        ToonInformatieEnLog(QStringLiteral("Er zijn geen gegevens voor een layout van het soort ") + s.naam);
        return;
    }
    report::LayoutDesigner designer(this);
    designer.setObjectName(QStringLiteral("ppDesignerLayout"));
    designer.setWindowTitle(Titel);
    designer.setSettingsFile(m_programmamap + QStringLiteral("RBuilder.ini"));
    designer.setPipelines(pipelinesVoor(s, *gegevens));
    // The preview shows the first document as its print would.
    designer.setPreviewSetup([gegevens](report::Report &rapport) -> QString {
        if (!gegevens->openEerste())
            return QStringLiteral("Er zijn geen gegevens aanwezig");
        // Before the engine generates the part named after the layout, voorDetail runs on the same
        // data, so details follow the current document.
        rapport.engine().onBeforeGenerate(rapport.layout().name, [gegevens] { gegevens->voorDetail(); });
        return {};
    });
    designer.setLayout(std::move(layout), bestand);
    // Modal: returns when the designer closes, and the local designer is destroyed at the end of
    // this method.
    ui::dialogs().exec(designer);
}

} // namespace orv
