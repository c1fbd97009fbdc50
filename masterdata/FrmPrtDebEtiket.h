#pragma once
// "Printen etiketten debiteur": address labels for the debtors of a number
// range, printed with a label layout file (TDataPrintenDebiteuren gives its
// data). The layout chosen is remembered in Overiglayout1 of the invoicing
// control record; an empty choice, or a file that is no longer there, takes
// "Etiket debiteur.rtm" from the program folder. A layout that cannot be
// read is told once and nothing is printed; a range without debtors gives
// "Er zijn geen gegevens aanwezig" and the dialog stays open with its start
// button enabled, so the range can be corrected. The labels go through the
// preview to the printer chosen for the run. The caller may preset the
// range (DebVan, DebTm) before showing the dialog.

#include <QDialog>
#include <QString>

class QPushButton;

namespace orv {

namespace ui {
class ButtonEdit;
}
class BereikEdit;

class TFrmPrtDebEtiket : public QDialog {
    Q_OBJECT
public:
    explicit TFrmPrtDebEtiket(const QString &programmamap, QWidget *parent = nullptr);

    // The default layout's name in the program folder.
    static QString standaardLayout();

    int DebVan = 0;
    int DebTm = 999999;

    BereikEdit *RzButtonEditDebVan = nullptr;
    BereikEdit *RzButtonEditDebTm = nullptr;
    ui::ButtonEdit *RzButtonEditLayout = nullptr;
    QPushButton *ButtonStart = nullptr;
    QPushButton *ButtonStop = nullptr;

    void RzButtonEditLayoutButtonClick();
    void ButtonStartClick();
    // False only when the range holds no debtor.
    bool PrintEtiketten();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QString Layoutbestand;
    QString m_programmamap;
};

} // namespace orv
