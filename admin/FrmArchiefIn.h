#pragma once
// "Boekhouding archiveren": a consistent copy of one administration file into
// a new zip archive, with a password (AES-256) when one is given twice alike.
// "Archiveren" is enabled only while a file and an archive name are given,
// no file with that archive name exists and both password edits agree; the
// status pane shows the progress and "<n> bestand(en) toegevoegd", and any
// failure (nothing added included) gives "Archiveren is mislukt" with why.

#include <QString>

#include "admin/ArchiefDialoog.h"

namespace orv {

class TFrmArchiefIn : public ArchiefDialoog {
    Q_OBJECT
public:
    // directory: the folder of the last opened administration (may be empty).
    explicit TFrmArchiefIn(const QString &directory, QWidget *parent = nullptr);

    ui::ButtonEdit *RzButtonEditBestanden = nullptr;
    ui::ButtonEdit *RzButtonEditArchiefnaam = nullptr;
    QLineEdit *EditWachtwoord1 = nullptr;
    QLineEdit *EditWachtwoord2 = nullptr;
    QPushButton *SpdButtonArchiveren = nullptr;

private:
    void RzButtonEditBestandenButtonClick();
    void RzButtonEditArchiefnaamButtonClick();
    void SpdButtonArchiverenClick();
    void ControleerInvoer();

    QString m_directory;
};

} // namespace orv
