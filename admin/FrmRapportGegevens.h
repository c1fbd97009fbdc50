#pragma once
// "Gegevens rapport": the data workspace of the report generator, on the
// query of one report.
//
// - Tabellen: the tables of the dictionary by their aliases; a table is
//   added only when a join of the dictionary ties it to one chosen before.
//   Its fields marked AutoSearch become criteria asked for at the run
//   (mandatory as the dictionary says).
// - Velden: the selectable fields of the chosen tables, checked to show.
// - Zoeken: criteria on searchable fields (comparison, value, asked at the
//   run, mandatory).
// - Sorteren: sortable fields, ascending or descending.
// - SQL: the SQL the query builds; "SQL zelf bewerken" lets it be typed
//   instead (one SELECT that only reads; "Controleren" tells).
// OK keeps the query only when it can run (a mandatory criterion may still
// be empty: it is asked at the run).

#include <QDialog>

#include "admin/RapportQuery.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;

namespace orv {

namespace db {
class Database;
}

class Gegevenswoordenboek;

class TFrmRapportGegevens : public QDialog {
    Q_OBJECT
public:
    TFrmRapportGegevens(const Gegevenswoordenboek &woordenboek, db::Database &administratie, RapportQuery query,
                        QWidget *parent = nullptr);

    QTabWidget *PageGegevens = nullptr;
    QListWidget *ListTabellen = nullptr;
    QPushButton *ButtonTabelToevoegen = nullptr;
    QListWidget *ListGekozenTabellen = nullptr;
    QPushButton *ButtonTabelVerwijderen = nullptr;
    QTreeWidget *TreeVelden = nullptr;
    QComboBox *ComboZoekveld = nullptr;
    QComboBox *ComboBewerking = nullptr;
    QLineEdit *EditWaarde = nullptr;
    QCheckBox *CheckAutoZoeken = nullptr;
    QCheckBox *CheckVerplicht = nullptr;
    QPushButton *ButtonCriteriumToevoegen = nullptr;
    QListWidget *ListCriteria = nullptr;
    QPushButton *ButtonCriteriumVerwijderen = nullptr;
    QComboBox *ComboSorteerveld = nullptr;
    QCheckBox *CheckAflopend = nullptr;
    QPushButton *ButtonSorteringToevoegen = nullptr;
    QListWidget *ListSortering = nullptr;
    QPushButton *ButtonSorteringVerwijderen = nullptr;
    QPlainTextEdit *MemoSQL = nullptr;
    QCheckBox *CheckSQLBewerken = nullptr;
    QPushButton *ButtonSQLControleren = nullptr;
    QPushButton *ButtonOK = nullptr;
    QPushButton *ButtonAnnuleren = nullptr;

    const RapportQuery &query() const { return m_query; }

    void TabelToevoegen();
    void TabelVerwijderen();
    void CriteriumToevoegen();
    void CriteriumVerwijderen();
    void SorteringToevoegen();
    void SorteringVerwijderen();
    void SQLControleren();
    void accept() override;

private:
    QString naamVan(const QString &tabel, const QString &veld) const;
    void toon();
    void toonSql();
    void veldGewijzigd();

    const Gegevenswoordenboek &m_woordenboek;
    db::Database &m_administratie;
    RapportQuery m_query;
    bool m_bezig = false;
};

} // namespace orv
