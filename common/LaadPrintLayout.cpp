/*
 * Picks the layout file, loads it, and only after a successful load writes the chosen name back
 * into the invoicing control record.
 */
#include "common/LaadPrintLayout.h"

#include <QFileInfo>

#include "common/Logboek.h"
#include "common/Meldingen.h"
#include "platform/db/Errors.h"
#include "platform/db/Table.h"
#include "platform/report/LayoutFile.h"

namespace orv {

QString LayoutNietGeopend(const QString &bestand)
{
    return QStringLiteral("Layout ") + bestand + QStringLiteral(" kon niet geopend worden");
}

namespace {

// Writes only when the control record is open and has a record, a field is named, and the stored
// value differs or the record is already being edited. A failing edit or post is cancelled so the
// record does not stay in edit state; db::Error is shown and logged, and db::Abort is dropped
// without a message.
void onthoud(db::Table *ctr, const QString &veld, const QString &naam)
{
    if (!ctr || !ctr->isActive() || ctr->isEmpty() || veld.isEmpty())
        return;
    if (!ctr->isEditing() && ctr->fieldByName(veld).asString() == naam)
        return;
    try {
        ctr->edit();
        ctr->fieldByName(veld).setAsString(naam);
        ctr->post();
    } catch (const db::Error &fout) {
        if (ctr->isEditing())
            ctr->cancel();
        ToonInformatieEnLog(fout.message());
    } catch (const db::Abort &) {
        if (ctr->isEditing())
            ctr->cancel();
    }
}

} // namespace

std::optional<report::ReportLayout> LaadPrintLayout(db::Table *factuurControle, const QString &veld,
                                                    const QString &layoutbestand, const QString &programmamap,
                                                    const QString &standaardBestand)
{
    // A name made only of spaces counts as empty, and a name that refers to a folder counts as
    // missing, because isFile is false for it.
    const bool eigen = !layoutbestand.trimmed().isEmpty() && QFileInfo(layoutbestand).isFile();
    const QString bestand = eigen ? layoutbestand : programmamap + standaardBestand;
    QString fout;
    std::optional<report::ReportLayout> layout = report::LayoutFile::load(bestand, &fout);
    if (!layout) {
        ToonInformatieEnLog(LayoutNietGeopend(bestand));
        if (!fout.isEmpty())
            SchrijfLogboek(fout);
        return std::nullopt;
    }
    // When the default was used, empty text is remembered, so the next print takes the default
    // again.
    onthoud(factuurControle, veld, eigen ? layoutbestand : QString());
    return layout;
}

} // namespace orv
