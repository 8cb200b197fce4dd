// The project items list's user parameters (filters, grouping, options, chart, open times) and the expansion state
// of its group rows over a read.
#include "core/HLFuncsTimeFormats.h"
#include "screens/prices/HLTreeProjectItems.h"

#include <algorithm>

namespace hl {

namespace {

// Parameters pass through the store as Variants. The fallback is what comes back for a parameter
// not yet stored, so each caller picks the default for a fresh section.
std::int64_t ReadInt(const TqdMemIniFile& store, const std::string& section, const char* key, std::int64_t fallback) {
    return store.ReadUserParam(section, key, Variant(fallback)).AsInteger();
}
std::string ReadText(const TqdMemIniFile& store, const std::string& section, const char* key) {
    return store.ReadUserParam(section, key, Variant(std::string())).AsString();
}
void WriteInt(TqdMemIniFile& store, const std::string& section, const char* key, std::int64_t value) {
    store.WriteUserParam(section, key, Variant(value));
}
// Forces a stored number into the enum's range before the cast: with last = 3, a 9 becomes 3 and a
// -1 becomes 0. The clamp runs on 64 bits, so a huge value cannot wrap into a valid one first.
// Callers pass the highest enumerator as last, so an enumerator added behind it needs the call
// changed too, or it is read back as the old last one.
template <typename E> E Clamped(std::int64_t value, int last) {
    return static_cast<E>(std::clamp<std::int64_t>(value, 0, last));
}

// A group row by its kind, its group and the groups above it.
std::string GroupIdentity(const THLTreeNode& node) {
    // Climbs from the node to the top and puts each level in front, so the outermost group comes
    // first: kind 4, group g2, text t2 under 3:g1:t1 gives "3:g1:t1/4:g2:t2/". Equal groups under
    // different parents thus stay distinct. No node pointer goes in, so the string still matches
    // after the nodes are rebuilt.
    std::string id;
    for (const THLTreeNode* n = &node; n; n = n->Parent.get()) {
        const TProjectItemRec* r = THLProjectItemsBinding::RecOf(*n);
        // The climb ends at the first node without a record; a node that has none itself yields an
        // empty string.
        if (!r) break;
        id = std::to_string(static_cast<int>(r->Nodetype)) + ":" + r->groupby + ":" + r->groupbytext + "/" + id;
    }
    return id;
}

} // namespace

void THLProjectItemsBinding::ReadUserparams(const TqdMemIniFile& store, const std::string& section) {
    FilterBookingArchive =
        Clamped<TFilterBookingArchive>(ReadInt(store, section, "FilterBookingArchive", 0), hlfbaOnlyWhenNotArchived);
    FilterBookingArchive_Nr = ReadText(store, section, "FilterBookingArchive_Nr");
    ChartMode = Clamped<THLChartMode>(ReadInt(store, section, "ChartMode", 0), hlcmNone);
    // Both branches act on the set, so a flag left from earlier settings cannot survive a stored
    // false.
    if (store.ReadUserParam(section, "ShowChartLegend", Variant(true)).AsBoolean())
        ChartOptions.Include(hlctShowLegend);
    else
        ChartOptions.Exclude(hlctShowLegend);
    if (store.ReadUserParam(section, "ShowChart3D", Variant(true)).AsBoolean())
        ChartOptions.Include(hlctShow3D);
    else
        ChartOptions.Exclude(hlctShow3D);
    // Only a stored 1 switches the numbers on; a missing parameter counts as 1.
    ShowClientNumbers = ReadInt(store, section, "ShowClientNumbers", 1) == 1;
    ShowProjectNumbers = ReadInt(store, section, "ShowProjectNumbers", 1) == 1;
    FilterCurrency = static_cast<int>(ReadInt(store, section, "FilterCurrency", 0));
    FilterText = ReadText(store, section, "FilterText");
    FilterStatus =
        Clamped<TqdHLTreeProjectItemsFilterStatus>(ReadInt(store, section, "FilterStatus", 0), hlfspiNotAccountable);
    FilterDate = Clamped<TqdHLTreeFilterDate>(ReadInt(store, section, "FilterDate", 0), hlfdDateUserdefined);
    FilterItemCategory_Nr = ReadText(store, section, "FilterItemCategory_Nr");
    GroupBy = Clamped<TqdHLTreeProjectItemsGroupBy>(ReadInt(store, section, "GroupBy", 0), hlgbpiUserdef5);
    GroupByCategory = store.ReadUserParam(section, "GroupByCategory", Variant(false)).AsBoolean();
    ShowTimestamps = ReadInt(store, section, "ShowTimestamps", 0) != 0;
    OpenTimesSumUpMode =
        Clamped<TqdHLTreeReportingSumUpMode>(ReadInt(store, section, "OpenTimesSumUpMode", 0), hlsurpLocation);
    OpenTimesSumUpByUser = store.ReadUserParam(section, "OpenTimesSumUpByUser", Variant(true)).AsBoolean();
    ShowItemsWithNoUser = ReadInt(store, section, "ShowItemsWithNoUser", 1) == 1;
    // FilterDate has to be read before this point because it decides where the range comes from.
    // Stored dates count only for the user-defined filter, and a missing one keeps the current
    // member value.
    if (FilterDate == hlfdDateUserdefined) {
        FilterDateFrom = store.ReadUserParam(section, "FilterDateFrom", Variant(FilterDateFrom)).AsFloat();
        FilterDateTill = store.ReadUserParam(section, "FilterDateTill", Variant(FilterDateTill)).AsFloat();
    } else {
        // Any other filter has its range worked out anew at each read, not taken from the store.
        HLGetFilterDateRange(FilterDate, FilterDateFrom, FilterDateTill);
    }
}

void THLProjectItemsBinding::WriteUserparams(TqdMemIniFile& store, const std::string& section) const {
    WriteInt(store, section, "FilterBookingArchive", FilterBookingArchive);
    store.WriteUserParam(section, "FilterBookingArchive_Nr", Variant(FilterBookingArchive_Nr));
    WriteInt(store, section, "ChartMode", ChartMode);
    WriteInt(store, section, "ShowChartLegend", ChartOptions.Contains(hlctShowLegend) ? 1 : 0);
    WriteInt(store, section, "ShowChart3D", ChartOptions.Contains(hlctShow3D) ? 1 : 0);
    WriteInt(store, section, "ShowClientNumbers", ShowClientNumbers ? 1 : 0);
    WriteInt(store, section, "ShowProjectNumbers", ShowProjectNumbers ? 1 : 0);
    WriteInt(store, section, "FilterCurrency", FilterCurrency);
    store.WriteUserParam(section, "FilterText", Variant(FilterText));
    WriteInt(store, section, "FilterShowAllProjects", 0);
    WriteInt(store, section, "FilterStatus", FilterStatus);
    WriteInt(store, section, "FilterDate", FilterDate);
    store.WriteUserParam(section, "FilterItemCategory_Nr", Variant(FilterItemCategory_Nr));
    WriteInt(store, section, "GroupBy", GroupBy);
    WriteInt(store, section, "GroupByCategory", GroupByCategory ? 1 : 0);
    WriteInt(store, section, "ShowTimestamps", ShowTimestamps ? 1 : 0);
    WriteInt(store, section, "OpenTimesSumUpMode", OpenTimesSumUpMode);
    WriteInt(store, section, "OpenTimesSumUpByUser", OpenTimesSumUpByUser ? 1 : 0);
    WriteInt(store, section, "ShowItemsWithNoUser", ShowItemsWithNoUser ? 1 : 0);
    // Dates are stored only for the user-defined filter. The others write 0 over an earlier range,
    // which ReadUserparams does not look at in that case.
    const bool own = FilterDate == hlfdDateUserdefined;
    store.WriteUserParam(section, "FilterDateFrom", Variant(own ? FilterDateFrom : TDateTime(0)));
    store.WriteUserParam(section, "FilterDateTill", Variant(own ? FilterDateTill : TDateTime(0)));
}

// Call this while the old nodes still exist, and RestoreExpansion once the new ones are in place.
// Groups are kept by their GroupIdentity, not by pointer.
void THLProjectItemsBinding::RememberExpansion(const THLTreeNodes& nodes) {
    fExpandedGroups.clear();
    // An empty list says nothing about what the user had open, so its "all expanded" result must
    // not count in RestoreExpansion.
    fExpansionKnown = !nodes.Empty();
    fAllExpanded = HLAreAllNodesExpanded(nodes);
    for (const THLTreeNode* n : nodes.All())
        if (n->Expanded && !n->Children.empty()) fExpandedGroups.insert(GroupIdentity(*n));
}

void THLProjectItemsBinding::RestoreExpansion(THLTreeNodes& nodes) const {
    // Everything opens if all was open before, if there are fewer than three top rows, or if a
    // text filter is set, so that matches are not hidden in closed groups.
    const bool all = (fExpansionKnown && fAllExpanded) || nodes.Root().Children.size() < 3 || !FilterText.empty();
    for (THLTreeNode* n : nodes.All()) {
        if (n->Children.empty()) continue;
        // Nodes are only ever opened here, never closed; one that matches no test keeps the state
        // it has. The timestamp grand total opens whatever was remembered.
        if (all || fExpandedGroups.count(GroupIdentity(*n)) || n->Kind == ntpiTimestampGrandTotal) n->Expanded = true;
    }
}

} // namespace hl
