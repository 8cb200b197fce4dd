#include "screens/prices/widgets/qdHLTreePricetableDays.h"

#include "funcs/HLFuncsDesktopSettings.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsUserContext.h"
#include "reporting/widgets/FormPrint.h"
#include "screens/prices/HLPricesPrint.h"
#include "screens/timestamps/widgets/qdTimestampDialogWidgets.h"
#include "ui/lists/widgets/qdHLCustomTree.h"

namespace hl {

namespace {

// The section of the list in the user parameters.
const char* const kListGuid = "{6C1E6A3B-2F0D-4E51-9A8C-5D3B7E1F4A20}";

// The editor of a cell: the weekday choice (a text not in the list is taken as typed), the time, the factor with
// two decimals, yes or no.
std::unique_ptr<TqdHLCustomPropertyEditLink> EditorOf(const TPricetableDayRec& r, int column) {
    switch (column) {
    case hlptdcWeekdayStart:
    case hlptdcWeekdayEnd: {
        const int day = column == hlptdcWeekdayStart ? r.weekday_start : r.weekday_end;
        return std::make_unique<TqdHLComboPropertyEditLink>(HLPricetableDayWeekdays(), true, day - 1);
    }
    case hlptdcFromTime:
        return std::make_unique<TqdHLTimePropertyEditLink>(r.date_fromtime);
    case hlptdcTillTime:
        return std::make_unique<TqdHLTimePropertyEditLink>(r.date_tilltime);
    case hlptdcFactor:
        return std::make_unique<TqdHLNumberPropertyEditLink>(2);
    case hlptdcActive:
        return std::make_unique<TqdHLBooleanPropertyEditLink>();
    default:
        return nullptr;
    }
}

} // namespace

bool HLPricetableDaysPrint(QWidget* owner, const TqdHLListCore& list) {
    std::unique_ptr<THLReport> report = HLPricetableDaysBuildReport(
        HLPricesPrintColumns(list), HLPricetableDaysPrintDataset(HLPricetableDaysPrintRows(list)),
        HLFRSettingsOf(HLContextSystemSettings(list.UsedContext())));
    if (!report) return false;
    return PrintReport(owner, list.UsedContext(), *report, "Tagesfaktoren", "Tagesfaktoren", std::string(), true,
                       std::string(), std::string(), std::string());
}

TqdHLTreePricetableDays::TqdHLTreePricetableDays(QWidget* parent)
    : TqdHLPricesList(parent, "vtvPricetableDays", "TqdHLTreePricetableDays", "Tagesfaktoren", kListGuid) {
    fBinding.Core = &Core();
    Attach(fBinding, fBinding, [](const THLTreeNode& node, int column) {
        const auto* r = std::any_cast<TPricetableDayRec>(&node.Record);
        return r ? EditorOf(*r, column) : nullptr;
    });
    // An accepted text: the list sorts itself once the edit has ended.
    fBinding.OnEdited = [this] { Editing().SortAfterEdit(); };
}

TqdHLTreePricetableDays::~TqdHLTreePricetableDays() {
    fBinding.OnEdited = nullptr;
    DestroyTree();
}

void TqdHLTreePricetableDays::Connect(const THLUserContext& user, THLADConnection& connection) {
    TqdHLListCore& core = Core();
    tsdialogs::ConnectListAs(core, core.Context, user, connection);
    fBinding.UserNr = user.UserNr;
    const THLUserContext* u = &user;
    core.Commands = HLPricetableDaysCommands(
        fBinding, [u](const std::string& right) { return HLUserHasRightByRules(*u, right); },
        [this](TqdHLListCore& list) { HLPricetableDaysPrint(this, list); },
        // "Bearbeiten": the editor of the focused entry's first weekday, as a new entry opens it
        [this](TqdHLListCore&) { EditCell(hlptdcWeekdayStart); });
    // A new entry opens the editor of its first weekday.
    for (THLListCommand& c : core.Commands)
        if (c.Id == pmcptdNew)
            c.Run = [this](TqdHLListCore& list, const THLListCommand&, const std::string&) {
                if (fBinding.NewEntry(list).empty()) return;
                Tree().ShowState();
                EditCell(hlptdcWeekdayStart);
            };
    Connected();
}

} // namespace hl
