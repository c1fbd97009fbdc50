/*
 * Prints labels of packing slip lines. The clerk keeps or picks a layout file and starts the print
 * through a report whose pipelines reach the label rows and two control records. The layout edit
 * starts with the control record's Overiglayout2. Start copies the edit into Layoutbestand, checks
 * that there are lines, loads a layout through LaadPrintLayout, prints, and then closes the dialog
 * whatever the outcome.
 */
#include "documents/FrmPrtPakEtiket.h"

#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

#include "common/LaadPrintLayout.h"
#include "common/Meldingen.h"
#include "data/StandFac.h"
#include "data/StandJet.h"
#include "documents/DataPrintenPakbonregels.h"
#include "documents/Printscherm.h"
#include "platform/db/Table.h"
#include "platform/report/DataSourcePipeline.h"
#include "platform/report/Report.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/ErrorBoundary.h"

namespace orv {

namespace {

// The control record field that holds the label layout. It is used both to fill the edit and to
// load the layout.
const QString Veld = QStringLiteral("Overiglayout2");

} // namespace

QString TFrmPrtPakEtiket::standaardLayout()
{
    return QStringLiteral("Etiket pakbonregel.rtm");
}

TFrmPrtPakEtiket::TFrmPrtPakEtiket(TDataPrintenPakbonregels &data, QString programmamap, QWidget *parent)
    : QDialog(parent)
    , m_data(data)
    , m_programmamap(std::move(programmamap))
    , m_rapport(std::make_unique<report::Report>())
{
    setObjectName(QStringLiteral("TFrmPrtPakEtiket"));
    setWindowTitle(QStringLiteral("Printen etiketten pakbonregels"));
    GroupBoxGegevens = new QGroupBox(QStringLiteral("Gegevens"), this);
    GroupBoxGegevens->setObjectName(QStringLiteral("GroupBoxGegevens"));
    RzButtonEditLayout = new ui::ButtonEdit(GroupBoxGegevens);
    RzButtonEditLayout->setObjectName(QStringLiteral("RzButtonEditLayout"));
    RzButtonEditLayout->setMaxLength(100);
    RzButtonEditLayout->setMinimumWidth(320);
    auto *velden = new QFormLayout(GroupBoxGegevens);
    velden->addRow(QStringLiteral("Layout:"), RzButtonEditLayout);

    ButtonStart = new QPushButton(QStringLiteral("&Start printen"), this);
    ButtonStart->setObjectName(QStringLiteral("ButtonStart"));
    ButtonStart->setDefault(true);
    ButtonStop = new QPushButton(QStringLiteral("&Annuleren"), this);
    ButtonStop->setObjectName(QStringLiteral("ButtonStop"));
    auto *knoppen = new QHBoxLayout;
    knoppen->addStretch();
    knoppen->addWidget(ButtonStart);
    knoppen->addWidget(ButtonStop);
    auto *geheel = new QVBoxLayout(this);
    geheel->addWidget(GroupBoxGegevens);
    geheel->addLayout(knoppen);

    // The pipelines layout files reach the data through.
    KoppelPipelines(*m_rapport, m_pipelines, Pipelines(data));

    connect(ButtonStart, &QPushButton::clicked, this, ui::guarded(this, [this] { ButtonStartClick(); }));
    connect(ButtonStop, &QPushButton::clicked, this, &QDialog::reject);
    connect(RzButtonEditLayout, &ui::ButtonEdit::buttonClicked, this,
            ui::guarded(this, [this] { RzButtonEditLayoutButtonClick(); }));
    FormCreate();
}

Pipelinebronnen TFrmPrtPakEtiket::Pipelines(TDataPrintenPakbonregels &data)
{
    using M = report::Pipeline::Mode;
    // These names are how layout files refer to the data. The label rows are walked record by
    // record, while the invoicing and general control records each give one record.
    return {{"DBPipelinePakbonetiketregels", data.DataSourcePakbonetiketregels, M::Traversing},
            {"DBPipelineFactuurControlebestand", data.standFac().DataSourceFCtr, M::SingleRecord},
            {"DBPipelineControlebestand", data.standJet().DataSourceACtr, M::SingleRecord}};
}

TFrmPrtPakEtiket::~TFrmPrtPakEtiket() = default;

void TFrmPrtPakEtiket::FormCreate()
{
    // The edit stays empty when the control table is missing, closed or has no record.
    const db::Table *ctr = m_data.standFac().TableFCtr;
    if (ctr && ctr->isActive() && !ctr->isEmpty())
        RzButtonEditLayout->setText(ctr->fieldByName(Veld).asString());
}

void TFrmPrtPakEtiket::RzButtonEditLayoutButtonClick()
{
    const QString tekst = RzButtonEditLayout->text().trimmed();
    // With an empty edit the file dialog proposes the default label layout in the program folder.
    const QString voorstel = tekst.isEmpty() ? m_programmamap + standaardLayout() : tekst;
    const QString gekozen = ui::dialogs().openFileName(this, QStringLiteral("Selecteer een etiketlayout"), voorstel,
                                                       QStringLiteral("Etiketlayout (*.rtm)"));
    // A cancelled choice, or a path that is not a file, leaves the edit unchanged. A chosen file
    // is stored as an absolute path.
    if (!gekozen.isEmpty() && QFileInfo(gekozen).isFile())
        RzButtonEditLayout->setText(QFileInfo(gekozen).absoluteFilePath());
}

void TFrmPrtPakEtiket::ButtonStartClick()
{
    {
        ButtonStart->setEnabled(false);
        // Enabled again whatever happens below.
        const auto weerAan = qScopeGuard([this] { ButtonStart->setEnabled(true); });
        Layoutbestand = RzButtonEditLayout->text().trimmed();
        if (!PrintEtiketten())
            ToonInformatie(QStringLiteral("Er zijn geen gegevens aanwezig"));
    }
    // The dialog is accepted even when nothing was printed, after the message has been shown.
    accept();
}

bool TFrmPrtPakEtiket::PrintEtiketten()
{
    // Without lines, false is returned and the caller tells the clerk there is no data.
    if (!m_data.HeeftRegels())
        return false;
    std::optional<report::ReportLayout> layout =
        LaadPrintLayout(m_data.standFac().TableFCtr, Veld, Layoutbestand, m_programmamap, standaardLayout());
    // A layout that cannot be loaded also returns false, so the caller then shows the same no-data
    // message.
    if (!layout)
        return false;
    PrintMetLayout(*m_rapport, std::move(*layout), {{}, QString(), 1, this, QStringLiteral("etiketten")});
    return true;
}

} // namespace orv
