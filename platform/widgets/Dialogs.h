#pragma once
// The one way the program shows messages, asks questions and opens the
// standard file dialogs. Everything modal goes through the
// installed DialogService, so a test can answer the next question and read
// the messages shown without any window blocking it.
//
// - By default the real dialogs run (QMessageBox, QDialog::exec,
//   QFileDialog for files and folders).
// - ScriptedDialogs installs itself for its lifetime: questions and modal
//   dialogs take the answers stated beforehand (Rejected when none is left),
//   messages are recorded, file dialogs return the stated names. A save
//   dialog that confirms overwriting records the question it would ask
//   about a stated name that exists (answered Yes), as the real one asks.

#include <deque>
#include <functional>
#include <vector>

#include <QDialog>
#include <QString>

class QWidget;

namespace orv::ui {

enum class MessageKind { Information, Warning, Error };

// Whether a save dialog itself asks before a name that exists is taken; a
// caller that asks its own question says DontConfirm, so it is asked once.
enum class Overwrite { Confirm, DontConfirm };

class DialogService {
public:
    virtual ~DialogService() = default;

    // A message box with one OK button, its text shown as plain text;
    // returns when it is closed.
    virtual void message(MessageKind kind, const QString &title, const QString &text, QWidget *parent) = 0;
    // Runs a dialog modally and returns its result (QDialog::Accepted,
    // Rejected or the code given to done()).
    virtual int exec(QDialog &dialog) = 0;
    // Empty when the user cancels.
    virtual QString openFileName(QWidget *parent, const QString &title, const QString &dir, const QString &filter) = 0;
    virtual QString saveFileName(QWidget *parent, const QString &title, const QString &dir, const QString &filter,
                                 Overwrite overwrite = Overwrite::Confirm) = 0;
    // A folder; empty when the user cancels.
    virtual QString existingDirectory(QWidget *parent, const QString &title, const QString &dir) = 0;
};

// The service in force: the one installed last, or the real dialogs.
DialogService &dialogs();

// The real dialogs.
class WidgetDialogService : public DialogService {
public:
    void message(MessageKind kind, const QString &title, const QString &text, QWidget *parent) override;
    int exec(QDialog &dialog) override;
    QString openFileName(QWidget *parent, const QString &title, const QString &dir, const QString &filter) override;
    QString saveFileName(QWidget *parent, const QString &title, const QString &dir, const QString &filter,
                         Overwrite overwrite = Overwrite::Confirm) override;
    QString existingDirectory(QWidget *parent, const QString &title, const QString &dir) override;
};

// Answers stated in advance; installs itself while it lives (they nest).
class ScriptedDialogs : public DialogService {
public:
    struct Message {
        MessageKind kind;
        QString title;
        QString text;
    };
    // What a scripted modal run does with the dialog: it may look at it or
    // change it (fill an edit, click a button) and returns the result.
    // Returning KeepResult takes the result the dialog itself set (for
    // example through a button that called done()).
    using DialogAnswer = std::function<int(QDialog &)>;
    static constexpr int KeepResult = -1;

    ScriptedDialogs();
    ~ScriptedDialogs() override;
    ScriptedDialogs(const ScriptedDialogs &) = delete;
    ScriptedDialogs &operator=(const ScriptedDialogs &) = delete;

    void answerNext(int result);               // the next modal dialog returns result
    void answerNext(DialogAnswer answer);      // the next modal dialog runs answer
    void answerNextFile(const QString &name);  // the next file or folder dialog returns name

    const std::vector<Message> &messages() const { return m_messages; }
    QStringList messageTexts() const;
    // Object names of the dialogs run modally, and the window titles of the
    // file dialogs asked, in order; a save dialog's own question about a
    // name that exists as its title followed by OverwriteQuestion.
    const QStringList &dialogsShown() const { return m_dialogs; }
    static inline const QString OverwriteQuestion = QStringLiteral(": overschrijven?");
    // Modal runs and file dialogs that found no stated answer.
    int unanswered() const { return m_unanswered; }
    bool allAnswersUsed() const;
    void clear();

    void message(MessageKind kind, const QString &title, const QString &text, QWidget *parent) override;
    int exec(QDialog &dialog) override;
    QString openFileName(QWidget *parent, const QString &title, const QString &dir, const QString &filter) override;
    QString saveFileName(QWidget *parent, const QString &title, const QString &dir, const QString &filter,
                         Overwrite overwrite = Overwrite::Confirm) override;
    QString existingDirectory(QWidget *parent, const QString &title, const QString &dir) override;

private:
    QString nextFile(const QString &title);

    std::deque<DialogAnswer> m_answers;
    std::deque<QString> m_files;
    std::vector<Message> m_messages;
    QStringList m_dialogs;
    int m_unanswered = 0;
    DialogService *m_previous = nullptr;
};

} // namespace orv::ui
