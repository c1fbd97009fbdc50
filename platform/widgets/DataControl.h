#pragma once
// Pieces every data-aware control shares: DataControl gives the data source
// and field properties (a mixin beside the Qt widget base), LineEditBinding
// does the work for the single-line edits (DBEdit, DBButtonEdit, DBDateEdit):
// it shows the field's edit text while the edit has the focus and its display
// text otherwise, limits a text field's edit to the field's width (a number's
// edit keeps the maximum length it was given), and hands every user change
// to the field. The first key typed starts the change (the record goes into
// edit state when the data source allows it, else the typing is undone),
// whatever the text is. Typed text that the field cannot take (no number, a date
// that does not exist, a value outside the field's range) is not handed on:
// the field holds what it held before the typing began, and when the edit is
// left for another control the reason is shown and the edit keeps the focus
// and the text as typed. The binding is a
// member of its edit: it goes before the QLineEdit part does and takes its
// event filter with it, so the focus-out that a widget's destruction sends
// never reaches it while the edit is half destroyed.

#include <QObject>
#include <QString>
#include <QVariant>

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
    // The edit holds typed text that its field cannot take.
    bool refused() const;

    QLineEdit *m_edit;
    FieldLink *m_link;
    QVariant m_before;          // the field's value when the typing began
    bool m_typing = false;      // m_before holds it
    bool m_telling = false;     // the refusal is being shown
};

} // namespace orv::ui
