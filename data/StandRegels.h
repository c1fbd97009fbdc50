#pragma once
// Puts the table rules on the cursors of the data modules.

#include <memory>

#include "data/RegelKoppeling.h"

class TStandJet;
class TStandFac;
class TStandGeb;
class TStandQrp;

namespace orv::regels {

// The ledger rules on every cursor of the module.
std::unique_ptr<Regelbinding> koppelStandJetRegels(TStandJet &standJet);
// The invoicing rules on every cursor of the module; they also locate on the
// ledger cursors of StandJet.
std::unique_ptr<Regelbinding> koppelStandFacRegels(TStandFac &standFac, TStandJet &standJet);
// The rule on the users table: a user needs a name.
std::unique_ptr<Regelbinding> koppelStandGebRegels(TStandGeb &standGeb);
// The second debtor and creditor cursors that the debtor and creditor rules
// read the highest number from and check the invoice debtor on.
void koppelTweedeCursors(TStandQrp &standQrp, TStandJet &standJet);

} // namespace orv::regels
