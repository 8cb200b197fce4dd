#include "screens/prices/widgets/qdHLTreePricegroupRates.h"

#include "core/HLFuncsUserParams.h"
#include "core/HLRunTime.h"
#include "funcs/HLFuncsUserContext.h"
#include "reporting/widgets/FormPrint.h"
#include "screens/prices/HLPricesPrint.h"
#include "screens/prices/widgets/qdHLPricesCellEditing.h"
#include "ui/lists/widgets/qdHLCustomTree.h"

#include <QItemSelectionModel>
#include <QVBoxLayout>

namespace hl {

namespace {

// The section of the list in the user parameters.
const char* const kListGuid = "{A8F0B752-7629-403D-934A-50A0DEF83011}";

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
        return std::make_unique<TqdHLComboPropertyEditLink>(HLPricegroupRateModeTexts(), true,
                                                            static_cast<int>(r.fulltimestampmode));
    default:
        return nullptr;
    }
}

} // namespace

bool HLPricegroupRatesPrint(QWidget* owner, const TqdHLListCore& list) {
    std::unique_ptr<THLReport> report = HLPricegroupRatesBuildReport(
        HLPricesPrintColumns(list), HLPricegroupRatesPrintDataset(HLPricegroupRatesPrintRows(list)));
    if (!report) return false;
    return PrintReport(owner, *report, "Abrechnungssätze", "Abrechnungssätze", std::string(), true, std::string(),
                       std::string(), std::string());
}

TqdHLTreePricegroupRates::TqdHLTreePricegroupRates(QWidget* parent) : QWidget(parent) {
    setObjectName("vtvPricegroupRates");
    fCore.ClassName = "TqdHLTreePricegroupRates";
    fCore.Objectname = "Abrechnungssätze";
    fCore.SetTreeGUID(kListGuid);
    fBinding.Core = &fCore;
    fCore.SetDefinition(&fBinding);
    if (!HLUserParamStore()) fCore.Store = &fStore;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    fTree = new TqdHLCustomTree(fCore, this);
    layout->addWidget(fTree);
    fEditing = new TqdHLPricesCellEditing(*fTree, [](const THLTreeNode& node, int column) {
        const auto* r = std::any_cast<TPricegroupRateRec>(&node.Record);
        return r ? EditorOf(*r, column) : nullptr;
    });
    fBinding.OnInputMessageChanged = [this] {
        emit InputMessageChanged();
        if (!fBinding.Message.empty()) fEditing->Reopen();
    };
    fEvents += fCore.ReadStarted.Connect([this] {
        if (BeforeRead) BeforeRead();
    });
}

// The list widget goes before the core it shows.
TqdHLTreePricegroupRates::~TqdHLTreePricegroupRates() {
    fBinding.OnInputMessageChanged = nullptr;
    delete fTree;
    fTree = nullptr;
}

void TqdHLTreePricegroupRates::Connect(const THLUserContext& user, THLADConnection& connection) {
    fCore.Connection = &connection;
    fBinding.UserNr = user.UserNr;
    const THLUserContext* u = &user;
    fCore.Commands = HLPricegroupRatesCommands(
        fBinding, [u](const std::string& right) { return u->HoldsRight(right); },
        [this](TqdHLListCore& core) { HLPricegroupRatesPrint(this, core); });
    // A new rate opens the editor of its price.
    for (THLListCommand& c : fCore.Commands)
        if (c.Id == pmcpgrNewFromPricegroup)
            c.Run = [this](TqdHLListCore& core, const std::string& group) {
                if (fBinding.NewRate(core, group).empty()) return;
                fTree->ShowState();
                EditCell(hlpgrcPricePerUnit);
            };
    if (!fCore.IsInitialized()) fTree->Initialize(0);
    fTree->ShowState();
    // Another row clears the message of a refused text.
    connect(fTree->View()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { fBinding.ClearMessage(); });
}

bool TqdHLTreePricegroupRates::Read(const std::string& rateNr) {
    if (!fCore.IsInitialized()) fTree->Initialize(0);
    return fTree->Read(rateNr);
}

bool TqdHLTreePricegroupRates::EditCell(int column) {
    return fEditing->EditCell(column);
}

} // namespace hl
