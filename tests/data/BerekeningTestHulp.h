#pragma once
// Small helpers shared by the calculation tests.

#include <cstdint>

#include <QByteArray>
#include <QMetaType>
#include <QTest>

#include "platform/core/Money.h"

namespace orv {
// Readable values in failure messages of QCOMPARE.
inline char *toString(const Money &v) { return qstrdup(QByteArray::number(v.toDouble(), 'f', 4).constData()); }
} // namespace orv

namespace orv::testhulp {

inline Money m(double v) { return Money::fromDouble(v); }

// The rows of a data table over one bool column: prices without VAT, then
// prices including VAT.
inline void prijzenZonderEnMetBtw(const char *kolom)
{
    QTest::addColumn<bool>(kolom);
    QTest::newRow("prijzen zonder BTW") << false;
    QTest::newRow("prijzen met BTW") << true;
}

// A fixed-seed generator, so that every run checks the same documents.
class Toeval {
public:
    explicit Toeval(std::uint64_t seed) : m_state(seed ? seed : 1) {}
    std::uint64_t volgende()
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 7;
        m_state ^= m_state << 17;
        return m_state;
    }
    // A whole number in [van, tot].
    std::int64_t tussen(std::int64_t van, std::int64_t tot)
    {
        return van + static_cast<std::int64_t>(volgende() % static_cast<std::uint64_t>(tot - van + 1));
    }
    // An amount with the given number of decimals in [van, tot] whole units.
    Money bedrag(std::int64_t van, std::int64_t tot, int decimalen)
    {
        std::int64_t stap = Money::Scale;
        for (int i = 0; i < decimalen; ++i)
            stap /= 10;
        return Money::fromRaw(tussen(van * Money::Scale / stap, tot * Money::Scale / stap) * stap);
    }
    bool kans(int procent) { return tussen(1, 100) <= procent; }

private:
    std::uint64_t m_state;
};

} // namespace orv::testhulp

Q_DECLARE_METATYPE(orv::Money)
