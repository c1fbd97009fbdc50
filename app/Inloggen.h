#pragma once
// The login dialog. Its creation connects the users database in the program
// folder and proposes the last user who logged in ("Factuur" when there is
// none). A user name and password that match close it with Accepted; the
// fourth failure closes it with Rejected. The name and rights of the user
// who logged in are kept here for the session, so they never follow the
// users table's cursor afterwards.

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class TStandGeb;

namespace orv {

class TInloggen : public QDialog {
    Q_OBJECT
public:
    // map: the program folder, holding OrvantaUsers.mdc.
    TInloggen(TStandGeb &standGeb, const QString &map, QWidget *parent = nullptr);

    // Empty when the users database is open; otherwise the reason it is not,
    // as a full Dutch sentence for the user.
    QString verbindingsFout() const { return m_verbindingsFout; }

    QString ingelogdeGebruiker() const { return m_gebruiker; }
    QString ingelogdeRechten() const { return m_rechten; }   // always 50 characters
    int AantalPogingen() const { return m_aantalPogingen; }

    void LeesLaatsteGebruiker(QString &gebruiker) const;
    void SchrijfLaatsteGebruiker(const QString &gebruiker);

    static QString gebruikersBestand(const QString &map);

    QLabel *LabelVerklaring = nullptr;
    QLineEdit *EditGebruiker = nullptr;
    QLineEdit *EditWachtwoord = nullptr;
    QLabel *LabelMelding = nullptr;
    QLabel *LabelMeldingT = nullptr;
    QPushButton *ButtonOk = nullptr;
    QPushButton *ButtonAfsluiten = nullptr;

private:
    void FormCreate(const QString &map);
    void ButtonOkClick();

    TStandGeb &m_standGeb;
    QString m_verbindingsFout;
    QString m_gebruiker;
    QString m_rechten;
    int m_aantalPogingen = 0;
};

} // namespace orv
