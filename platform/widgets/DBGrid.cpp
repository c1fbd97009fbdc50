/*
 * Shows a dataset as a table that can be edited. DatasetModel reads rows lazily through a record
 * list and follows the data source's signals. DBGrid sizes the columns, keeps the current cell on
 * the dataset's current record and refuses to leave a cell whose text the field cannot take.
 * Moving to another row posts a record being edited, and a new record shows as an extra last row
 * until it is posted or cancelled. m_busy stops the model from reacting to signals that its own
 * post, edit and move calls raise; m_following and m_sizing do the same for the view's own changes
 * of the current cell and of column widths.
 */
#include "platform/widgets/DBGrid.h"

#include <algorithm>

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionViewItem>

#include "platform/core/Format.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/EditHandOver.h"
#include "platform/widgets/ErrorBoundary.h"
#include "platform/widgets/FieldLink.h"

namespace orv::ui {

namespace {

// Sets a flag for the life of a scope and restores its earlier value on exit, also when an
// exception leaves the scope. A nested use therefore leaves an outer true in place.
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

// A column format applies only to integer, small integer, float and date-time fields that hold a
// value; a null field or an empty format shows the field's own text.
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

// The old connections are dropped first, so a replaced source no longer reaches the model. A whole
// change reloads everything, while record, state and field changes take the cheaper paths below.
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
    // With no configured columns, an active dataset shows each of its fields in field order.
    if (columns.empty() && ds && ds->isActive()) {
        for (const QString &name : ds->fieldNames()) {
            GridColumn column;
            column.field = name;
            columns.push_back(column);
        }
    }
    for (const GridColumn &column : columns) {
        ShownColumn shown{column};
        // A field that is not found, or an inactive dataset, leaves the ShownColumn defaults.
        // Writable needs both the column and the field to allow edits, and the field must be
        // neither calculated nor a lookup.
        if (db::Field *field = ds && ds->isActive() ? ds->findField(column.field) : nullptr) {
            shown.numeric = field->isNumeric();
            shown.fieldMask = field->def().displayFormat;
            shown.writable = !column.readOnly && !field->isReadOnly() && !field->isCalculated() && !field->isLookup();
        }
        m_shown.push_back(shown);
    }
}

// Reads the record the dataset is positioned on, one display text (through the column format) and
// one edit text per shown column, and empty texts for unknown fields.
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

// Rows are read when first asked for: readThrough runs readRow while the dataset is on that row's
// record. The insert row has no record in the list and is never read here. This const method fills
// in m_rows.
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

// m_busy blocks a reload from re-entering itself through the signals it causes. sameColumns is
// kept so that the view's column sizing afterwards can keep the widths it has.
void DatasetModel::reload(bool sameColumns)
{
    if (m_busy)
        return;
    db::Dataset *ds = dataset();
    if (ds && ds->isEditing())
        return;   // read again once the record is posted or cancelled
    m_keepWidths = sameColumns;
    m_insertRow = -1;
    Flag busy(m_busy);
    beginResetModel();
    m_rows.clear();
    m_list.reset();
    resolveColumns();
    if (ds && ds->isActive()) {
        // Only the count comes from the record list here; each row stays unread until it is shown
        // or measured.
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
    // Views hear the current row after every reset, or -1 when there is none.
    emit currentMoved(currentRow());
}

bool DatasetModel::isNumeric(int column) const
{
    return column >= 0 && column < int(m_shown.size()) && m_shown[std::size_t(column)].numeric;
}

QString DatasetModel::displayMask(int column) const
{
    if (column < 0 || column >= int(m_shown.size()))
        return {};
    const ShownColumn &shown = m_shown[std::size_t(column)];
    // The column's own format takes precedence over the field's display format.
    return shown.column.format.isEmpty() ? shown.fieldMask : shown.column.format;
}

QString DatasetModel::textError(const QModelIndex &index, const QString &text) const
{
    db::Dataset *ds = dataset();
    if (!ds || !index.isValid() || index.column() >= int(m_shown.size()))
        return {};
    const db::Field *field = ds->findField(m_shown[std::size_t(index.column())].column.field);
    return field ? field->textError(text) : QString();
}

int DatasetModel::maxLength(int column) const
{
    db::Dataset *ds = dataset();
    if (!ds || column < 0 || column >= int(m_shown.size()))
        return 0;
    const db::Field *field = ds->findField(m_shown[std::size_t(column)].column.field);
    // Only text fields report a length; 0 means the editor gets no limit.
    return field && field->kind() == db::FieldKind::Text ? field->size() : 0;
}

// While inserting, the current row is the extra last row. Otherwise the current bookmark is looked
// up in the list, and a place at or past the known rows (for example 10 when there are 10 rows)
// gives -1.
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
    // The target is taken by rowId before any post, so the move still reaches the chosen record
    // after a reload has reordered the rows.
    const qint64 target = rowAt(row).rowId;
    if (ds->isEditing()) {
        // Leaving a changed record posts it.
        const int before = currentRow();
        const bool inserting = m_insertRow >= 0;
        {
            // Posting with m_busy set keeps the post's signals from updating the model halfway;
            // the model is brought up to date just below instead.
            Flag busy(m_busy);
            ds->post();
        }
        if (inserting) {
            m_insertRow = -1;
            reload(true);   // the new record takes its place in the order
        } else {
            // The dataset is still on the record just posted, which refreshRow needs.
            refreshRow(before);
        }
    }
    Flag busy(m_busy);
    return ds->gotoBookmark(db::Bookmark{target, true});
}

// Reads the row again from the dataset's current record, which must be that row's record, and
// keeps the stored rowId, so the insert row keeps -1.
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
    // Outside an insert, a list count that differs from the rows known means a record disappeared,
    // so the rows are read again with the widths kept.
    if (m_list && m_insertRow < 0 && m_list->count() != int(m_rows.size())) {
        reload(true);   // a record of a query or memory dataset was deleted
        return;
    }
    const int row = currentRow();
    // A current record that the grid cannot place, in a dataset that is neither editing nor empty,
    // leads to a full reload.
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
    // The extra row is appended only once per insert; later state signals of the same insert just
    // read it again.
    if (ds->state() == db::Dataset::State::Insert) {
        // The new record shows as an extra last row until it is posted.
        if (m_insertRow < 0) {
            // With 5 rows the new record becomes row 5 and the row count becomes 6.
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
    // Leaving the edit states while an insert row is shown means it was posted or cancelled;
    // reading the rows again puts a posted record in its place.
    if (m_insertRow >= 0 && !ds->isEditing()) {
        m_insertRow = -1;   // posted or cancelled
        reload(true);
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

// Rows are read lazily on display, so showing a cell can read a record.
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

// An error while writing goes to handleError, and the write reports false to the view.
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
    // flags() decides what may be edited, so read-only grids, columns that are not writable and
    // datasets that can neither edit nor edit automatically are refused here as well.
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    db::Dataset *ds = dataset();
    // Writing a cell first makes its row current, which posts another record being edited.
    if (!moveTo(index.row()))
        return false;
    db::Field *field = ds->findField(m_shown[std::size_t(index.column())].column.field);
    if (!field)
        return false;
    // Text the field cannot take is never written (the grid refuses it
    // before the cell is left; this is the last guard).
    if (!field->textError(value.toString()).isEmpty())
        return false;
    {
        Flag busy(m_busy);
        // When the dataset is not editing, the source is asked to start editing; the write goes
        // ahead only if the dataset is editing afterwards.
        if (!ds->isEditing() && !(m_source->edit() && ds->isEditing()))
            return false;
        writeTypedText(*field, value.toString());
    }
    // The row is read again so its texts show the value as the field holds it after the write.
    refreshRow(index.row());
    return true;
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= int(m_shown.size()))
        return QAbstractTableModel::headerData(section, orientation, role);
    const GridColumn &column = m_shown[std::size_t(section)].column;
    // An empty title shows the field name.
    return column.title.isEmpty() ? column.field : column.title;
}

Qt::ItemFlags DatasetModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (!index.isValid() || m_readOnly || index.column() >= int(m_shown.size()) || !m_source)
        return flags;
    db::Dataset *ds = dataset();
    // Cells may be edited while the dataset is editing, or while the source's autoEdit would start
    // editing.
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
    // Row height is the font's height plus 6 pixels.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    // The view follows the row the model reports. A reset applies the column sizes again, changed
    // data can widen columns, and header resizes refill the stretch column.
    connect(m_model, &DatasetModel::currentMoved, this, &DBGrid::followDataset);
    connect(m_model, &QAbstractItemModel::modelReset, this, &DBGrid::applyColumns);
    connect(m_model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &topLeft, const QModelIndex &bottomRight) { growColumns(topLeft, bottomRight); });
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
    // Read-only is kept both in the model (no editable flags) and in the view (no edit triggers).
    m_model->setReadOnly(readOnly);
    setEditTriggers(readOnly ? QAbstractItemView::NoEditTriggers
                             : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                   | QAbstractItemView::AnyKeyPressed);
}

