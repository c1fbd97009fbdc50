// The dialog seam and the error boundary.
#include <stdexcept>

#include <QEventLoop>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "platform/db/Errors.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/ErrorBoundary.h"

using namespace orv::ui;

namespace {

// Turns a user event into an exception from inside event handling, which is what the
// error-boundary test needs.
class Thrower : public QObject {
public:
    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::User)
            throw std::runtime_error("kapot");
        return QObject::event(e);
    }
};

} // namespace

class TestDialogs : public QObject {
    Q_OBJECT
private slots:
    void scriptedAnswersInOrder()
    {
        // While this object lives, dialogs() routes through it; answers are used up in the order
        // they were queued.
        ScriptedDialogs script;
        script.answerNext(QDialog::Accepted);
        // A function answer receives the dialog itself, and whatever it returns becomes the result
        // of exec.
        script.answerNext([](QDialog &d) {
            d.findChild<QLineEdit *>()->setText(QStringLiteral("ingevuld"));
            return 7;
        });
        QDialog a;
        a.setObjectName(QStringLiteral("DialoogA"));
        QDialog b;
        b.setObjectName(QStringLiteral("DialoogB"));
        auto *edit = new QLineEdit(&b);
        QDialog c;
        QCOMPARE(dialogs().exec(a), int(QDialog::Accepted));
        QCOMPARE(dialogs().exec(b), 7);
        QCOMPARE(edit->text(), QStringLiteral("ingevuld"));
        // The queue is empty by now, so exec returns Rejected and counts the dialog as unanswered.
        QCOMPARE(dialogs().exec(c), int(QDialog::Rejected));   // nothing stated
        QCOMPARE(script.unanswered(), 1);
        // Each exec records the dialog's object name, with an empty string for an unnamed dialog.
        QCOMPARE(script.dialogsShown(), (QStringList{"DialoogA", "DialoogB", ""}));
        // Scripted dialogs are not left on screen after their answer.
        QVERIFY(!a.isVisible() && !b.isVisible());
    }

    void keepResultTakesTheButtonsResult()
    {
        ScriptedDialogs script;
        script.answerNext([](QDialog &d) {
            d.show();
            QTest::mouseClick(d.findChild<QPushButton *>(), Qt::LeftButton);
            // KeepResult tells exec to return the dialog's own result, here Accepted from the
            // button's accept connection.
            return ScriptedDialogs::KeepResult;
        });
        QDialog d;
        auto *button = new QPushButton(QStringLiteral("OK"), &d);
        connect(button, &QPushButton::clicked, &d, &QDialog::accept);
        QCOMPARE(dialogs().exec(d), int(QDialog::Accepted));
    }

    void messagesAndFilesAreRecorded()
    {
        ScriptedDialogs script;
        // Messages are recorded with their kind and text rather than shown.
        dialogs().message(MessageKind::Information, "Informatie", "Eerste", nullptr);
        dialogs().message(MessageKind::Error, "Fout", "Tweede", nullptr);
        QCOMPARE(script.messageTexts(), (QStringList{"Eerste", "Tweede"}));
        QCOMPARE(script.messages().at(1).kind, MessageKind::Error);

        script.answerNextFile("/tmp/a.mdb");
        QCOMPARE(dialogs().openFileName(nullptr, "Selecteer", {}, "*.mdb"), QStringLiteral("/tmp/a.mdb"));
        // No file answer is queued, so the name is empty and the call counts as unanswered.
        QCOMPARE(dialogs().saveFileName(nullptr, "Opslaan", {}, {}), QString());
        QCOMPARE(script.unanswered(), 1);
        script.answerNextFile("/tmp/map");
        QCOMPARE(dialogs().existingDirectory(nullptr, "Selecteer een directory", {}), QStringLiteral("/tmp/map"));
        // File dialogs record their caption in the same list as other dialogs.
        QCOMPARE(script.dialogsShown().last(), QStringLiteral("Selecteer een directory"));
        QVERIFY(script.allAnswersUsed());
    }

