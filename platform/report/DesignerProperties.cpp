/*
 * Builds a property panel with three group boxes (item, band and report) that mirror the selected
 * component, the selected band and the whole layout held by a LayoutEditor. refresh copies model
 * values into the widgets while m_updating is set, so the signals those setters raise do not
 * commit anything. A finished edit calls commitItem, commitBand or commitReport. Each of these
 * copies every widget of its group into a copy of the model data and hands that copy to the
 * editor. Any change the editor reports triggers refresh, and a commit that changes nothing calls
 * refresh itself so the widgets show the model's values again.
 */
#include "platform/report/DesignerProperties.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

namespace orv::report {

namespace {

template <class W>
W *make(QWidget *parent, const char *name)
{
    // The widget is parented at once, so Qt's parent owns it and deletes it with the panel.
    auto *w = new W(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

QDoubleSpinBox *mmSpin(QWidget *parent, const char *name, double max = 2000.0)
{
    auto *s = make<QDoubleSpinBox>(parent, name);
    // Spin boxes of this kind share a floor of 0 mm and one decimal; callers pass a lower max for
    // margins (500) and pen width (10).
    s->setRange(0.0, max);
    s->setDecimals(1);
    s->setSuffix(QStringLiteral(" mm"));
    // With keyboard tracking off, typed digits raise no valueChanged until Enter or focus loss;
    // the panel listens to editingFinished only.
    s->setKeyboardTracking(false);
    return s;
}

// The order of the entries matters: refresh and the commits turn an entry's index straight into
// the model's enum and back, so ComboUitlijning index 1 is Alignment::Center and index 2 is
// Alignment::Right.
QComboBox *choices(QWidget *parent, const char *name, const QStringList &items)
{
    auto *c = make<QComboBox>(parent, name);
    c->addItems(items);
    return c;
}

void setCombo(QComboBox *c, int index)
{
    // An enum value past the last entry selects the last entry; for example, value 7 on a
    // three-entry combo selects index 2.
    c->setCurrentIndex(std::clamp(index, 0, c->count() - 1));
}

// Only these types get the font and alignment rows.
bool isText(ComponentType t)
{
    return t == ComponentType::Label || t == ComponentType::DBText || t == ComponentType::DBCalc
           || t == ComponentType::Memo || t == ComponentType::SystemVariable;
}

} // namespace

DesignerProperties::DesignerProperties(LayoutEditor &editor, QWidget *parent)
    : QWidget(parent), m_editor(editor)
{
    setObjectName(QStringLiteral("DesignerProperties"));
    auto *column = new QVBoxLayout(this);

    GroupOnderdeel = make<QGroupBox>(this, "GroupOnderdeel");
    GroupOnderdeel->setTitle(QStringLiteral("Onderdeel"));
    // The item form is kept as a member because refresh hides and shows its rows per component
    // type.
    m_itemForm = new QFormLayout(GroupOnderdeel);
    EditNaam = make<QLineEdit>(GroupOnderdeel, "EditNaam");
    EditTekst = make<QLineEdit>(GroupOnderdeel, "EditTekst");
    ComboPipeline = make<QComboBox>(GroupOnderdeel, "ComboPipeline");
    ComboVeld = make<QComboBox>(GroupOnderdeel, "ComboVeld");
    EditFormaat = make<QLineEdit>(GroupOnderdeel, "EditFormaat");
    CheckLeegBijNul = make<QCheckBox>(GroupOnderdeel, "CheckLeegBijNul");
    ComboBerekening = choices(GroupOnderdeel, "ComboBerekening", {QStringLiteral("Som"), QStringLiteral("Aantal")});
    ComboHerstart = make<QComboBox>(GroupOnderdeel, "ComboHerstart");
    ComboVariabele = choices(GroupOnderdeel, "ComboVariabele",
                             {QStringLiteral("Printdatum en -tijd"), QStringLiteral("Printdatum"),
                              QStringLiteral("Paginanummer"), QStringLiteral("Aantal pagina's"),
                              QStringLiteral("Pagina N van M")});
    EditLettertype = make<QLineEdit>(GroupOnderdeel, "EditLettertype");
    // The font size is in points, not millimetres, so this box has no mm suffix and its own range
    // of 4 to 72.
    SpinGrootte = make<QDoubleSpinBox>(GroupOnderdeel, "SpinGrootte");
    SpinGrootte->setRange(4.0, 72.0);
    SpinGrootte->setDecimals(1);
    SpinGrootte->setKeyboardTracking(false);
    CheckVet = make<QCheckBox>(GroupOnderdeel, "CheckVet");
    CheckCursief = make<QCheckBox>(GroupOnderdeel, "CheckCursief");
    ComboUitlijning = choices(GroupOnderdeel, "ComboUitlijning",
                              {QStringLiteral("Links"), QStringLiteral("Midden"), QStringLiteral("Rechts")});
    CheckZichtbaar = make<QCheckBox>(GroupOnderdeel, "CheckZichtbaar");
    CheckRekbaar = make<QCheckBox>(GroupOnderdeel, "CheckRekbaar");
    CheckTerugloop = make<QCheckBox>(GroupOnderdeel, "CheckTerugloop");
    ComboVorm = choices(GroupOnderdeel, "ComboVorm",
                        {QStringLiteral("Rechthoek"), QStringLiteral("Afgeronde rechthoek"), QStringLiteral("Ellips")});
    SpinLijndikte = mmSpin(GroupOnderdeel, "SpinLijndikte", 10.0);
    // Two decimals allow pen widths such as 0.25 mm.
    SpinLijndikte->setDecimals(2);
    ComboSubrapport = choices(GroupOnderdeel, "ComboSubrapport", {QStringLiteral("Sectie"), QStringLiteral("Kind")});
    SpinX = mmSpin(GroupOnderdeel, "SpinX");
    SpinY = mmSpin(GroupOnderdeel, "SpinY");
    SpinBreedte = mmSpin(GroupOnderdeel, "SpinBreedte");
    SpinHoogte = mmSpin(GroupOnderdeel, "SpinHoogte");
    // refresh later finds each row by its field widget through setRowVisible, not by position, so
    // rows may be reordered freely.
    m_itemForm->addRow(QStringLiteral("Naam"), EditNaam);
    m_itemForm->addRow(QStringLiteral("Tekst"), EditTekst);
    m_itemForm->addRow(QStringLiteral("Pipeline"), ComboPipeline);
    m_itemForm->addRow(QStringLiteral("Veld"), ComboVeld);
    m_itemForm->addRow(QStringLiteral("Formaat"), EditFormaat);
    m_itemForm->addRow(QStringLiteral("Leeg bij nul"), CheckLeegBijNul);
    m_itemForm->addRow(QStringLiteral("Berekening"), ComboBerekening);
    m_itemForm->addRow(QStringLiteral("Herstart bij groep"), ComboHerstart);
    m_itemForm->addRow(QStringLiteral("Variabele"), ComboVariabele);
    m_itemForm->addRow(QStringLiteral("Lettertype"), EditLettertype);
    m_itemForm->addRow(QStringLiteral("Grootte"), SpinGrootte);
    m_itemForm->addRow(QStringLiteral("Vet"), CheckVet);
    m_itemForm->addRow(QStringLiteral("Cursief"), CheckCursief);
    m_itemForm->addRow(QStringLiteral("Uitlijning"), ComboUitlijning);
    m_itemForm->addRow(QStringLiteral("Zichtbaar"), CheckZichtbaar);
    m_itemForm->addRow(QStringLiteral("Rekbaar"), CheckRekbaar);
    m_itemForm->addRow(QStringLiteral("Terugloop"), CheckTerugloop);
    m_itemForm->addRow(QStringLiteral("Vorm"), ComboVorm);
    m_itemForm->addRow(QStringLiteral("Lijndikte"), SpinLijndikte);
    m_itemForm->addRow(QStringLiteral("Subrapport"), ComboSubrapport);
    m_itemForm->addRow(QStringLiteral("Links"), SpinX);
    m_itemForm->addRow(QStringLiteral("Boven"), SpinY);
    m_itemForm->addRow(QStringLiteral("Breedte"), SpinBreedte);
    m_itemForm->addRow(QStringLiteral("Hoogte"), SpinHoogte);
    column->addWidget(GroupOnderdeel);

    GroupBand = make<QGroupBox>(this, "GroupBand");
    GroupBand->setTitle(QStringLiteral("Band"));
    // The band form is kept for the same reason: the group rows show only for group bands.
    m_bandForm = new QFormLayout(GroupBand);
    SpinBandHoogte = mmSpin(GroupBand, "SpinBandHoogte");
    EditGroepNaam = make<QLineEdit>(GroupBand, "EditGroepNaam");
    ComboBreekveld = make<QComboBox>(GroupBand, "ComboBreekveld");
    CheckNieuwePagina = make<QCheckBox>(GroupBand, "CheckNieuwePagina");
    CheckBijElkaar = make<QCheckBox>(GroupBand, "CheckBijElkaar");
    m_bandForm->addRow(QStringLiteral("Hoogte"), SpinBandHoogte);
    m_bandForm->addRow(QStringLiteral("Groepnaam"), EditGroepNaam);
    m_bandForm->addRow(QStringLiteral("Breekveld"), ComboBreekveld);
    m_bandForm->addRow(QStringLiteral("Nieuwe pagina"), CheckNieuwePagina);
    m_bandForm->addRow(QStringLiteral("Bij elkaar houden"), CheckBijElkaar);
    column->addWidget(GroupBand);

    GroupRapport = make<QGroupBox>(this, "GroupRapport");
    GroupRapport->setTitle(QStringLiteral("Rapport"));
    // Every report row stays visible, so this form needs no member.
    auto *reportForm = new QFormLayout(GroupRapport);
    ComboRapportPipeline = make<QComboBox>(GroupRapport, "ComboRapportPipeline");
    ComboPapier = choices(GroupRapport, "ComboPapier",
                          {QStringLiteral("A4"), QStringLiteral("A5"), QStringLiteral("A3"), QStringLiteral("Letter")});
    ComboRichting = choices(GroupRapport, "ComboRichting", {QStringLiteral("Staand"), QStringLiteral("Liggend")});
    SpinMargeBoven = mmSpin(GroupRapport, "SpinMargeBoven", 500);
    SpinMargeOnder = mmSpin(GroupRapport, "SpinMargeOnder", 500);
    SpinMargeLinks = mmSpin(GroupRapport, "SpinMargeLinks", 500);
    SpinMargeRechts = mmSpin(GroupRapport, "SpinMargeRechts", 500);
    // The column count is a whole number from 1 to 20.
    SpinKolommen = make<QSpinBox>(GroupRapport, "SpinKolommen");
    SpinKolommen->setRange(1, 20);
    SpinKolommen->setKeyboardTracking(false);
    // A width of 0 stands for the layout's default of the printable width divided by the columns.
    SpinKolombreedte = mmSpin(GroupRapport, "SpinKolombreedte");
    SpinKolomafstand = mmSpin(GroupRapport, "SpinKolomafstand");
    reportForm->addRow(QStringLiteral("Pipeline"), ComboRapportPipeline);
    reportForm->addRow(QStringLiteral("Papier"), ComboPapier);
    reportForm->addRow(QStringLiteral("Richting"), ComboRichting);
    reportForm->addRow(QStringLiteral("Marge boven"), SpinMargeBoven);
    reportForm->addRow(QStringLiteral("Marge onder"), SpinMargeOnder);
    reportForm->addRow(QStringLiteral("Marge links"), SpinMargeLinks);
    reportForm->addRow(QStringLiteral("Marge rechts"), SpinMargeRechts);
    reportForm->addRow(QStringLiteral("Kolommen"), SpinKolommen);
    reportForm->addRow(QStringLiteral("Kolombreedte"), SpinKolombreedte);
    reportForm->addRow(QStringLiteral("Kolomafstand"), SpinKolomafstand);
    column->addWidget(GroupRapport);
    column->addStretch();

    // Each commit is guarded by m_updating, because refresh's setChecked calls raise toggled;
    // without the guard each would commit a half-filled set of widgets back to the editor.
    const auto item = [this] { if (!m_updating) commitItem(); };
    const auto band = [this] { if (!m_updating) commitBand(); };
    const auto report = [this] { if (!m_updating) commitReport(); };
    // Line edits commit on Enter or focus loss, not on each keystroke.
    for (QLineEdit *e : {EditNaam, EditTekst, EditFormaat, EditLettertype})
        connect(e, &QLineEdit::editingFinished, this, item);
    for (QDoubleSpinBox *s : {SpinGrootte, SpinLijndikte, SpinX, SpinY, SpinBreedte, SpinHoogte})
        connect(s, &QDoubleSpinBox::editingFinished, this, item);
    for (QCheckBox *c : {CheckLeegBijNul, CheckVet, CheckCursief, CheckZichtbaar, CheckRekbaar, CheckTerugloop})
        connect(c, &QCheckBox::toggled, this, item);
    // activated is raised only by a user's choice, not by refresh's setCurrentIndex. ComboPipeline
    // is left out here because it first has to refill ComboVeld.
    for (QComboBox *c : {ComboBerekening, ComboHerstart, ComboVariabele, ComboUitlijning, ComboVorm, ComboSubrapport, ComboVeld})
        connect(c, &QComboBox::activated, this, item);
    connect(ComboPipeline, &QComboBox::activated, this, [this] {
        if (m_updating)
            return;
        // A field of another pipeline is chosen anew.
        m_updating = true;
        // With an empty current, findText finds the blank first entry, so the field goes blank and
        // commitItem then writes the new pipeline with no field. An empty pipeline offers the
        // report pipeline's fields.
        fillFields(ComboVeld, ComboPipeline->currentText(), {});
        m_updating = false;
        commitItem();
    });
    connect(SpinBandHoogte, &QDoubleSpinBox::editingFinished, this, band);
    connect(EditGroepNaam, &QLineEdit::editingFinished, this, band);
    connect(ComboBreekveld, &QComboBox::activated, this, band);
    connect(CheckNieuwePagina, &QCheckBox::toggled, this, band);
    connect(CheckBijElkaar, &QCheckBox::toggled, this, band);
    for (QDoubleSpinBox *s : {SpinMargeBoven, SpinMargeOnder, SpinMargeLinks, SpinMargeRechts, SpinKolombreedte,
                              SpinKolomafstand})
        connect(s, &QDoubleSpinBox::editingFinished, this, report);
    connect(SpinKolommen, &QSpinBox::editingFinished, this, report);
    for (QComboBox *c : {ComboRapportPipeline, ComboPapier, ComboRichting})
        connect(c, &QComboBox::activated, this, report);

    // The panel refreshes on every change the editor reports, whatever made that change, so it
    // stays in step with the layout.
    connect(&m_editor, &LayoutEditor::changed, this, [this] { refresh(); });
    // With no item selected yet, this first refresh hides the item group and fills the report
    // group.
    refresh();
}

DesignerProperties::~DesignerProperties()
{
    // An edit that loses the focus as it goes finishes its editing; that
    // must not reach a panel that is going too.
    for (QWidget *child : findChildren<QWidget *>())
        child->disconnect(this);
}

// Stores the choices, sizes the four pipeline and field combos, then refills every combo through
// refresh.
void DesignerProperties::setPipelines(std::map<QString, QStringList> pipelines)
{
    m_pipelines = std::move(pipelines);
    // The choices of a pipeline or field are as wide as the longest name
    // any of them may show, so the panel keeps its width whatever is selected.
    QComboBox measure;
    // The measure uses the field combo's font, so the measured width matches the shown text.
    measure.setFont(ComboVeld->font());
    measure.setSizeAdjustPolicy(QComboBox::AdjustToContents);
    for (const auto &[name, fields] : m_pipelines) {
        measure.addItem(name);
        measure.addItems(fields);
    }
    for (QComboBox *c : {ComboPipeline, ComboVeld, ComboBreekveld, ComboRapportPipeline})
        c->setMinimumWidth(measure.sizeHint().width());
    refresh();
}

void DesignerProperties::showSelection(const std::optional<LayoutEditor::ItemRef> &item,
                                       const LayoutEditor::BandRef &band)
{
    // Only the references are kept. refresh looks them up in the editor each time, so a reference
    // that no longer resolves hides its group.
    m_item = item;
    m_band = band;
    refresh();
}

void DesignerProperties::fillPipelines(QComboBox *combo, const QString &current)
{
    combo->clear();
    // The blank first entry is how "no pipeline" is chosen and shown. After it come the offered
    // names, in the map's sorted order.
    combo->addItem(QString());
    for (const auto &[name, fields] : m_pipelines)
        combo->addItem(name);
    // A pipeline the layout names but that is not offered stays as it is.
    if (combo->findText(current) < 0)
        combo->addItem(current);
    // For example, with current "X" not offered, the list ends in "X" and "X" is selected. With
    // current empty, index 0 is selected and nothing is appended.
    combo->setCurrentIndex(combo->findText(current));
}

void DesignerProperties::fillFields(QComboBox *combo, const QString &pipeline, const QString &current)
{
    combo->clear();
    combo->addItem(QString());
    // An empty pipeline means the report's own pipeline, as with Group::pipeline. An unknown
    // pipeline yields only the blank entry and current.
    const QString source = pipeline.isEmpty() ? m_editor.layout().pipeline : pipeline;
    if (const auto it = m_pipelines.find(source); it != m_pipelines.end())
        combo->addItems(it->second);
    if (combo->findText(current) < 0)
        combo->addItem(current);
    combo->setCurrentIndex(combo->findText(current));
}

void DesignerProperties::refresh()
{
    // The guard covers the whole refill, so no signal raised here leads to a commit.
    m_updating = true;
    // The item is resolved anew each time, so a removed item simply hides the item group.
    const Component *c = m_item ? m_editor.item(*m_item) : nullptr;
    GroupOnderdeel->setVisible(c != nullptr);
    if (c) {
        const ComponentType t = c->type;
        const bool text = isText(t);
        // data covers the types with a pipeline and a field; formatted adds SystemVariable, which
        // also takes a display format.
        const bool data = t == ComponentType::DBText || t == ComponentType::DBCalc || t == ComponentType::Memo;
        const bool formatted = data || t == ComponentType::SystemVariable;
        // setRowVisible hides a row's label together with its widget.
        const auto row = [this](QWidget *w, bool visible) { m_itemForm->setRowVisible(w, visible); };
        row(EditTekst, t == ComponentType::Label || t == ComponentType::Memo || t == ComponentType::SystemVariable);
        row(ComboPipeline, data);
        row(ComboVeld, data);
        row(EditFormaat, formatted);
        row(CheckLeegBijNul, t == ComponentType::DBText || t == ComponentType::DBCalc);
        row(ComboBerekening, t == ComponentType::DBCalc);
        row(ComboHerstart, t == ComponentType::DBCalc);
        row(ComboVariabele, t == ComponentType::SystemVariable);
        // The casts give the braced list one element type; mixed widget pointer types could not be
        // deduced.
        for (QWidget *w : {static_cast<QWidget *>(EditLettertype), static_cast<QWidget *>(SpinGrootte),
                           static_cast<QWidget *>(CheckVet), static_cast<QWidget *>(CheckCursief),
                           static_cast<QWidget *>(ComboUitlijning)})
            row(w, text);
        row(CheckRekbaar, t == ComponentType::Memo);
        row(CheckTerugloop, t == ComponentType::Memo);
        row(ComboVorm, t == ComponentType::Shape);
        row(SpinLijndikte, t == ComponentType::Line || t == ComponentType::Shape);
        row(ComboSubrapport, t == ComponentType::SubReport);

        // Every widget is filled, hidden or not, because commitItem reads them all. A hidden field
        // thus goes back to the model with the value it already had.
        EditNaam->setText(c->name);
        EditTekst->setText(c->text);
        fillPipelines(ComboPipeline, c->pipeline);
        fillFields(ComboVeld, c->pipeline, c->field);
        EditFormaat->setText(c->displayFormat);
        CheckLeegBijNul->setChecked(c->blankWhenZero);
        setCombo(ComboBerekening, int(c->calc));
        // ComboHerstart is rebuilt from the layout's named groups, outermost first. Unnamed groups
        // are skipped because the blank entry already means the whole report, and a resetGroup
        // that no longer names a group is appended so it is kept.
        ComboHerstart->clear();
        ComboHerstart->addItem(QString());
        for (const Group &g : m_editor.layout().groups)
            if (!g.name.isEmpty())
                ComboHerstart->addItem(g.name);
        if (ComboHerstart->findText(c->resetGroup) < 0)
            ComboHerstart->addItem(c->resetGroup);
        ComboHerstart->setCurrentIndex(ComboHerstart->findText(c->resetGroup));
        setCombo(ComboVariabele, int(c->variable));
        EditLettertype->setText(c->font.family);
        // setValue clamps to 4 to 72, so a size outside that range shows clamped, and a commit of
        // this item writes the clamped size.
        SpinGrootte->setValue(c->font.size);
        CheckVet->setChecked(c->font.bold);
        CheckCursief->setChecked(c->font.italic);
        setCombo(ComboUitlijning, int(c->alignment));
        CheckZichtbaar->setChecked(c->visible);
        CheckRekbaar->setChecked(c->stretch);
        CheckTerugloop->setChecked(c->wordWrap);
        setCombo(ComboVorm, int(c->shape));
        SpinLijndikte->setValue(c->penWidth);
        // Entry 0 is Section; every other mode shows as entry 1, Child.
        setCombo(ComboSubrapport, c->mode == SubReportMode::Section ? 0 : 1);
        SpinX->setValue(c->x);
        SpinY->setValue(c->y);
        SpinBreedte->setValue(c->width);
        SpinHoogte->setValue(c->height);
    }

    const Band *b = m_editor.band(m_band);
    GroupBand->setVisible(b != nullptr);
    // The group rows show only for a resolved group header or footer.
    const bool group = b && (m_band.type == BandType::GroupHeader || m_band.type == BandType::GroupFooter);
    for (QWidget *w : {static_cast<QWidget *>(EditGroepNaam), static_cast<QWidget *>(ComboBreekveld),
                       static_cast<QWidget *>(CheckNieuwePagina), static_cast<QWidget *>(CheckBijElkaar)})
        m_bandForm->setRowVisible(w, group);
    if (b) {
        GroupBand->setTitle(m_editor.bandName(m_band));
        SpinBandHoogte->setValue(b->height);
        if (group) {
            // The header and the footer of group N both edit groups[N].
            const Group &g = m_editor.layout().groups[size_t(m_band.group)];
            EditGroepNaam->setText(g.name);
            // The break field is chosen from the group's own pipeline, or from the report's when
            // that is empty.
            fillFields(ComboBreekveld, g.pipeline, g.field);
            CheckNieuwePagina->setChecked(g.newPage);
            CheckBijElkaar->setChecked(g.keepTogether);
        }
    }

    // The report part is filled on every refresh, since its group is never hidden.
    const ReportLayout &l = m_editor.layout();
    fillPipelines(ComboRapportPipeline, l.pipeline);
    // A paper name that is not among the entries, such as "Custom", is appended so it can show. It
    // then stays in the list for later refreshes.
    if (ComboPapier->findText(l.page.paper) < 0)
        ComboPapier->addItem(l.page.paper);
    ComboPapier->setCurrentIndex(ComboPapier->findText(l.page.paper));
    ComboRichting->setCurrentIndex(l.page.orientation == Orientation::Portrait ? 0 : 1);
    SpinMargeBoven->setValue(l.page.marginTop);
    SpinMargeOnder->setValue(l.page.marginBottom);
    SpinMargeLinks->setValue(l.page.marginLeft);
    SpinMargeRechts->setValue(l.page.marginRight);
    SpinKolommen->setValue(l.columns);
    SpinKolombreedte->setValue(l.columnWidth);
    SpinKolomafstand->setValue(l.columnSpacing);
    m_updating = false;
}

void DesignerProperties::commitItem()
{
    const Component *current = m_item ? m_editor.item(*m_item) : nullptr;
    if (!current)
        return;
    // The panel works on a copy, so members it has no widget for keep their values; these include
    // the type, colours, image data and sub-report layout.
    Component c = *current;
    // Only the name is trimmed; text keeps its spaces.
    c.name = EditNaam->text().trimmed();
    c.text = EditTekst->text();
    c.pipeline = ComboPipeline->currentText();
    c.field = ComboVeld->currentText();
    c.displayFormat = EditFormaat->text();
    c.blankWhenZero = CheckLeegBijNul->isChecked();
    c.calc = CalcKind(ComboBerekening->currentIndex());
    c.resetGroup = ComboHerstart->currentText();
    c.variable = SystemVariable(ComboVariabele->currentIndex());
    // An empty font field keeps the current family instead of writing a blank one.
    if (!EditLettertype->text().trimmed().isEmpty())
        c.font.family = EditLettertype->text().trimmed();
    c.font.size = SpinGrootte->value();
    c.font.bold = CheckVet->isChecked();
    c.font.italic = CheckCursief->isChecked();
    c.alignment = Alignment(ComboUitlijning->currentIndex());
    c.visible = CheckZichtbaar->isChecked();
    c.stretch = CheckRekbaar->isChecked();
    c.wordWrap = CheckTerugloop->isChecked();
    c.shape = ShapeKind(ComboVorm->currentIndex());
    c.penWidth = SpinLijndikte->value();
    c.mode = ComboSubrapport->currentIndex() == 0 ? SubReportMode::Section : SubReportMode::Child;
    c.x = SpinX->value();
    c.y = SpinY->value();
    c.width = SpinBreedte->value();
    c.height = SpinHoogte->value();
    // When the editor reports no change, refresh puts the model's values back into the widgets.
    if (!m_editor.changeComponent(*m_item, c))
        refresh();
}

void DesignerProperties::commitBand()
{
    const Band *b = m_editor.band(m_band);
    if (!b)
        return;
    // setBandHeight runs first. The group is copied after it, so a group band's header or footer
    // already holds the new height; a copy taken earlier would carry the old height back through
    // changeGroup.
    bool changed = m_editor.setBandHeight(m_band, SpinBandHoogte->value());
    if (m_band.type == BandType::GroupHeader || m_band.type == BandType::GroupFooter) {
        Group g = m_editor.layout().groups[size_t(m_band.group)];
        g.name = EditGroepNaam->text().trimmed();
        g.field = ComboBreekveld->currentText();
        g.newPage = CheckNieuwePagina->isChecked();
        g.keepTogether = CheckBijElkaar->isChecked();
        // The call comes before || so it always runs; written the other way, a changed height
        // would skip the group update.
        changed = m_editor.changeGroup(m_band.group, g) || changed;
    }
    if (!changed)
        refresh();
}

void DesignerProperties::commitReport()
{
    const ReportLayout &l = m_editor.layout();
    bool changed = false;
    // The pipeline is set only when it differs, so an unchanged pipeline never counts as a change.
    if (ComboRapportPipeline->currentText() != l.pipeline)
        changed = m_editor.setPipeline(ComboRapportPipeline->currentText());
    // Starting from the current page keeps the width and height of a Custom paper. setPaper's
    // false for an unknown name is ignored, and the page then keeps its former paper and size.
    PageSetup page = m_editor.layout().page;
    page.setPaper(ComboPapier->currentText());
    page.orientation = ComboRichting->currentIndex() == 0 ? Orientation::Portrait : Orientation::Landscape;
    page.marginTop = SpinMargeBoven->value();
    page.marginBottom = SpinMargeOnder->value();
    page.marginLeft = SpinMargeLinks->value();
    page.marginRight = SpinMargeRechts->value();
    // Each setter is called before the ||, so all three run whatever the earlier ones returned.
    changed = m_editor.setPage(page) || changed;
    changed = m_editor.setColumns(SpinKolommen->value(), SpinKolombreedte->value(), SpinKolomafstand->value())
              || changed;
    if (!changed)
        refresh();
}

} // namespace orv::report
