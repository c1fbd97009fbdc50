// The grid over a table cursor: the row follows the cursor and back, cell
// editing with posting on leaving the row, Enter/Tab between cells, the
// read-only and automatic-edit rules, a refresh showing another
// connection's change, and a large table or query read as it is shown.
#include <QApplication>
#include <QHeaderView>
#include <QRegularExpression>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>

#include "WidgetFixture.h"
#include "platform/db/Query.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/ErrorBoundary.h"

using namespace orv::ui;
using orv::db::Dataset;

class TestDbGrid : public QObject {
    Q_OBJECT

    std::unique_ptr<wtest::Fixture> f;
    std::unique_ptr<QWidget> host;
    DBGrid *grid = nullptr;
    QStringList fouten;

    enum Kolom { Nr, Naam, Prijs, Memo };

    QModelIndex cel(int row, int column) const { return grid->model()->index(row, column); }
    QString tekst(int row, int column) const { return cel(row, column).data().toString(); }
    void klik(int row, int column)
    {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cel(row, column)).center());
    }
    // The open cell editor (closed ones linger until deleted later).
    QLineEdit *editor() const
    {
        for (QLineEdit *e : grid->viewport()->findChildren<QLineEdit *>())
            if (e->isVisible())
                return e;
        return nullptr;
    }
    Dataset::State staat() const { return f->artikelen->state(); }
    // Types text into the current cell and ends with key.
    void typIn(const QString &text, Qt::Key key)
    {
        QTest::keyClick(grid, Qt::Key_F2);
        QLineEdit *e = editor();
        QVERIFY(e);
        e->selectAll();
        QTest::keyClicks(e, text);
        QTest::keyClick(e, key);
    }

