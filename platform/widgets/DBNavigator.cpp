/*
 * Builds a row of tool buttons that move through, insert, delete, edit, post, cancel or refresh
 * the dataset of a data source, enabling each to fit the dataset's state. A click calls run, which
 * first hands over the focused edit, then asks the optional before-action hook and, for Delete, a
 * question or confirmation box, and only then calls the dataset. After an action it refreshes the
 * buttons and emits clicked; an action stopped early emits nothing. updateButtons also runs on the
 * source's state, record and field changes.
 */
#include "platform/widgets/DBNavigator.h"

#include <QHBoxLayout>
#include <QMessageBox>
#include <QStyle>
#include <QToolButton>

#include "platform/db/Database.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/EditHandOver.h"
#include "platform/widgets/ErrorBoundary.h"

namespace orv::ui {

namespace {

struct ButtonLook {
    const char *name;
    QStyle::StandardPixmap icon;
};

// Indexed by Button value, so the order must match the Button enumeration; the name becomes the
// button's object name.
constexpr ButtonLook Looks[DBNavigator::ButtonCount] = {
    {"First", QStyle::SP_MediaSkipBackward}, {"Prior", QStyle::SP_MediaSeekBackward},
    {"Next", QStyle::SP_MediaSeekForward},   {"Last", QStyle::SP_MediaSkipForward},
    {"Insert", QStyle::SP_FileIcon},         {"Delete", QStyle::SP_TrashIcon},
    {"Edit", QStyle::SP_FileDialogDetailedView}, {"Post", QStyle::SP_DialogApplyButton},
    {"Cancel", QStyle::SP_DialogCancelButton},  {"Refresh", QStyle::SP_BrowserReload},
};

} // namespace

DBNavigator::DBNavigator(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (int i = 0; i < ButtonCount; ++i) {
        auto *b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(Looks[i].name));
        b->setIcon(style()->standardIcon(Looks[i].icon));
        b->setAutoRaise(true);
        // No focus, so a click leaves focus in the edit that run hands over first.
        b->setFocusPolicy(Qt::NoFocus);
        const auto which = Button(i);
        connect(b, &QToolButton::clicked, this, guarded(this, [this, which] { run(which); }));
        layout->addWidget(b);
        m_buttons[i] = b;
    }
    updateButtons();
}

void DBNavigator::setDataSource(db::DataSource *source)
{
    m_connections.clear();
    m_source = source;
    if (source) {
        // Changes of state, record and field all re-enable the buttons, since each can change bof,
        // eof, emptiness or editing.
        m_connections.onWholeChange(source, this, &DBNavigator::updateButtons,
                                    {&db::DataSource::stateChanged, &db::DataSource::recordChanged});
        m_connections.on(source, &db::DataSource::fieldChanged, this, &DBNavigator::updateButtons);
    }
    updateButtons();
}

void DBNavigator::setVisibleButtons(const QList<Button> &buttons)
{
    // A button not in the list is hidden; an empty list hides them all.
    for (int i = 0; i < ButtonCount; ++i)
        m_buttons[i]->setVisible(buttons.contains(Button(i)));
}

void DBNavigator::setHints(const QStringList &hints)
{
    // Hints go in button order; extra hints are ignored and buttons without one keep their
    // tooltip.
    for (int i = 0; i < ButtonCount && i < hints.size(); ++i)
        m_buttons[i]->setToolTip(hints.at(i));
}

void DBNavigator::click(Button which)
{
    // A disabled button does nothing, so code cannot run an action updateButtons ruled out.
    if (m_buttons[which]->isEnabled())
        m_buttons[which]->click();
}

void DBNavigator::run(Button which)
{
    // What is typed in the focused edit counts first, as when it is left;
    // text it refuses keeps the record as it is. Cancelling throws the
    // typing away, so there is nothing to check. A post checks the record
    // itself, so a form's warning on leaving the edit keeps silent then.
    if (which != Cancel
        && !handOverFocusedEdit(window(), which == Post ? HandOver::BeforeSave : HandOver::BeforeAction)) {
        // The refused hand-over leaves the record as it was; the buttons are brought back in line.
        updateButtons();
        return;
    }
    db::Dataset *ds = m_source ? m_source->dataset() : nullptr;
    // No dataset or an inactive one: nothing happens and clicked is not emitted.
    if (!ds || !ds->isActive())
        return;
    // The hook can veto any action by returning false.
    if (m_beforeAction && !m_beforeAction(which)) {
        updateButtons();
        return;
    }
    switch (which) {
    case First: ds->first(); break;
    case Prior: ds->prior(); break;
    case Next: ds->next(); break;
    case Last: ds->last(); break;
    case Insert: ds->insert(); break;
    case Delete: {
        // A delete question replaces the confirmation box; with neither set, the record is deleted
        // without asking.
        if (m_deleteQuestion) {
            if (!m_deleteQuestion())
                return;
        } else if (m_confirmDelete) {
            QMessageBox box(QMessageBox::Question, QStringLiteral("Bevestigen"), QStringLiteral("Record verwijderen?"),
                            QMessageBox::Yes | QMessageBox::No, window());
            box.setObjectName(QStringLiteral("NavigatorVerwijderen"));
            if (dialogs().exec(box) != QMessageBox::Yes)
                return;
        }
        ds->deleteRecord();
        break;
    }
    case Edit: ds->edit(); break;
    case Post: ds->post(); break;
    case Cancel: ds->cancel(); break;
    case Refresh: ds->refresh(); break;
    }
    updateButtons();
    emit clicked(which);
}

void DBNavigator::updateButtons()
{
    db::Dataset *ds = m_source ? m_source->dataset() : nullptr;
    const bool active = ds && ds->isActive();
    const bool editing = active && ds->isEditing();
    const bool browsing = active && !editing;
    // An inactive dataset counts as empty, disabling Delete and Edit.
    const bool empty = !active || ds->isEmpty();
    // On the first record First and Prior are off, on the last Next and Last; while editing every
    // move is off.
    const bool canBack = browsing && !ds->bof();
    const bool canForward = browsing && !ds->eof();
    m_buttons[First]->setEnabled(canBack);
    m_buttons[Prior]->setEnabled(canBack);
    m_buttons[Next]->setEnabled(canForward);
    m_buttons[Last]->setEnabled(canForward);
    m_buttons[Insert]->setEnabled(browsing);
    m_buttons[Delete]->setEnabled(browsing && !empty);
    m_buttons[Edit]->setEnabled(browsing && !empty);
    m_buttons[Post]->setEnabled(editing);
    m_buttons[Cancel]->setEnabled(editing);
    // Refresh only while browsing, so it never runs over an open edit.
    m_buttons[Refresh]->setEnabled(browsing);
}

} // namespace orv::ui
