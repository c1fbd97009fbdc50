#include "platform/widgets/DBGrid.h"

#include <algorithm>

#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>

#include "platform/core/Format.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/widgets/ErrorBoundary.h"
#include "platform/widgets/FieldLink.h"

namespace orv::ui {

namespace {

class Flag {
public:
    explicit Flag(bool &flag) : m_flag(flag), m_old(flag) { m_flag = true; }
    ~Flag() { m_flag = m_old; }
    Flag(const Flag &) = delete;
    Flag &operator=(const Flag &) = delete;

private:
    bool &m_flag;
    bool m_old;
};

// Rows whose texts decide the width of a column without one.
constexpr int kMeasuredRows = 1000;

QString shownText(const db::Field &field, const QString &format)
{
    if (format.isEmpty() || field.isNull())
        return field.text();
    switch (field.kind()) {
    case db::FieldKind::Integer:
    case db::FieldKind::SmallInt:
    case db::FieldKind::Float:
        return fmt::formatFloat(format, field.asFloat());
    case db::FieldKind::DateTime:
        return fmt::formatDateTime(format, field.asDateTime());
    default:
        return field.text();
    }
}

} // namespace

// ---- model

DatasetModel::DatasetModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

void DatasetModel::setDataSource(db::DataSource *source)
{
    m_connections.clear();
    m_source = source;
    if (source) {
        m_connections.onWholeChange(source, this, guarded(this, [this] { reload(); }));
        m_connections.on(source, &db::DataSource::recordChanged, this, guarded(this, [this] { recordChanged(); }));
        m_connections.on(source, &db::DataSource::stateChanged, this, guarded(this, [this] { stateChanged(); }));
        m_connections.on(source, &db::DataSource::fieldChanged, this, guarded(this, [this] { fieldChanged(); }));
    }
    reload();
}

void DatasetModel::setColumns(const std::vector<GridColumn> &columns)
{
    m_columns = columns;
    reload();
}

db::Dataset *DatasetModel::dataset() const
{
    return m_source ? m_source->dataset() : nullptr;
}

void DatasetModel::resolveColumns()
{
    m_shown.clear();
    db::Dataset *ds = dataset();
    std::vector<GridColumn> columns = m_columns;
    if (columns.empty() && ds && ds->isActive()) {
        for (const QString &name : ds->fieldNames()) {
            GridColumn column;
            column.field = name;
            columns.push_back(column);
        }
    }
    for (const GridColumn &column : columns) {
        ShownColumn shown{column};
        if (db::Field *field = ds && ds->isActive() ? ds->findField(column.field) : nullptr) {
            shown.numeric = field->isNumeric();
            shown.writable = !column.readOnly && !field->isReadOnly() && !field->isCalculated() && !field->isLookup();
        }
        m_shown.push_back(shown);
    }
}

DatasetModel::Row DatasetModel::readRow(db::Dataset &ds) const
{
    Row row;
    row.rowId = ds.bookmark().rowId;
    row.read = true;
    for (const ShownColumn &shown : m_shown) {
        db::Field *field = ds.findField(shown.column.field);
        row.display << (field ? shownText(*field, shown.column.format) : QString());
        row.edit << (field ? field->editText() : QString());
    }
    return row;
}

const DatasetModel::Row &DatasetModel::rowAt(int row) const
{
    Row &r = m_rows[std::size_t(row)];
    db::Dataset *ds = dataset();
    if (!r.read && row != m_insertRow && m_list && ds) {
        const db::Record &record = m_list->at(row);
        ds->readThrough(record, [&] { r = readRow(*ds); });
    }
    return r;
}

void DatasetModel::reload()
{
    if (m_busy)
        return;
    db::Dataset *ds = dataset();
    if (ds && ds->isEditing())
        return;   // read again once the record is posted or cancelled
    m_insertRow = -1;
    Flag busy(m_busy);
    beginResetModel();
    m_rows.clear();
    m_list.reset();
    resolveColumns();
    if (ds && ds->isActive()) {
        try {
            m_list = ds->recordList();
            m_rows.resize(std::size_t(m_list->count()));
        } catch (...) {
            m_rows.clear();
            m_list.reset();
            endResetModel();
            throw;
        }
    }
    endResetModel();
    emit currentMoved(currentRow());
}

int DatasetModel::currentRow() const
{
    if (m_insertRow >= 0)
        return m_insertRow;
    db::Dataset *ds = dataset();
    if (!ds || !ds->isActive())
        return -1;
    const db::Bookmark here = ds->bookmark();
    if (!here.valid || !m_list)
        return -1;
    const int row = m_list->placeOf(here);
    return row < int(m_rows.size()) ? row : -1;
}

bool DatasetModel::moveTo(int row)
{
    db::Dataset *ds = dataset();
    if (!ds || row < 0 || row >= int(m_rows.size()))
        return false;
    if (row == currentRow())
        return true;
    const qint64 target = rowAt(row).rowId;
    if (ds->isEditing()) {
        // Leaving a changed record posts it.
        const int before = currentRow();
        const bool inserting = m_insertRow >= 0;
        {
            Flag busy(m_busy);
            ds->post();
        }
        if (inserting) {
            m_insertRow = -1;
            reload();   // the new record takes its place in the order
        } else {
            refreshRow(before);
        }
    }
    Flag busy(m_busy);
    return ds->gotoBookmark(db::Bookmark{target, true});
}

void DatasetModel::refreshRow(int row)
{
    db::Dataset *ds = dataset();
    if (!ds || row < 0 || row >= int(m_rows.size()))
        return;
    const qint64 rowId = rowAt(row).rowId;
    m_rows[std::size_t(row)] = readRow(*ds);
    m_rows[std::size_t(row)].rowId = rowId;
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void DatasetModel::updateCurrentRow()
{
    db::Dataset *ds = dataset();
    if (m_list && m_insertRow < 0 && m_list->count() != int(m_rows.size())) {
        reload();   // a record of a query or memory dataset was deleted
        return;
    }
    const int row = currentRow();
    if (row < 0 && ds && ds->isActive() && !ds->isEditing() && !ds->isEmpty()) {
        reload();   // a record the grid has not read yet
        return;
    }
    refreshRow(row);
    emit currentMoved(row);
}

void DatasetModel::recordChanged()
{
    if (!m_busy)
        updateCurrentRow();
}

void DatasetModel::stateChanged()
{
    if (m_busy)
        return;
    db::Dataset *ds = dataset();
    if (!ds || !ds->isActive()) {
        m_insertRow = -1;
        reload();
        return;
    }
    if (ds->state() == db::Dataset::State::Insert) {
        // The new record shows as an extra last row until it is posted.
        if (m_insertRow < 0) {
            m_insertRow = int(m_rows.size());
            beginInsertRows({}, m_insertRow, m_insertRow);
            m_rows.push_back(readRow(*ds));
            m_rows.back().rowId = -1;
            endInsertRows();
        }
        refreshRow(m_insertRow);
        emit currentMoved(m_insertRow);
        return;
    }
    if (m_insertRow >= 0 && !ds->isEditing()) {
        m_insertRow = -1;   // posted or cancelled
        reload();
        return;
    }
    updateCurrentRow();
}

void DatasetModel::fieldChanged()
{
    if (!m_busy)
        refreshRow(currentRow());
}

int DatasetModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int DatasetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_shown.size());
}

