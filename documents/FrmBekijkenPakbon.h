#pragma once
// Dialog "Bekijken pakbon": the packing slip of the viewer's current row
// (debtor, name, order, slip; read-only) and its lines in a read-only grid.
// SpdPrintEtiket prints labels of these lines.

#include <QDialog>

class QToolButton;

namespace orv {

class TDataPrintenPakbonregels;
namespace db {
class DataSource;
}
namespace ui {
class DBGrid;
}

class TFrmBekijkenPakbon : public QDialog {
    Q_OBJECT
public:
    // pakbonnen: the viewer's list, on the slip shown; pakbonregels: its
    // lines; etiketten: the label rows of those lines (filled by the viewer).
    TFrmBekijkenPakbon(db::DataSource *pakbonnen, db::DataSource *pakbonregels, TDataPrintenPakbonregels &etiketten,
                       QWidget *parent = nullptr);

    QToolButton *SpdPrintEtiket = nullptr;
    ui::DBGrid *DBGridPakbonregels = nullptr;

private slots:
    void SpdPrintEtiketClick();

private:
    TDataPrintenPakbonregels &m_etiketten;
};

} // namespace orv
