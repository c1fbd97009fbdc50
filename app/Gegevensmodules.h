#pragma once
// The global data modules of the running program, created in start-up order
// and installed as the instances the program reaches (StandJet() and so on):
// TStandJet, TStandGeb, TStandQrp, TStandFac, TStandFacK,
// TDataQueryOpzoeken, TDataPrintenDebiteuren and the invoice print data
// TDataPrintenFacturen and the packing slip print data TDataPrintenPakbonnen. The table rules the data modules bind show their
// refusals as information boxes and log to the log book.
// Tests make one per case; destroying it uninstalls the instances.

#include <memory>

#include <QObject>

class TStandFac;
class TStandFacK;
class TStandGeb;
class TStandJet;
class TStandQrp;

namespace orv {

class TDataPrintenDebiteuren;
class TDataPrintenFacturen;
class TDataPrintenPakbonnen;
class TDataQueryOpzoeken;

class Gegevensmodules {
public:
    Gegevensmodules();
    ~Gegevensmodules();
    Gegevensmodules(const Gegevensmodules &) = delete;
    Gegevensmodules &operator=(const Gegevensmodules &) = delete;

    TStandJet &standJet() const { return *m_standJet; }
    TStandGeb &standGeb() const { return *m_standGeb; }
    TStandFac &standFac() const { return *m_standFac; }

private:
    std::unique_ptr<TStandJet> m_standJet;
    std::unique_ptr<TStandGeb> m_standGeb;
    std::unique_ptr<TStandQrp> m_standQrp;
    std::unique_ptr<TStandFac> m_standFac;
    std::unique_ptr<TStandFacK> m_standFacK;
    std::unique_ptr<TDataQueryOpzoeken> m_dataQueryOpzoeken;
    std::unique_ptr<TDataPrintenDebiteuren> m_dataPrintenDebiteuren;
    std::unique_ptr<TDataPrintenFacturen> m_dataPrintenFacturen;
    std::unique_ptr<TDataPrintenPakbonnen> m_dataPrintenPakbonnen;
};

} // namespace orv
