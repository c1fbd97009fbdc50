#pragma once
// The property panel of the layout designer: the properties of the selected
// item (name, text, pipeline and field, format, blank when zero, calculation,
// system variable, font, alignment, visibility, stretch, position and size,
// shape and pen), of the selected band (height; a group band also the
// group's break field, new page and keep together) and of the report (its
// pipeline, paper, orientation, margins and label columns). Every finished
// edit is one command of the editor. Field choice offers only the pipelines
// and fields the panel was given.

#include <map>
#include <optional>

#include <QStringList>
#include <QWidget>

#include "platform/report/LayoutEditor.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFormLayout;
class QGroupBox;
class QLineEdit;
class QSpinBox;

namespace orv::report {

class DesignerProperties : public QWidget {
    Q_OBJECT
public:
    explicit DesignerProperties(LayoutEditor &editor, QWidget *parent = nullptr);
    ~DesignerProperties() override;

    // The pipelines that may be chosen, each with its fields.
    void setPipelines(std::map<QString, QStringList> pipelines);
    // Shows the properties of the selection (the item, or else the band).
    void showSelection(const std::optional<LayoutEditor::ItemRef> &item, const LayoutEditor::BandRef &band);

    // Item
    QGroupBox *GroupOnderdeel = nullptr;
    QLineEdit *EditNaam = nullptr;
    QLineEdit *EditTekst = nullptr;
    QComboBox *ComboPipeline = nullptr;
    QComboBox *ComboVeld = nullptr;
    QLineEdit *EditFormaat = nullptr;
    QCheckBox *CheckLeegBijNul = nullptr;
    QComboBox *ComboBerekening = nullptr;
    QComboBox *ComboHerstart = nullptr;   // the group that restarts a calculation
    QComboBox *ComboVariabele = nullptr;
    QLineEdit *EditLettertype = nullptr;
    QDoubleSpinBox *SpinGrootte = nullptr;
    QCheckBox *CheckVet = nullptr;
    QCheckBox *CheckCursief = nullptr;
    QComboBox *ComboUitlijning = nullptr;
    QCheckBox *CheckZichtbaar = nullptr;
    QCheckBox *CheckRekbaar = nullptr;
    QCheckBox *CheckTerugloop = nullptr;
    QComboBox *ComboVorm = nullptr;
    QDoubleSpinBox *SpinLijndikte = nullptr;
    QComboBox *ComboSubrapport = nullptr;
    QDoubleSpinBox *SpinX = nullptr;
    QDoubleSpinBox *SpinY = nullptr;
    QDoubleSpinBox *SpinBreedte = nullptr;
    QDoubleSpinBox *SpinHoogte = nullptr;
    // Band and group
    QGroupBox *GroupBand = nullptr;
    QDoubleSpinBox *SpinBandHoogte = nullptr;
    QLineEdit *EditGroepNaam = nullptr;
    QComboBox *ComboBreekveld = nullptr;
    QCheckBox *CheckNieuwePagina = nullptr;
    QCheckBox *CheckBijElkaar = nullptr;
    // Report
    QGroupBox *GroupRapport = nullptr;
    QComboBox *ComboRapportPipeline = nullptr;
    QComboBox *ComboPapier = nullptr;
    QComboBox *ComboRichting = nullptr;
    QDoubleSpinBox *SpinMargeBoven = nullptr;
    QDoubleSpinBox *SpinMargeOnder = nullptr;
    QDoubleSpinBox *SpinMargeLinks = nullptr;
    QDoubleSpinBox *SpinMargeRechts = nullptr;
    QSpinBox *SpinKolommen = nullptr;
    QDoubleSpinBox *SpinKolombreedte = nullptr;
    QDoubleSpinBox *SpinKolomafstand = nullptr;

private:
    void refresh();
    void fillFields(QComboBox *combo, const QString &pipeline, const QString &current);
    void fillPipelines(QComboBox *combo, const QString &current);
    void commitItem();
    void commitBand();
    void commitReport();

    LayoutEditor &m_editor;
    std::map<QString, QStringList> m_pipelines;
    std::optional<LayoutEditor::ItemRef> m_item;
    LayoutEditor::BandRef m_band;
    QFormLayout *m_itemForm = nullptr;
    QFormLayout *m_bandForm = nullptr;
    bool m_updating = false;
};

} // namespace orv::report
