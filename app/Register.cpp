/*
 * Reads and writes named text settings through QSettings under one fixed organisation and
 * application name, opening a fresh QSettings object for each call.
 */
#include "app/Register.h"

#include <QSettings>

namespace orv {

namespace {

constexpr const char *Organisatie = "Tamsolt";
constexpr const char *Toepassing = "Helvora";

} // namespace

QString Register::lees(const QString &naam)
{
    const QSettings instellingen(QString::fromLatin1(Organisatie), QString::fromLatin1(Toepassing));
    // A missing key gives an invalid QVariant, whose toString() is an empty text.
    return instellingen.value(naam).toString();
}

void Register::schrijf(const QString &naam, const QString &waarde)
{
    QSettings instellingen(QString::fromLatin1(Organisatie), QString::fromLatin1(Toepassing));
    instellingen.setValue(naam, waarde);
    // sync() writes the value out at once, so another process reading the same settings sees it.
    instellingen.sync();
}

} // namespace orv