void DBGrid::applyColumns()
{
    if (m_model->lastReloadKeepsWidths()) {
        // A record posted or deleted: the columns were measured over the
        // records before (and the new one as it was typed); the current row
        // may still widen them. Measuring every row again would cost each
        // line of a long order as much as opening it.
        const int row = m_model->currentRow();
        if (row >= 0)
            growColumns(m_model->index(row, 0), m_model->index(row, m_model->columnCount() - 1));
        return;
    }
    // Otherwise each column takes its configured width, or the larger of its measured content and,
    // for numbers, a sample width. m_sizing keeps these resizes away from columnResized.
    const auto &columns = m_model->columns();
    {
        Flag sizing(m_sizing);
        for (int i = 0; i < m_model->columnCount(); ++i) {
            const GridColumn column = i < int(columns.size()) ? columns[std::size_t(i)] : GridColumn{};
            setColumnHidden(i, column.hidden);
            setColumnWidth(i, column.width > 0 ? column.width : std::max(contentWidth(i), sampleWidth(i)));
        }
    }
    // The stretch column's measured width becomes its minimum before it fills the space that is
    // left.
    const int stretch = stretchColumn();
    m_stretchWidth = stretch >= 0 ? columnWidth(stretch) : 0;
    fitStretchColumn();
}