QVariant DatasetModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_rows.size()) || index.column() >= int(m_shown.size()))
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        try {
            const Row &row = rowAt(index.row());
            return (role == Qt::DisplayRole ? row.display : row.edit).value(index.column());
        } catch (...) {
            return {};   // a row that cannot be read shows empty; the next action reports why
        }
    case Qt::TextAlignmentRole:
        return m_shown[std::size_t(index.column())].numeric ? int(Qt::AlignRight | Qt::AlignVCenter)
                                                            : int(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

bool DatasetModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    try {
        return writeCell(index, value, role);
    } catch (...) {
        handleError(this, std::current_exception());
        return false;
    }
}

bool DatasetModel::writeCell(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    db::Dataset *ds = dataset();
    if (!moveTo(index.row()))
        return false;
    db::Field *field = ds->findField(m_shown[std::size_t(index.column())].column.field);
    if (!field)
        return false;
    {
        Flag busy(m_busy);
        if (!ds->isEditing() && !(m_source->edit() && ds->isEditing()))
            return false;
        writeTypedText(*field, value.toString());
    }
    refreshRow(index.row());
    return true;
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= int(m_shown.size()))
        return QAbstractTableModel::headerData(section, orientation, role);
    const GridColumn &column = m_shown[std::size_t(section)].column;
    return column.title.isEmpty() ? column.field : column.title;
}

Qt::ItemFlags DatasetModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (!index.isValid() || m_readOnly || index.column() >= int(m_shown.size()) || !m_source)
        return flags;
    db::Dataset *ds = dataset();
    const bool mayEdit = ds && ds->isActive() && (ds->isEditing() || m_source->autoEdit());
    if (mayEdit && m_shown[std::size_t(index.column())].writable)
        flags |= Qt::ItemIsEditable;
    return flags;
}

// ---- view

DBGrid::DBGrid(QWidget *parent)
    : QTableView(parent)
    , m_model(new DatasetModel(this))
{
    setModel(m_model);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed);
    setTabKeyNavigation(true);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    connect(m_model, &DatasetModel::currentMoved, this, &DBGrid::followDataset);
    connect(m_model, &QAbstractItemModel::modelReset, this, &DBGrid::applyColumns);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int column, int, int newWidth) { columnResized(column, newWidth); });
}

void DBGrid::setDataSource(db::DataSource *source)
{
    m_model->setDataSource(source);
}

void DBGrid::setColumns(const std::vector<GridColumn> &columns)
{
    m_model->setColumns(columns);
}

void DBGrid::setReadOnly(bool readOnly)
{
    m_model->setReadOnly(readOnly);
    setEditTriggers(readOnly ? QAbstractItemView::NoEditTriggers
                             : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                   | QAbstractItemView::AnyKeyPressed);
}

