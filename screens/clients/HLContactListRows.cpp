/*
 * Builds and queries the tree behind the contact list. For each dataset row the builder resolves
 * the columns, finds or makes the group row of the row's key, and fills the contact node's cells
 * and its TContactListRec together. During a read the builder remembers the last group between
 * calls, and the counts are written once at the end by HLContactsFinishRows; in update mode that
 * memory is dropped and the touched groups are counted at once. The remaining functions work on
 * the finished nodes or on one record and keep no state.
 */
#include "screens/clients/HLContactListRows.h"

#include "core/HLDateTime.h"
#include "core/HLRunTime.h"
#include "data/HLFuncsDBCoreDataSet.h"
#include "funcs/HLFuncsDisplayNames.h"

#include <sstream>
#include <utility>

namespace hl {

namespace {

// Strips every leading character found in chars, in whatever order: with " ." the text " . Muster"
// becomes "Muster". A text made up of such characters alone becomes empty.
std::string TrimmedLeft(const std::string& text, const char* chars) {
    const auto first = text.find_first_not_of(chars);
    return first == std::string::npos ? std::string() : text.substr(first);
}

// The search goes on behind the inserted text, so a replacement that contains from is not replaced
// again. from must not be empty, since find would then match at each position and the loop would
// not end.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

bool IsGroup(const THLTreeNode& node) {
    return node.Kind == ntctMasterGroup || node.Kind == ntctClient;
}

} // namespace

// The pointer form of any_cast gives null for an empty record or one of another type instead of
// throwing. The result points into the node, so it must not be used once the node's Record is
// replaced or the node is gone.
TContactListRec* HLContactRecOf(THLTreeNode* node) {
    return node ? std::any_cast<TContactListRec>(&node->Record) : nullptr;
}
const TContactListRec* HLContactRecOf(const THLTreeNode* node) {
    return node ? std::any_cast<TContactListRec>(&node->Record) : nullptr;
}

THLContactTexts HLContactTextsOf(const TContactListRec& rec) {
    THLContactTexts c;
    c.clientname = rec.clientname;
    c.clientnameaddress = rec.clientnameaddress;
    c.salutation = rec.salutation;
    c.firstname = rec.firstname;
    c.lastname = rec.lastname;
    c.address1 = rec.address1;
    c.address2 = rec.address2;
    c.zip = rec.zip;
    c.city = rec.city;
    c.state = rec.state;
    c.country = rec.country;
    c.textualaddress = rec.textualaddress;
    c.phone1 = rec.phone1;
    c.phone2 = rec.phone2;
    c.mobile = rec.mobile;
    c.email1 = rec.email1;
    c.email2 = rec.email2;
    return c;
}

THLContactListTreeBuilder::THLContactListTreeBuilder(const TqdHLTreeContactListBase& list, THLTreeNodes& nodes)
    : fList(list), fNodes(nodes) {}

// Appends a top-level group row whose Key is the grouping key and whose record carries only the
// fields of the current grouping. Columns that the query does not deliver read as empty or 0.
THLTreeNode* THLContactListTreeBuilder::GroupRow(THLDataSet& row, const std::string& key) {
    const auto text = [&](const std::string& name) {
        return fColumns.Has(name) ? fColumns.Text(row, name) : std::string();
    };
    THLTreeNode* node = fNodes.Root().Add(std::vector<std::string>(kHLContactListColumnCount));
    TContactListRec rec;
    rec.node = node;
    rec.nodeimageindex = -1;
    rec.groupby = key;
    rec.groupbytext = key;
    rec.Nodetype = ntctMasterGroup;
    switch (fList.GroupBy) {
    case hlgbctClient:
        rec.Nodetype = ntctClient;
        rec.clientname = text("clientname");
        rec.clientid = fColumns.Has("clientid") ? fColumns.Integer(row, "clientid") : 0;
        rec.groupbytext = rec.clientname;
        rec.client_Nr = key;
        rec.nodecolor = static_cast<TColor>(fColumns.Has("clientcolor") ? fColumns.Integer(row, "clientcolor") : 0);
        break;
    case hlgbctCity:
        rec.city = Trim(text("city"));
        break;
    case hlgbctCountry:
        rec.country = Trim(text("country"));
        break;
    case hlgbctNone:
    case hlgbctDuplicates:
        break;
    default:
        // User fields are numbered from 1, so hlgbctUserdef1 asks for field 1 and the value after
        // it for field 2. The caption goes in front of the key, as in "Region: Nord".
        rec.groupbytext = fList.UserFieldCaption(fList.GroupBy - hlgbctUserdef1 + 1) + ": " + key;
    }
    node->Kind = rec.Nodetype;
    node->Key = key;
    node->Values.assign(kHLContactListColumnCount, rec.groupbytext); // spanning: shown in the first visible column
    // The move comes last because Kind and Values above are still read from rec.
    node->Record = std::move(rec);
    return node;
}

// Writes the record and the node's Key, Kind and cells, but not node.Record; the caller moves rec
// in afterwards. The order inside matters: the contact name and the address, phone and e-mail
// texts are built from fields set further up.
void THLContactListTreeBuilder::Fill(THLTreeNode& node, TContactListRec& rec, THLDataSet& row) {
    const auto text = [&](const std::string& name) {
        return fColumns.Has(name) ? fColumns.Text(row, name) : std::string();
    };
    const auto integer = [&](const std::string& name) { return fColumns.Has(name) ? fColumns.Integer(row, name) : 0; };
    const auto date = [&](const std::string& name) { return fColumns.Has(name) ? fColumns.DateTime(row, name) : 0.0; };
    rec.node = &node;
    rec.Nodetype = ntctContact;
    rec.contact_nr = text("contact_nr");
    rec.client_Nr = text("client_nr");
    rec.clientname = text("clientname");
    rec.clientid = integer("clientid");
    rec.Color = static_cast<TColor>(integer("clientcolor"));
    rec.contacttype = static_cast<std::uint8_t>(integer("contacttype"));
    rec.date_created = date("date_created");
    rec.itemdate = rec.date_created;
    rec.Active = integer("active") != 0;
    rec.description = text("description");
    rec.creator_nr = text("creator_nr");
    rec.clientnameaddress = text("clientnameaddress");
    rec.firstname = text("firstname");
    rec.lastname = text("name");
    rec.iSalutation = integer("salutation");
    rec.salutation = HLGetSalutationText(rec.iSalutation);
    rec.title = text("title");
    rec.address1 = Trim(text("address1"));
    rec.address2 = Trim(text("address2"));
    rec.zip = text("zip");
    rec.city = Trim(text("city"));
    rec.state = Trim(text("state"));
    rec.country = Trim(text("country"));
    rec.phone1 = text("phone1");
    rec.phone2 = text("phone2");
    rec.fax = text("fax");
    rec.mobile = text("mobile");
    rec.email1 = text("email1");
    rec.email2 = text("email2");
    rec.website = text("website");
    rec.comment = text("comment");
    rec.birthday = date("birthday");
    rec.send_card_birthday = integer("send_card_birthday") == 1;
    rec.send_card_christmas = integer("send_card_christmas") == 1;
    rec.send_gift_christmas = integer("send_gift_christmas") == 1;
    rec.textualaddress = text("textualaddress");
    rec.creatorname = TrimmedLeft(text("creatorname"), " .");
    // Ties the ten record fields to an index, so that i stands for the column "userdefined" plus i
    // + 1 here and for the cell hlctUserDefined1 + i below.
    std::string* const userdefs[] = {&rec.userdef1, &rec.userdef2, &rec.userdef3, &rec.userdef4, &rec.userdef5,
                                     &rec.userdef6, &rec.userdef7, &rec.userdef8, &rec.userdef9, &rec.userdef10};
    for (int i = 0; i < 10; ++i) *userdefs[i] = text("userdefined" + std::to_string(i + 1));
    rec.contactname = HLBuildContactname(rec.firstname, rec.lastname, rec.iSalutation, rec.title);
    rec.nodetext = rec.contactname;
    const THLContactTexts texts = HLContactTextsOf(rec);
    rec.address = HLContactAddressText(texts, "\r\n");
    rec.email = HLContactEmailText(texts);
    rec.phone = HLContactPhoneText(texts);

    node.Key = rec.contact_nr;
    node.Kind = ntctContact;
    std::vector<std::string>& v = node.Values;
    v.assign(kHLContactListColumnCount, std::string());
    v[hlctClientname] = HLBuildClientname(rec.clientname, rec.clientid);
    // The name used in the address is added only if it differs from the client name: for A and B
    // the cell ends in " [B]", for A and A nothing is added.
    if (!rec.clientnameaddress.empty() && rec.clientnameaddress != rec.clientname)
        v[hlctClientname] += " [" + rec.clientnameaddress + "]";
    v[hlctName] = rec.contactname;
    v[hlctContacttype] = HLGetContacttypeText(rec.contacttype);
    v[hlctDescription] = rec.description;
    v[hlctAddress] = HLContactAddressText(texts, "; ");
    v[hlctCity] = rec.city;
    v[hlctState] = rec.state;
    v[hlctCountry] = rec.country;
    v[hlctEmail] = rec.email;
    v[hlctPhone] = rec.phone;
    v[hlctFax] = rec.fax;
    v[hlctWebsite] = rec.website;
    v[hlctInfo] = rec.comment;
    v[hlctBirthday] = rec.birthday > 0 ? DateToStr(rec.birthday) : std::string();
    v[hlctDateCreated] = rec.itemdate > 0 ? DateToStr(rec.itemdate) : " ";
    v[hlctCreatedBy] = rec.creatorname;
    for (int i = 0; i < 10; ++i) v[static_cast<std::size_t>(hlctUserDefined1 + i)] = *userdefs[i];
    node.StaticTexts.clear();
}

THLTreeNode* THLContactListTreeBuilder::AddContactRow(THLDataSet& row, bool update) {
    fColumns.Resolve(row);
    const bool grouped = fList.GroupBy != hlgbctNone;
    const std::string key = fList.GroupKey(row);
    THLTreeNode* existing = nullptr;
    if (update) {
        existing = HLContactsFindByNr(fNodes, fColumns.Text(row, "contact_nr"));
        // In update mode the tree may have changed since the last call, so the remembered group
        // could be gone; forgetting it forces the search below.
        fGroupNode = nullptr;
        fGrouped = false;
    }
    // fGrouped tells "no group yet" from a group with an empty key. Without it a first row with
    // the key "" would equal the initial fGroupKey, no group would be looked up, and fGroupNode
    // would be null where parent is taken.
    if (grouped && (!fGrouped || key != fGroupKey)) {
        // the rows of a group come one after the other, but a key met again (an empty text and a null that the
        // database orders apart) joins its group
        fGroupKey = key;
        fGrouped = true;
        fGroupNode = nullptr;
        for (auto& top : fNodes.Root().Children)
            if (IsGroup(*top) && top->Key == key) fGroupNode = top.get();
        if (!fGroupNode) fGroupNode = GroupRow(row, key);
    }
    THLTreeNode& parent = grouped ? *fGroupNode : fNodes.Root();
    THLTreeNode* node = existing;
    // left is the old parent, set only when the contact changes its parent. If this contact is the
    // last child there, the pointer is cleared before the move, because the emptied group goes and
    // could not be counted afterwards.
    THLTreeNode* left = node && node->Parent.get() != &parent ? node->Parent.get() : nullptr;
    if (node && left) {
        // a group left empty goes with the move
        if (left->Children.size() == 1) left = nullptr;
        HLMoveNodeTo(fNodes, *node, parent);
    }
    // Also reached in update mode when the contact has no row yet, so a refresh adds it.
    if (!node) node = parent.Add({});
    TContactListRec rec;
    Fill(*node, rec, row);
    node->Record = std::move(rec);
    // A plain read skips this, since each count would be overwritten by the next row of the group;
    // HLContactsFinishRows does it once.
    if (update) {
        if (grouped) HLContactsCountGroup(parent);
        if (left && left != &fNodes.Root()) HLContactsCountGroup(*left);
    }
    return node;
}

void HLContactsCountGroup(THLTreeNode& group) {
    if (!IsGroup(group)) return;
    group.StaticTexts.assign(kHLContactListColumnCount, "/ " + std::to_string(group.Children.size()));
}

void HLContactsFinishRows(const TqdHLTreeContactListBase& list, THLTreeNodes& nodes) {
    auto& top = nodes.Root().Children;
    if (list.GroupBy == hlgbctDuplicates)
        for (auto it = top.begin(); it != top.end();) {
            // the next group is taken before this one goes
            const bool single = IsGroup(**it) ? (*it)->Children.size() == 1 : (*it)->Children.empty();
            // erase returns the next iterator, so the loop advances by hand and never steps on
            // from an erased one. The counting below follows the pruning, so it runs over the
            // groups that stay.
            it = single ? top.erase(it) : std::next(it);
        }
    for (auto& node : top) HLContactsCountGroup(*node);
}

// as_const picks the const overload, which does the search; without it this function would call
// itself.
THLTreeNode* HLContactsFindByNr(THLTreeNodes& nodes, const std::string& contact_nr) {
    // the tree is the caller's own, writable
    return const_cast<THLTreeNode*>(HLContactsFindByNr(std::as_const(nodes), contact_nr));
}

const THLTreeNode* HLContactsFindByNr(const THLTreeNodes& nodes, const std::string& contact_nr) {
    // A contact row can have an empty Key, and an empty number would match the first of them.
    if (contact_nr.empty()) return nullptr;
    for (const THLTreeNode* node : nodes.All())
        if (node->Kind == ntctContact && node->Key == contact_nr) return node;
    return nullptr;
}

int HLContactsCount(const THLTreeNodes& nodes) {
    int count = 0;
    for (const THLTreeNode* node : nodes.All())
        if (node->Kind == ntctContact && !node->Key.empty()) ++count;
    return count;
}

bool HLContactsHasGroups(const THLTreeNodes& nodes) {
    for (const auto& top : nodes.Root().Children)
        if (!top->Children.empty()) return true;
    return false;
}

std::string HLContactPhoneToDial(const TContactListRec& rec) {
    // A number made of blanks is passed over: with phone1 " " and phone2 "030 1" the result is
    // "030 1".
    for (const std::string* phone : {&rec.phone1, &rec.phone2, &rec.mobile})
        if (!Trim(*phone).empty()) return Trim(*phone);
    return std::string();
}

std::string HLContactEmailToSend(const TContactListRec& rec) {
    const std::string first = Trim(rec.email1);
    return first.empty() ? Trim(rec.email2) : first;
}

// Empty optional blocks are left out together with their labels, but the creation line, the type,
// the description and the name are written regardless.
std::string HLContactSummaryText(const TContactListRec& rec) {
    const THLContactTexts texts = HLContactTextsOf(rec);
    std::string text = "Erfasst: " + (rec.itemdate > 0 ? DateToStr(rec.itemdate) : std::string()) + "\r\n\r\n";
    text += HLGetContacttypeText(rec.contacttype) + "\r\n\r\n";
    if (!rec.clientnameaddress.empty()) text += "Kunde: " + rec.clientnameaddress + "\r\n\r\n";
    text += rec.description + "\r\n" + rec.contactname + "\r\n\r\n";
    const std::string address = ReplaceAll(HLContactAddressText(texts, "\r\n"), "; ", "\r\n");
    if (!address.empty()) text += address + "\r\n\r\n";
    const std::string phone = HLContactPhoneText(texts), email = HLContactEmailText(texts);
    if (!phone.empty()) text += "Telefon: " + phone + "\r\n\r\n";
    if (!rec.fax.empty()) text += "Fax: " + rec.fax + "\r\n";
    if (!email.empty()) text += "E-Mail: " + email + "\r\n\r\n";
    if (!rec.website.empty()) text += "Web: " + rec.website + "\r\n\r\n";
    return text;
}

std::string HLContactsTreeDump(const THLTreeNodes& nodes) {
    std::ostringstream out;
    // The lambda takes itself as a parameter, since one held in an auto variable cannot name
    // itself in its own body. A city group with one contact dumps as "G Berlin / 1", with its "K"
    // line indented by two blanks below.
    const auto dump = [&out](const auto& self, const THLTreeNode& parent, int depth) -> void {
        for (const auto& child : parent.Children) {
            const THLTreeNode& node = *child;
            const TContactListRec* rec = HLContactRecOf(&node);
            out << std::string(static_cast<std::size_t>(depth) * 2, ' ');
            if (IsGroup(node))
                out << "G " << (rec ? rec->groupbytext : std::string()) << " " << node.StaticText(0);
            else
                out << "K " << (rec ? rec->contactname + " (" + rec->clientname + ")" : node.Key);
            out << "\n";
            self(self, node, depth + 1);
        }
    };
    dump(dump, nodes.Root(), 0);
    return out.str();
}

} // namespace hl