int DBGrid::cellWidth(const QModelIndex &index) const
{
    // One pixel is added for the grid line when it is shown.
    return sizeHintForIndex(index).width() + (showGrid() ? 1 : 0);
}

int DBGrid::contentWidth(int column) const
{
    // The widest text by the font decides; the delegate then gives that
    // cell's width with its margins.
    const QFontMetrics metrics(font());
    // Each data() call here reads its row if it was not read yet, so measuring reads up to
    // kMeasuredRows records. Only the widest text then costs a size hint from the delegate.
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
        width = std::max(width, cellWidth(m_model->index(widestRow, column)));
    // The width is at least the header's hint and at most 80 average characters; with an average
    // of 7 pixels that is 560.
    return std::min(width, metrics.averageCharWidth() * 80);
}

// A number column is at least as wide as a negative value of six digits
// (fewer when its mask has fewer) with every decimal the mask shows, so a
// value typed later shows in full from the first row on.
int DBGrid::sampleWidth(int column) const
{
    if (!m_model->isNumeric(column))
        return 0;
    const QString sample = fmt::widestNumberText(m_model->displayMask(column), 6);
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.text = sample;
    option.features |= QStyleOptionViewItem::HasDisplay;
    // The style sizes the sample the way an item view lays out a display text, so the sample width
    // includes the cell margins.
    const int width = style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), this).width();
    return width + (showGrid() ? 1 : 0);
}

// The first visible column marked stretch is chosen, otherwise the last visible column, and -1
// when every column is hidden.
int DBGrid::stretchColumn() const
{
    const auto &columns = m_model->columns();
    for (int i = 0; i < m_model->columnCount(); ++i)
        if (i < int(columns.size()) && columns[std::size_t(i)].stretch && !isColumnHidden(i))
            return i;
    for (int i = m_model->columnCount() - 1; i >= 0; --i)
        if (!isColumnHidden(i))
            return i;
    return -1;
}

// The stretch column fills what the other visible columns leave of the viewport, but never drops
// below m_stretchWidth. With a viewport of 800, others of 600 and m_stretchWidth 150 it gets 200;
// with others of 700 it gets 150.
void DBGrid::fitStretchColumn()
{
    const int stretch = stretchColumn();
    if (stretch < 0)
        return;
    int others = 0;
    for (int i = 0; i < m_model->columnCount(); ++i)
        if (i != stretch && !isColumnHidden(i))
            others += columnWidth(i);
    Flag sizing(m_sizing);
    setColumnWidth(stretch, std::max(m_stretchWidth, viewport()->width() - others));
}

