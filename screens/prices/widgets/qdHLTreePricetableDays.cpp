#include "screens/prices/widgets/qdHLTreePricetableDays.h"

#include "core/HLFuncsUserParams.h"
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
        HLPricesPrintColumns(list), HLPricetableDaysPrintDataset(HLPricetableDaysPrintRows(list)));
    if (!report) return false;
    return PrintReport(owner, *report, "Tagesfaktoren", "Tagesfaktoren", std::string(), true, std::string(),
                       std::string(), std::string());
}

TqdHLTreePricetableDays::TqdHLTreePricetableDays(QWidget* parent) : QWidget(parent) {
    setObjectName("vtvPricetableDays");
    fCore.ClassName = "TqdHLTreePricetableDays";
    fCore.Objectname = "Tagesfaktoren";
    fCore.SetTreeGUID(kListGuid);
    fBinding.Core = &fCore;
    fCore.SetDefinition(&fBinding);
    if (!HLUserParamStore()) fCore.Store = &fStore;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    fTree = new TqdHLCustomTree(fCore, this);
    layout->addWidget(fTree);
    fEditing = new TqdHLPricesCellEditing(*fTree, [](const THLTreeNode& node, int column) {
        const auto* r = std::any_cast<TPricetableDayRec>(&node.Record);
        return r ? EditorOf(*r, column) : nullptr;
    });
    fBinding.OnInputMessageChanged = [this] {
        emit InputMessageChanged();
        if (!fBinding.Message.empty()) fEditing->Reopen();
    };
    // An accepted text: the list sorts itself once the edit has ended.
    fBinding.OnEdited = [this] { fEditing->SortAfterEdit(); };
    fEvents += fCore.ReadStarted.Connect([this] {
        if (BeforeRead) BeforeRead();
    });
}

// The list widget goes before the core it shows.
TqdHLTreePricetableDays::~TqdHLTreePricetableDays() {
    fBinding.OnInputMessageChanged = nullptr;
    fBinding.OnEdited = nullptr;
    delete fTree;
    fTree = nullptr;
}

void TqdHLTreePricetableDays::Connect(const THLUserContext& user, THLADConnection& connection) {
    fCore.Connection = &connection;
    fBinding.UserNr = user.UserNr;
    const THLUserContext* u = &user;
    fCore.Commands = HLPricetableDaysCommands(
        fBinding, [u](const std::string& right) { return u->HoldsRight(right); },
        [this](TqdHLListCore& core) { HLPricetableDaysPrint(this, core); });
    // A new entry opens the editor of its first weekday.
    for (THLListCommand& c : fCore.Commands)
        if (c.Id == pmcptdNew)
            c.Run = [this](TqdHLListCore& core, const std::string&) {
                if (fBinding.NewEntry(core).empty()) return;
                fTree->ShowState();
                EditCell(hlptdcWeekdayStart);
            };
    if (!fCore.IsInitialized()) fTree->Initialize(0);
    fTree->ShowState();
    // Another row clears the message of a refused text.
    connect(fTree->View()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { fBinding.ClearMessage(); });
}

bool TqdHLTreePricetableDays::Read(const std::string& dayNr) {
    if (!fCore.IsInitialized()) fTree->Initialize(0);
    return fTree->Read(dayNr);
}

bool TqdHLTreePricetableDays::EditCell(int column) {
    return fEditing->EditCell(column);
}

} // namespace hl
