#pragma once
// The lines of one packing slip as labels: one label row per article line,
// with the text lines that follow it as its second to fourth description
// (a text line as the very first line makes a label of its own; a fourth
// or later text line after a label is not kept). The packing slip viewer
// fills the table (VulPakbonregels) before it shows a slip, the label dialog
// (TFrmPrtPakEtiket) prints it, and the viewer closes it (Sluit) when the
// slip is closed. The sizes and Betreft of the line are kept on the label
// row as they were copied.
//
// The control records of the administration are reached through it, so the
// label dialog prints the company name and remembers its layout choice.

#include <memory>

#include <QObject>

class TStandFac;
class TStandJet;

namespace orv {

namespace db {
class DataSource;
class Dataset;
class MemDataset;
class Query;
} // namespace db

class TDataPrintenPakbonregels : public QObject {
    Q_OBJECT
public:
    TDataPrintenPakbonregels(TStandJet &standJet, TStandFac &standFac, QObject *parent = nullptr);
    ~TDataPrintenPakbonregels() override;

    db::MemDataset *JvMemoryDataPakbonregels = nullptr;
    db::DataSource *DataSourcePakbonetiketregels = nullptr;

    // Empties the table and fills it from `regels`: the lines of one slip
    // with the fields of FactuurPakbonregels and the lookups
    // lookupArtikelnaam and lookupArtikelEenheid. `regels` is left on its
    // first row. The table is left open on its first row.
    void VulPakbonregels(db::Dataset &regels);
    // Closes the table: it holds no rows until the next VulPakbonregels.
    void Sluit();
    // A query of the lines of one packing slip (parameter ParPakbon) with
    // the fields and lookups VulPakbonregels takes.
    static db::Query *MaakPakbonregelsQuery(TStandJet &standJet, TStandFac &standFac, QObject *parent);
    // Whether the table holds at least one label row.
    bool HeeftRegels() const;

    TStandJet &standJet() const { return m_standJet; }
    TStandFac &standFac() const { return m_standFac; }

private:
    TStandJet &m_standJet;
    TStandFac &m_standFac;
};

} // namespace orv
