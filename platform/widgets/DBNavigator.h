#pragma once
// Record navigator: up to ten buttons on a data source (first, prior, next,
// last, insert, delete, edit, post, cancel, refresh), enabled as the
// dataset's state allows. After a button did its work, clicked(button) is
// emitted. Before anything else, the edit that has the focus in the
// navigator's window hands its text over as leaving it does
// (handOverFocusedEdit); when it refuses, the button does nothing (cancel
// throws the typing away and checks nothing). Deleting
// asks for confirmation only when confirmDelete is on, or asks the owner's
// own question when one is set.
// A before-action handler runs first on every click; when it returns false
// the button does nothing more (no question, no clicked), so a form can do
// that button's work in its own way (for example a delete that checks and
// removes under one write lock).

#include <functional>

#include <QHash>
#include <QPointer>
#include <QWidget>

#include "platform/db/Database.h"
#include "platform/db/DataSource.h"
#include "platform/widgets/SourceConnections.h"

class QToolButton;

namespace orv::ui {

class DBNavigator : public QWidget {
    Q_OBJECT
public:
    enum Button { First, Prior, Next, Last, Insert, Delete, Edit, Post, Cancel, Refresh };
    Q_ENUM(Button)
    static constexpr int ButtonCount = 10;

    explicit DBNavigator(QWidget *parent = nullptr);

    void setDataSource(db::DataSource *source);
    db::DataSource *dataSource() const { return m_source; }

    void setVisibleButtons(const QList<Button> &buttons);
    void setHints(const QStringList &hints);   // in button order, for all ten
    void setConfirmDelete(bool on) { m_confirmDelete = on; }
    using BeforeAction = std::function<bool(Button)>;
    void setBeforeAction(BeforeAction handler) { m_beforeAction = std::move(handler); }
    // Asked before every delete instead of the navigator's own box; false
    // keeps the record. An empty function removes it.
    void setDeleteQuestion(std::function<bool()> ask) { m_deleteQuestion = std::move(ask); }
    QToolButton *button(Button which) const { return m_buttons[which]; }

    // Does what a click of the button does (also when it is disabled: no-op).
    void click(Button which);

signals:
    void clicked(orv::ui::DBNavigator::Button button);

private:
    void run(Button which);
    void updateButtons();

    QPointer<db::DataSource> m_source;
    QToolButton *m_buttons[ButtonCount] = {};
    SourceConnections m_connections;
    bool m_confirmDelete = false;
    BeforeAction m_beforeAction;
    std::function<bool()> m_deleteQuestion;
};

} // namespace orv::ui
