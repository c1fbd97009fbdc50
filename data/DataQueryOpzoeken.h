#pragma once
// The read-only lookup queries behind the selection dialogs, on the
// administration connection of TStandJet. They join that module's cursor
// list, so they are opened with the administration, refreshed with every
// tab creation and closed with it; HeropenQuery refreshes one of them after
// a fixed-data tab changed its table.
//
// The two queries of one debtor's invoices or orders take the debtor in
// ParDebiteur (an integer); unset, they show nothing.

#include <vector>

#include <QObject>
#include <QString>

#include "data/StandJet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

namespace orv {

// Name, initials and prefix, each trimmed, joined by single blanks; empty
// parts are left out together with their blank.
QString calcNaam(const QString &naam, const QString &voorletters, const QString &voorvoegsels);

class TDataQueryOpzoeken : public QObject {
    Q_OBJECT
public:
    explicit TDataQueryOpzoeken(TStandJet &standJet, QObject *parent = nullptr);
    ~TDataQueryOpzoeken() override;

    // When the query is open: close and open it again.
    void HeropenQuery(db::Query &query);
    // Sets ParDebiteur of QueryFacDebiteur or QueryOrdDebiteur and (re)opens it.
    void OpenVoorDebiteur(db::Query &query, int debiteur);

    // All seventeen queries, in declared order.
    const std::vector<db::Query *> &queries() const { return m_queries; }

    // A query or its data source by the name after "Query" ("DebNaam");
    // nullptr when there is none.
    db::Query *query(const QString &naam) const;
    db::DataSource *dataSource(const QString &naam) const;

    db::Query *QueryGrbNummer, *QueryGrbNaam, *QueryKstPNummer, *QueryKstPNaam, *QueryDebNummer,
        *QueryDebNaam, *QueryCreNummer, *QueryCreNaam, *QueryArtNummer, *QueryArtNaam, *QueryFacNummer,
        *QueryFacDebiteur, *QueryOrdNummer, *QueryOrdDebiteur, *QueryGrpNummer, *QueryRouNummer,
        *QueryOmzGrpNummer;
    db::DataSource *DataSourceGrbNummer, *DataSourceGrbNaam, *DataSourceKstPNummer, *DataSourceKstPNaam,
        *DataSourceDebNummer, *DataSourceDebNaam, *DataSourceCreNummer, *DataSourceCreNaam,
        *DataSourceArtNummer, *DataSourceArtNaam, *DataSourceFacNummer, *DataSourceFacDebiteur,
        *DataSourceOrdNummer, *DataSourceOrdDebiteur, *DataSourceGrpNummer, *DataSourceRouNummer,
        *DataSourceOmzGrpNummer;

private:
    db::Query *maak(const QString &naam, const QStringList &sql, std::vector<db::FieldDef> velden,
                    db::DataSource *&bron);

    std::vector<db::Query *> m_queries;
};

// The instance of the running program (nullptr before it is made and after it is gone).
extern TDataQueryOpzoeken *DataQueryOpzoeken;

} // namespace orv
