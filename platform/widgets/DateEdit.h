#pragma once
// A date edit: the date typed as "dd-mm-yyyy", and a button that opens a
// calendar to pick one.

#include <optional>

#include <QDate>

#include "platform/widgets/ButtonEdit.h"

class QCalendarWidget;

namespace orv::ui {

class DateEdit : public ButtonEdit {
    Q_OBJECT
public:
    explicit DateEdit(QWidget *parent = nullptr);

    // The typed date; nullopt when the text is empty or not a date.
    std::optional<QDate> date() const;
    void setDate(const QDate &date);   // an invalid date empties the edit

    // Opens the calendar on the typed date (or today).
    void showCalendar();

    // Wide enough for a whole date beside its button.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    QCalendarWidget *calendar() const { return m_calendar; }

signals:
    // A date was picked in the calendar (the text already shows it).
    void datePicked(const QDate &date);

protected:
    // Lets a data-aware descendant refuse the pick (for example when its
    // record cannot be edited); true by default.
    virtual bool acceptPick() { return true; }

private:
    void picked(const QDate &date);

    QCalendarWidget *m_calendar = nullptr;
};

} // namespace orv::ui
