/*
 * Turns data set rows into the client tree and offers lookups on the finished tree. For each row
 * AddClientRow applies the filters, asks GroupKey for the group, has GroupRow create a group node
 * when a new one starts, and lets Fill write record and cells. The builder remembers the current
 * group between calls, so a full read relies on rows arriving sorted by group, while an update
 * searches the existing group rows instead. The free functions below tell clients from other rows
 * by the node's Kind or the record's Nodetype.
 */
#include "screens/clients/HLClientsRows.h"

#include "core/HLFuncsEnumTexts.h"
#include "core/HLRunTime.h"
#include "data/HLFuncsDBCoreDataSet.h"
#include "funcs/HLFuncsCurrencyTexts.h"
#include "funcs/HLFuncsDisplayNames.h"

#include <algorithm>
#include <sstream>

namespace hl {

namespace {

// The first character (UTF-8) of the text, upper-cased.
std::string FirstLetter(const std::string& text) {
    // Bytes of the form 10xxxxxx continue a UTF-8 character, so the loop runs until the next
    // character starts. For "Öl" (C3 96 6C) it stops at n = 2 and the whole "Ö" is kept.
    if (text.empty()) return std::string();
    std::size_t n = 1;
    while (n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) ++n;
    return AnsiUpperCase(text.substr(0, n));
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

} // namespace

// The pointer form of any_cast gives null instead of throwing when the node holds no TClientRec,
// so callers must test the result. The pointer leads into the node's own record and becomes
// invalid once that is replaced.
TClientRec* HLClientRecOf(THLTreeNode* node) {
    return node ? std::any_cast<TClientRec>(&node->Record) : nullptr;
}
const TClientRec* HLClientRecOf(const THLTreeNode* node) {
    return node ? std::any_cast<TClientRec>(&node->Record) : nullptr;
}

THLClientsTreeBuilder::THLClientsTreeBuilder(const TqdHLTreeClientsBase& list, THLTreeNodes& nodes)
    : fList(list), fNodes(nodes) {}

// Key is left unset here and Kind differs from ntclClient, so lookup and count pass over this row.
THLTreeNode* THLClientsTreeBuilder::AddAllClientsRow() {
    THLTreeNode* node = fNodes.Root().Add(std::vector<std::string>(kHLClientsColumnCount));
    TClientRec rec;
    rec.node = node;
    rec.Nodetype = ntclAllClients;
    rec.client_nr = TqdHLTreeClientsBase::kAllClientsNr;
    rec.nodeimageindex = -1;
    node->Kind = ntclAllClients;
    // The row spans the list: its text stands in whichever column is shown first.
    node->Values.assign(kHLClientsColumnCount, "< Alle Kunden >");
    node->Record = std::move(rec);
    return node;
}

// Hands the price table's number and the client's own currency to the list, which decides between
// them. A column absent from the query counts as an empty number or as 0; the last argument tells
// whether the price table column was there at all.
int THLClientsTreeBuilder::Currency(THLDataSet& row) {
    const bool pricetable = fColumns.Has("pricetable_id_nr");
    return fList.ClientCurrency(pricetable ? fColumns.Text(row, "pricetable_id_nr") : std::string(),
                                fColumns.Has("currency_lcid") ? fColumns.Integer(row, "currency_lcid") : 0, pricetable);
}

// Gives the text by which rows are put together; equal keys mean the same group. Numeric groupings
// return the number as text, which GroupRow turns back with std::stoi, so both switches must treat
// a grouping alike.
std::string THLClientsTreeBuilder::GroupKey(THLDataSet& row) {
    fColumns.Resolve(row);
    const auto text = [&](const std::string& name) {
        return fColumns.Has(name) ? fColumns.Text(row, name) : std::string();
    };
    const TqdHLTreeClientsGroupBy g = fList.GroupBy();
    switch (g) {
    case hlgbclNone:
        return std::string();
    case hlgbclAlphabet:
        return FirstLetter(Trim(text("clientname")));
    case hlgbclCategory:
        return text("categoryname");
    case hlgbclRelationState:
        return std::to_string(fColumns.Has("relationstate") ? fColumns.Integer(row, "relationstate") : 0);
    case hlgbclSecuritylevel:
        return std::to_string(fColumns.Has("securitylevel") ? fColumns.Integer(row, "securitylevel") : 0);
    case hlgbclWorkgroup:
        return text("groupname");
    case hlgbclCurrency:
        return std::to_string(Currency(row));
    default: {
        // The user-defined groupings must follow one another in the enum: hlgbclUserdef1 reads
        // "userdefined1" and the value two above it "userdefined3". Any grouping without a case of
        // its own lands here too.
        const std::string value = Trim(text("userdefined" + std::to_string(g - hlgbclUserdef1 + 1)));
        return value.empty() ? "< ohne Inhalt >" : value;
    }
    }
}

// Expects a key made by GroupKey under the same grouping, since std::stoi throws on text that is
// not a number. The raw key stays in groupby for later comparison, while groupbytext holds what
// the user sees.
THLTreeNode* THLClientsTreeBuilder::GroupRow(THLDataSet& row, const std::string& key) {
    const TqdHLTreeClientsGroupBy g = fList.GroupBy();
    THLTreeNode* node = fNodes.Root().Add(std::vector<std::string>(kHLClientsColumnCount));
    TClientRec rec;
    rec.node = node;
    rec.Nodetype = ntclMastergroup;
    rec.nodeimageindex = -1;
    rec.groupby = key;
    switch (g) {
    case hlgbclRelationState:
        rec.groupbytext = HLGetRelationstateText(std::stoi(key));
        break;
    case hlgbclSecuritylevel:
        rec.Securitylevel = std::stoi(key);
        rec.groupbytext = HLGetSecuritytext(rec.Securitylevel);
        break;
    case hlgbclWorkgroup:
        rec.groupbytext = key;
        // The number comes from the row that opens the group, as the grouping itself goes by the
        // workgroup's name.
        rec.workgroup_nr = fColumns.Has("created_workgroup_nr") ? fColumns.Text(row, "created_workgroup_nr") : "";
        break;
    case hlgbclCurrency:
        rec.currency_lcid = std::stoi(key);
        rec.groupbytext = rec.currency_lcid > 0 ? HLGetCurrency(rec.currency_lcid) : "< Ohne Währung >";
        break;
    default:
        // User-defined groups get the field's caption in front: caption "Region" and key "Nord"
        // give "Region: Nord". The other groupings show the key itself.
        rec.groupbytext = g >= hlgbclUserdef1 ? fList.UserFieldCaption(g - hlgbclUserdef1 + 1) + ": " + key : key;
    }
    node->Kind = ntclMastergroup;
    node->CheckState = csUncheckedNormal;
    node->Values.assign(kHLClientsColumnCount, rec.groupbytext); // spanning, as the all-clients row
    node->Record = std::move(rec);
    return node;
}

// Writes the typed values into rec and their display texts into the node. Columns missing from the
// query fall back to empty text, 0 or 0.0, so queries with fewer columns work as well. The caller
// stores rec in the node afterwards.
void THLClientsTreeBuilder::Fill(THLTreeNode& node, TClientRec& rec, THLDataSet& row) {
    const auto text = [&](const std::string& name) {
        return fColumns.Has(name) ? fColumns.Text(row, name) : std::string();
    };
    const auto integer = [&](const std::string& name) { return fColumns.Has(name) ? fColumns.Integer(row, name) : 0; };
    const auto date = [&](const std::string& name) { return fColumns.Has(name) ? fColumns.DateTime(row, name) : 0.0; };
    rec.node = &node;
    rec.Nodetype = ntclClient;
    // AddClientRow has to settle the group before it calls Fill, because the key is taken from the
    // builder and not from the row.
    rec.groupby = fGroupKey;
    rec.client_nr = text("client_nr");
    rec.clientname = text("clientname");
    rec.nodecomment = text("info");
    rec.clientid = integer("clientid");
    rec.Active = integer("active") != 0;
    rec.relationstate = integer("relationstate");
    rec.relationstatedate = date("relationstatedate");
    rec.relationcomment = text("relationcomment");
    rec.Securitylevel = integer("securitylevel");
    rec.Color = static_cast<TColor>(integer("color"));
    rec.workgroupname = text("groupname");
    rec.workgroup_nr = text("created_workgroup_nr");
    rec.date_created = date("date_created");
    rec.currency_lcid = Currency(row);
    std::string* const userdefs[] = {&rec.userdef1, &rec.userdef2, &rec.userdef3, &rec.userdef4, &rec.userdef5,
                                     &rec.userdef6, &rec.userdef7, &rec.userdef8, &rec.userdef9, &rec.userdef10};
    for (int i = 0; i < 10; ++i) *userdefs[i] = text("userdefined" + std::to_string(i + 1));
    rec.maincontact_nr = text("maincontact_nr");
    rec.contactname = fColumns.Has("lastname_contact")
                          ? HLBuildContactnameShort(text("firstname_contact"), text("lastname_contact"),
                                                    integer("salutation_contact"), text("title_contact"))
                          : std::string();
    // HLClientsFindByNr compares this key, so it must stay the client's number.
    node.Key = rec.client_nr;
    node.Kind = ntclClient;
    // Sizes the cells of a new node, which is added without values, and clears old texts on an
    // update. The indexed writes below depend on it.
    node.Values.assign(kHLClientsColumnCount, std::string());
    // Line breaks are taken out of a copy only: "a\r\nb" shows as "ab", while rec.nodecomment
    // keeps the original text.
    std::string comment = rec.nodecomment;
    comment.erase(std::remove_if(comment.begin(), comment.end(), [](char ch) { return ch == '\r' || ch == '\n'; }),
                  comment.end());
    // The system currency stands in for the cell alone; rec.currency_lcid stays 0, so grouping
    // still puts such a client under "< Ohne Währung >".
    const int currency = rec.currency_lcid > 0 ? rec.currency_lcid : fList.Env.Switches().SystemCurrency;
    const auto blank = [](std::string value) { return value.empty() ? std::string(" ") : value; };
    node.Values[hlclClientId] = std::to_string(rec.clientid);
    node.Values[hlclClientname] = rec.clientname;
    node.Values[hlclComment] = blank(comment);
    node.Values[hlclSecuritylevel] = blank(HLGetSecuritytext(rec.Securitylevel, true));
    node.Values[hlclMainworkgroup] =
        rec.workgroupname.empty() && fList.WorkgroupsActive() ? "< ohne >" : rec.workgroupname;
    node.Values[hlclCurrency] = currency > 0 ? HLGetCurrency(currency) : std::string();
    node.Values[hlclDateCreated] = rec.date_created > 0 ? DateToStr(rec.date_created) : " ";
    // Needs the ten user-defined column ids to be consecutive, starting at hlclUserDefined1.
    for (int i = 0; i < 10; ++i) node.Values[hlclUserDefined1 + i] = *userdefs[i];
    node.Values[hlclContactname] = blank(rec.contactname);
    const auto& selected = fList.FilterGUIDS;
    // The check mark is derived from the list's selected numbers, so it comes back when a row is
    // filled again.
    node.CheckState = std::find(selected.begin(), selected.end(), rec.client_nr) != selected.end() ? csCheckedNormal
                                                                                                   : csUncheckedNormal;
}

// Adds the client, or with update set refreshes the row it already has. A null result means that a
// filter rejected the client; both filters return before any node is changed.
THLTreeNode* THLClientsTreeBuilder::AddClientRow(THLDataSet& row, bool update) {
    // Has to come before the currency filter, which already reads columns through fColumns.
    fColumns.Resolve(row);
    if (fList.FilterCurrency > 0 && fList.Env.Switches().PricetablesActive && Currency(row) != fList.FilterCurrency)
        return nullptr;
    const bool grouped = fList.GroupBy() != hlgbclNone;
    const bool categorySearch =
        fList.GroupBy() == hlgbclCategory && fList.FilterSearchField == hlsfCategory && !fList.FilterText.empty();
    THLTreeNode* existing = nullptr;
    const std::string key = GroupKey(row);
    if (categorySearch && !Contains(key, fList.FilterText)) return nullptr;
    if (update) {
        existing = HLClientsFindByNr(fNodes, fColumns.Text(row, "client_nr"));
        // The group remembered from an earlier call need not fit this client, so it is dropped and
        // looked up among the top-level group rows by key.
        fGroupNode = nullptr;
        fGrouped = false;
        if (grouped)
            for (auto& top : fNodes.Root().Children) {
                const TClientRec* rec = HLClientRecOf(top.get());
                if (top->Kind == ntclMastergroup && rec && rec->groupby == key) {
                    fGroupNode = top.get();
                    fGroupKey = key;
                    fGrouped = true;
                }
            }
    }
    // Only the last key is compared. Sorted keys A, A, B give two group rows, whereas A, B, A
    // would give three.
    if (grouped && (!fGrouped || key != fGroupKey)) {
        fGroupKey = key;
        fGrouped = true;
        fGroupNode = GroupRow(row, key);
    }
    // When grouped, fGroupNode is set by now: it was found, kept from the previous row or just
    // created.
    THLTreeNode& parent = grouped ? *fGroupNode : fNodes.Root();
    THLTreeNode* node = existing;
    // A changed value can put the client into another group, so the existing node is moved there
    // instead of being added twice.
    if (node && node->Parent.get() != &parent) HLMoveNodeTo(fNodes, *node, parent);
    if (!node) node = parent.Add({});
    TClientRec rec;
    // Starting from the old record keeps the fields that Fill does not write.
    if (const TClientRec* old = HLClientRecOf(node)) rec = *old;
    Fill(*node, rec, row);
    node->Record = std::move(rec);
    return node;
}

// Walks all nodes until the first match, so the cost grows with the tree. An empty number is
// refused at once, as it could otherwise match a client row whose key is empty.
THLTreeNode* HLClientsFindByNr(THLTreeNodes& nodes, const std::string& client_nr) {
    if (client_nr.empty()) return nullptr;
    for (THLTreeNode* node : nodes.All())
        if (node->Kind == ntclClient && node->Key == client_nr) return node;
    return nullptr;
}

const THLTreeNode* HLClientsFindByNr(const THLTreeNodes& nodes, const std::string& client_nr) {
    if (client_nr.empty()) return nullptr;
    for (const THLTreeNode* node : nodes.All())
        if (node->Kind == ntclClient && node->Key == client_nr) return node;
    return nullptr;
}

// Group rows, the all-clients row and client rows without a number are left out.
int HLClientsCount(const THLTreeNodes& nodes) {
    int count = 0;
    for (const THLTreeNode* node : nodes.All())
        if (node->Kind == ntclClient && !node->Key.empty()) ++count;
    return count;
}

// A null node, a node without a record and a group row all give the empty string.
std::string HLClientsObjecttext(const THLTreeNode* node) {
    const TClientRec* rec = HLClientRecOf(node);
    if (!rec || rec->Nodetype != ntclClient) return std::string();
    return HLBuildClientname(rec->clientname, rec->clientid);
}

// Writes one line per node, indented by two spaces per level: "A" for all clients, "G" with the
// group's text, "C" with the client's name, then " x" if checked and " / " with the main contact
// if there is one.
std::string HLClientsTreeDump(const THLTreeNodes& nodes) {
    std::ostringstream out;
    // A lambda cannot call itself by name, so it receives itself as self. The return type is
    // spelled out because it could not be deduced while the body is still calling itself.
    const auto dump = [&out](const auto& self, const THLTreeNode& parent, int depth) -> void {
        for (const auto& child : parent.Children) {
            const THLTreeNode& node = *child;
            out << std::string(static_cast<std::size_t>(depth) * 2, ' ');
            const TClientRec* rec = HLClientRecOf(&node);
            if (node.Kind == ntclAllClients)
                out << "A";
            else if (node.Kind == ntclMastergroup)
                out << "G " << (rec ? rec->groupbytext : std::string());
            else {
                out << "C " << (rec ? HLBuildClientname(rec->clientname, rec->clientid) : node.Key);
                if (node.CheckState == csCheckedNormal) out << " x";
                if (rec && !rec->contactname.empty()) out << " / " << rec->contactname;
            }
            out << "\n";
            self(self, node, depth + 1);
        }
    };
    dump(dump, nodes.Root(), 0);
    return out.str();
}

} // namespace hl
