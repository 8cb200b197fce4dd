/*
 * Supplies the rate list with its cell editors, commands and print on top of the shared price
 * list. The constructor attaches the binding as both definition and message holder; Connect then
 * sets the user and the commands and lets Connected show the list. Editors are chosen per column
 * from the rate record of the node. A new rate goes through the binding first and then straight
 * into the editor of its price.
 */
#include "screens/prices/widgets/qdHLTreePricegroupRates.h"

#include "core/HLRunTime.h"
#include "core/qdFuncsErrors.h"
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
const char* const kListGuid = "{A8F0B752-7629-403D-934A-50A0DEF83011}";

// With the format "0.00" a threshold of 7.5 is offered with two decimals, as 7.50.
std::string Number(double value, const char* format) {
    return FormatFloat(format, value);
}

// The editor of a cell: money and the day-rate hours as numbers without symbol or unit, the minutes as whole
// numbers, the rounding mode from its texts.
std::unique_ptr<TqdHLCustomPropertyEditLink> EditorOf(const TPricegroupRateRec& r, int column) {
    switch (column) {
    case hlpgrcPricePerUnit:
        return std::make_unique<TqdHLPricesTextEditLink>(CurrToStr(r.priceperunit));
    case hlpgrcPricePerDay:
        return std::make_unique<TqdHLPricesTextEditLink>(CurrToStr(r.priceperday));
    case hlpgrcBillingUnit:
        return std::make_unique<TqdHLPricesTextEditLink>(std::to_string(r.billingunit));
    case hlpgrcFulltimestampthreshold:
        return std::make_unique<TqdHLPricesTextEditLink>(std::to_string(r.fulltimestampthreshold));
    case hlpgrcPricePerDayThreshold:
        return std::make_unique<TqdHLPricesTextEditLink>(Number(r.priceperdaythreshold, "0.00"));
    case hlpgrcFulltimestampmode:
        // The mode's numeric value is passed as the index of the selected text, so the order of
        // the texts has to match the enum.
        return std::make_unique<TqdHLComboPropertyEditLink>(HLPricegroupRateModeTexts(), true,
                                                            static_cast<int>(r.fulltimestampmode));
    default:
        // A null editor marks the column as not edited in place.
        return nullptr;
    }
}

} // namespace

bool HLPricegroupRatesPrint(QWidget* owner, const TqdHLListCore& list) {
    std::unique_ptr<THLReport> report = HLPricegroupRatesBuildReport(
        HLPricesPrintColumns(list), HLPricegroupRatesPrintDataset(HLPricegroupRatesPrintRows(list)),
        HLFRSettingsOf(HLContextSystemSettings(list.UsedContext())));
    // Without a report the print dialog is not opened, and the caller gets false.
    if (!report) return false;
    return PrintReport(owner, list.UsedContext(), *report, "Abrechnungssätze", "Abrechnungssätze", std::string(), true,
                       std::string(), std::string(), std::string());
}

TqdHLTreePricegroupRates::TqdHLTreePricegroupRates(QWidget* parent)
    : TqdHLPricesList(parent, "vtvPricegroupRates", "TqdHLTreePricegroupRates", "Abrechnungssätze", kListGuid) {
    // Done in this constructor because fBinding does not exist yet while the base class is being
    // constructed.
    fBinding.Core = &Core();
    Attach(fBinding, fBinding, [](const THLTreeNode& node, int column) {
        // The pointer form of any_cast gives null instead of throwing when the node holds some
        // other record, so such a node gets no editor.
        const auto* r = std::any_cast<TPricegroupRateRec>(&node.Record);
        return r ? EditorOf(*r, column) : nullptr;
    });
}

TqdHLTreePricegroupRates::~TqdHLTreePricegroupRates() {
    // fBinding is destroyed right after this body and before the base destructor runs, so the tree
    // that uses it has to go now.
    DestroyTree();
}

void TqdHLTreePricegroupRates::Connect(const THLUserContext& user, THLADConnection& connection) {
    TqdHLListCore& core = Core();
    tsdialogs::ConnectListAs(core, core.Context, user, connection);
    fBinding.UserNr = user.UserNr;
    fBinding.DeveloperMode = IsDeveloperWorkstation(); // the columns of the price per day
    const THLUserContext* u = &user;
    // The commands keep the user's address for their rights checks, which therefore run against
    // the user's current rights object.
    core.Commands = HLPricegroupRatesCommands(
        fBinding, [u](const std::string& right) { return HLUserHasRightByRules(*u, right); },
        [this](TqdHLListCore& list) { HLPricegroupRatesPrint(this, list); });
    // A new rate opens the editor of its price.
    for (THLListCommand& c : core.Commands)
        if (c.Id == pmcpgrNewFromPricegroup)
            c.Run = [this](TqdHLListCore& list, const THLListCommand&, const std::string& group) {
                // An empty result means no rate was added, so there is no cell to open.
                if (fBinding.NewRate(list, group).empty()) return;
                // The list is brought up to date with the new rate before its cell is opened;
                // EditCell works on the focused row.
                Tree().ShowState();
                EditCell(hlpgrcPricePerUnit);
            };
    Connected();
}

} // namespace hl
