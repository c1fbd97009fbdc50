/*
 * Builds the criteria dialog from a copy of a report query, with one line edit for each criterion
 * marked to be asked and labelled by dictionary aliases. query() reads the typed values back into
 * another copy. The edits and m_gevraagd grow in step, so edit i belongs to criterion
 * m_gevraagd[i]; query() relies on that pairing.
 */
#include "admin/FrmZoekcriteria.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "admin/Gegevenswoordenboek.h"
#include "admin/OkAnnuleren.h"

namespace orv {

bool TFrmZoekcriteria::teVragen(const RapportQuery &query)
{
    // A query with its own SQL text asks nothing, even when some of its criteria are marked
    // autoZoeken.
    if (!query.sql.trimmed().isEmpty())
        return false;
    for (const auto &c : query.criteria)
        if (c.autoZoeken)
            return true;
    return false;
}

TFrmZoekcriteria::TFrmZoekcriteria(const Gegevenswoordenboek &woordenboek, RapportQuery query, QWidget *parent)
    : QDialog(parent)
    , m_query(std::move(query))
{
    setObjectName(QStringLiteral("FrmZoekcriteria"));
    setWindowTitle(QStringLiteral("Zoekcriteria"));
    auto *formulier = new QFormLayout;
    for (size_t i = 0; i < m_query.criteria.size(); ++i) {
        const RapportCriterium &c = m_query.criteria[i];
        if (!c.autoZoeken)
            continue;
        const WoordenboekTabel *t = woordenboek.tabel(c.tabel);
        const WoordenboekVeld *v = woordenboek.veld(c.tabel, c.veld);
        // Falls back to the raw table or field name when the dictionary does not offer it.
        QString label = (t ? t->alias : c.tabel) + QLatin1Char('.') + (v ? v->alias : c.veld) + QLatin1Char(' ') + c.bewerking;
        if (c.verplicht)
            label += QStringLiteral(" (verplicht)");
        auto *edit = new QLineEdit(c.waarde, this);
        // Numbered by the count of edits so far, so the names run 0, 1, 2 over the asked criteria
        // only, not over all criteria.
        edit->setObjectName(QStringLiteral("EditCriterium%1").arg(EditCriteria.size()));
        formulier->addRow(label, edit);
        EditCriteria.push_back(edit);
        m_gevraagd.push_back(i);
    }
    auto *knoppen = okAnnuleren(this);
    auto *l = new QVBoxLayout(this);
    l->addLayout(formulier);
    l->addWidget(knoppen);
}

RapportQuery TFrmZoekcriteria::query() const
{
    RapportQuery q = m_query;
    // Criteria that were not asked keep the value they had in the copy.
    for (size_t i = 0; i < EditCriteria.size(); ++i)
        q.criteria[m_gevraagd[i]].waarde = EditCriteria[i]->text();
    return q;
}

} // namespace orv
