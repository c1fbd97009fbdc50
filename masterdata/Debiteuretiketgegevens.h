#pragma once
// The data the debtor label print gives its layout, for the layout
// designer: debtor label data of its own with the print's three pipelines,
// opened on the first debtor as the print opens a range of that debtor alone.

#include <memory>

#include "common/Rapportgegevens.h"

class TStandFac;
class TStandJet;

namespace orv {

class TDataPrintenDebiteuren;

class Debiteuretiketgegevens : public Rapportgegevens {
public:
    Debiteuretiketgegevens(TStandJet &standJet, TStandFac &standFac);
    ~Debiteuretiketgegevens() override;

    std::vector<report::Pipeline *> pipelines() const override;
    bool openEerste() override;

private:
    TStandJet &m_standJet;
    std::unique_ptr<TDataPrintenDebiteuren> m_data;
};

// Registers the kind "Etiket debiteur", and takes it away.
void RegistreerDebiteuretiketgegevens(TStandJet &standJet, TStandFac &standFac);
void VerwijderDebiteuretiketgegevens();

} // namespace orv
