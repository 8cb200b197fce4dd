#pragma once
// The contact cards of one client on the list core: a bold head row per contact with its address type's picture and
// under it two-column rows with the client name on the address, the name, the address, the phone numbers, fax,
// e-mail, web site, birthday, card and gift flags and the comment; grouped by position/department or by address
// type. The query with its search fields and card filters (bound values), the card texts, the commands table (new,
// edit, delete, duplicate, dial, e-mail, web site, map, clipboard, expand, collapse, grouping) and the answers to the
// change broadcast.
#include "core/qdHLDialogsExt.h"
#include "model/HLItemChanged.h"
#include "screens/clients/HLContactListKind.h"
#include "screens/clients/HLTreeClientsBase.h"
#include "ui/lists/HLFuncsTreeList.h"
#include "ui/qdListViewNodeRecords.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace hl {

class TqdMemIniFile;

enum TqdHLTreeContactDetailsGroupBy : std::uint8_t { hlgbcdNone, hlgbcdDescription, hlgbcdContactType };
enum TqdHLTreeContactDetailsFilterState : std::uint8_t {
    hlfscdAll,
    hlfscdBirthdayCard,
    hlfscdChristmasCard,
    hlfscdChristmasGift
};

// The command identifiers (the toolbar buttons' and menu items' tags).
enum TqdHLTreeContactsPopupmenuCommand : int {
    pmccNew = 0,
    pmccEdit = 1,
    pmccDelete = 2,
    pmccPrint = 3,
    pmccCallPhone = 4,
    pmccSendEmail = 5,
    pmccExpandAll = 6,
    pmccCollapseAll = 7,
    pmccGroupByOpenPopupmenu = 8,
    pmccGroupByNone = 9,
    pmccGroupByDescription = 10,
    pmccGroupByContactType = 11,
    pmccSendLetter = 12,
    pmccAddressToClipboard = 13,
    pmccOpenWebsite = 14,
    pmccCopyContact = 15,
    pmccShowInMap = 16,
};

// The record of a card head (and, partly filled, of its detail and group rows).
struct THLContactCard {
    TContactRec Rec;
    bool ZipNull = true, CountryNull = true, TextualNull = true; // the columns were null
};
const THLContactCard* HLContactCardOf(const THLTreeNode* node);

// One detail row of a card: its label, value and kind.
struct THLContactCardRow {
    std::string Label, Value;
    THLContactNodeType Type = ntcItem;
    bool MultiLine = false;
    friend bool operator==(const THLContactCardRow&, const THLContactCardRow&) = default;
};

// The head's title: salutation, title, first and last name, " / " and the position (not while grouped by position),
// the address type in parentheses (not while grouped by address type); the address type alone when that is empty.
std::string HLContactCardTitle(const TContactRec& rec, TqdHLTreeContactDetailsGroupBy groupBy);
// The name line: the position and " / " in front, salutation, title, first and last name, the address type in
// parentheses; with the same two omissions.
std::string HLContactCardName(const TContactRec& rec, TqdHLTreeContactDetailsGroupBy groupBy);
// The detail rows of a card in their order, only those with a value.
std::vector<THLContactCardRow> HLContactCardRows(const THLContactCard& card);
// The first phone number (phone 1, 2, mobile), the first e-mail address, trimmed.
std::string HLContactCardPhone(const TContactRec& rec);
std::string HLContactCardEmail(const TContactRec& rec);
// The address parts joined by the separator (a free letter address replaces them, its lines joined by it).
std::string HLContactCardAddress(const TContactRec& rec, bool addClientname, bool addContactname,
                                 const std::string& separator);
// The card as text: created, address type, client, position, name, address, phone, fax, e-mail, web site.
std::string HLContactCardText(const TContactRec& rec);

// The list's state the query and the cards follow.
class TqdHLTreeContactDetailsBase {
public:
    explicit TqdHLTreeContactDetailsBase(THLClientsEnvironment env = {}) : Env(std::move(env)) {}
    THLClientsEnvironment Env;

    std::string MasterClient_Nr, FilterText, FilterClientId;
    int FilterSearchField = 1; // the last name
    TqdHLTreeContactDetailsFilterState FilterState = hlfscdAll;
    TqdHLTreeContactDetailsGroupBy GroupBy = hlgbcdNone;
    bool DisplayDataWithoutMaster = false;
    bool HasGiftColumn = true; // the contacts table has send_gift_christmas

    // The query of the cards; with a contact number the query of that one contact.
    THLListSQL BuildSQL(const std::string& contact_nr = std::string()) const;
    std::string GetSQLSortOrder() const;
    // The key "GroupBy" of the list's section.
    void ReadUserparams(const TqdMemIniFile& store, const std::string& section);
    void WriteUserparams(TqdMemIniFile& store, const std::string& section) const;

    bool HasRight(const std::string& right) const;
    const THLUserContext& User() const;
};

