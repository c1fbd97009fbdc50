#pragma once
// Base of the fixed-data tabs: an upper panel with the search field, its two
// buttons, the record navigator and the tab's print buttons, and a lower
// panel that the tab fills with data-aware controls on its table.
//
// A tab built on it, in its constructor:
// - koppelTabel(table, data source, key control, key field, name field): the
//   main window's current table becomes this table (leaving the tab is
//   refused while it is edited), the navigator and automatic editing go to
//   the data source, the table to its first record; the key and name fields
//   are those of the standard search, the key control is read-only but for
//   a new record;
// - zetZoeken() for a search of its own;
// - voegKnopToe() for its print buttons, bijSluiten() for what its closing
//   does besides switching automatic editing off.
//
// The standard search: a text that begins with a digit locates the record
// whose key equals the whole number (leading zeros allowed; a text that is no
// whole number, such as "12a", finds nothing); any other text locates the
// first record, in the table's order, whose name begins with the text in any
// case. No match leaves the current record, without a message.
//
// A tab shown by "&Nieuw" of a selection dialog starts on a new record with
// the search and print off (bereidNieuwVoor).
//
// The key of an existing record cannot be changed: its control is read-only
// except while a new record is inserted. The navigator asks "Wilt u dit
// record verwijderen ?" before a delete; the table rules then decide.

#include <functional>
#include <optional>
#include <vector>

#include <QPointer>
#include <QString>

#include "common/TabSheetForm.h"
#include "platform/db/DataSource.h"
#include "platform/db/Table.h"

class QFrame;
class QGroupBox;
class QHBoxLayout;
class QLineEdit;
class QToolButton;

namespace orv {

namespace ui {
class DBNavigator;
}
class SchemaLijst;

class TTbsVast : public TTabSheetForm {
    Q_OBJECT
public:
    explicit TTbsVast(QWidget *parent = nullptr);
    ~TTbsVast() override;

    // The whole number a search text stands for when it begins with a
    // digit; nullopt when it is no whole number.
    static std::optional<qint64> zoekNummer(const QString &tekst);

    QFrame *PanelBoven = nullptr;
    QLineEdit *EditZoeken = nullptr;
    QToolButton *SpdBZoeken = nullptr;
    QToolButton *SpdBLeeg = nullptr;
    ui::DBNavigator *DBNavigatorVast = nullptr;
    QFrame *PanelOnder = nullptr;

    db::Table *tabel() const { return m_tabel; }
    db::DataSource *bron() const { return m_bron; }

    void EditZoekenChange();
    void SpdBLeegClick();
    void SpdBZoekenClick();

    // As a selection dialog's "&Nieuw" shows the tab: the table inserts a new
    // record, the search field and the print button "SpdPrint" are off, the
    // key control has the focus. Closing the tab then drops a new record
    // that was not saved, so the table is left as it was found.
    void bereidNieuwVoor();

protected:
    // naamVeld empty: a text that does not begin with a digit finds nothing
    // unless the tab sets a search of its own.
    void koppelTabel(db::Table &tabel, db::DataSource &bron, QWidget *sleutelControle, const QString &sleutelVeld,
                     const QString &naamVeld = {});
    // The tab's own search; it gets the search text in upper case, never empty.
    void zetZoeken(std::function<void(const QString &tekst)> zoeken);
    // The standard search on the key field by number; false when the text
    // does not begin with a digit (nothing was searched).
    bool zoekOpSleutel(const QString &tekst);
    // A flat speed button after the navigator.
    QToolButton *voegKnopToe(const QString &naam, const QString &hint, std::function<void()> klik);
    void bijSluiten(std::function<void()> werk);
    // The group box "GroupBoxAlgemeen" of a simple tab, filling PanelOnder.
    QGroupBox *maakGroupBoxAlgemeen();
    // A print button "SpdPrint" that prints the list.
    QToolButton *voegPrintToe(const QString &hint, SchemaLijst &lijst);

    void closeEvent(QCloseEvent *event) override;

private:
    void FormClose();
    void zetSleutelInvoerbaar();

    QHBoxLayout *m_bovenLayout = nullptr;
    QPointer<db::Table> m_tabel;
    QPointer<db::DataSource> m_bron;
    QString m_sleutelVeld;
    QString m_naamVeld;
    std::function<void(const QString &)> m_zoeken;
    QPointer<QWidget> m_sleutelControle;
    std::vector<std::function<void()>> m_bijSluiten;
    bool m_gesloten = false;
    bool m_gehost = false;
};

} // namespace orv
