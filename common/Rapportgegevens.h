#pragma once
// What the print of one kind of document gives its layout, for the layout
// designer: the pipelines, named as layout files name them, over data of
// the same kind as the print's own, and how the print opens that data and
// reaches each document's details. The subsystems that print register their
// kinds at start-up; the designer asks for a kind by its name ("Factuur",
// "Pakbon", ...) and gets data of its own for as long as it keeps it.

#include <functional>
#include <memory>
#include <vector>

#include <QString>

namespace orv {

namespace report {
class Pipeline;
}

class Rapportgegevens {
public:
    virtual ~Rapportgegevens() = default;
    // The pipelines (owned by this object) in the order the print makes them.
    virtual std::vector<report::Pipeline *> pipelines() const = 0;
    // Opens the data as the print does, on the first document only; false
    // when there is none.
    virtual bool openEerste() = 0;
    // Before each record of the layout's main band, as the print: the
    // details of that document.
    virtual void voorDetail() {}
};

using RapportgegevensMaker = std::function<std::unique_ptr<Rapportgegevens>()>;

// Registers the data of a kind; an empty maker takes it away again.
void RegistreerRapportgegevens(const QString &soort, RapportgegevensMaker maker);
// The data of a kind; nullptr when no print registered it.
std::unique_ptr<Rapportgegevens> MaakRapportgegevens(const QString &soort);

} // namespace orv