// A value shown that does not fit widens its column (never narrows it); in
// the stretching column it widens the column's own width, below which the
// width left by the others never takes it.
void DBGrid::growColumns(const QModelIndex &topLeft, const QModelIndex &bottomRight)
{
    if (!topLeft.isValid() || !bottomRight.isValid())
        return;
    const auto &columns = m_model->columns();
    const int stretch = stretchColumn();
    const int limit = QFontMetrics(font()).averageCharWidth() * 80;
    bool grown = false;
    for (int column = topLeft.column(); column <= bottomRight.column(); ++column) {
        // Columns with their own width and hidden columns are never widened.
        const bool ownWidth = column < int(columns.size()) && columns[std::size_t(column)].width > 0;
        if (ownWidth || isColumnHidden(column))
            continue;
        for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
            const int needed = std::min(cellWidth(m_model->index(row, column)), limit);
            // In the stretch column only the minimum rises; fitStretchColumn below applies it.
            if (column == stretch) {
                if (needed > m_stretchWidth) {
                    m_stretchWidth = needed;
                    grown = true;
                }
            } else if (needed > columnWidth(column)) {
                Flag sizing(m_sizing);
                setColumnWidth(column, needed);
                grown = true;
            }
        }
    }
    if (grown)
        fitStretchColumn();
}

// Resizes the grid makes itself are ignored. A user's resize of any other column makes the stretch
// column fill what is left.
void DBGrid::columnResized(int column, int newWidth)
{
    if (m_sizing)
        return;
    if (column == stretchColumn())
        m_stretchWidth = newWidth;   // the user's width is its own from now on
    else
        fitStretchColumn();
}

// The base handles the event first; on a resize the stretch column then fills the new width.
bool DBGrid::viewportEvent(QEvent *event)
{
    const bool result = QTableView::viewportEvent(event);
    if (event->type() == QEvent::Resize)
        fitStretchColumn();
    return result;
}

// Follows the dataset's row and keeps the current column. m_following keeps currentChanged from
// moving the dataset back.
void DBGrid::followDataset(int row)
{
    Flag following(m_following);
    if (row < 0) {
        selectionModel()->clearCurrentIndex();
        return;
    }
    int column = currentIndex().isValid() ? currentIndex().column() : 0;
    // A hidden column gives way to the next one to the right, but never past the last column, even
    // when that one is hidden too.
    while (column < m_model->columnCount() - 1 && isColumnHidden(column))
        ++column;
    setCurrentIndex(m_model->index(row, column));
}

void DBGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    // The base hands what an editor left open on the previous cell holds to
    // its field and closes it.
    QTableView::currentChanged(current, previous);
    // Only a change of row moves the dataset. A change of column in the same row, or one the grid
    // made itself to follow the dataset, does nothing more.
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
        // Going back to the previous cell is also marked as following, so it does not try to move
        // the dataset again.
        Flag following(m_following);
        setCurrentIndex(previous);
    }
}

