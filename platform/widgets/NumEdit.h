#pragma once
// A single-line edit that takes a number written as the data-aware number
// edits take it: digits, one leading '-', a decimal comma and thousands
// points (an amount edit: or a ",-" ending). A '.' typed becomes the decimal
// comma; a ',' typed after such commas makes them the thousands points they
// were ("1.000,50"), while commas typed as such stay ("1,000,000" is no
// number). With a maximum length it is at least wide enough for
// that many digits.

#include <cstdint>
#include <memory>
#include <optional>

#include <QColor>
#include <QLineEdit>

#include "platform/core/Money.h"

namespace orv::ui {

class NumberValidator;

class NumEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QColor readOnlyColor READ readOnlyColor WRITE setReadOnlyColor)
public:
    explicit NumEdit(QWidget *parent = nullptr);

    QColor readOnlyColor() const { return m_readOnlyColor; }
    void setReadOnlyColor(const QColor &color) { m_readOnlyColor = color; }

    // An edit for an amount also takes whole units ending in ",-" or ",--"
    // ("5000,-"), read with orv::fmt::Notation::Amount.
    void setAmount(bool amount);
    bool isAmount() const { return m_amount; }

    // The text read as the data-aware edits read it (thousands points, the
    // decimal comma, an amount's ",-" ending); nullopt when it is no number,
    // also when it is empty.
    std::optional<Money> money() const;
    // The same exactly in whole units of 10^-decimals; a text with more
    // decimals fails.
    std::optional<std::int64_t> fixed(int decimals) const;

    // Wide enough for as many digits as the edit takes (a sign included).
    QSize minimumSizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QColor m_readOnlyColor;
    bool m_amount = false;
    NumberValidator *m_validator = nullptr;   // owned as child
};

// When the forced decimal separator is ',' a typed '.' becomes ','. Returns
// the event to hand on: the same one, or replacement filled with the comma.
// `edit` (the edit the key is about to be typed into; may be null) keeps in
// mind that the comma was typed as a point (see groupingBeforeComma).
QKeyEvent *decimalCommaKey(QLineEdit *edit, QKeyEvent *event, std::unique_ptr<QKeyEvent> &replacement);
// The key handling of every edit that takes a number: groupingBeforeComma,
// then decimalCommaKey. Call it with the key as typed and hand the event it
// returns to the edit.
QKeyEvent *numberKey(QLineEdit *edit, QKeyEvent *event, std::unique_ptr<QKeyEvent> &replacement);
// Before a ',' is typed into an edit whose text before the cursor holds
// commas that were all typed as points: they grouped the thousands
// ("1.000,50") and become points again. A comma typed as such stays, so
// "1,000,000" keeps its commas, which no notation explains, and is refused
// when read rather than read as another amount. Call it with the key as
// typed.
void groupingBeforeComma(QLineEdit *edit, const QKeyEvent *event);

} // namespace orv::ui
