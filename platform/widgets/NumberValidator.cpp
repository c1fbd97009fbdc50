/*
 * Checks text typed into a number edit in two steps: a character pattern refuses anything outside
 * the allowed set, and the format parsers then decide whether the text is a finished number or one
 * still being typed.
 */
#include "platform/widgets/NumberValidator.h"

#include <QRegularExpression>

#include "platform/core/Format.h"

namespace orv::ui {

NumberValidator::NumberValidator(QObject *parent)
    : QValidator(parent)
{
}

QValidator::State NumberValidator::validate(QString &input, int &) const
{
    static const QRegularExpression plain(QStringLiteral("^-?[0-9.,]*$"));
    static const QRegularExpression amount(QStringLiteral("^-?(?:[0-9.,]*,-{1,2}|[0-9.,]*)$"));
    // Empty text counts as acceptable, so the edit can be cleared.
    if (input.isEmpty())
        return Acceptable;
    if (!(m_amount ? amount : plain).match(input).hasMatch())
        return Invalid;
    const auto notation = m_amount ? fmt::Notation::Amount : fmt::Notation::Plain;
    return fmt::parseMoney(input, notation) || fmt::parseFloat(input, notation) ? Acceptable : Intermediate;
}

} // namespace orv::ui
