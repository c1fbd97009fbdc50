#pragma once
// Turns what is typed into an edit into capitals (postcodes).

#include <QValidator>

namespace orv {

class Hoofdletters : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString &tekst, int &positie) const override;
};

} // namespace orv
