#pragma once
// Printed pages as the print tests look at them: a page drawn offscreen and
// held against a stored reference picture, and the texts of a page measured
// with their own font against their boxes and against each other.

#include <algorithm>

#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QStringList>

#include "platform/report/RenderedDocument.h"
#include "widgets/BeeldVergelijking.h"

namespace orv::testhulp {

// A page drawn on white at 3 pixels per millimetre.
inline QImage paginaBeeld(const report::RenderedPage &pagina)
{
    constexpr double schaal = 3.0;
    QImage beeld(int(pagina.width * schaal), int(pagina.height * schaal), QImage::Format_RGB32);
    beeld.setDotsPerMeterX(int(schaal * 1000));
    beeld.setDotsPerMeterY(int(schaal * 1000));
    beeld.fill(Qt::white);
    QPainter painter(&beeld);
    painter.setRenderHint(QPainter::Antialiasing);
    report::paintPage(painter, pagina, schaal);
    return beeld;
}

struct Beeldvergelijking {
    bool opnieuwGeschreven = false;   // the reference was written anew from the picture
    QString fout;                     // empty when the picture matches its reference
};

// Holds `nu` against the reference picture `naam` in tests/documents of the
// source tree (ORV_SOURCE_DIR). ORV_NIEUWE_REFERENTIE=1 writes the reference
// anew instead. A picture that differs is kept in the temporary folder as
// "<naam>-nu.png" to look at.
inline Beeldvergelijking vergelijkMetReferentie(const QImage &nu, const QString &naam)
{
    const QString referentie = qEnvironmentVariable("ORV_SOURCE_DIR") + QStringLiteral("/tests/documents/") + naam;
    if (qEnvironmentVariableIntValue("ORV_NIEUWE_REFERENTIE") == 1) {
        if (!nu.save(referentie))
            return {false, QStringLiteral("%1 kon niet geschreven worden").arg(referentie)};
        return {true, {}};
    }
    const QImage ref(referentie);
    if (ref.isNull())
        return {false, QStringLiteral("%1 ontbreekt").arg(referentie)};
    const double aandeel = test::beeldVerschil(nu, ref);
    if (aandeel <= test::ToegestaanAandeel)
        return {};
    const QString afwijkend = QDir::temp().filePath(QFileInfo(naam).completeBaseName() + QStringLiteral("-nu.png"));
    nu.save(afwijkend);
    return {false, QStringLiteral("%1 % van de punten wijkt af (zie %2)").arg(aandeel * 100, 0, 'f', 2).arg(afwijkend)};
}

// The width in millimetres of a text on one line, set as the engine sets it.
inline double tekstbreedte(const report::FontSpec &font, const QString &tekst)
{
    constexpr double dpi = 1200.0;
    static const QImage apparaat = [] {
        QImage i(1, 1, QImage::Format_ARGB32);
        i.setDotsPerMeterX(qRound(dpi / 0.0254));
        i.setDotsPerMeterY(qRound(dpi / 0.0254));
        return i;
    }();
    return QFontMetricsF(report::toFont(font), &apparaat).horizontalAdvance(tekst) / (dpi / 25.4);
}

// Where a text is drawn across: its box for wrapped text, else as wide as
// the text itself, placed by its alignment.
inline std::pair<double, double> getekendVanTot(const report::DrawItem &d)
{
    if (d.wordWrap)
        return {d.rect.left(), d.rect.right()};
    const double b = tekstbreedte(d.font, d.text);
    switch (d.alignment) {
    case report::Alignment::Right: return {d.rect.right() - b, d.rect.right()};
    case report::Alignment::Center: return {d.rect.center().x() - b / 2, d.rect.center().x() + b / 2};
    case report::Alignment::Left: break;
    }
    return {d.rect.left(), d.rect.left() + b};
}

// The texts of a page that are wider than their box, and those that run
// into another text on the same line (boxes sharing at least half their
// height), each told in a line; empty when every text has its own room.
inline QStringList tekstenDieNietPassen(const report::RenderedPage &pagina)
{
    constexpr double speling = 0.1;   // millimetres
    std::vector<const report::DrawItem *> teksten;
    for (const report::DrawItem &d : pagina.items)
        if (d.kind == report::DrawItem::Kind::Text && !d.text.trimmed().isEmpty())
            teksten.push_back(&d);
    QStringList fouten;
    for (const report::DrawItem *d : teksten) {
        const double b = tekstbreedte(d->font, d->text);
        if (!d->wordWrap && b > d->rect.width() + speling)
            fouten << QStringLiteral("'%1' is %2 mm breed in een vak van %3 mm")
                          .arg(d->text).arg(b, 0, 'f', 1).arg(d->rect.width(), 0, 'f', 1);
    }
    for (size_t i = 0; i < teksten.size(); ++i)
        for (size_t j = i + 1; j < teksten.size(); ++j) {
            const QRectF a = teksten[i]->rect, b = teksten[j]->rect;
            const double hoogte = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top());
            if (hoogte < std::min(a.height(), b.height()) / 2)
                continue;
            const auto [l1, r1] = getekendVanTot(*teksten[i]);
            const auto [l2, r2] = getekendVanTot(*teksten[j]);
            if (std::min(r1, r2) - std::max(l1, l2) > speling)
                fouten << QStringLiteral("'%1' loopt in '%2'").arg(teksten[i]->text, teksten[j]->text);
        }
    return fouten;
}

} // namespace orv::testhulp
