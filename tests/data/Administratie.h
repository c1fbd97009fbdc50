#pragma once
// A real administration in a temporary SQLite file, with main cursors that
// carry the table rules, for the tests of the rule binding.

#include <memory>
#include <vector>

#include <QTemporaryDir>
#include <QTest>

#include "data/RegelKoppeling.h"
#include "data/Schema.h"
#include "data/StandFacRegels.h"
#include "data/StandJetRegels.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"

namespace orv::regels::test {

class Administratie {
public:
    Administratie()
    {
        m_db.create(pad());
        for (const QString &opdracht : schema::ddl(schema::administratieTabellen()))
            m_db.execute(opdracht);
        zetMelders();
    }
    // A second workstation on the administration at `pad`.
    explicit Administratie(const QString &pad)
    {
        m_db.open(pad);
        zetMelders();
    }

    void zetMelders()
    {
        for (Regelbinding *b : {&jet, &fac})
            b->zetMelder([this](const QString &tekst) { meldingen << tekst; });
    }

    // The main cursor of a table, with its rules bound, opened.
    db::Table &cursor(const QString &naam)
    {
        if (db::Table *t = jet.cursors().hoofd.value(naam))
            return *t;
        if (db::Table *t = fac.cursors().hoofd.value(naam))
            return *t;
        const schema::Tabel *tabel = schema::tabel(naam);
        auto t = std::make_unique<db::Table>(&m_db, tabel->naam, tabel->sortering);
        t->setFieldDefs(schema::veldDeclaraties(*tabel));
        const bool factuur = standFacRegels().contains(naam);
        (factuur ? fac : jet).koppel(*t);
        // The invoicing rules locate on ledger cursors too.
        if (!factuur)
            fac.registreer(*t);
        t->open();
        m_cursors.push_back(std::move(t));
        return *m_cursors.back();
    }

    // A second cursor (no rules) on a ledger table, opened.
    db::Table &tweedeCursor(const QString &naam)
    {
        const schema::Tabel *tabel = schema::tabel(naam);
        auto t = std::make_unique<db::Table>(&m_db, tabel->naam, tabel->sortering);
        t->open();
        jet.registreerTweede(*t);
        m_cursors.push_back(std::move(t));
        return *m_cursors.back();
    }

    // Appends a record through SQL, outside the cursors and their rules.
    void voegToe(const QString &tabel, const QVariantHash &velden)
    {
        QStringList kolommen, params;
        QVariantHash waarden;
        int i = 0;
        for (auto it = velden.cbegin(); it != velden.cend(); ++it, ++i) {
            kolommen << schema::quoteNaam(it.key());
            params << QStringLiteral(":p%1").arg(i);
            waarden.insert(QStringLiteral("p%1").arg(i), it.value());
        }
        m_db.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                         .arg(schema::quoteNaam(tabel), kolommen.join(u','), params.join(u',')),
                     waarden);
    }

    qint64 aantal(const QString &tabel)
    {
        return m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + schema::quoteNaam(tabel)).toLongLong();
    }

    db::Database &database() { return m_db; }
    QString pad() const { return m_dir.filePath(QStringLiteral("administratie.db")); }

    Regelbinding jet{standJetRegels()};
    Regelbinding fac{standFacRegels()};
    QStringList meldingen;

private:
    QTemporaryDir m_dir;
    db::Database m_db;
    std::vector<std::unique_ptr<db::Table>> m_cursors;
};

} // namespace orv::regels::test
