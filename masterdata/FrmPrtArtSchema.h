#pragma once
// "Printen artikelen": the articles in a range of article numbers with their
// price without and with VAT, grouped by turnover group, in number order or
// by name within each group. "&Start printen" reads the articles, shows the
// list in the preview and closes the dialog. The price-list twin
// (TFrmPrtPrlArtSchema) changes only the query, the price and the header.

#include <memory>

#include <QDialog>

#include "masterdata/SchemaLijst.h"

class QCheckBox;
class QPushButton;

namespace orv {

namespace db {
class DataSource;
class Query;
}
class BereikEdit;

class TFrmPrtArtSchema : public QDialog {
    Q_OBJECT
public:
    explicit TFrmPrtArtSchema(QWidget *parent = nullptr);
    ~TFrmPrtArtSchema() override;

    BereikEdit *RzButtonEditArtVan = nullptr;
    BereikEdit *RzButtonEditArtTm = nullptr;
    QCheckBox *CheckBoxAlfabet = nullptr;
    QPushButton *ButtonStart = nullptr;
    QPushButton *ButtonStop = nullptr;

    db::Query &query() { return *m_query; }
    SchemaLijst &lijst() { return *m_lijst; }

    void ButtonStartClick();

protected:
    struct Soort {
        QString naam;       // the dialog's class and query names
        QString titel;      // the caption
        QString rapport;    // the report's name and title
        QString kop;
        QString prijsVeld;  // "Prijs0" or "Prijs"
        QStringList select; // the query up to its WHERE
        QString tabel;      // the table whose article number the range selects
        QString extraRegel = {}; // a header line below the range
    };
    TFrmPrtArtSchema(const Soort &soort, QWidget *parent);

    // Before opening: the query's further parameters and the report's labels.
    virtual void zetParameters() {}
    // The WHERE condition before the range; empty: none.
    virtual QString voorwaarde() const { return {}; }

private:
    void berekenPrijzen();

    Soort m_soort;
    std::unique_ptr<db::Query> m_query;
    std::unique_ptr<db::DataSource> m_bron;
    std::unique_ptr<SchemaLijst> m_lijst;
};

} // namespace orv
