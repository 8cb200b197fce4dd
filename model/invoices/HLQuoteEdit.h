#pragma once
// The quote dialog's rules without widgets: a new quote's defaults, the validation messages, the state changes
// and lock rules, and the save of the head and its lines in one transaction.
#include "data/HLConfigSys.h"
#include "funcs/HLFuncsRequestContext.h"
#include "model/HLObjectsInvoices.h"
#include "model/invoices/HLInvoiceEditRules.h"
#include "model/invoices/HLInvoiceItemsDB.h"

#include <string>

namespace hl {

class THLADConnection;
class THLUserContext;

class THLQuoteEdit {
public:
    THLQuoteEdit(THLADConnection& connection, const THLUserContext& user, const TSysConfiguration& settings);

    bool Open(const std::string& quoteNr);
    void InitNew(const std::string& clientNr, const std::string& projectNr, const std::string& contactNr);
    // A state chosen in the dialog: "Angenommen" sets an empty acceptance date to today, "Abgelehnt" clears it.
    void ChooseState(int state);
    // After a conversion into an invoice, "Wollen Sie das Angebot abschließen?" answered Yes: state 3 and the
    // acceptance date today when empty (both with the next save).
    void FinishAfterConversion();

    std::string ValidationMessage(std::string* caption = nullptr) const;
    bool Save();

    bool IsModified() const;
    THLQuoteDialogInput DialogInput(bool mayEdit) const;

    THLQuoteData& Record() { return fQuote.fields; }
    const THLQuoteData& Record() const { return fQuote.fields; }
    const THLQuoteData& Stored() const { return fStored; }
    THLItemList Items;
    // The grouping of the line grid (THLItemReadOptions::GroupBy, GroupByCategory), taken by the next read.
    int ItemsGroupBy = 0;
    bool ItemsGroupByCategory = false;
    THLItemTotalsSettings TotalsSettings;

private:
    void RecordFromItems();

    THLADConnection& fConnection;
    const THLUserContext& fUser;
    const TSysConfiguration& fSettings;
    THLUserRequest fRequest; // the record acts for the edit's user, in its settings
    THLObjectQuoteDB fQuote;
    THLQuoteData fStored;
};

} // namespace hl
