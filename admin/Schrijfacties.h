#pragma once
// The writes of a long run, counted, with the test seam that fails the n-th
// write of a run as the engine would fail it (with "Schrijven mislukt
// (proef)"), so that a test can break a run off at any point.

#include <QVariantHash>

namespace orv::db {
class PreparedStatement;
}

namespace orv {

class Schrijfacties {
public:
    // 1-based; 0: no write fails.
    void zetFoutBijSchrijven(int n) { m_foutBij = n; }
    // The writes of the last run.
    int schrijfacties() const { return m_aantal; }

    // Runs a writing statement; returns the rows affected.
    int schrijf(db::PreparedStatement &opdracht, const QVariantHash &waarden);

protected:
    void beginRun() { m_aantal = 0; }

private:
    int m_foutBij = 0;
    int m_aantal = 0;
};

} // namespace orv
