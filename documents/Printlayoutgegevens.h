#pragma once
// The data each document print gives its layout, for the layout designer:
// invoices, order confirmations, packing slips and the labels of packing
// slip lines. Each keeps print data of its own, made as its print makes
// them; its pipelines come from the same function as the print's, and it
// opens the first document as the print opens a selection of that document
// alone, reaching each document's details as the print does.

#include <functional>
#include <memory>
#include <vector>

#include <QObject>

#include "common/Rapportgegevens.h"
#include "documents/Printscherm.h"

class TStandFac;
class TStandJet;

namespace orv {

class Printlayoutgegevens : public Rapportgegevens {
public:
    // `data` holds the print data the pipelines and functions work on.
    Printlayoutgegevens(std::vector<std::unique_ptr<QObject>> data, const Pipelinebronnen &bronnen,
                        std::function<bool()> open, std::function<void()> voorDetail = {});
    ~Printlayoutgegevens() override;

    std::vector<report::Pipeline *> pipelines() const override;
    bool openEerste() override;
    void voorDetail() override;

private:
    std::vector<std::unique_ptr<QObject>> m_data;   // goes after the pipelines over it
    std::vector<std::unique_ptr<report::DataSourcePipeline>> m_pipelines;
    std::function<bool()> m_open;
    std::function<void()> m_voorDetail;
};

// Registers the four kinds by the names the layout tab shows ("Factuur",
// "Orderbevestiging", "Pakbon", "Etiket pakbonregel"), and takes them away.
void RegistreerPrintlayoutgegevens(TStandJet &standJet, TStandFac &standFac);
void VerwijderPrintlayoutgegevens();

} // namespace orv
