#pragma once
// "Zoekcriteria": before a report of the report generator runs, the values
// of its criteria marked to be asked (AutoSearch), each with its field and
// comparison; a mandatory one is marked "(verplicht)".

#include <vector>

#include <QDialog>

#include "admin/RapportQuery.h"

class QLineEdit;

namespace orv {

class Gegevenswoordenboek;

class TFrmZoekcriteria : public QDialog {
    Q_OBJECT
public:
    TFrmZoekcriteria(const Gegevenswoordenboek &woordenboek, RapportQuery query, QWidget *parent = nullptr);

    // Whether the query has criteria to ask.
    static bool teVragen(const RapportQuery &query);

    std::vector<QLineEdit *> EditCriteria;   // in the order of the criteria asked
    RapportQuery query() const;

private:
    RapportQuery m_query;
    std::vector<size_t> m_gevraagd;   // index into the query's criteria per edit
};

} // namespace orv
