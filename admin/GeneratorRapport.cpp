/*
 * Converts a generator report to and from its stored JSON text. naarBytes wraps the query and the
 * layout file's JSON under a format tag and a version. uitBytes checks both, then hands the layout
 * to report::LayoutFile and the query to RapportQuery. Empty bytes become a fresh report.
 */
#include "admin/GeneratorRapport.h"

#include <QJsonDocument>
#include <QJsonObject>

#include "platform/report/LayoutFile.h"

namespace orv {

namespace {

const QString Formaat = QStringLiteral("orvanta-rapportgenerator");
constexpr int Versie = 1;

} // namespace

const QString GeneratorRapport::Pipeline = QStringLiteral("DBPipelineRapport");

GeneratorRapport GeneratorRapport::nieuw(const QString &naam)
{
    GeneratorRapport r;
    r.layout.name = naam;
    r.layout.pipeline = Pipeline;
    // A new report starts with header, detail and footer bands of height 20, 6 and 10, and its
    // data bound to the one pipeline.
    r.layout.pageHeader.height = 20;
    r.layout.detail.height = 6;
    r.layout.pageFooter.height = 10;
    return r;
}

QByteArray GeneratorRapport::naarBytes() const
{
    // The layout's JSON text is parsed back into an object, so it nests in the document as an
    // object rather than as a string.
    const QJsonObject layoutJson = QJsonDocument::fromJson(report::LayoutFile::toJson(layout)).object();
    const QJsonObject alles{{QStringLiteral("format"), Formaat},
                            {QStringLiteral("version"), Versie},
                            {QStringLiteral("query"), query.naarJson()},
                            {QStringLiteral("layout"), layoutJson}};
    return QJsonDocument(alles).toJson(QJsonDocument::Compact);
}

std::optional<GeneratorRapport> GeneratorRapport::uitBytes(const QByteArray &bytes, const QString &naam, QString *fout)
{
    // Empty bytes are a new report named naam, not an error.
    if (bytes.isEmpty())
        return nieuw(naam);
    const auto weiger = [&](const QString &reden) -> std::optional<GeneratorRapport> {
        if (fout)
            *fout = QStringLiteral("Rapport %1 kan niet gelezen worden: %2").arg(naam, reden);
        return std::nullopt;
    };
    QJsonParseError parseFout;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &parseFout);
    const QJsonObject o = doc.object();
    // Invalid JSON, a non-object and another format tag all give the same refusal; the version is
    // checked only after that.
    if (parseFout.error != QJsonParseError::NoError || !doc.isObject() || o.value(QStringLiteral("format")) != Formaat)
        return weiger(QStringLiteral("het is geen rapport van de rapportgenerator"));
    // A missing version reads as 0 and is refused like any version other than 1.
    if (o.value(QStringLiteral("version")).toInt() != Versie)
        return weiger(QStringLiteral("onbekende versie"));
    QString layoutFout;
    auto layout = report::LayoutFile::fromJson(
        QJsonDocument(o.value(QStringLiteral("layout")).toObject()).toJson(QJsonDocument::Compact), &layoutFout);
    if (!layout)
        return weiger(layoutFout);
    GeneratorRapport r;
    // The query is read without a check of its own; only the layout can make the read fail.
    r.query = RapportQuery::uitJson(o.value(QStringLiteral("query")).toObject());
    r.layout = std::move(*layout);
    return r;
}

} // namespace orv
