#pragma once
// Pieces every data-aware control shares: DataControl gives the data source
// and field properties (a mixin beside the Qt widget base), LineEditBinding
// does the work for the single-line edits (DBEdit, DBButtonEdit, DBDateEdit):
// it shows the field's edit text while the edit has the focus and its display
// text otherwise, limits a text field's edit to the field's width (a number's
// edit keeps the maximum length it was given), and hands every user change
// to the field. The binding is a
// member of its edit: it goes before the QLineEdit part does and takes its
// event filter with it, so the focus-out that a widget's destruction sends
// never reaches it while the edit is half destroyed.

#include <QObject>
#include <QString>

#include "platform/widgets/FieldLink.h"

class QLineEdit;

namespace orv::ui {

class DataControl {
public:
    explicit DataControl(FieldLink *link) : m_link(link) {}
    virtual ~DataControl() = default;

    void setDataSource(db::DataSource *source) { m_link->setDataSource(source); }
    db::DataSource *dataSource() const { return m_link->dataSource(); }
    void setDataField(const QString &name) { m_link->setFieldName(name); }
    QString dataField() const { return m_link->fieldName(); }
    FieldLink *link() const { return m_link; }

private:
    FieldLink *m_link;
};

class LineEditBinding : public QObject {
    Q_OBJECT
public:
    LineEditBinding(QLineEdit *edit, FieldLink *link);
    ~LineEditBinding() override;

    void load();
    // Writes the edit's text after a change that did not come from typing
    // (a pick from a calendar or list); false when the change was refused.
    bool commitText();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void edited(const QString &text);

    QLineEdit *m_edit;
    FieldLink *m_link;
};

} // namespace orv::ui
