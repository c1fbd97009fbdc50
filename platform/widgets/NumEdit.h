#pragma once
// A single-line edit that takes a number: digits, one leading '-' and one
// decimal comma (an amount edit: or a ",-" ending). A '.' typed becomes the
// decimal comma. With a maximum length it is at least wide enough for that
// many digits.

#include <memory>

#include <QColor>
#include <QLineEdit>

class QRegularExpressionValidator;

namespace orv::ui {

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

    // Wide enough for as many digits as the edit takes (a sign included).
    QSize minimumSizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QColor m_readOnlyColor;
    bool m_amount = false;
    QRegularExpressionValidator *m_validator = nullptr;   // owned as child
};

// When the forced decimal separator is ',' a typed '.' becomes ','. Returns
// the event to hand on: the same one, or replacement filled with the comma.
QKeyEvent *decimalCommaKey(QKeyEvent *event, std::unique_ptr<QKeyEvent> &replacement);
// Before a ',' is typed into an edit whose text before the cursor holds a
// comma already: those commas were typed as points grouping the thousands
// ("1.000,50") and become points again. Call it with the key as typed.
void groupingBeforeComma(QLineEdit *edit, const QKeyEvent *event);

} // namespace orv::ui
