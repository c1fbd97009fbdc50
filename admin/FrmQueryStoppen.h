#pragma once
// The window that shows that a query of the report generator runs, with the
// button "Stoppen". While it lives, the generator's connection calls it
// back as the query works: after a moment it shows itself over the
// explorer (application-modal, so nothing else that uses the connection
// can be reached) and keeps the program answering; "Stoppen", Escape or
// closing the window stops the query, which then ends with the layer's
// Interrupted error. Going, it lets go of the connection.

#include <QDialog>
#include <QElapsedTimer>

class QLabel;
class QPushButton;

namespace orv {

namespace db {
class Database;
}

class TFrmQueryStoppen : public QDialog {
    Q_OBJECT
public:
    static constexpr int Wachttijd = 300;   // ms of work before the window shows

    TFrmQueryStoppen(db::Database &database, QWidget *parent);
    ~TFrmQueryStoppen() override;
    TFrmQueryStoppen(const TFrmQueryStoppen &) = delete;
    TFrmQueryStoppen &operator=(const TFrmQueryStoppen &) = delete;

    QLabel *LabelStatus = nullptr;
    QPushButton *ButtonStoppen = nullptr;

    bool gestopt() const { return m_gestopt; }
    void Stoppen();
    void reject() override;

private:
    void werkt();

    db::Database &m_database;
    QElapsedTimer m_sinds;
    bool m_gestopt = false;
};

} // namespace orv