// Steps one column at a time, skips hidden columns and wraps to the next or previous row; when
// there is no row beyond, from is returned. Going backwards wraps to the last column of the
// previous row. The bound of two rows' worth of columns ends the search when the columns are all
// hidden.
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
            // The next row begins at its first cell that can be typed in.
            ++row;
            int first = -1;
            for (int c = 0; c < columns; ++c) {
                if (isColumnHidden(c))
                    continue;
                if (first < 0)
                    first = c;
                if (m_model->flags(m_model->index(row, c)) & Qt::ItemIsEditable)
                    return m_model->index(row, c);
            }
            return first >= 0 ? m_model->index(row, first) : from;
        }
        if (column < 0) {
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

QString DBGrid::cellRefusal(const QModelIndex &index, const QString &text) const
{
    return m_model->textError(index, text);
}

// True when no line editor is open, its text is unchanged, or the field takes it. Otherwise the
// refusal is shown with m_refusing set and the focus goes back to the editor.
bool DBGrid::editorAccepted()
{
    if (state() != QAbstractItemView::EditingState)
        return true;
    const QModelIndex index = currentIndex();
    auto *editor = qobject_cast<QLineEdit *>(indexWidget(index));
    if (!editor || editor->text() == index.data(Qt::EditRole).toString())
        return true;
    const QString refusal = cellRefusal(index, editor->text());
    if (refusal.isEmpty())
        return true;
    noteEditRefused();
    {
        // The message box takes the focus from the editor; with m_refusing set, the filter
        // swallows that focus loss, so the editor stays open and no second message follows.
        Flag refusing(m_refusing);
        dialogs().message(MessageKind::Information, QStringLiteral("Informatie"), refusal, window());
    }
    editor->setFocus(Qt::OtherFocusReason);
    return false;
}

void DBGrid::mousePressEvent(QMouseEvent *event)
{
    // Another cell is chosen only when what was typed can be taken.
    const QModelIndex target = indexAt(event->position().toPoint());
    // Clicking the current cell again, or clicking while no editor is open, goes straight to the
    // base.
    if (state() == QAbstractItemView::EditingState && target != currentIndex() && !editorAccepted()) {
        event->accept();
        return;
    }
    QTableView::mousePressEvent(event);
}

// Nothing moves when the typed text is refused.
void DBGrid::moveToNextCell(bool backwards)
{
    const QModelIndex current = currentIndex();
    if (!current.isValid() || !editorAccepted())
        return;
    const QModelIndex next = nextCell(current, backwards);
    if (next != current) {
        setCurrentIndex(next);   // an open editor is committed and closed on the way
        return;
    }
    // Nowhere to go: what was typed counts all the same.
    if (QWidget *editor = indexWidget(current)) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
    // Only a forward move past the last cell calls atLastCell.
    if (!backwards)
        atLastCell();
}

void DBGrid::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // Keys an editor hands on that leave its cell.
        if (!editorAccepted()) {
            event->accept();
            return;
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
        moveToNextCell(false);
        event->accept();
        return;
    case Qt::Key_Backtab:
        moveToNextCell(true);
        event->accept();
        return;
    case Qt::Key_Escape:
        // Escape cancels a record being edited, an insert included; otherwise the base handles it.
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

bool DBGrid::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    if (!QTableView::edit(index, trigger, event))
        return false;
    // The grid sees the keys of a cell editor before its delegate does.
    if (QWidget *editor = indexWidget(index)) {
        editor->installEventFilter(this);
        // The editor's maximum length follows a text field's size, so text longer than the field
        // holds cannot be typed at all.
        if (auto *line = qobject_cast<QLineEdit *>(editor); line && m_model->maxLength(index.column()) > 0)
            line->setMaxLength(m_model->maxLength(index.column()));
    }
    return true;
}

bool DBGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut && watched != this && watched->isWidgetType()
        && watched == indexWidget(currentIndex())) {
        // The delegate would hand the text to the field and close the
        // editor. Text the field cannot take keeps the editor open: told
        // when the user went elsewhere in the window, silently when the
        // window lost the focus (a message of the grid's own, for one).
        auto *editor = static_cast<QWidget *>(watched);
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        // A click elsewhere in the grid is told by the click itself.
        QWidget *now = QApplication::focusWidget();
        const bool inGrid = now && (now == this || isAncestorOf(now));
        const bool elsewhere = !inGrid && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
        // While a refusal message is showing, the focus loss is swallowed so the editor stays
        // open.
        if (m_refusing)
            return true;
        // Only changed text that the field refuses is held back. The event is consumed so the
        // delegate never commits it, and a message follows only when the focus went elsewhere in
        // this window, outside the grid.
        if (auto *line = qobject_cast<QLineEdit *>(editor);
            line && line->text() != currentIndex().data(Qt::EditRole).toString()
            && !cellRefusal(currentIndex(), line->text()).isEmpty()) {
            if (elsewhere)
                editorAccepted();
            return true;
        }
    }
    if (event->type() == QEvent::KeyPress && watched != this && watched->isWidgetType()
        && watched == indexWidget(currentIndex())) {
        // Enter, Tab and Shift+Tab leave the cell editor for exactly one
        // cell; the delegate would close it once more later and move again.
        const auto *key = static_cast<QKeyEvent *>(event);
        // Enter with Ctrl or Alt stays with the editor; Tab with Shift moves backwards.
        const auto mods = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (mods)
                break;
            moveToNextCell(false);
            return true;
        case Qt::Key_Tab:
            moveToNextCell(key->modifiers() & Qt::ShiftModifier);
            return true;
        case Qt::Key_Backtab:
            moveToNextCell(true);
            return true;
        default:
            break;
        }
    }
    return QTableView::eventFilter(watched, event);
}

void DBGrid::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Moving on is the grid's own (moveToNextCell); a hint to move is dropped.
    const bool moves = hint == QAbstractItemDelegate::EditNextItem || hint == QAbstractItemDelegate::EditPreviousItem
        || hint == QAbstractItemDelegate::SubmitModelCache;
    // Other hints pass to the base unchanged.
    QTableView::closeEditor(editor, moves ? QAbstractItemDelegate::NoHint : hint);
}

} // namespace orv::ui
