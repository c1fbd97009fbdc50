#pragma once
// "Boekhouding uit archief terugplaatsen": every file of a zip archive into a
// folder, never over a file that is there. "Terugplaatsen" is enabled only
// while the archive exists and a folder is given. A password that does not
// fit is asked once more; the status pane shows the progress and
// "<n> bestand(en) teruggeplaatst", or, when every file exists already,
// "Geen bestand(en) teruggeplaatst; waarschijnlijk bestaan de bestanden al".
// Entries left out (their file is there, or an earlier entry has the same
// file name) are named with why in a message after the run, unless nothing
// was restored only because every file is there. A wrong password, a
// damaged archive, an unsafe entry or too little disk space gives
// "Terugplaatsen is mislukt" with why; when it fails halfway the message
// names the files restored (they stay, complete) and those not restored.

#include <QString>

#include "admin/ArchiefDialoog.h"

namespace orv {

class TFrmArchiefUit : public ArchiefDialoog {
    Q_OBJECT
public:
    // directory: the folder of the last opened administration (may be empty).
    explicit TFrmArchiefUit(const QString &directory, QWidget *parent = nullptr);

    ui::ButtonEdit *RzButtonEditArchiefnaam = nullptr;
    ui::ButtonEdit *RzButtonEditDirectory = nullptr;
    QLineEdit *EditWachtwoord1 = nullptr;
    QPushButton *SpdButtonTerugplaatsen = nullptr;

private:
    void RzButtonEditArchiefnaamButtonClick();
    void RzButtonEditDirectoryButtonClick();
    void SpdButtonTerugplaatsenClick();
    void ControleerInvoer();
};

} // namespace orv
