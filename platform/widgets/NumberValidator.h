#pragma once
// What a number edit lets be typed: digits, one leading '-', decimal commas
// and thousands points (a ',' typed after commas turns them into points, so
// "1,000," on the way to "1.000,50" must pass), and for an amount a ",-" or
// ",--" ending. Text the formats read as a number is acceptable, the rest
// of those characters is on its way to one; whoever reads the edit refuses
// what is still no number with its own message.

#include <QValidator>

namespace orv::ui {

class NumberValidator : public QValidator {
    Q_OBJECT
public:
    explicit NumberValidator(QObject *parent = nullptr);

    void setAmount(bool amount) { m_amount = amount; }
    bool isAmount() const { return m_amount; }

    State validate(QString &input, int &pos) const override;

private:
    bool m_amount = false;
};

} // namespace orv::ui
