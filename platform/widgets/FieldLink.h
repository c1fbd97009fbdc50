#pragma once
// The bond between one data-aware control and one field of a data source.
//
// - The link asks its control to show the field anew (signal reload) when
//   the record moves, the dataset's state changes (edit, insert, post,
//   cancel), it is refreshed, opened or closed, or the field changes. While
//   the dataset's controls are disabled the data source is silent, so the
//   control keeps what it shows until they are enabled again.
// - Before a user change the control calls beginChange(): it is allowed when
//   the dataset is editing already, or when the data source's automatic edit
//   is on (the record is then put in edit state); never on a read-only field
//   or a control whose "readOnly" property is set. A refused change is undone
//   by the control (it reloads).
// - Typed text goes to the field through writeText(): text the field cannot
//   take (not a number, not a date, out of range) leaves the field empty,
//   silently, whatever the dataset's own guard setting; no error of typed
//   text leaves the control. Other errors of an edit or a write (a record
//   that is gone, a rule that refuses) go to orv::ui::handleError.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include "platform/db/Database.h"
#include "platform/db/DataSource.h"
#include "platform/widgets/SourceConnections.h"

class QWidget;

namespace orv::ui {

// Typed text into a field: what the field cannot take clears it, silently.
void writeTypedText(db::Field &field, const QString &text);

class FieldLink : public QObject {
    Q_OBJECT
public:
    explicit FieldLink(QWidget *control);

    void setDataSource(db::DataSource *source);
    db::DataSource *dataSource() const { return m_source; }
    void setFieldName(const QString &name);
    QString fieldName() const { return m_fieldName; }

    db::Dataset *dataset() const;
    // The field in the open dataset; nullptr when closed or absent.
    db::Field *field() const;
    bool isEditing() const;      // the dataset is in edit or insert state

    bool canModify() const;      // a change would be allowed (no side effect)
    bool beginChange();          // see above; may start an edit
    void writeText(const QString &text);
    void writeValue(const QVariant &value);

    // Display helpers: what the control shows for the field.
    QString displayText() const;
    QString editText() const;

signals:
    void reload();

private:
    void connectSource();
    void sourceFieldChanged(db::Field *field);
    void requestReload();

    QWidget *m_control;
    QPointer<db::DataSource> m_source;
    QString m_fieldName;
    SourceConnections m_connections;
    int m_busy = 0;   // own writes: no reload for them
};

} // namespace orv::ui