void DBGrid::applyColumns()
{
    const auto &columns = m_model->columns();
    {
        Flag sizing(m_sizing);
        for (int i = 0; i < m_model->columnCount(); ++i) {
            const GridColumn column = i < int(columns.size()) ? columns[std::size_t(i)] : GridColumn{};
            setColumnHidden(i, column.hidden);
            setColumnWidth(i, column.width > 0 ? column.width : contentWidth(i));
        }
    }
    const int last = lastShownColumn();
    m_lastWidth = last >= 0 ? columnWidth(last) : 0;
    fitLastColumn();
}

int DBGrid::contentWidth(int column) const
{
    // The widest text by the font decides; the delegate then gives that
    // cell's width with its margins.
    const QFontMetrics metrics(font());
    int widest = -1;
    int widestRow = -1;
    for (int row = 0; row < std::min(m_model->rowCount(), kMeasuredRows); ++row) {
        const int width = metrics.horizontalAdvance(m_model->index(row, column).data().toString());
        if (width > widest) {
            widest = width;
            widestRow = row;
        }
    }
    int width = horizontalHeader()->sectionSizeHint(column);
    if (widestRow >= 0)
        width = std::max(width, sizeHintForIndex(m_model->index(widestRow, column)).width() + (showGrid() ? 1 : 0));
    return std::min(width, metrics.averageCharWidth() * 80);
}

int DBGrid::lastShownColumn() const
{
    for (int i = m_model->columnCount() - 1; i >= 0; --i)
        if (!isColumnHidden(i))
            return i;
    return -1;
}

void DBGrid::fitLastColumn()
{
    const int last = lastShownColumn();
    if (last < 0)
        return;
    int others = 0;
    for (int i = 0; i < m_model->columnCount(); ++i)
        if (i != last && !isColumnHidden(i))
            others += columnWidth(i);
    Flag sizing(m_sizing);
    setColumnWidth(last, std::max(m_lastWidth, viewport()->width() - others));
}

void DBGrid::columnResized(int column, int newWidth)
{
    if (m_sizing)
        return;
    if (column == lastShownColumn())
        m_lastWidth = newWidth;   // the user's width is its own from now on
    else
        fitLastColumn();
}

bool DBGrid::viewportEvent(QEvent *event)
{
    const bool result = QTableView::viewportEvent(event);
    if (event->type() == QEvent::Resize)
        fitLastColumn();
    return result;
}

void DBGrid::followDataset(int row)
{
    Flag following(m_following);
    if (row < 0) {
        selectionModel()->clearCurrentIndex();
        return;
    }
    int column = currentIndex().isValid() ? currentIndex().column() : 0;
    while (column < m_model->columnCount() - 1 && isColumnHidden(column))
        ++column;
    setCurrentIndex(m_model->index(row, column));
}

void DBGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    {
        // The base closes an editor left open on the previous cell; that is
        // no Enter, so it must not move on.
        Flag changing(m_changingCurrent);
        QTableView::currentChanged(current, previous);
    }
    if (m_following || !current.isValid() || current.row() == previous.row())
        return;
    try {
        m_model->moveTo(current.row());
        // Posting a new record reads the rows again, which can move the
        // chosen record to another row.
        if (const int row = m_model->currentRow(); row != currentIndex().row())
            followDataset(row);
    } catch (...) {
        // The record could not be left (a refused post): stay on it.
        handleError(this, std::current_exception());
        Flag following(m_following);
        setCurrentIndex(previous);
    }
}

QModelIndex DBGrid::nextCell(const QModelIndex &from, bool backwards) const
{
    const int columns = m_model->columnCount();
    const int rows = m_model->rowCount();
    int row = from.row();
    int column = from.column();
    for (int steps = 0; steps < columns * 2; ++steps) {
        column += backwards ? -1 : 1;
        if (column >= columns) {
            if (row + 1 >= rows)
                return from;
            ++row;
            column = 0;
        } else if (column < 0) {
            if (row == 0)
                return from;
            --row;
            column = columns - 1;
        }
        if (!isColumnHidden(column))
            return m_model->index(row, column);
    }
    return from;
}

void DBGrid::keyPressEvent(QKeyEvent *event)
{
    const QModelIndex current = currentIndex();
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
        if (current.isValid())
            setCurrentIndex(nextCell(current, false));
        event->accept();
        return;
    case Qt::Key_Backtab:
        if (current.isValid())
            setCurrentIndex(nextCell(current, true));
        event->accept();
        return;
    case Qt::Key_Escape:
        if (db::Dataset *ds = dataSource() ? dataSource()->dataset() : nullptr; ds && ds->isEditing()) {
            guarded(this, [ds] { ds->cancel(); })();
            event->accept();
            return;
        }
        break;
    default:
        break;
    }
    QTableView::keyPressEvent(event);
}

void DBGrid::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Enter in a cell editor commits and goes to the next cell, as Tab does.
    const QModelIndex current = currentIndex();
    if (hint == QAbstractItemDelegate::SubmitModelCache && !m_changingCurrent) {
        QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
        if (current.isValid())
            setCurrentIndex(nextCell(current, false));
        return;
    }
    QTableView::closeEditor(editor, hint);
}

} // namespace orv::ui
