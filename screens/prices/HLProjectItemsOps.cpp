// The changes of the project items list: the soft delete of one's own items, the marks as invoiced or open, the
// moves to another project, user or category, the copy, the drops and the edits in place.
#include "core/HLFuncsPassword.h"
#include "core/HLFuncsTypedTexts.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsGUID.h"
#include "core/qdFuncsNumbers.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLConfigSys.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "funcs/HLFuncsRequestContext.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/HLFuncsProjectChecks.h"
#include "model/HLItemChanged.h"
#include "model/HLObjectsInvoices.h"
#include "model/invoices/HLInvoiceItemRows.h"
#include "model/invoices/HLInvoiceTotals.h"
#include "screens/prices/HLProjectItemsCommands.h"
#include "screens/prices/HLTreeCatalogItems.h"
#include "screens/prices/HLTreeProjectItems.h"

#include <algorithm>
#include <cmath>

namespace hl {

namespace {

constexpr const char* kAssignmentMessageGuid = "{74246A28-7C7A-4A0E-AB7A-288E1B4D9F43}";

// Without a connection the statement counts as failed, so callers need no check of their own
// before they write.
bool Exec(TqdHLListCore& list, const std::string& sql, const THLDBParams& params) {
    return list.Connection && HLDBExecSql(list.Connection, sql, params, true);
}

// Supplies the two parameters most statements here share. Without a user, hluser_nr is an empty
// text. The :now and :utcnow of the statements are bound nowhere here and are left to HLDBExecSql.
THLDBParams ItemParams(const std::string& nr, const THLUserContext* user) {
    THLDBParams p;
    p.Add("nr", Variant(nr));
    p.Add("hluser_nr", Variant(user ? user->UserNr : std::string()));
    return p;
}

// Cancelled assignments do not count. A query that fails or returns no row is taken as not
// assigned, so the item is not moved. The connection must be set.
bool Assigned(TqdHLListCore& list, const std::string& project, const std::string& user) {
    THLDBParams p = THLDBParams::Texts({{"p", project}, {"u", user}});
    THLDBQueryPtr q = HLDBOpenSql(list.Connection,
                                  "select count(*) from userprojects where project_nr = :p and user_nr = :u and "
                                  "storniert is null",
                                  p, true);
    return q && !q->Eof() && q->Fields(0).AsInteger() > 0;
}

void NoAssignmentMessage() {
    HLShowInfoMessage("Ein oder mehrere Mitarbeiter sind nicht dem Zielprojekt zugeordnet.",
                      "Keine Mitarbeiterzuordnung", kAssignmentMessageGuid, "icoInfo");
}

} // namespace

bool THLProjectItemsBinding::DeleteByNrInDB(TqdHLListCore& list, const std::string& nr) {
    const THLDBParams p = ItemParams(nr, User);
    // The row stays in the table and is only stamped as cancelled, with time and user. The
    // condition on storniert keeps the stamp of an earlier cancellation from being overwritten.
    if (!Exec(list,
              "update projectitems set storniert = :now, lastchange = :utcnow, storniertvon_nr = :hluser_nr where "
              "projectitem_nr = :nr and storniert is null",
              p))
        return false;
    // The item's time entries are free again (their state stays).
    if (IsValidGUID(nr))
        Exec(list,
             "update times set projectitem_nr = null, lastchange = :utcnow where projectitem_nr = :nr and storniert "
             "is null",
             p);
    return true;
}

// Gives the number of deleted items, 0 for a read-only list or without a user, and -1 as soon as
// one deletion failed, even if others went through.
int THLProjectItemsBinding::DeleteSelected(TqdHLListCore& list) {
    if (ReadOnly || !User) return 0;
    const bool others = HLUserHasRightByRules(*User, hlrights::DeleteOtherUsersProjectItems);
    // The numbers are collected first, because the loop below removes nodes and so changes the
    // very selection it would walk over.
    std::vector<std::string> nrs;
    for (const THLTreeNode* node : SelectedItems(list)) {
        const TProjectItemRec* r = ItemOf(*node);
        // Items created by someone else are passed over silently unless the user holds the right
        // to delete them; they do not count as failed.
        if (r->creator_nr == User->UserNr || others) nrs.push_back(node->Key);
    }
    int deleted = 0;
    bool failed = false;
    for (const std::string& nr : nrs) {
        if (!DeleteByNrInDB(list, nr)) {
            failed = true;
            continue;
        }
        // The row is looked up again by its number, as an earlier broadcast in this loop may have
        // changed the tree. The focus moves to the neighbouring row, or to none when no row is
        // left.
        if (const THLTreeNode* node = list.Nodes().Find(nr)) {
            const THLTreeNode* next = list.RemoveNodeAndFocusNext(*node);
            list.SetFocusedKey(next ? next->Key : std::string());
        }
        ++deleted;
        // This list has already removed its row, so its own receiver finds no match and does not
        // sum again; the broadcast is of use to the other lists.
        HLItemChanged(hlitProjectItem, hlicsDelete, nr, "TqdHLTreeProjectItems");
    }
    // Without an item row (and without open times) nothing of the list stays, group rows and footer included.
    bool anyItem = false, openTimes = false;
    // Open times have no item rows but still need their group and the footer, so they are looked
    // for separately.
    for (const THLTreeNode* n : list.Nodes().All()) {
        const TProjectItemRec* r = RecOf(*n);
        anyItem = anyItem || (r && r->Nodetype == ntpiProjectItem);
        openTimes = openTimes || (r && r->Nodetype == ntpiTimestampGrandTotal);
    }
    if (!anyItem && !openTimes)
        list.ChangeRows([&] { list.ChangingNodes().Clear(); });
    else
        RecalcGroupSum(list);
    return failed ? -1 : deleted;
}

int THLProjectItemsBinding::MarkSelected(TqdHLListCore& list, bool accounted, TDateTime date) {
    if (ReadOnly) return 0;
    int changed = 0;
    for (const THLTreeNode* node : SelectedItems(list)) {
        // A copy, since ChangeNode below overwrites the record in the node while the number is
        // needed afterwards.
        const TProjectItemRec r = *ItemOf(*node);
        // Items on an invoice keep their state. The comparison also skips items already in the
        // wanted state: marking as accounted passes over an item with a date, marking as open
        // passes over one without.
        if (!r.invoice_nr.empty() || (r.date_accounted != 0) == accounted) continue;
        THLDBParams p = ItemParams(r.ProjectItem_Nr, User);
        // Opening an item again stores an empty value instead of a date; a 0 would be read as a
        // date by the database.
        if (accounted)
            p.SetDateTime("accounted", date);
        else
            p.Add("accounted", Variant());
        if (!Exec(list,
                  "update projectitems set date_accounted = :accounted, lastchange = :utcnow, lastchangeby_nr = "
                  ":hluser_nr where projectitem_nr = :nr and storniert is null",
                  p))
            continue;
        ++changed;
        // The row is changed in place, which spares a read of the whole list. The date cell has to
        // be set along with the record, since the cells hold finished texts.
        list.ChangeNode(*node, [&](THLTreeNode& n) {
            auto* rec = std::any_cast<TProjectItemRec>(&n.Record);
            rec->date_accounted = accounted ? date : 0;
            rec->accounted = accounted;
            n.Values[hlpicDateAccounted] =
                HLProjectItemCellText(*rec, hlpicDateAccounted, PricesVisible, false, nullptr);
        });
        HLItemChanged(hlitProjectItem, hlicsUpdateAndKeepSelection, r.ProjectItem_Nr, "TqdHLTreeProjectItems");
    }
    RecalcGroupSum(list);
    return changed;
}

// Returns the numbers of the items that were really moved. Items that fail the assignment check or
// the write are missing from it, so the result can be shorter than the selection.
std::vector<std::string> THLProjectItemsBinding::MoveSelectedToProject(TqdHLListCore& list,
                                                                       const std::string& project_nr,
                                                                       const std::string& user_nr,
                                                                       bool useAssignments) {
    std::vector<std::string> moved;
    if (ReadOnly || project_nr.empty() || !list.Connection) return moved;
    // The target project is checked once, ahead of the loop: if it takes no items, nothing is
    // moved at all.
    if (!CheckProjectOpenForProjectItems(nullptr, project_nr, true, *list.Connection)) return moved;
    bool told = false;
    for (const THLTreeNode* node : SelectedItems(list)) {
        const TProjectItemRec& r = *ItemOf(*node);
        // An empty user_nr leaves each item with the user it has; the assignment check then runs
        // for that user. An item without a user is moved unchecked.
        const std::string user = user_nr.empty() ? r.user_nr : user_nr;
        if (useAssignments && HLCheckGuidNotEmpty(user) && !Assigned(list, project_nr, user)) {
            // The message appears once, however many items are refused.
            if (!told) NoAssignmentMessage();
            told = true;
            continue;
        }
        THLDBParams p = ItemParams(r.ProjectItem_Nr, User);
        p.Add("project", Variant(project_nr));
        p.Add("user", Variant(user));
        if (Exec(list,
                 "update projectitems set project_nr = :project, user_nr = :user, lastchange = :utcnow where "
                 "projectitem_nr = :nr",
                 p))
            moved.push_back(r.ProjectItem_Nr);
    }
    // The list is read only after the loop, because reading replaces the nodes and records the
    // loop works on. Without a moved item the read is spared.
    if (!moved.empty()) list.Read(list.FocusedKey());
    return moved;
}

std::vector<std::string> HLProjectItemsDropOnProject(const THLListDrag& drag, const std::string& project_nr,
                                                     const std::string& user_nr, bool useAssignments) {
    // the list the rows come from lives in this program: it moves its selected items and reads again
    auto* source = const_cast<TqdHLListCore*>(drag.Source);
    // The drag may come from another kind of list. The cast then gives null and the drop moves
    // nothing.
    auto* items = source ? dynamic_cast<THLProjectItemsBinding*>(source->Definition()) : nullptr;
    if (!items) return {};
    return items->MoveSelectedToProject(*source, project_nr, user_nr, useAssignments);
}

std::vector<std::string> THLProjectItemsBinding::MoveSelectedToUser(TqdHLListCore& list, const std::string& user_nr,
                                                                    bool useAssignments) {
    std::vector<std::string> moved;
    if (ReadOnly || user_nr.empty()) return moved;
    bool told = false;
    for (const THLTreeNode* node : SelectedItems(list)) {
        const TProjectItemRec& r = *ItemOf(*node);
        // The check uses the project of each item, so of a selection across several projects some
        // items may move and others stay.
        if (useAssignments && HLCheckGuidNotEmpty(user_nr) && !Assigned(list, r.project_nr, user_nr)) {
            if (!told) NoAssignmentMessage();
            told = true;
            continue;
        }
        THLDBParams p = ItemParams(r.ProjectItem_Nr, User);
        p.Add("user", Variant(user_nr));
        if (Exec(list, "update projectitems set lastchange = :utcnow, user_nr = :user where projectitem_nr = :nr", p))
            moved.push_back(r.ProjectItem_Nr);
    }
    if (!moved.empty()) list.Read(list.FocusedKey());
    return moved;
}

std::vector<std::string> THLProjectItemsBinding::MoveSelectedToCategory(TqdHLListCore& list,
                                                                        const std::string& category_nr) {
    std::vector<std::string> moved;
    if (ReadOnly || category_nr.empty()) return moved;
    for (const THLTreeNode* node : SelectedItems(list)) {
        THLDBParams p = ItemParams(node->Key, User);
        p.Add("category", Variant(category_nr));
        // Items already in the category need no statement and do not appear in the result. The SQL
        // repeats the condition against the stored value, which may be newer than the row.
        if (ItemOf(*node)->itemcategory_nr != category_nr &&
            Exec(list,
                 "update projectitems set itemcategory_nr = :category, lastchange = :utcnow where projectitem_nr = "
                 ":nr and itemcategory_nr <> :category",
                 p))
            moved.push_back(node->Key);
    }
    if (!moved.empty()) list.Read(list.FocusedKey());
    return moved;
}

// Gives the reason why the selection cannot be merged, or an empty text when it can. Comparing
// neighbours is enough, as equality carries over: if the first equals the second and the second
// the third, all three agree. Fewer than two items give no refusal.
std::string THLProjectItemsBinding::MergeRefusal(const TqdHLListCore& list) const {
    const std::vector<const THLTreeNode*> items = SelectedItems(list);
    for (std::size_t i = 1; i < items.size(); ++i) {
        const TProjectItemRec &a = *ItemOf(*items[i - 1]), &b = *ItemOf(*items[i]);
        if (a.user_nr != b.user_nr) return "Sie können nur Leistungen des selben Mitarbeiters zusammenfassen.";
        if (a.project_nr != b.project_nr) return "Sie können nur Leistungen des selben Projekts zusammenfassen.";
        if (a.itemunit_nr != b.itemunit_nr) return "Sie können nur Leistungen mit der selben Einheit zusammenfassen.";
        if (a.projectitemstate != b.projectitemstate)
            return "Sie können nur Leistungen mit dem selben Status zusammenfassen.";
        if (a.accountable != b.accountable)
            return "Sie können nur Leistungen mit dem selben Verrechnungstyp zusammenfassen.";
        if (a.accounted != b.accounted)
            return "Sie können nur Leistungen mit dem selben Abrechnungsstatus zusammenfassen.";
        // Equal unit prices are what lets MergeSelected add up the quantities alone: 1.5 and 2
        // units at 80.00 become 3.5 units at 80.00, with the same total of 280.00.
        if (a.PriceAccountable != b.PriceAccountable)
            return "Sie können nur Leistungen mit dem selben Preis(VK) zusammenfassen.";
        if (a.PricePayable != b.PricePayable)
            return "Sie können nur Leistungen mit dem selben Preis(EK) zusammenfassen.";
    }
    return std::string();
}

// The first selected item survives and takes over the sum of the quantities, the earliest date and
// the comments; the others are cancelled. All checks and the question come before the first write,
// so a refusal or a no changes nothing.
bool THLProjectItemsBinding::MergeSelected(TqdHLListCore& list) {
    const std::vector<const THLTreeNode*> items = SelectedItems(list);
    if (ReadOnly || items.size() < 2) return false;
    // Merging cancels the other items: each must be one the user may change.
    for (const THLTreeNode* node : items)
        if (!MayChange(*ItemOf(*node))) return false;
    if (const std::string refusal = MergeRefusal(list); !refusal.empty()) {
        HLShowWarningMessage(refusal, "Leistungen zusammenfassen");
        return false;
    }
    const TProjectItemRec& first = *ItemOf(*items.front());
    // Kept as a copy: the broadcasts below can remove or replace rows, after which the reference
    // to the first record must not be used.
    const std::string target = first.ProjectItem_Nr;
    double quantity = 0;
    TDateTime date = first.itemdate;
    std::string comment;
    for (const THLTreeNode* node : items) {
        const TProjectItemRec& r = *ItemOf(*node);
        quantity += r.quantity;
        date = std::min(date, r.itemdate);
        if (!r.nodecomment.empty() && r.nodecomment != comment)
            comment += (comment.empty() ? "" : "\r\n") + r.nodecomment;
    }
    if (!HLShowQuestionEx("Wollen Sie wirklich die " + std::to_string(items.size()) +
                              " gewählten Leistungen zu einer Leistung mit " + FormatFloat("0.00", quantity) + " " +
                              first.itemunitname + " zusammenfassen?",
                          "Leistungen zusammenfassen", "{CA44B5C6-FB9B-43B7-8A46-F9C10CA01276}"))
        return false;
    // The numbers are copied out of the nodes for the same reason; from here on the selected nodes
    // are not touched again.
    std::vector<std::string> others;
    for (const THLTreeNode* node : items)
        if (node->Key != target) others.push_back(node->Key);
    for (const std::string& nr : others) {
        THLDBParams p = ItemParams(nr, User);
        p.Add("target", Variant(target));
        if (Exec(list,
                 "update projectitems set storniert = :now, lastchange = :utcnow where projectitem_nr = :nr and "
                 "projectitem_nr <> :target",
                 p))
            HLItemChanged(hlitProjectItem, hlicsDelete, nr);
    }
    THLDBParams p = ItemParams(target, User);
    p.Add("q", Variant(quantity));
    p.SetDateTime("d", date);
    p.Add("c", Variant(comment));
    const bool ok = Exec(list,
                         "update projectitems set quantity = :q, itemdate = :d, comment = :c, lastchange = :utcnow "
                         "where projectitem_nr = :nr",
                         p);
    if (ok) HLItemChanged(hlitProjectItem, hlicsUpdateAndSelect, target);
    // Read again whether or not the last statement worked, since the others may already be
    // cancelled and their rows must go.
    list.Read(target);
    return ok;
}

// Reads the stored item, changes the fields that belong to the original alone and writes the
// result as a new item. What is not reset here, such as quantity and prices, is carried over. An
// empty string means that nothing was created.
std::string THLProjectItemsBinding::Duplicate(TqdHLListCore& list, const std::string& nr, const std::string& name,
                                              TDateTime today) {
    if (ReadOnly || !list.Connection) return std::string();
    THLUserRequest request(HLGivenUser(User), *list.Connection);
    THLObjectProjectItemDB item(request);
    if (item.ReadFromDB(nr) != 0) return std::string();
    if (!CheckProjectOpenForProjectItems(nullptr, item.fields.project_nr, true, *list.Connection)) return std::string();
    THLProjectItemData& d = item.fields;
    // The new number has to be set before the write, as the fields still carry that of the
    // original.
    d.projectitem_nr = CreateGUIDString();
    d.projectitemname = name;
    d.itemdate = std::floor(today);
    // The copy starts as an open item outside any booking archive, even when the original is
    // settled. The stamps of creation and change are cleared as well, so that those of the
    // original are not taken over.
    d.date_accounted = 0;
    d.bookingarchive_nr.clear();
    d.datecreated = 0;
    d.lastchange = 0;
    d.creator_nr = User ? User->UserNr : std::string();
    d.lastchangeby_nr.clear();
    if (item.WriteToDB(true) != 0) return std::string();
    // The project items receiver answers this state by reading the list with the new item as the
    // key to return to.
    HLItemChanged(hlitProjectItem, hlicsUpdateAndSelect, d.projectitem_nr, "TqdHLTreeProjectItems");
    return d.projectitem_nr;
}

bool THLProjectItemsBinding::Drop(const std::string&, const THLTreeNode& target) {
    const TProjectItemRec* r = RecOf(target);
    if (!Core || !r) return false;
    const TSysConfiguration* sys = HLContextSystemSettings(Core->UsedContext());
    // Without system settings the assignments are checked, which is the stricter choice.
    const bool assignments = sys ? sys->UseProjectAssignments : true;

    // The kind of row dropped on decides what changes. The number is passed as a reference into
    // that row's record, which the read at the end of a move can free, so the move methods must
    // not use it after reading.
    switch (r->Nodetype) {
    case ntpiUser:
        return !MoveSelectedToUser(*Core, r->user_nr, assignments).empty();
    case ntpiProject:
        // The empty user leaves the items with their present users.
        return !MoveSelectedToProject(*Core, r->project_nr, std::string(), assignments).empty();
    case ntpiCategory:
        return !MoveSelectedToCategory(*Core, r->itemcategory_nr).empty();
    default:
        return false;
    }
}

bool THLProjectItemsBinding::ExecuteAction(THLListAction action, const std::string&) {
    if (!Core) return false;
    // Every action other than New and Edit ends in the delete command, so a further action needs a
    // branch of its own here.
    Core->ExecuteCommand(action == THLListAction::New    ? pmcpiNew
                         : action == THLListAction::Edit ? pmcpiEdit
                                                         : pmcpiDelete);
    return true;
}

// Only item rows the user may change can be edited. The columns listed here must have a case in
// SetCellText, which does the writing.
bool THLProjectItemsBinding::CellEditable(const TqdHLListCore&, const THLTreeNode& node, int column) const {
    const TProjectItemRec* r = ItemOf(node);
    if (!r || !MayChange(*r)) return false;
    switch (column) {
    case hlpicName:
    case hlpicCategory:
    case hlpicDate:
    case hlpicLocation:
    case hlpicPricePayable:
    case hlpicPriceAccountable:
    case hlpicQuantity:
    case hlpicVat:
    case hlpicComment:
        return true;
    default:
        // The five user-defined columns are tested as a range, so their values must stay
        // consecutive.
        return column >= hlpicUserdef1 && column <= hlpicUserdef5;
    }
}

// Describes the editor with the value from the record, not from the cell text, so no rounding of
// the display gets into it. Columns without a case return the editor as constructed.
THLProjectItemsBinding::TCellEditor THLProjectItemsBinding::CellEditor(const TqdHLListCore& list,
                                                                       const THLTreeNode& node, int column) const {
    TCellEditor e;
    const TProjectItemRec* r = ItemOf(node);
    if (!r) return e;
    const THLContextTimes times = HLContextTimes(list.UsedContext());
    const auto number = [&e](int decimals, double value) {
        e.Kind = TCellEditor::Number;
        e.Decimals = decimals;
        e.Value = value;
    };
    switch (column) {
    case hlpicCategory:
        e.Kind = TCellEditor::Categories;
        e.Sql = "select itemcategory_nr,itemcategoryname from itemcategory where storniert is null order by "
                "itemcategoryname";
        e.Selected = r->itemcategory_nr;
        break;
    case hlpicDate:
        e.Kind = TCellEditor::Date;
        break;
    case hlpicPricePayable:
        // Prices are offered with four decimals, so that a unit price finer than a cent survives
        // the edit.
        number(4, r->PricePayable.ToDouble());
        break;
    case hlpicPriceAccountable:
        number(4, r->PriceAccountable.ToDouble());
        break;
    case hlpicQuantity:
        // A billing period keeps its length in minutes. For 90 minutes the editor gets 1.5 with
        // decimal times and otherwise the 90 minutes as a duration; SetCellText follows the same
        // setting when it reads the input.
        if (r->catalogitem_nr == kHLCatalogBillingPeriodItem && times.Decimal) {
            number(times.DecimalDigits, r->daterange_minutesneeded / 60.0);
        } else if (r->catalogitem_nr == kHLCatalogBillingPeriodItem) {
            e.Kind = TCellEditor::Duration;
            e.Minutes = r->daterange_minutesneeded;
        } else {
            number(r->itemunit_nr == kHLItemUnitHoursNr ? times.DecimalDigits : 2, r->quantity);
        }
        break;
    case hlpicVat:
        number(2, r->vatpercentage);
        break;
    default:
        break;
    }
    return e;
}

// Editing starts in the name column; -1 means that the row has no cell to edit.
int THLProjectItemsBinding::EditColumn(const TqdHLListCore& list, const THLTreeNode& node) const {
    return CellEditable(list, node, hlpicName) ? hlpicName : -1;
}

// The case for the column changes a copy of the record and writes the matching field; only after a
// successful write does the copy replace the record in the row. When it returns false,
// InputMessage holds the reason if the input could not be read, and is empty if the cell may not
// be changed or the write failed.
bool THLProjectItemsBinding::SetCellText(const THLTreeNode& node, int column, const std::string& typed) {
    InputMessage.clear();
    const TProjectItemRec* old = ItemOf(node);
    if (!Core || !old || !MayChange(*old)) return false;
    // Line breaks and spaces at the end are cut off for every column, so a comment cannot end with
    // a blank line.
    std::string text = typed;
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' ')) text.pop_back();
    TProjectItemRec r = *old;
    THLDBParams p = ItemParams(r.ProjectItem_Nr, User);
    // The lambda uses p by reference, so each case must add its parameters before it calls update.
    const auto update = [&](const std::string& assignments) {
        return Exec(*Core,
                    "update projectitems set " + assignments +
                        ", lastchange = :utcnow, lastchangeby_nr = :hluser_nr where projectitem_nr = :nr",
                    p);
    };
    // Numbers are read as the list shows them (grouping, a "%"), within what the item holds.
    const auto number = [&](double& value, const THLNumberField& field = HLAmountField()) {
        InputMessage = HLReadNumberField(text, field, value);
        return InputMessage.empty();
    };
    bool ok = false;
    double value = 0;
    // billed hours as the user's time settings show them: decimal hours or durations
    const THLContextTimes times = HLContextTimes(Core->UsedContext());
    const bool decimalTimes = times.Decimal;
    const int digits = times.DecimalDigits;
    switch (column) {
    case hlpicName:
        // Both fields are set, as the record holds the name a second time as the text of its node.
        r.projectitemname = r.nodetext = text;
        p.Add("v", Variant(text));
        ok = update("projectitemname = :v");
        break;
    case hlpicLocation:
        r.location = text;
        p.Add("v", Variant(text));
        ok = update("location = :v");
        break;
    case hlpicComment:
        r.nodecomment = text;
        p.Add("v", Variant(text));
        ok = update("comment = :v");
        break;
    case hlpicCategory: {
        // Cleared first so that an unknown name shows below as an empty number and is refused
        // without a write. If two categories share a name, the last one found is taken.
        r.itemcategory_nr.clear();
        r.itemcategoryname.clear();
        r.categorycolor = 0;
        for (const TCategory& c : Categories(*Core))
            if (c.Name == text) {
                r.itemcategory_nr = c.Nr;
                r.itemcategoryname = c.Name;
                r.categorycolor = c.Color;
            }
        if (r.itemcategory_nr.empty()) return false;
        p.Add("v", Variant(r.itemcategory_nr));
        ok = update("itemcategory_nr = :v");
        break;
    }
    case hlpicDate: {
        TDateTime date = 0;
        // An item needs a date, so empty input is refused like an unreadable one.
        if (Trim(text).empty() || !HLReadDateText(text, date)) {
            InputMessage = HLNotADateMessage(text);
            return false;
        }
        r.itemdate = date;
        p.SetDateTime("v", date);
        ok = update("itemdate = :v");
        break;
    }
    case hlpicPricePayable:
    case hlpicPriceAccountable: {
        Currency price;
        InputMessage = HLReadAmountField(text, HLAmountField(), price);
        if (!InputMessage.empty()) return false;
        const bool payable = column == hlpicPricePayable;
        std::string assignments = payable ? "price_payable = :v" : "price_accountable = :v";
        if (r.catalogitem_nr == kHLCatalogBillingPeriodItem) {
            // With decimal times the billing period becomes a free item of its hours; the hourly price follows.
            if (decimalTimes) {
                r.quantity = static_cast<float>(HLRoundHalfEven(r.daterange_minutesneeded / 60.0, digits));
                r.catalogitem_nr = kHLCatalogFreeItem;
                r.daterange_minutesneeded = 0;
                if (payable) {
                    p.Add("q", Variant(static_cast<double>(r.quantity)));
                    p.Add("c", Variant(r.catalogitem_nr));
                    assignments += ", quantity = :q, catalogitem_nr = :c, daterange_minutesneeded = 0";
                }
            }
            (payable ? r.daterange_priceperhour_intern : r.daterange_priceperhour_extern) = price;
            if (payable) assignments += ", daterange_priceperhour_intern = :v";
        }
        (payable ? r.PricePayable : r.PriceAccountable) = price;
        p.Add("v", Variant(price));
        ok = update(assignments);
        break;
    }
    case hlpicQuantity:
        // Typing "1:30" stores 90 minutes. The item stays a billing period and only its minutes
        // are written.
        if (r.catalogitem_nr == kHLCatalogBillingPeriodItem && !decimalTimes) {
            // Without decimal times the billing period's hours are typed as a duration ("1:30").
            if (Trim(text).empty()) return false;
            InputMessage = HLReadDurationField(text, 0, r.daterange_minutesneeded);
            if (!InputMessage.empty()) return false;
            p.Add("m", Variant(static_cast<std::int64_t>(r.daterange_minutesneeded)));
            ok = update("daterange_minutesneeded = :m");
            break;
        }
        if (!number(value)) return false;
        r.quantity = static_cast<float>(value);
        if (r.catalogitem_nr == kHLCatalogBillingPeriodItem) {
            // A typed quantity makes the billing period a free item.
            r.catalogitem_nr = kHLCatalogFreeItem;
            // Catalogue number and minutes must change together: the length now stands in the
            // quantity, and minutes left behind would be a second, differing value.
            r.daterange_minutesneeded = 0;
            p.Add("c", Variant(r.catalogitem_nr));
            p.Add("v", Variant(value));
            ok = update("quantity = :v, catalogitem_nr = :c, daterange_minutesneeded = 0");
        } else {
            p.Add("v", Variant(value));
            ok = update("quantity = :v");
        }
        break;
    case hlpicVat: {
        // The lower limit of 0 is added for this column, so a negative rate is refused with a
        // message.
        THLNumberField vat = HLPercentField();
        vat.Minimum = 0;
        if (!number(value, vat)) return false;
        r.vatpercentage = static_cast<float>(value);
        p.Add("v", Variant(value));
        ok = update("vatpercentage = :v");
        break;
    }
    default:
        if (column < hlpicUserdef1 || column > hlpicUserdef5) return false;
        {
            // The position of the column picks both the field and the database column:
            // hlpicUserdef1 + 2 gives fields[2], which is userdef3, and "userdefined3". The range
            // check above keeps the index within the array.
            std::string* fields[] = {&r.userdef1, &r.userdef2, &r.userdef3, &r.userdef4, &r.userdef5};
            *fields[column - hlpicUserdef1] = text;
            p.Add("v", Variant(text));
            ok = update("userdefined" + std::to_string(column - hlpicUserdef1 + 1) + " = :v");
        }
        break;
    }
    if (!ok) return false;
    // All cells are built anew, not just the edited one, because others depend on it, such as
    // totals on price and quantity.
    Core->ChangeNode(node, [&](THLTreeNode& n) {
        n.Record = r;
        for (int c = 0; c < hlpicCount; ++c)
            n.Values[c] = HLProjectItemCellText(r, c, PricesVisible, false, &n.StaticTexts[c]);
    });
    RecalcGroupSum(*Core);
    return true;
}

std::vector<THLProjectItemsBinding::TCategory> THLProjectItemsBinding::Categories(const TqdHLListCore& list) const {
    return HLItemCategories(list.Connection);
}

// Grouping in the SQL gives each currency once, in no fixed order. Items without a currency are
// left out, and a failed query gives an empty list.
std::vector<int> THLProjectItemsBinding::UsedCurrencies(const TqdHLListCore& list) const {
    std::vector<int> out;
    if (!list.Connection) return out;
    if (THLDBQueryPtr q = HLDBOpenSql(list.Connection,
                                      "select currency_lcid from projectitems where storniert is null and "
                                      "currency_lcid > 0 group by currency_lcid",
                                      THLDBParams(), true))
        for (q->First(); !q->Eof(); q->Next()) out.push_back(q->FieldByName("currency_lcid").AsInteger());
    return out;
}

} // namespace hl
