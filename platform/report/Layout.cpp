/*
 * Implements the report model's few functions. Naming a paper sets its size, a band type looks up
 * a fixed band, and searches by name walk the main bands and group bands, then nested sub-report
 * layouts.
 */
#include "platform/report/Layout.h"

namespace orv::report {

bool PageSetup::setPaper(const QString &name)
{
    struct Paper { const char *name; double w, h; };
    static constexpr Paper papers[] = {{"A4", 210.0, 297.0}, {"A5", 148.0, 210.0}, {"A3", 297.0, 420.0},
                                       {"Letter", 215.9, 279.4}};
    for (const auto &p : papers) {
        // Names match without regard to case, and the stored name takes the table's spelling. For
        // example, "a4" gives paper "A4", 210 by 297.
        if (name.compare(QLatin1String(p.name), Qt::CaseInsensitive) == 0) {
            paper = QLatin1String(p.name);
            width = p.w;
            height = p.h;
            return true;
        }
    }
    if (name.compare(QLatin1String("Custom"), Qt::CaseInsensitive) == 0) {
        // Custom leaves width and height as they are; any other unknown name changes nothing.
        paper = QStringLiteral("Custom");
        return true;
    }
    return false;
}

// These are defaulted out of the class because Component holds a vector of ReportLayout, which is
// incomplete at Component's declaration.
bool operator==(const Component &, const Component &) = default;
bool operator==(const ReportLayout &, const ReportLayout &) = default;

const Band &ReportLayout::band(BandType type) const
{
    // The non-const overload only returns a reference to a member, so reusing it changes nothing.
    return const_cast<ReportLayout *>(this)->band(type);
}

Band &ReportLayout::band(BandType type)
{
    switch (type) {
    case BandType::Title: return title;
    case BandType::PageHeader: return pageHeader;
    case BandType::PageFooter: return pageFooter;
    case BandType::Summary: return summary;
    case BandType::PageStyle: return pageStyle;
    case BandType::Detail:
    case BandType::GroupHeader:
    // Group bands live in groups and cannot be found by type alone, so these three types yield
    // detail.
    case BandType::GroupFooter: break;
    }
    return detail;
}

namespace {

std::vector<Band *> allBands(ReportLayout &l)
{
    // This order decides which component wins when names repeat: page style, title, page header,
    // detail, page footer, summary, then each group's header and footer, outermost first.
    std::vector<Band *> out{&l.pageStyle, &l.title, &l.pageHeader, &l.detail, &l.pageFooter, &l.summary};
    for (Group &g : l.groups) {
        out.push_back(&g.header);
        out.push_back(&g.footer);
    }
    return out;
}

} // namespace

Component *ReportLayout::findComponent(const QString &name)
{
    // An empty name never matches, so unnamed components are not found.
    if (name.isEmpty())
        return nullptr;
    for (Band *b : allBands(*this)) {
        for (Component &c : b->items) {
            if (c.name == name)
                return &c;
        }
    }
    // A second pass means a name in this layout beats one in a sub-report, even when the
    // sub-report lies in an earlier band. Only report.front() is searched.
    for (Band *b : allBands(*this)) {
        for (Component &c : b->items) {
            if (c.type == ComponentType::SubReport && !c.report.empty()) {
                if (Component *found = c.report.front().findComponent(name))
                    return found;
            }
        }
    }
    return nullptr;
}

const Component *ReportLayout::findComponent(const QString &name) const
{
    return const_cast<ReportLayout *>(this)->findComponent(name);
}

ReportLayout *ReportLayout::findReport(const QString &name)
{
    // The layout itself is checked first, then sub-reports depth-first in band order.
    if (this->name == name)
        return this;
    for (Band *b : allBands(*this)) {
        for (Component &c : b->items) {
            if (c.type == ComponentType::SubReport && !c.report.empty()) {
                if (ReportLayout *found = c.report.front().findReport(name))
                    return found;
            }
        }
    }
    return nullptr;
}

} // namespace orv::report
