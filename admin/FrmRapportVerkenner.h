#pragma once
// The report explorer of the report generator ("Report Explorer"): the
// folders of the report store on the left (under "Rapporten", with the
// recycle bin "Prullenbak" below them), the reports of the chosen folder on
// the right with their name, size, type and the moment they changed.
//
// - New folder (inside the chosen one), new report, rename, delete (a report
//   goes to the recycle bin; a folder goes with its sub-folders, their
//   reports to the bin, after a question), restore from the bin and empty
//   it (after a question).
// - "Gegevens" opens the data workspace on the report's query, "Ontwerpen"
//   (or a double click) the layout designer over the query's data; what is
//   saved there is written back into the store.
// - "Voorbeeld" and "Afdrukken" run the report: the criteria to be asked
//   are asked, a mandatory one left empty refuses the run, and the query's
//   rows go to the preview (which also prints, saves as PDF or keeps them
//   in a report archive) or straight to the printer. A query that works
//   longer than a moment, here or for the designer, shows that it runs and
//   can be stopped; a run that is stopped or reads too much says so
//   (RapportPipeline).
// Refusals are told in Dutch; nothing the user does loses a report.

#include <QDialog>

#include "platform/report/Report.h"

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace orv {

namespace db {
class Database;
}

class Gegevenswoordenboek;
class Rapportopslag;
struct GeneratorRapport;

class TFrmRapportVerkenner : public QDialog {
    Q_OBJECT
public:
    static constexpr int Prullenbak = -1;   // the id of the recycle bin's node

    TFrmRapportVerkenner(Rapportopslag &opslag, db::Database &administratie, const Gegevenswoordenboek &woordenboek,
                         QString programmamap, QWidget *parent = nullptr);
    ~TFrmRapportVerkenner() override;

    QTreeWidget *TreeMappen = nullptr;
    QTreeWidget *ListItems = nullptr;
    QPushButton *ButtonNieuweMap = nullptr;
    QPushButton *ButtonNieuwRapport = nullptr;
    QPushButton *ButtonHernoem = nullptr;
    QPushButton *ButtonVerwijder = nullptr;
    QPushButton *ButtonHerstel = nullptr;
    QPushButton *ButtonLeegPrullenbak = nullptr;
    QPushButton *ButtonGegevens = nullptr;
    QPushButton *ButtonOntwerp = nullptr;
    QPushButton *ButtonVoorbeeld = nullptr;
    QPushButton *ButtonPrint = nullptr;
    QPushButton *ButtonSluiten = nullptr;

    // The folder chosen in the tree (0: the top, Prullenbak: the bin) and
    // the report chosen in the list (0: none).
    int gekozenMap() const;
    int gekozenItem() const;
    void kiesMap(int map);
    void kiesItem(int item);
    void vernieuw();

    void NieuweMap();
    void NieuwRapport();
    void Hernoem();
    void Verwijder();
    void Herstel();
    void LeegPrullenbak();
    void Gegevens();
    void Ontwerp();
    void VoerUit(report::Report::Device device);

private:
    std::optional<GeneratorRapport> leesRapport(int item);
    QString vraagNaam(const QString &titel, const QString &naam);
    void toonItems();
    void zetKnoppen();

    Rapportopslag &m_opslag;
    db::Database &m_administratie;
    const Gegevenswoordenboek &m_woordenboek;
    QString m_programmamap;
};

} // namespace orv
