#pragma once
// The holder of the report generator, never shown: for one run of the
// report explorer it holds the report store, the generator's own read-only
// connection to the administration (which never gives a credential) and
// the data dictionary read over it. Everything it holds goes with it, on
// every path out.
//
// StartRapportgenerator: an empty path of the report store, and a store
// that cannot be made or opened, are told and logged with what to do in
// this program (the setting Rapportbestand, the program folder where the
// first start makes the store) and nothing is opened; otherwise the
// explorer runs.

#include <memory>

#include <QString>

class QWidget;

namespace orv {

namespace db {
class Database;
}

class Gegevenswoordenboek;
class Rapportopslag;

class TFrmPrintRapportgenerator {
public:
    explicit TFrmPrintRapportgenerator(QString programmamap);
    ~TFrmPrintRapportgenerator();
    TFrmPrintRapportgenerator(const TFrmPrintRapportgenerator &) = delete;
    TFrmPrintRapportgenerator &operator=(const TFrmPrintRapportgenerator &) = delete;

    void StartRapportgenerator(const QString &rapportbestand, const QString &administratie, QWidget *parent);

private:
    QString m_programmamap;
    std::unique_ptr<Rapportopslag> m_opslag;
    std::unique_ptr<db::Database> m_administratie;
    std::unique_ptr<Gegevenswoordenboek> m_woordenboek;
};

} // namespace orv
