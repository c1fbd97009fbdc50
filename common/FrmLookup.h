#pragma once
// List dialog with type-ahead: the caller fills the list (VulLijst) and the
// label, runs it modally and reads Gekozen after an accepted result.

#include <QDialog>
#include <QStringList>

class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStatusBar;

namespace orv {

class TFrmLookup : public QDialog {
    Q_OBJECT
public:
    explicit TFrmLookup(QWidget *parent = nullptr);

    void VulLijst(const QStringList &regels);
    // Index of the first line that starts with tekst, ignoring case by the
    // user's locale; -1 when none. An empty text matches the first line.
    int ZoekItem(const QString &tekst) const;
    QString Gekozen() const { return m_gekozen; }

    QFrame *PanelBoven = nullptr;
    QLabel *LabelZoekTekst = nullptr;
    QLineEdit *EditZoeken = nullptr;
    QFrame *PanelMidden = nullptr;
    QListWidget *ListBoxZoeken = nullptr;
    QFrame *PanelOnder = nullptr;
    QPushButton *ButtonSelecteren = nullptr;
    QPushButton *ButtonSluiten = nullptr;
    QStatusBar *StatusBar = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void zoekTekstGewijzigd(const QString &tekst);
    void selecteren();

    QString m_gekozen;
};

} // namespace orv