private slots:
    void init()
    {
        f = std::make_unique<wtest::Fixture>();
        host = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(host.get());
        grid = new DBGrid;
        grid->setObjectName(QStringLiteral("DBGridArtikelen"));
        layout->addWidget(grid);
        grid->setColumns({
            {.field = "Nummer", .title = "Nr", .width = 40, .readOnly = true},
            {.field = "Naam"},
            {.field = "Prijs", .title = "Prijs", .format = "#,##0.000"},
            {.field = "Memo", .hidden = true},
        });
        grid->setDataSource(f->bron.get());
        host->resize(500, 300);
        host->show();
        host->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(host.get()));
        grid->setFocus();
        fouten.clear();
        setErrorHandler([this](QObject *, std::exception_ptr e) {
            if (isSilentAbort(e))
                return;
            fouten << QStringLiteral("fout");
        });
    }
    void cleanup()
    {
        setErrorHandler({});
        host.reset();
        f.reset();
    }

    void toontKolommen()
    {
        QCOMPARE(grid->model()->rowCount(), 3);
        QCOMPARE(grid->model()->headerData(Nr, Qt::Horizontal).toString(), QStringLiteral("Nr"));
        QCOMPARE(grid->model()->headerData(Naam, Qt::Horizontal).toString(), QStringLiteral("Naam"));
        QCOMPARE(grid->columnWidth(Nr), 40);
        QVERIFY(grid->isColumnHidden(Memo));
        QCOMPARE(tekst(0, Naam), QStringLiteral("Appel"));
        QCOMPARE(tekst(1, Prijs), QStringLiteral("2,250"));   // the column's format
        QCOMPARE(tekst(2, Nr), QStringLiteral("3"));
        QCOMPARE(grid->currentIndex().row(), 0);
    }

    void kolombreedtes()
    {
        // A column without a width fits its title and widest text; the last
        // shown column (the memo is hidden) takes what is left, and gives or
        // takes what the user changes in another column.
        const auto rechterrand = [this] { return grid->columnViewportPosition(Prijs) + grid->columnWidth(Prijs); };
        QCOMPARE(grid->columnWidth(Nr), 40);
        const int naam = grid->columnWidth(Naam);
        for (int row = 0; row < 3; ++row)
            QVERIFY(grid->sizeHintForIndex(cel(row, Naam)).width() <= naam);
        QVERIFY(grid->horizontalHeader()->sectionSizeHint(Naam) <= naam);
        QVERIFY2(naam < grid->horizontalHeader()->defaultSectionSize(), "sized to its short names");
        QCOMPARE(rechterrand(), grid->viewport()->width());
        grid->horizontalHeader()->resizeSection(Naam, naam + 50);
        QCOMPARE(rechterrand(), grid->viewport()->width());
        host->resize(700, 300);
        QTRY_COMPARE(rechterrand(), grid->viewport()->width());
        // Too narrow for all: the last column keeps its own width and the
        // grid scrolls.
        const int prijs = grid->horizontalHeader()->sectionSizeHint(Prijs);
        host->resize(120, 300);
        QTRY_VERIFY(grid->viewport()->width() < 120);
        QVERIFY(grid->columnWidth(Prijs) >= prijs);
        QVERIFY(rechterrand() > grid->viewport()->width());
    }

    void rijEnCursorVolgenElkaar()
    {
        klik(2, Naam);
        QCOMPARE(f->naam(), QStringLiteral("Kers"));
        f->artikelen->first();
        QCOMPARE(grid->currentIndex().row(), 0);
        QVERIFY(f->artikelen->locate(QStringLiteral("Naam"), QStringLiteral("Peer")));
        QCOMPARE(grid->currentIndex().row(), 1);
        QTest::keyClick(grid, Qt::Key_Down);
        QCOMPARE(f->naam(), QStringLiteral("Kers"));
    }

    void celBewerkenEnRijPosten()
    {
        klik(0, Naam);
        typIn(QStringLiteral("Banaan"), Qt::Key_Return);
        QCOMPARE(staat(), Dataset::State::Edit);
        QCOMPARE(f->naam(), QStringLiteral("Banaan"));
        QCOMPARE(tekst(0, Naam), QStringLiteral("Banaan"));
        QCOMPARE(grid->currentIndex(), cel(0, Prijs));   // Enter moved on
        QCOMPARE(f->opgeslagen(1, "Naam").toString(), QStringLiteral("Appel"));   // not posted yet
        // Text that is no number is refused: the cell keeps it, the field its value.
        ScriptedDialogs dialogen;
        typIn(QStringLiteral("abc"), Qt::Key_Tab);
        QCOMPARE(dialogen.messageTexts(), QStringList{"'abc' is geen geldige getalwaarde"});
        QCOMPARE(grid->currentIndex(), cel(0, Prijs));
        QVERIFY(editor());
        QCOMPARE(editor()->text(), QStringLiteral("abc"));
        QCOMPARE(f->artikelen->fieldByName("Prijs").asFloat(), 1.5);
        editor()->selectAll();
        QTest::keyClicks(editor(), QStringLiteral("2,25"));
        QTest::keyClick(editor(), Qt::Key_Tab);
        QCOMPARE(grid->currentIndex(), cel(1, Naam));     // Tab went on to the next row's first editable cell
        QCOMPARE(staat(), Dataset::State::Browse);         // leaving the row posted it
        QCOMPARE(f->opgeslagen(1, "Naam").toString(), QStringLiteral("Banaan"));
        QCOMPARE(f->opgeslagen(1, "Prijs").toDouble(), 2.25);
        QCOMPARE(f->naam(), QStringLiteral("Peer"));
        QVERIFY(fouten.isEmpty());
    }

    // Text a cell's field cannot take, whichever way the cell would be left:
    // the reason is shown once, the editor stays with the text, the field
    // keeps its value, the cursor stays.
    void geweigerdeTekst_data()
    {
        QTest::addColumn<int>("manier");
        QTest::newRow("Enter") << 0;
        QTest::newRow("pijl omlaag") << 1;
        QTest::newRow("klik op een andere cel") << 2;
        QTest::newRow("focus naar een ander veld") << 3;
    }
    void geweigerdeTekst()
    {
        QFETCH(int, manier);
        auto *ander = new QLineEdit(host.get());
        host->layout()->addWidget(ander);
        ScriptedDialogs dialogen;
        klik(0, Prijs);
        for (const QChar c : QStringLiteral("1x"))
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        QWidget *e = editor();
        QVERIFY(e);
        switch (manier) {
        case 0:
            QTest::keyClick(e, Qt::Key_Return);
            break;
        case 1:
            QTest::keyClick(e, Qt::Key_Down);
            break;
        case 2:
            klik(2, Naam);
            break;
        case 3:
            ander->setFocus(Qt::TabFocusReason);
            break;
        }
        QCoreApplication::processEvents();
        QCOMPARE(dialogen.messageTexts(), QStringList{"'1x' is geen geldige getalwaarde"});
        QCOMPARE(grid->currentIndex(), cel(0, Prijs));
        QVERIFY(editor());
        QCOMPARE(editor()->text(), QStringLiteral("1x"));
        QCOMPARE(f->artikelen->fieldByName("Prijs").asFloat(), 1.5);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(editor()));
        QVERIFY(fouten.isEmpty());
    }

    void tekstNaarVeldbreedte()
    {
        // A text cell takes no more characters than its field holds.
        klik(0, Naam);
        for (const QChar c : QStringLiteral("Mandarijntjes"))
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        QCOMPARE(editor()->text(), QStringLiteral("Mandarijnt"));
    }

    void nieuweRijInHetGrid_data()
    {
        QTest::addColumn<bool>("posten");
        QTest::newRow("posten door andere rij") << true;
        QTest::newRow("annuleren") << false;
    }
    void nieuweRijInHetGrid()
    {
        QFETCH(bool, posten);
        f->artikelen->append();
        f->artikelen->fieldByName("Nummer").setAsInteger(0);
        QCOMPARE(grid->model()->rowCount(), 4);
        QCOMPARE(grid->currentIndex().row(), 3);
        QCOMPARE(tekst(3, Nr), QStringLiteral("0"));
        klik(3, Naam);
        typIn(QStringLiteral("Nieuw"), Qt::Key_Return);
        QCOMPARE(tekst(3, Naam), QStringLiteral("Nieuw"));
        QCOMPARE(staat(), Dataset::State::Insert);
        if (posten) {
            klik(2, Naam);   // leaving the new row posts it; it sorts first
            QCOMPARE(staat(), Dataset::State::Browse);
            QCOMPARE(grid->model()->rowCount(), 4);
            QCOMPARE(tekst(0, Naam), QStringLiteral("Nieuw"));
            QCOMPARE(f->naam(), QStringLiteral("Kers"));   // the record clicked, now one row lower
            QCOMPARE(grid->currentIndex().row(), 3);
            QCOMPARE(f->opgeslagen(0, "Naam").toString(), QStringLiteral("Nieuw"));
        } else {
            QTest::keyClick(grid, Qt::Key_Escape);
            QCOMPARE(grid->model()->rowCount(), 3);
            QVERIFY(!f->opgeslagen(0, "Naam").isValid());
        }
        QVERIFY(fouten.isEmpty());
    }

    // Posting a new row reads the grid's records again, but the columns
    // keep their widths (a width the user gave too); a value wider than its
    // column widens it.
    void gepostteRijHoudtDeBreedtes_data()
    {
        QTest::addColumn<int>("gegeven");   // the width the user gives the column
        QTest::addColumn<QString>("naam");
        QTest::addColumn<bool>("breder");
        QTest::newRow("breed gemaakt, korte naam") << 160 << QStringLiteral("Vijg") << false;
        QTest::newRow("smal gemaakt, lange naam") << 30 << QStringLiteral("Abrikozen!") << true;
    }
    void gepostteRijHoudtDeBreedtes()
    {
        QFETCH(int, gegeven);
        QFETCH(QString, naam);
        QFETCH(bool, breder);
        grid->horizontalHeader()->resizeSection(Naam, gegeven);
        QCOMPARE(grid->columnWidth(Naam), gegeven);
        f->artikelen->append();
        f->artikelen->fieldByName("Nummer").setAsInteger(0);
        klik(3, Naam);
        typIn(naam, Qt::Key_Return);
        klik(2, Naam);   // leaving the new row posts it
        QCOMPARE(staat(), Dataset::State::Browse);
        QCOMPARE(grid->model()->rowCount(), 4);
        QCOMPARE(tekst(0, Naam), naam);
        QCOMPARE(grid->columnWidth(Nr), 40);
        if (breder) {
            QVERIFY(grid->columnWidth(Naam) > gegeven);
            QVERIFY(grid->columnWidth(Naam) >= grid->sizeHintForIndex(cel(0, Naam)).width());
        } else {
            QCOMPARE(grid->columnWidth(Naam), gegeven);
        }
        QCOMPARE(grid->columnViewportPosition(Prijs) + grid->columnWidth(Prijs), grid->viewport()->width());
        QVERIFY(fouten.isEmpty());
    }

    void tabEnShiftTab()
    {
        grid->setCurrentIndex(cel(1, Naam));
        QTest::keyClick(grid, Qt::Key_Tab);
        QCOMPARE(grid->currentIndex(), cel(1, Prijs));
        QTest::keyClick(grid, Qt::Key_Backtab);
        QTest::keyClick(grid, Qt::Key_Backtab);
        QTest::keyClick(grid, Qt::Key_Backtab);
        QCOMPARE(grid->currentIndex(), cel(0, Prijs));
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(grid->currentIndex(), cel(1, Naam));   // past the hidden memo and the read-only number
    }

    // Keys typed into a cell editor, each sent to the widget that has the
    // focus and followed by what the event loop does between two keys: the
    // text counts and the cursor moves exactly one cell.
    void toetsenInCelEditor_data()
    {
        QTest::addColumn<int>("toets");
        QTest::addColumn<int>("mods");
        QTest::addColumn<int>("naar");
        QTest::newRow("Enter") << int(Qt::Key_Return) << int(Qt::NoModifier) << int(Prijs);
        QTest::newRow("Enter van het numerieke deel") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << int(Prijs);
        QTest::newRow("Tab") << int(Qt::Key_Tab) << int(Qt::NoModifier) << int(Prijs);
        QTest::newRow("Shift+Tab") << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << int(Nr);
    }
    void toetsenInCelEditor()
    {
        QFETCH(int, toets);
        QFETCH(int, mods);
        QFETCH(int, naar);
        QTest::failOnWarning(QRegularExpression(QStringLiteral("commitData")));
        klik(1, Naam);
        for (const QChar c : QStringLiteral("Banaan")) {
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
            QCoreApplication::processEvents();
        }
        QVERIFY(editor());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(editor()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(toets), Qt::KeyboardModifiers(mods));
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCOMPARE(grid->currentIndex(), cel(1, naar));
        QCOMPARE(f->naam(), QStringLiteral("Banaan"));
        QCOMPARE(tekst(1, Naam), QStringLiteral("Banaan"));
        QVERIFY(!editor());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(grid));
        // The next value typed lands where the cursor is, and Tab from the
        // last cell of the row goes on to the next row's first editable cell.
        grid->setCurrentIndex(cel(1, Prijs));
        QTest::keyClick(QApplication::focusWidget(), '7');
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
        QCOMPARE(grid->currentIndex(), cel(2, Naam));
        QCOMPARE(f->opgeslagen(2, "Prijs").toDouble(), 7.0);   // posted on leaving the row
        QVERIFY(fouten.isEmpty());
    }

    void laatsteCelBlijftStaan()
    {
        // Tab and Enter on the last cell of the last row keep the cursor
        // there, and what was typed counts.
        klik(2, Prijs);
        QTest::keyClick(QApplication::focusWidget(), '4');
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(grid->currentIndex(), cel(2, Prijs));
        QVERIFY(!editor());
        QCOMPARE(tekst(2, Prijs), QStringLiteral("4,000"));
        QCOMPARE(staat(), Dataset::State::Edit);
    }

    void breedteVolgtWaarden()
    {
        // A number column shows a value of six digits in full before any
        // row holds one, a longer value widens it, and the stretching column
        // (not the last one) takes the width the others leave.
        std::vector<GridColumn> kolommen{
            {.field = "Nummer", .title = "Nr", .width = 40, .readOnly = true},
            {.field = "Naam", .stretch = true},
            {.field = "Prijs", .title = "Prijs", .format = "##,###,##0.00"},
        };
        grid->setColumns(kolommen);
        const int naamBreed = grid->columnWidth(Naam);
        QVERIFY(grid->columnWidth(Prijs) < naamBreed);
        QCOMPARE(grid->columnViewportPosition(Prijs) + grid->columnWidth(Prijs), grid->viewport()->width());
        const QFontMetrics fm(grid->font());
        QVERIFY(grid->columnWidth(Prijs) > fm.horizontalAdvance(QStringLiteral("-999.999,99")));
        klik(0, Prijs);
        for (const QChar c : QStringLiteral("12345678,5"))
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(tekst(0, Prijs), QStringLiteral("12.345.678,50"));
        QVERIFY(grid->columnWidth(Prijs) >= grid->sizeHintForIndex(cel(0, Prijs)).width());
        QVERIFY(grid->columnWidth(Naam) < naamBreed);   // the stretching column gave the width
        QCOMPARE(grid->columnViewportPosition(Prijs) + grid->columnWidth(Prijs), grid->viewport()->width());
    }

    void rekkolomGroeitMetLangereWaarde()
    {
        // A longer value typed later into the stretching column widens its
        // own width: where the others leave it too little room it still
        // shows whole, also after another column grew.
        grid->setColumns({
            {.field = "Nummer", .title = "Nr", .width = 40, .readOnly = true},
            {.field = "Naam", .stretch = true},
            {.field = "Prijs", .title = "Prijs", .format = "##,###,##0.00"},
        });
        host->resize(200, 300);
        QTRY_VERIFY(grid->viewport()->width() < 200);
        klik(0, Naam);
        typIn(QStringLiteral("WWWWWWWWWW"), Qt::Key_Tab);
        QCOMPARE(tekst(0, Naam), QStringLiteral("WWWWWWWWWW"));
        QVERIFY(grid->columnWidth(Naam) >= grid->sizeHintForIndex(cel(0, Naam)).width());
        klik(0, Prijs);
        for (const QChar c : QStringLiteral("12345678,5"))
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(tekst(0, Prijs), QStringLiteral("12.345.678,50"));
        QVERIFY(grid->columnWidth(Prijs) >= grid->sizeHintForIndex(cel(0, Prijs)).width());
        QVERIFY(grid->columnWidth(Naam) >= grid->sizeHintForIndex(cel(0, Naam)).width());
        QVERIFY(grid->columnViewportPosition(Prijs) + grid->columnWidth(Prijs) > grid->viewport()->width());

        // Room again: the column takes what the others leave.
        host->resize(700, 300);
        QTRY_COMPARE(grid->columnViewportPosition(Prijs) + grid->columnWidth(Prijs), grid->viewport()->width());
        QVERIFY(grid->columnWidth(Naam) > grid->sizeHintForIndex(cel(0, Naam)).width());
    }

    void geweigerdePostHoudtDeRij()
    {
        f->artikelen->beforePost.add([](Dataset &) { throw orv::db::Abort(); });
        klik(0, Naam);
        typIn(QStringLiteral("Banaan"), Qt::Key_Return);
        klik(2, Naam);
        QCOMPARE(grid->currentIndex().row(), 0);
        QCOMPARE(staat(), Dataset::State::Edit);
        QCOMPARE(f->naam(), QStringLiteral("Banaan"));
        QVERIFY(fouten.isEmpty());   // the abort is silent
        QTest::keyClick(grid, Qt::Key_Escape);   // cancels the record
        QCOMPARE(staat(), Dataset::State::Browse);
        QCOMPARE(tekst(0, Naam), QStringLiteral("Appel"));
    }

    void nietBewerkbaar_data()
    {
        QTest::addColumn<int>("geval");
        QTest::newRow("alleen lezen grid") << 0;
        QTest::newRow("automatisch bewerken uit") << 1;
        QTest::newRow("alleen lezen kolom") << 2;
    }
    void nietBewerkbaar()
    {
        QFETCH(int, geval);
        int kolom = Naam;
        if (geval == 0)
            grid->setReadOnly(true);
        else if (geval == 1)
            f->bron->setAutoEdit(false);
        else
            kolom = Nr;
        klik(0, kolom);
        QVERIFY(!(grid->model()->flags(cel(0, kolom)) & Qt::ItemIsEditable));
        QTest::keyClick(grid, Qt::Key_F2);
        QTest::keyClicks(grid, QStringLiteral("x"));
        QVERIFY(!editor());
        QCOMPARE(staat(), Dataset::State::Browse);
        if (geval == 1) {   // an edit started by the form opens the cells
            f->artikelen->edit();
            QVERIFY(grid->model()->flags(cel(0, kolom)) & Qt::ItemIsEditable);
        }
    }

    void lezenIsGeenScroll()
    {
        int scrolls = 0;
        f->artikelen->afterScroll.add([&scrolls](Dataset &) { ++scrolls; });
        f->artikelen->refresh();   // the grid reads all rows again
        QCOMPARE(grid->model()->rowCount(), 3);
        QVERIFY(scrolls <= 1);      // at most the refresh's own
        scrolls = 0;
        f->artikelen->next();
        QCOMPARE(scrolls, 1);       // the handler is back in place
        QCOMPARE(grid->currentIndex().row(), 1);
    }

    void verversenEnToevoegen()
    {
        orv::db::Database ander;
        ander.open(f->path());
        ander.execute(QStringLiteral("UPDATE Artikelen SET Naam = 'Druif' WHERE Nummer = 2"));
        ander.execute(QStringLiteral("INSERT INTO Artikelen (Nummer, Naam) VALUES (9, 'Vijg')"));
        QCOMPARE(tekst(1, Naam), QStringLiteral("Peer"));
        f->artikelen->refresh();
        QCOMPARE(grid->model()->rowCount(), 4);
        QCOMPARE(tekst(1, Naam), QStringLiteral("Druif"));
        QCOMPARE(tekst(3, Naam), QStringLiteral("Vijg"));

        f->artikelen->append();
        f->artikelen->fieldByName("Nummer").setAsInteger(5);
        f->artikelen->fieldByName("Naam").setAsString(QStringLiteral("Mango"));
        f->artikelen->post();
        QCOMPARE(grid->model()->rowCount(), 5);
        QCOMPARE(tekst(3, Naam), QStringLiteral("Mango"));
        QCOMPARE(grid->currentIndex().row(), 3);

        // Posted as the last record, the new row stays the last and current
        // one; a change made elsewhere shows at a refresh.
        ander.execute(QStringLiteral("UPDATE Artikelen SET Naam = 'Braam' WHERE Nummer = 2"));
        f->artikelen->append();
        f->artikelen->fieldByName("Nummer").setAsInteger(10);
        f->artikelen->fieldByName("Naam").setAsString(QStringLiteral("Zuurzak"));
        f->artikelen->post();
        QCOMPARE(grid->model()->rowCount(), 6);
        QCOMPARE(tekst(5, Naam), QStringLiteral("Zuurzak"));
        QCOMPARE(grid->currentIndex().row(), 5);
        f->artikelen->refresh();
        QCOMPARE(tekst(1, Naam), QStringLiteral("Braam"));

        f->artikelen->close();
        QCOMPARE(grid->model()->rowCount(), 0);
        f->artikelen->open();
        QCOMPARE(grid->model()->rowCount(), 6);
    }

    // A grid over thousands of records shows every one in its row, in
    // order, also after changes of this and another connection; choosing a
    // far row moves the dataset there, and a deleted record leaves the grid.
    void grootGrid_data()
    {
        QTest::addColumn<bool>("query");
        QTest::newRow("tabel") << false;
        QTest::newRow("query") << true;
    }
    void grootGrid()
    {
        QFETCH(bool, query);
        constexpr int kRijen = 3000;
        f->db->execute(QStringLiteral("INSERT INTO Artikelen (Nummer, Naam, Prijs) WITH RECURSIVE n(x) AS (SELECT 10 "
                                      "UNION ALL SELECT x + 1 FROM n LIMIT :rijen) SELECT x, 'A' || x, x FROM n"),
                       {{QStringLiteral("rijen"), kRijen}});
        orv::db::Query q(f->db.get(), {QStringLiteral("SELECT Nummer, Naam, Prijs, Memo FROM Artikelen ORDER BY Nummer")});
        q.setUpdateTable(QStringLiteral("Artikelen"));
        orv::db::DataSource queryBron(&q);
        Dataset &ds = query ? static_cast<Dataset &>(q) : *f->artikelen;
        if (query) {
            q.open();
            grid->setDataSource(&queryBron);
        } else {
            f->artikelen->refresh();
        }
        const auto nummers = [&] {
            QList<qint64> lijst;
            for (int r = 0; r < grid->model()->rowCount(); ++r)
                lijst << tekst(r, Nr).toLongLong();
            return lijst;
        };
        const auto reeks = [](QList<qint64> begin, int van, int tot) {
            for (int n = van; n <= tot; ++n)
                begin << n;
            return begin;
        };
        grid->scrollToBottom();
        QCOMPARE(tekst(kRijen + 2, Naam), QStringLiteral("A%1").arg(kRijen + 9));
        klik(grid->rowAt(grid->viewport()->height() - 2), Naam);
        QCOMPARE(ds.fieldByName("Nummer").asInteger(), tekst(grid->currentIndex().row(), Nr).toLongLong());
        QVERIFY(ds.fieldByName("Nummer").asInteger() > kRijen);

        orv::db::Database ander;
        ander.open(f->path());
        ander.execute(QStringLiteral("UPDATE Artikelen SET Naam = 'Druif' WHERE Nummer = 2000"));
        ander.execute(QStringLiteral("DELETE FROM Artikelen WHERE Nummer BETWEEN 1001 AND 1010"));
        ander.execute(QStringLiteral("INSERT INTO Artikelen (Nummer, Naam) VALUES (5000, 'Vijg')"));
        QCOMPARE(nummers(), reeks({1, 2, 3}, 10, kRijen + 9));   // the rows taken before
        query ? q.heropen() : ds.refresh();
        const QList<qint64> na = reeks(reeks({1, 2, 3}, 10, 1000), 1011, kRijen + 9) << 5000;
        QCOMPARE(nummers(), na);
        QCOMPARE(tekst(na.indexOf(2000), Naam), QStringLiteral("Druif"));

        QVERIFY(ds.locate("Nummer", 1500));
        QCOMPARE(grid->currentIndex().row(), na.indexOf(1500));
        ds.deleteRecord();
        if (query) {
            QCOMPARE(grid->model()->rowCount(), na.size() - 1);
            QCOMPARE(tekst(na.indexOf(1500), Nr), QStringLiteral("1501"));
        }
        QCOMPARE(tekst(grid->currentIndex().row(), Nr), QStringLiteral("1501"));
        QVERIFY(fouten.isEmpty());
    }
};

int main(int argc, char **argv)
{
    Application app(argc, argv);
    TestDbGrid test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_dbgrid.moc"