    // The real save dialog asks before a name that exists only when told
    // to; a caller with its own question tells it not to.
    void saveDialogConfirmsAsTold_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::newRow("confirm") << true;
        QTest::newRow("don't confirm") << false;
    }
    void saveDialogConfirmsAsTold()
    {
        QFETCH(bool, confirm);
        bool shown = false;
        // Starts at the opposite of the expected value, so a timer that never fires fails the
        // comparison.
        bool asks = !confirm;
        // A zero-delay timer fires inside the modal file dialog's own event loop, which is how the
        // test reaches the real dialog while saveFileName is still blocking.
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            shown = true;
            asks = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
            // Rejecting ends the modal loop, so saveFileName returns an empty name.
            dialog->reject();
        });
        const QString name = WidgetDialogService().saveFileName(nullptr, QStringLiteral("Opslaan"), {}, {},
                                                                confirm ? Overwrite::Confirm : Overwrite::DontConfirm);
        QVERIFY(shown);
        QCOMPARE(asks, confirm);
        QCOMPARE(name, QString());
    }

    // The scripted save dialog records the question the real one would ask
    // about a name that exists, unless told not to ask.
    void scriptedSaveDialogRecordsItsQuestion()
    {
        // A real file on disk lets the scripted dialog tell an existing name from a fresh one.
        QTemporaryDir dir;
        const QString existing = dir.filePath(QStringLiteral("er.csv"));
        QFile file(existing);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        const QString fresh = dir.filePath(QStringLiteral("nieuw.csv"));
        ScriptedDialogs script;
        script.answerNextFile(existing);
        QCOMPARE(dialogs().saveFileName(nullptr, QStringLiteral("Opslaan"), {}, {}), existing);
        script.answerNextFile(existing);
        QCOMPARE(dialogs().saveFileName(nullptr, QStringLiteral("Opslaan"), {}, {}, Overwrite::DontConfirm), existing);
        script.answerNextFile(fresh);
        QCOMPARE(dialogs().saveFileName(nullptr, QStringLiteral("Opslaan"), {}, {}), fresh);
        // Only the first call, for an existing name with confirmation on by default, records the
        // overwrite question after its caption, which gives four entries for three calls.
        QCOMPARE(script.dialogsShown(), (QStringList{QStringLiteral("Opslaan"),
                                                     QStringLiteral("Opslaan") + ScriptedDialogs::OverwriteQuestion,
                                                     QStringLiteral("Opslaan"), QStringLiteral("Opslaan")}));
    }

    void messageTextIsPlainText()
    {
        // The real message box, closed by its OK button once it shows.
        const QString text = QStringLiteral("Debiteur <b>Bakkerij</b> & Zn. <i>bestaat</i> al");
        QString shown;
        // AutoText is the starting value, so only a label actually set to plain text passes the
        // final check.
        Qt::TextFormat format = Qt::AutoText;
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            // The message box's text label is found by its object name.
            auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
            QVERIFY(label);
            shown = label->text();
            format = label->textFormat();
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        });
        WidgetDialogService().message(MessageKind::Information, QStringLiteral("Informatie"), text, nullptr);
        QCOMPARE(shown, text);
        // The markup must show literally rather than be rendered as rich text.
        QCOMPARE(format, Qt::PlainText);
    }

    void scriptsNest()
    {
        ScriptedDialogs outer;
        {
            ScriptedDialogs inner;
            dialogs().message(MessageKind::Information, {}, "binnen", nullptr);
            // The inner script takes over while it lives, and the outer one never sees its
            // message.
            QCOMPARE(inner.messageTexts().size(), 1);
        }
        dialogs().message(MessageKind::Information, {}, "buiten", nullptr);
        // Once the inner script is destroyed, the outer one receives messages again.
        QCOMPARE(outer.messageTexts(), QStringList{"buiten"});
    }

    // An exception thrown by an event handler stops at notify and reaches
    // the handler; a silent abort does not.
    void notifyCatchesAndHandsOver()
    {
        // The catching happens in this application class's notify, so the test depends on main
        // creating an Application.
        QVERIFY(qobject_cast<Application *>(QCoreApplication::instance()));
        QStringList seen;
        QObject *seenSender = nullptr;
        // Rethrowing is the only way to read the message out of an exception_ptr; the sender is
        // kept to check which object raised it.
        ErrorHandler previous = setErrorHandler([&](QObject *sender, std::exception_ptr e) {
            seenSender = sender;
            try {
                std::rethrow_exception(e);
            } catch (const std::exception &ex) {
                seen << QString::fromUtf8(ex.what());
            }
        });
        Thrower thrower;
        QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
        // Delivers the posted event now, through notify, so the throw is caught before this line
        // returns.
        QCoreApplication::sendPostedEvents(&thrower);
        QCOMPARE(seen, QStringList{"kapot"});
        QCOMPARE(seenSender, &thrower);

        // Abort counts as silent, so it never reaches the handler; only the logic_error does,
        // which is why two entries are expected.
        QTimer::singleShot(0, guarded(&thrower, [] { throw orv::db::Abort(); }));
        QTimer::singleShot(0, guarded(&thrower, [] { throw std::logic_error("in timer"); }));
        QTRY_COMPARE(seen.size(), 2);
        QCOMPARE(seen.last(), QStringLiteral("in timer"));
        // Restores the handler that was in place, so later tests see the usual behaviour.
        setErrorHandler(previous);
    }

    void handlerThatThrowsIsContained()
    {
        // A handler that itself throws must be contained by handleError and guarded alike.
        ErrorHandler previous = setErrorHandler([](QObject *, std::exception_ptr) { throw 42; });
        handleError(nullptr, std::make_exception_ptr(std::runtime_error("x")));   // must not throw
        // Arguments are forwarded to the wrapped callable, and a null sender is accepted.
        auto call = guarded(nullptr, [](int v) { if (v) throw std::runtime_error("y"); });
        call(1);
        setErrorHandler(previous);
        QVERIFY(isSilentAbort(std::make_exception_ptr(orv::db::Abort())));
        QVERIFY(!isSilentAbort(std::make_exception_ptr(std::runtime_error("z"))));
    }
};

int main(int argc, char **argv)
{
    // A custom main is used instead of QTEST_MAIN so that the tests run under Application, whose
    // notify the error tests rely on.
    Application app(argc, argv);
    TestDialogs test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_dialogs.moc"