// What the cards' commands reach beyond the list; an absent member does nothing.
struct THLContactCardsServices {
    // The contact dialog: a new contact of the client (contact empty), or the contact; the contact's number back
    // when saved, else empty. Absent: new and edit do nothing.
    std::optional<THLHook<std::string(const std::string& contact_nr, const std::string& client_nr)>> EditContact;
    // The card list's "new" taken over by its window (the client dialog saves its client first).
    std::optional<THLHook<void()>> OnActionNew;
    THLContactDial Dial;
    // Puts a text on the clipboard; by default the desktop's.
    THLHook<void(const std::string&)> CopyToClipboard = HLCopyTextToClipboard;
    // Opens mailto:, a web site or the map search; by default the desktop's program for it.
    THLHook<bool(const std::string& target)> Open = [](const std::string& target) { return ShellOpen(target); };
    std::string MapSearchUrl = "https://www.openstreetmap.org/search";
    // The question before a card is deleted: the interaction interface's.
    std::function<bool(const std::string& question)> Ask = [](const std::string& question) {
        return HLShowQuestionOnForm(nullptr, question, "Adresse löschen", std::string(), 0, "icoDelete");
    };
    // Prints the cards of the last read (with the preview); empty: no print command.
    std::optional<THLHook<bool(bool preview)>> Print;
};

class THLContactCardsBinding : public IHLListDefinition {
public:
    explicit THLContactCardsBinding(TqdHLTreeContactDetailsBase& list) : fList(list) {}
    TqdHLTreeContactDetailsBase& List() const { return fList; }

    // The focused row's card (the head of a detail row); null without one.
    const THLContactCard* SelectedData(const TqdHLListCore& core) const;
    std::string SelectedContact_Nr(const TqdHLListCore& core) const;
    // Focuses and selects the card head of the contact; false when it is not listed.
    bool SelectContact(TqdHLListCore& core, const std::string& contact_nr);
    // Reads the contact's card again in place (removed when the query no longer returns it).
    void RereadContact(TqdHLListCore& core, const std::string& contact_nr, bool clearSelection, bool select);
    // Cards: heads and their detail rows.
    int Count(const TqdHLListCore& core) const;
    // The statement of the last read (the printed cards); empty before the first.
    THLListSQL LastRead;
    // Whether Escape was pressed since the last test (the widget tests the keyboard). Tested every 100 rows; the
    // cards read so far stay, and ReadingAborted tells the read was stopped.
    std::function<bool()> EscapePressed = [] { return false; };
    bool ReadingAborted = false;

    void DeclareColumns(const TqdHLListCore& core, THLTreeColumns& columns) override;
    THLListSQL BuildSQL(const TqdHLListCore& core) override;
    bool Read(TqdHLListCore& core, const std::string& guid) override;
    void BeginRows(TqdHLListCore& core) override;
    THLTreeNode* ParentOfRow(TqdHLListCore& core, THLDataSet& row) override;
    void FillNode(TqdHLListCore& core, THLTreeNode& node, THLDataSet& row) override;
    void EndRows(TqdHLListCore& core) override;
    bool SpansRow(const THLTreeNode& node) const override {
        return node.Kind == ntcContactType || node.Kind == ntcMasterGroup;
    }
    std::optional<THLCellStyle> CellStyle(const TqdHLListCore& core, const THLTreeNode& node,
                                          int column) const override;
    std::optional<std::string> Hint(const TqdHLListCore& core, const THLTreeNode& node, int column) const override;
    int CompareNodes(const THLTreeNode&, const THLTreeNode&, int) const override { return 0; }

private:
    TqdHLTreeContactDetailsBase& fList;
    THLTreeNode* fGroup = nullptr;
    std::string fGroupKey;
    std::vector<std::string> fExpanded; // the keys of the rows expanded before the read
    std::string fSelect;
    THLConnection fEscape;
};

// The cards' commands: the core's commands table, its context menu, the keys and the actions.
class THLContactCardsCommands : public IHLListCommandHandler {
public:
    THLContactCardsCommands(TqdHLTreeContactDetailsBase& list, THLContactCardsBinding& binding, TqdHLListCore& core,
                            THLContactCardsServices services);
    void Install();
    THLListCommands Table() const;
    bool CheckEnabled(int command) const;
    void Execute(int command);
    // The question, the cancellation and the broadcast; false when nothing was deleted.
    bool DeleteByNr(const std::string& contact_nr, bool ask);
    // A copy of the contact (" - Kopie" after the last name, no first name) opened in the contact dialog; removed
    // for good when the dialog is cancelled. The copy's number when kept.
    std::string Duplicate(const std::string& contact_nr);

    std::optional<THLMenuItems> ContextMenu(const TqdHLListCore& core, int column) const override;
    bool HasAction(THLListAction action) const override;
    bool ExecuteAction(THLListAction action, const std::string& guid) override;
    bool DoubleClick(const THLTreeNode& node) override;

    THLContactCardsServices Services;

private:
    bool Right(const char* right) const { return fList.HasRight(right); }
    // The focused card's ways of reaching its contact (none on a group row or without a focused card).
    std::optional<THLContactReach> Reach() const;
    THLContactReachEdges ReachEdges() const {
        return {Services.Dial, Services.CopyToClipboard, Services.Open, Services.MapSearchUrl};
    }
    TqdHLTreeContactDetailsBase& fList;
    THLContactCardsBinding& fBinding;
    TqdHLListCore& fCore;
    THLConnection fHandler;
};

// The cards as a receiver of the broadcast (contacts only, while visible and initialised).
class THLContactCardsItemChangedReceiver : public THLItemChangedReceiver {
public:
    THLContactCardsItemChangedReceiver(TqdHLListCore& core, THLContactCardsBinding& binding)
        : fCore(core), fBinding(binding) {}
    void ItemChanged(THLItemType itemtype, THLItemChangedState& itemstate, const std::string& guid_nr,
                     const std::string& Data, const THLItemChangedReceiver* SelfControl) override;
    std::function<bool()> IsVisible = [] { return true; };

private:
    TqdHLListCore& fCore;
    THLContactCardsBinding& fBinding;
};

} // namespace hl
