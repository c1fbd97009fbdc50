#pragma once
// "Debiteuren zoeken": debtors by the beginning of their name, or by a part
// of their name, address, postcode, place or attention line, in a grid. A
// double click moves the debtor table to that debtor and closes the dialog.

#include <memory>

#include <QDialog>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QToolButton;

namespace orv {

namespace db {
class DataSource;
class Query;
class Table;
}
namespace ui {
class DBGrid;
}

class TFrmDebiteurZoek : public QDialog {
    Q_OBJECT
public:
    // debiteuren: the table the dialog positions on the chosen debtor.
    explicit TFrmDebiteurZoek(db::Table &debiteuren, QWidget *parent = nullptr);
    ~TFrmDebiteurZoek() override;

    QString zoekKolom() const { return ZoekKolom; }

    QFrame *PanelBoven = nullptr;
    QLabel *LabelZoektekst = nullptr;
    QLineEdit *EditZoeken = nullptr;
    QToolButton *SpdBZoeken = nullptr;
    QToolButton *SpdBLeeg = nullptr;
    QLabel *LabelZoekenIn = nullptr;
    QComboBox *ComboBoxZoekenIn = nullptr;
    ui::DBGrid *DBGridDebiteuren = nullptr;
    std::unique_ptr<db::Query> QueryDebiteurenZoek;
    std::unique_ptr<db::DataSource> DataSourceDebiteurenZoek;

    void EditZoekenChange();
    void SpdBLeegClick();
    void SpdBZoekenClick();
    void DBGridDebiteurenDblClick();

protected:
    void closeEvent(QCloseEvent *event) override;
    void done(int resultaat) override;

private:
    db::Table &m_debiteuren;
    QString ZoekKolom;
};

} // namespace orv
