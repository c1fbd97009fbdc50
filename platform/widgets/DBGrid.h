#pragma once
// Grid over a cursor or query. The row follows the cursor and the cursor
// follows the row: choosing a row moves the dataset to that record, and a
// move of the dataset (by code, a navigator or a locate) selects its row.
//
// Columns have a field, title, width, display format (a number or date-time
// mask; empty: the field's own display text), and read-only and hidden
// flags; without columns every field is shown. An editable grid starts an
// edit when a cell is changed (only where the data source allows it, as any
// data-aware control), writes typed text through the text guard, and posts
// the record when another row is chosen. Enter and Tab move to the next
// cell, Shift+Tab to the previous one, also from a cell editor (what was
// typed counts, and the move is exactly one cell); from the last cell of a
// row they go to the first editable cell of the next row, and from the last
// cell of the last row to wherever atLastCell() takes them (nowhere here).
//
// Typed text that the cell's field cannot take (no number, a date that does
// not exist, a value outside the field's range; cellRefusal() may refuse
// more) is refused with a message when the cell would be left, and the
// editor stays with the text as it was typed; the field keeps its value. A
// text field's editor takes no more characters than the field holds.
//
// The grid takes the records of the dataset (its record list) when it opens
// or is refreshed, and after an insert was posted or a record of a query or
// memory dataset was deleted; it reads a row only when it is shown or
// chosen, so a grid over a large table or query opens and scrolls as fast
// as a small one. Reading rows never moves the dataset nor runs its events.
// A record being inserted shows as an extra last row until it is posted or
// cancelled.
//
// A column with a width keeps it; a column without one is made as wide as
// its title and its widest text among the first 1,000 rows (up to 80
// average characters) each time the rows are taken, a number column at
// least as wide as a value of six digits (fewer when its mask has fewer)
// with a sign; a value shown later that does not fit widens its column.
// The stretching column (the one marked so, else the last shown one) takes
// the width that is left, never less than its own (its title and widest
// text as above, a longer value shown later included, or the width the
// user gave it); a column the user widens or narrows makes it give or take
// the difference.

#include <QAbstractTableModel>
#include <QPointer>
#include <QTableView>
#include <vector>

#include "platform/db/Database.h"
#include "platform/db/DataSource.h"
#include "platform/db/RecordList.h"
#include "platform/widgets/SourceConnections.h"

namespace orv::ui {

struct GridColumn {
    QString field{};
    QString title{};    // empty: the field name
    int width = 0;      // pixels; 0: as wide as its title and widest text
    QString format{};   // display mask; empty: the field's display text
    bool readOnly = false;
    bool hidden = false;
    bool stretch = false;   // takes the width the others leave
};

class DatasetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DatasetModel(QObject *parent = nullptr);

    void setDataSource(db::DataSource *source);
    db::DataSource *dataSource() const { return m_source; }
    void setColumns(const std::vector<GridColumn> &columns);
    const std::vector<GridColumn> &columns() const { return m_columns; }
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    bool isReadOnly() const { return m_readOnly; }
    // A shown column's field is a number; its display mask (the column's,
    // else the field's own).
    bool isNumeric(int column) const;
    QString displayMask(int column) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // Why the field of the cell would not take this typed text; empty when it would.
    QString textError(const QModelIndex &index, const QString &text) const;
    // The most characters the cell's field holds; 0 for no limit.
    int maxLength(int column) const;

    // The row of the dataset's current record; -1 when none.
    int currentRow() const;
    // Moves the dataset to the record of row; false when it has none.
    bool moveTo(int row);
    // Reads the records again. sameColumns: the records are those shown
    // before, less or more one (a record posted or deleted), so the grid's
    // columns keep their widths.
    void reload(bool sameColumns = false);
    bool lastReloadKeepsWidths() const { return m_keepWidths; }

signals:
    // The dataset moved to another record (by anything but moveTo).
    void currentMoved(int row);

private:
    struct Row {
        qint64 rowId = 0;
        bool read = false;
        QStringList display;
        QStringList edit;
    };
    struct ShownColumn {
        GridColumn column;
        bool numeric = false;
        bool writable = false;
        QString fieldMask{};   // the field's own display format
    };
    bool writeCell(const QModelIndex &index, const QVariant &value, int role);
    void resolveColumns();
    void refreshRow(int row);
    Row readRow(db::Dataset &ds) const;
    const Row &rowAt(int row) const;   // read from the record list when needed
    void recordChanged();
    void stateChanged();
    void fieldChanged();
    void updateCurrentRow();
    db::Dataset *dataset() const;

    QPointer<db::DataSource> m_source;
    std::vector<GridColumn> m_columns;   // as set
    std::vector<ShownColumn> m_shown;    // in use
    std::unique_ptr<db::RecordList> m_list;
    mutable std::vector<Row> m_rows;
    SourceConnections m_connections;
    bool m_readOnly = false;
    bool m_busy = false;
    int m_insertRow = -1;   // the row of a record being inserted
    bool m_keepWidths = false;
};

class DBGrid : public QTableView {
    Q_OBJECT
public:
    explicit DBGrid(QWidget *parent = nullptr);

    void setDataSource(db::DataSource *source);
    db::DataSource *dataSource() const { return m_model->dataSource(); }
    void setColumns(const std::vector<GridColumn> &columns);
    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return m_model->isReadOnly(); }
    DatasetModel *datasetModel() const { return m_model; }

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    // The cell Tab (or Enter) goes to from `from`, Shift+Tab when backwards;
    // `from` itself when there is none.
    QModelIndex nextCell(const QModelIndex &from, bool backwards) const;
    // Tab or Enter on the last cell of the last row; true when it was taken.
    virtual bool atLastCell() { return false; }
    // Moves as Tab (Enter) or Shift+Tab does, from a cell editor too.
    void moveToNextCell(bool backwards);
    // Why a text typed in the cell is refused; empty when it is taken.
    virtual QString cellRefusal(const QModelIndex &index, const QString &text) const;
    // The open cell editor's text can be taken (or no editor is open, or its
    // text was not changed); otherwise the reason is shown and the editor
    // stays, and the answer is false.
    bool editorAccepted();
    void mousePressEvent(QMouseEvent *event) override;

private:
    void applyColumns();
    int contentWidth(int column) const;
    int sampleWidth(int column) const;
    int cellWidth(const QModelIndex &index) const;
    int stretchColumn() const;
    void fitStretchColumn();
    void growColumns(const QModelIndex &topLeft, const QModelIndex &bottomRight);
    void columnResized(int column, int newWidth);
    void followDataset(int row);

    DatasetModel *m_model;
    bool m_following = false;
    bool m_sizing = false;
    bool m_refusing = false;  // a refusal is being shown
    int m_stretchWidth = 0;   // the stretching column's own width
};

} // namespace orv::ui
