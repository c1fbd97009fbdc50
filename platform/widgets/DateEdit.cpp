/*
 * Pairs the edit with a popup calendar. The edit's one button opens the calendar below the edit,
 * on the typed date. A click or activation in the calendar closes it, writes the date as text and
 * emits datePicked, unless acceptPick refuses, in which case the text stays as it was.
 */
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/TextWidth.h"

#include <QCalendarWidget>
#include <QStyle>

#include "platform/core/Format.h"

namespace orv::ui {

DateEdit::DateEdit(QWidget *parent)
    : ButtonEdit(parent, 1)
{
    button(0)->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    m_calendar = new QCalendarWidget(this);
    m_calendar->setObjectName(QStringLiteral("calendar"));
    m_calendar->setWindowFlags(Qt::Popup);
    m_calendar->setFirstDayOfWeek(Qt::Monday);
    m_calendar->setGridVisible(true);
    connect(m_calendar, &QCalendarWidget::clicked, this, &DateEdit::picked);
    connect(m_calendar, &QCalendarWidget::activated, this, &DateEdit::picked);
    connect(this, &ButtonEdit::buttonClicked, this, [this] { showCalendar(); });
}

QSize DateEdit::sizeHint() const
{
    return {lineEditWidthFor(this, QStringLiteral("00-00-0000")), ButtonEdit::sizeHint().height()};
}

QSize DateEdit::minimumSizeHint() const
{
    return {sizeHint().width(), ButtonEdit::minimumSizeHint().height()};
}

std::optional<QDate> DateEdit::date() const
{
    if (auto dt = fmt::parseDate(text()))
        return dt->date();
    return std::nullopt;
}

void DateEdit::setDate(const QDate &date)
{
    setText(date.isValid() ? fmt::formatDate(DateTime::fromDate(date)) : QString());
}

void DateEdit::showCalendar()
{
    if (isReadOnly() || !isEnabled())
        return;
    m_calendar->setSelectedDate(date().value_or(QDate::currentDate()));
    m_calendar->adjustSize();
    // Placed just below the edit's left edge, in screen coordinates, because the calendar is a
    // popup window of its own.
    m_calendar->move(mapToGlobal(QPoint(0, height())));
    m_calendar->show();
    m_calendar->setFocus();
}

void DateEdit::picked(const QDate &date)
{
    // Hidden before acceptPick is asked, so a refused pick still leaves the popup closed.
    m_calendar->hide();
    if (!acceptPick())
        return;
    setDate(date);
    emit datePicked(date);
}

} // namespace orv::ui
