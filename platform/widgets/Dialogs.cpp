/*
 * dialogs() hands out the ScriptedDialogs installed last that is still alive, else one shared
 * WidgetDialogService that runs the real Qt boxes. Each ScriptedDialogs remembers the service it
 * replaced and puts it back as it is destroyed, so nested ones unwind in reverse order. Scripted
 * answers are used first in, first out: modal runs take from one queue, and file and folder
 * dialogs take from another. A run that finds its queue empty is counted as unanswered and returns
 * Rejected or an empty name.
 */
#include "platform/widgets/Dialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace orv::ui {

namespace {

WidgetDialogService &widgetService()
{
    static WidgetDialogService service;
    return service;
}

// Returned by reference so the ScriptedDialogs constructor and destructor can set it; null means
// none is installed.
DialogService *&installed()
{
    static DialogService *current = nullptr;
    return current;
}

} // namespace

DialogService &dialogs()
{
    DialogService *current = installed();
    return current ? *current : widgetService();
}

// ---- the real dialogs

void WidgetDialogService::message(MessageKind kind, const QString &title, const QString &text, QWidget *parent)
{
    QMessageBox::Icon icon = QMessageBox::Information;
    if (kind == MessageKind::Warning)
        icon = QMessageBox::Warning;
    else if (kind == MessageKind::Error)
        icon = QMessageBox::Critical;
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    // Shown as written: a name with "<b>" in it is no markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

int WidgetDialogService::exec(QDialog &dialog)
{
    return dialog.exec();
}

QString WidgetDialogService::openFileName(QWidget *parent, const QString &title, const QString &dir, const QString &filter)
{
    return QFileDialog::getOpenFileName(parent, title, dir, filter);
}

QString WidgetDialogService::saveFileName(QWidget *parent, const QString &title, const QString &dir, const QString &filter,
                                          Overwrite overwrite)
{
    return QFileDialog::getSaveFileName(parent, title, dir, filter, nullptr,
                                        overwrite == Overwrite::DontConfirm ? QFileDialog::DontConfirmOverwrite
                                                                            : QFileDialog::Options());
}

QString WidgetDialogService::existingDirectory(QWidget *parent, const QString &title, const QString &dir)
{
    return QFileDialog::getExistingDirectory(parent, title, dir);
}

// ---- stated answers

ScriptedDialogs::ScriptedDialogs()
    : m_previous(installed())
{
    installed() = this;
}

ScriptedDialogs::~ScriptedDialogs()
{
    // Puts back the service this one replaced, so an outer ScriptedDialogs is in force again.
    installed() = m_previous;
}

void ScriptedDialogs::answerNext(int result)
{
    // A plain result is wrapped as an answer that ignores the dialog.
    m_answers.push_back([result](QDialog &) { return result; });
}

void ScriptedDialogs::answerNext(DialogAnswer answer)
{
    m_answers.push_back(std::move(answer));
}

void ScriptedDialogs::answerNextFile(const QString &name)
{
    m_files.push_back(name);
}

QStringList ScriptedDialogs::messageTexts() const
{
    QStringList texts;
    for (const Message &m : m_messages)
        texts << m.text;
    return texts;
}

bool ScriptedDialogs::allAnswersUsed() const
{
    return m_answers.empty() && m_files.empty();
}

void ScriptedDialogs::clear()
{
    m_answers.clear();
    m_files.clear();
    m_messages.clear();
    m_dialogs.clear();
    m_unanswered = 0;
}

void ScriptedDialogs::message(MessageKind kind, const QString &title, const QString &text, QWidget *)
{
    m_messages.push_back({kind, title, text});
}

int ScriptedDialogs::exec(QDialog &dialog)
{
    m_dialogs << dialog.objectName();
    int result = QDialog::Rejected;
    if (m_answers.empty()) {
        ++m_unanswered;
    } else {
        DialogAnswer answer = std::move(m_answers.front());
        m_answers.pop_front();
        // Cleared to Rejected first, so KeepResult on a dialog whose answer never called done()
        // gives Rejected rather than a result left from an earlier run.
        dialog.setResult(QDialog::Rejected);
        result = answer(dialog);
        if (result == KeepResult)
            result = dialog.result();
    }
    // The dialog is left as a finished exec would leave it; for example,
    // answerNext(QDialog::Accepted) makes its result() Accepted.
    dialog.setResult(result);
    dialog.hide();
    return result;
}

QString ScriptedDialogs::nextFile(const QString &title)
{
    // The title is recorded even when no name is stated.
    m_dialogs << title;
    if (m_files.empty()) {
        ++m_unanswered;
        return {};
    }
    QString name = m_files.front();
    m_files.pop_front();
    return name;
}

QString ScriptedDialogs::openFileName(QWidget *, const QString &title, const QString &, const QString &)
{
    return nextFile(title);
}

QString ScriptedDialogs::saveFileName(QWidget *, const QString &title, const QString &, const QString &,
                                      Overwrite overwrite)
{
    QString name = nextFile(title);
    // Only a stated, non-empty name of a file that exists records the overwrite question; it
    // counts as answered Yes, since the name is still returned.
    if (overwrite == Overwrite::Confirm && !name.isEmpty() && QFileInfo::exists(name))
        m_dialogs << title + OverwriteQuestion;
    return name;
}

QString ScriptedDialogs::existingDirectory(QWidget *, const QString &title, const QString &)
{
    return nextFile(title);
}

} // namespace orv::ui
