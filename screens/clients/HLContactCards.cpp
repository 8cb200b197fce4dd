/*
 * Shows contacts as cards: each row of the query becomes a bold head node with a child node for
 * each filled detail, under a group node when the list is grouped. BuildSQL notes the open nodes
 * of the old tree, BeginRows resets the state of a read, ParentOfRow and FillNode build the rows,
 * and EndRows removes empty cards and restores expansion and focus; this order has to hold. The
 * THLContactCard stored in a node is the shared data that texts, styles, hints and commands work
 * from. Commands act on the card of the focused row, pass CheckEnabled first and often end in a
 * new read. A broadcast receiver brings in changes made elsewhere.
 */
#include "screens/clients/HLContactCards.h"

#include "core/HLDateTime.h"
#include "core/HLFuncsUserParams.h"
#include "core/HLRunTime.h"
#include "core/HLURLCodec.h"
#include "core/datefuncZone.h"
#include "core/qdFuncsGUID.h"
#include "core/qdFuncsMemIni.h"
#include "core/qdFuncsText.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreDataSet.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsRights.h"
#include "model/HLFuncsRowCopy.h"
#include "ui/lists/HLFuncsTreeColumnMap.h"

#include <algorithm>

namespace hl {

namespace {

// Both sides are put in upper case by the ODBC escape function, so case does not matter.
// Conditions on several fields share the one parameter cdsearch, which BuildSQL binds once.
std::string Like(const std::string& field) {
    return "{fn UCASE(" + field + ")} LIKE {fn UCASE(:cdsearch)}";
}

// At most nine digits are accepted, so the largest value, 999999999, fits an int and std::stoi
// cannot overflow. The unsigned char keeps isdigit defined for umlauts and other bytes above 127.
bool IsWholeNumber(const std::string& text) {
    return !text.empty() && text.size() < 10 &&
           std::all_of(text.begin(), text.end(), [](unsigned char ch) { return std::isdigit(ch) != 0; });
}

// Takes off line breaks alone and leaves blanks. The multi-line texts below end each part with
// "\n", and a break left at the end would count as one more line in CellStyle.
std::string WithoutTrailingBreaks(std::string text) {
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.pop_back();
    return text;
}

// Empty parts leave no separator behind: {"a", "", "b"} with ", " gives "a, b".
std::string Joined(const std::vector<std::string>& parts, const std::string& separator) {
    std::string out;
    for (const std::string& p : parts)
        if (!p.empty()) out += (out.empty() ? "" : separator) + p;
    return out;
}

// The search goes on behind the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty, or the loop would not end.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Missing parts leave no double blanks; a contact without name, title and salutation gives an
// empty text, which the callers handle.
std::string Person(const TContactRec& rec) {
    return Trim(Joined({HLGetSalutationText(rec.iSalutation), rec.title, rec.firstname, rec.lastname}, " "));
}

std::string TypeText(const TContactRec& rec) {
    return HLGetContacttypeText(rec.contacttype);
}

// The card head of a row (the row itself for a head; null for a group row).
const THLTreeNode* HeadOf(const THLTreeNode* node) {
    // Kinds other than group and head are taken for detail rows, whose direct parent is the head.
    // Another level below the details would break this.
    if (!node || node->Kind == ntcMasterGroup) return nullptr;
    return node->Kind == ntcContactType ? node : node->Parent.get();
}

// The kind is tested besides the key. Detail rows have the number with a "/" and their place as
// key, and group keys start with "#", so neither is taken for the card. An empty number finds
// nothing.
const THLTreeNode* FindHead(const THLTreeNodes& nodes, const std::string& contact_nr) {
    if (contact_nr.empty()) return nullptr;
    for (const THLTreeNode* node : nodes.All())
        if (node->Kind == ntcContactType && node->Key == contact_nr) return node;
    return nullptr;
}

} // namespace

// The pointer form of any_cast gives null for a node with no record or one of another type instead
// of throwing. The result points into the node and ends with it, so it must not be used after a
// read.
const THLContactCard* HLContactCardOf(const THLTreeNode* node) {
    return node ? std::any_cast<THLContactCard>(&node->Record) : nullptr;
}

// --- texts ------------------------------------------------------------------------------------------------------

std::string HLContactCardTitle(const TContactRec& rec, TqdHLTreeContactDetailsGroupBy groupBy) {
    // The text of the head row. What the list is grouped by is left out, since the group row shows
    // it. With person "Max Meier", description "Einkauf" and type "Privat" this gives "Max Meier /
    // Einkauf (Privat)", and grouped by description "Max Meier (Privat)".
    std::string title = Person(rec);
    if (groupBy != hlgbcdDescription && !Trim(rec.description).empty())
        title += (title.empty() ? "/ " : " / ") + rec.description;
    if (groupBy != hlgbcdContactType && !TypeText(rec).empty())
        title += (title.empty() ? "(" : " (") + TypeText(rec) + ")";
    title = Trim(title);
    // A contact with nothing else to show gets its type as title even when the list is grouped by
    // type, so that the head has a text where there is a type.
    return title.empty() ? TypeText(rec) : title;
}

// The name for the detail row and the copied text puts the description first, unlike the title:
// "Einkauf / Max Meier (Privat)". It follows the grouping in the same way.
std::string HLContactCardName(const TContactRec& rec, TqdHLTreeContactDetailsGroupBy groupBy) {
    std::string name = Person(rec);
    if (groupBy != hlgbcdDescription && !Trim(rec.description).empty()) name = rec.description + " / " + name;
    if (groupBy != hlgbcdContactType && !TypeText(rec).empty()) name += " (" + TypeText(rec) + ")";
    return Trim(name);
}

// Makes the detail rows in the order they are shown. A value that is empty gives no row, so the
// number of rows differs from card to card, and a card can end up with none, which EndRows then
// removes.
std::vector<THLContactCardRow> HLContactCardRows(const THLContactCard& card) {
    const TContactRec& r = card.Rec;
    std::vector<THLContactCardRow> rows;
    const auto add = [&rows](const char* label, std::string value, THLContactNodeType type, bool multi = false) {
        if (!value.empty()) rows.push_back({label, std::move(value), type, multi});
    };
    add("Kunde", r.clientnameaddress, ntcClientnameAddress);
    add("Name", WithoutTrailingBreaks(r.contactname), ntcName);
    std::string address;
    // A free-text address takes the place of the single address fields as a whole; the two are not
    // mixed.
    if (!card.TextualNull && !r.textualaddress.empty()) {
        address = r.textualaddress;
    } else {
        // Street lines and state depend on their text, the line of zip and city and the country on
        // the null flags that FillNode sets. "Weg 1", "50667" and "Köln" give "Weg 1\n50667 Köln".
        if (!Trim(r.address1).empty()) address += r.address1 + "\n";
        if (!Trim(r.address2).empty()) address += r.address2 + "\n";
        if (!card.ZipNull) address += r.zip + " " + r.city;
        if (!r.state.empty()) address += "\n" + r.state;
        if (!card.CountryNull) address += "\n" + r.country;
    }
    // Breaks from the database become "\n" like those added here, so the value has one kind of
    // break.
    add("Anschrift", WithoutTrailingBreaks(ReplaceAll(address, "\r\n", "\n")), ntcAddress, true);
    std::string phone;
    if (!Trim(r.phone1).empty()) phone += r.phone1 + "\n";
    if (!Trim(r.phone2).empty()) phone += r.phone2 + "\n";
    // The mobile number comes last and needs no break; when it is missing, the break after the
    // number before it is taken off below.
    if (!Trim(r.mobile).empty()) phone += "(M) " + r.mobile;
    add("Telefon", WithoutTrailingBreaks(phone), ntcPhone, true);
    add("Fax", r.fax, ntcFax);
    std::string mail;
    if (!r.email1.empty()) mail += r.email1 + "\n";
    if (!r.email2.empty()) mail += r.email2 + "\n";
    add("E-Mail", WithoutTrailingBreaks(mail), ntcEmail, true);
    add("Web", r.website, ntcWeb);
    // A birthday of 0 means none, which is also what FillNode sets without the column. The row for
    // the birthday card hangs on it, in line with the filter in BuildSQL that asks for a birthday
    // too.
    if (r.birthday > 0) {
        add("Geburtstag", DateToStr(r.birthday), ntcBirthday);
        if (r.send_card_birthday) add("Geburtstagskarte:", "Ja", ntcBirthday);
    }
    // The Christmas rows carry the kind ntcBirthday as well, so the kind does not tell them from
    // the birthday row; the label does.
    if (r.send_card_christmas) add("Weihnachtskarte:", "Ja", ntcBirthday);
    if (r.send_gift_christmas) add("Weihnachtsgeschenk:", "Ja", ntcBirthday);
    // Here info holds the contact's own comment: FillNode fills it from the column comment, not
    // from the client's info that the query also returns.
    add("Kommentar", WithoutTrailingBreaks(ReplaceAll(r.info, "\r\n", "\n")), ntcInfo, true);
    return rows;
}

// Gives one number to call, the first filled of phone1, phone2 and mobile, and without the "(M)"
// that marks a mobile number in the displayed texts.
std::string HLContactCardPhone(const TContactRec& rec) {
    for (const std::string* p : {&rec.phone1, &rec.phone2, &rec.mobile})
        if (!p->empty()) return Trim(*p);
    return std::string();
}

std::string HLContactCardEmail(const TContactRec& rec) {
    return Trim(rec.email1.empty() ? rec.email2 : rec.email1);
}

// Builds the address in one text with the caller's separator. "Weg 1", "50667" and "Köln" with ","
// give "Weg 1,50667 Köln"; empty parts drop out in Joined.
std::string HLContactCardAddress(const TContactRec& rec, bool addClientname, bool addContactname,
                                 const std::string& separator) {
    // A free-text address is returned as it is except for its breaks, so addClientname and
    // addContactname have no effect on it.
    if (!rec.textualaddress.empty()) return ReplaceAll(rec.textualaddress, "\r\n", separator);
    std::vector<std::string> parts;
    if (addClientname) parts.push_back(rec.clientnameaddress.empty() ? rec.clientname : rec.clientnameaddress);
    // The contact's line needs a last name; a first name or salutation alone adds nothing.
    if (addContactname && !rec.lastname.empty()) {
        const std::string salutation = HLGetSalutationText(rec.iSalutation);
        parts.push_back((salutation.empty() ? "" : salutation + " ") +
                        (rec.firstname.empty() ? "" : rec.firstname + " ") + rec.lastname);
    }
    parts.push_back(rec.address1);
    parts.push_back(rec.address2);
    // The city stands alone when there is no zip, so no leading blank arises.
    if (!rec.zip.empty())
        parts.push_back(rec.zip + (rec.city.empty() ? "" : " " + rec.city));
    else
        parts.push_back(rec.city);
    parts.push_back(rec.state);
    parts.push_back(rec.country);
    return Joined(parts, separator);
}

// Writes the card as plain text in blocks divided by blank lines. Date, type, description and name
// are written even when empty, the other blocks only when filled.
std::string HLContactCardText(const TContactRec& rec) {
    std::string text = "Erfasst: " + DateToStr(rec.itemdate) + "\r\n\r\n" + TypeText(rec) + "\r\n\r\n";
    if (!rec.clientnameaddress.empty()) text += "Kunde: " + rec.clientnameaddress + "\r\n\r\n";
    text += rec.description + "\r\n" + rec.contactname + "\r\n\r\n";
    // An address kept on one line with "; " is broken up for the text: "Weg 1; 50667 Köln" becomes
    // two lines.
    const std::string address = ReplaceAll(HLContactCardAddress(rec, false, false, "\r\n"), "; ", "\r\n");
    if (!address.empty()) text += address + "\r\n\r\n";
    const std::string phone =
        Joined({rec.phone1, rec.phone2, Trim(rec.mobile).empty() ? "" : "(M) " + rec.mobile}, " / ");
    if (!phone.empty()) text += "Telefon: " + phone + "\r\n\r\n";
    if (!rec.fax.empty()) text += "Fax: " + rec.fax + "\r\n";
    const std::string mail = Joined({rec.email1, rec.email2}, " / ");
    if (!mail.empty()) text += "E-Mail: " + mail + "\r\n\r\n";
    if (!rec.website.empty()) text += "Web: " + rec.website + "\r\n\r\n";
    // The last block brings its own blank line, whichever it was, so the end is cleaned once here.
    return WithoutTrailingBreaks(text);
}

// --- the model ----------------------------------------------------------------------------------------------------

bool TqdHLTreeContactDetailsBase::HasRight(const std::string& right) const {
    return HLContextHasRight(Env.Context, right);
}

const THLUserContext& TqdHLTreeContactDetailsBase::User() const {
    return HLContextUser(Env.Context);
}

// The client comes first, then the grouping column, so the rows of a group follow each other
// within a client. In a list of several clients the same group comes up again with the next
// client, and ParentOfRow then finds the existing group row.
std::string TqdHLTreeContactDetailsBase::GetSQLSortOrder() const {
    switch (GroupBy) {
    case hlgbcdDescription:
        return "ct.client_nr, ct.Description, ct.name, ct.firstname, ct.date_created";
    case hlgbcdContactType:
        return "ct.client_nr, ct.contacttype, ct.name, ct.firstname, ct.date_created";
    case hlgbcdNone:
        break;
    }
    // Reached without grouping: the person's name decides before description and type.
    return "ct.client_nr, ct.name, ct.firstname, ct.Description, ct.contacttype, ct.date_created";
}

// Builds the query from the list's master client, filters and grouping, and limits it to one
// contact when a number is given. Each value from outside goes in as a parameter; the texts put
// together here are constants.
THLListSQL TqdHLTreeContactDetailsBase::BuildSQL(const std::string& contact_nr) const {
    THLListSQL sql;
    THLDBParams& p = sql.Params;
    sql.SQL = "select ct.*, c.clientname, c.info, clientid  from contacts ct, clients c where ct.storniert is null "
              "and c.client_nr = ct.client_nr ";
    // Conditions go in through this helper and not by appending text: some hold an "or" that would
    // mix with the "and" of the others, and most are added after the order clause is already in
    // place.
    const auto add = [&sql](const std::string& condition) { HLSQLAddCondition(sql, condition); };
    // Without a valid master client the condition is left out and the contacts of all clients are
    // read.
    if (IsValidGUID(MasterClient_Nr)) {
        p.Add("cdmaster", Variant(MasterClient_Nr));
        add("c.client_nr = :cdmaster ");
    }
    sql.SQL = SQLSetOrderBy(sql.SQL, GetSQLSortOrder());
    if (!FilterClientId.empty()) {
        // The text is tried as number and as reference: "12" finds client id 12 or reference "12",
        // while "K-12" binds 0 for the id and can match by its reference. The length limit in
        // IsWholeNumber keeps stoi from throwing.
        p.Add("cdclientid", Variant(IsWholeNumber(FilterClientId) ? std::stoi(FilterClientId) : 0));
        p.Add("cdclientref", Variant(FilterClientId));
        add("c.clientid = :cdclientid or c.clientreference = :cdclientref");
    } else if (!FilterText.empty()) {
        p.Add("cdsearch", Variant("%" + FilterText + "%"));
        // The number is the place of the field in the search choice, so the order of that choice
        // and these cases belong together.
        switch (FilterSearchField) {
        case 0:
            add(Like("c.clientname") + " or " + Like("ct.clientnameaddress"));
            break;
        case 1:
            add(Like("ct.name"));
            break;
        case 2:
            add(Like("ct.address1") + " or " + Like("ct.address2"));
            break;
        case 3:
            add(Like("ct.city"));
            break;
        case 4:
            add(Like("ct.zip"));
            break;
        case 5:
            add(Like("ct.state"));
            break;
        case 6:
            add(Like("ct.country"));
            break;
        case 7:
            // The phone search gets the text, the parameter's name and the parameters themselves,
            // so it builds its condition on what is already bound.
            add(HLContactPhoneCondition("ct", FilterText, "cdsearch", p));
            break;
        case 8:
            add(Like("ct.email1") + " or " + Like("ct.email2"));
            break;
        // The ten fields userdefined1 to userdefined10 are joined with "or" on the same parameter,
        // so a match in one of them is enough.
        case 9: {
            std::vector<std::string> fields;
            for (int i = 1; i <= 10; ++i) fields.push_back(Like("ct.userdefined" + std::to_string(i)));
            add(Joined(fields, " or "));
            break;
        }
        // Any other field number searches last and first name.
        default:
            add(Like("ct.name") + " or " + Like("ct.firstname"));
            break;
        }
    }
    // FilterState is the index: 0 adds nothing, 1 to 3 ask for birthday card, Christmas card and
    // Christmas gift. The value is not checked here, so a new state needs an entry in this array.
    static const char* const states[] = {nullptr, "ct.send_card_birthday = 1  and ct.birthday is not null ",
                                         "ct.send_card_christmas = 1 ", "ct.send_gift_christmas = 1 "};
    if (states[FilterState]) add(states[FilterState]);
    if (!contact_nr.empty()) {
        p.Add("cdcontact", Variant(contact_nr));
        add("ct.Contact_Nr = :cdcontact ");
    }
    return sql;
}

// The number is compared with the range before the cast, so a stored value such as 7 or -1, or a
// missing entry, falls back to no grouping.
void TqdHLTreeContactDetailsBase::ReadUserparams(const TqdMemIniFile& store, const std::string& section) {
    const int g = static_cast<int>(store.ReadInteger(section, "GroupBy", 0));
    GroupBy = g >= hlgbcdNone && g <= hlgbcdContactType ? static_cast<TqdHLTreeContactDetailsGroupBy>(g) : hlgbcdNone;
}

// The grouping is stored as a number. Changing the order of the enum would give stored settings
// another meaning.
void TqdHLTreeContactDetailsBase::WriteUserparams(TqdMemIniFile& store, const std::string& section) const {
    store.WriteString(section, "GroupBy", std::to_string(GroupBy));
}

// --- the binding ----------------------------------------------------------------------------------------------------

void THLContactCardsBinding::DeclareColumns(const TqdHLListCore&, THLTreeColumns& columns) {
    // Column 0 holds the label or the head's title, column 1 the value. FillNode and CellStyle
    // rely on these places.
    HLAddColumn(columns, "Bezeichnung", 160, 160, 160, true);
    HLAddColumn(columns, "Text", 640, 0, -1, true);
}

// Called while the old rows are still there, which makes it the place to remember the open nodes
// before they go. Nodes without a key are left out because they could not be found again after the
// read.
THLListSQL THLContactCardsBinding::BuildSQL(const TqdHLListCore& core) {
    fExpanded.clear();
    for (const THLTreeNode* node : core.Nodes().All())
        if (node->Expanded && !node->Key.empty()) fExpanded.push_back(node->Key);
    // The query is kept because printing is enabled only once one has been built.
    LastRead = fList.BuildSQL();
    return LastRead;
}

// Without a valid client, and unless the list may show contacts of all clients, no query runs: the
// rows are cleared, the status is updated and false is returned.
bool THLContactCardsBinding::Read(TqdHLListCore& core, const std::string& guid) {
    if (!IsValidGUID(fList.MasterClient_Nr) && !fList.DisplayDataWithoutMaster) {
        core.ChangeRows([&core] { core.ChangingNodes().Clear(); });
        core.DisplayStatus();
        return false;
    }
    // Must be set before the read starts, since EndRows uses it to find the contact to focus and
    // then empties it.
    fSelect = guid;
    return IHLListDefinition::Read(core, guid);
}

// The group pointer is reset because it points into the tree of the last read; keeping it would
// let ParentOfRow return a node that is gone.
void THLContactCardsBinding::BeginRows(TqdHLListCore& core) {
    fGroup = nullptr;
    fGroupKey.clear();
    ReadingAborted = false;
    // Escape is asked at every 100th row to keep the read quick. Once pressed, ReadingAborted
    // stays true and each later call asks for the abort again, while an abort wished by someone
    // else is kept. Assigning to fEscape replaces the connection of the read before.
    fEscape = core.ReadProgress.Connect([this](int position, int, bool& abort, TqdHLReadProgress phase) {
        if (phase == rpProgress && position % 100 == 0 && EscapePressed()) ReadingAborted = true;
        abort = abort || ReadingAborted;
    });
}

// Returns the group row for the card, made when it is first needed; null puts the card at the
// root.
THLTreeNode* THLContactCardsBinding::ParentOfRow(TqdHLListCore& core, THLDataSet& row) {
    if (fList.GroupBy == hlgbcdNone) return nullptr;
    THLColumnMap columns(row);
    std::string key, caption;
    if (fList.GroupBy == hlgbcdDescription) {
        key = columns.Text(row, "description");
        caption = key.empty() ? "< ohne Pos./Abteilung >" : key;
    } else {
        // The type's text is the key and the caption, so type numbers with the same text share one
        // group.
        key = caption = HLGetContacttypeText(columns.Integer(row, "contacttype"));
    }
    // Rows of a group mostly follow each other, so the last group is tried before the root is
    // searched.
    if (fGroup && key == fGroupKey) return fGroup;
    fGroupKey = key;
    // A key the database sorts apart (an empty text and a null position) joins its group.
    for (auto& top : core.ChangingNodes().Root().Children)
        if (top->Kind == ntcMasterGroup && top->Key == "#" + key) return fGroup = top.get();
    // The "#" keeps group keys apart from contact numbers. It also makes the key of the group
    // without a description non-empty, so BuildSQL can remember that this group was open.
    fGroup = core.ChangingNodes().Root().Add({caption, std::string()}, "#" + key);
    fGroup->Kind = ntcMasterGroup;
    // The group's record says what kind of row it is. Its contact number stays empty, which is how
    // commands and SelectedContact_Nr see that no contact is chosen.
    THLContactCard group;
    group.Rec.Nodetype = ntcMasterGroup;
    group.Rec.nodeimageindex = -1;
    group.Rec.groupby = key;
    group.Rec.groupbytext = caption;
    fGroup->Record = group;
    return fGroup;
}

// Turns one row of the query into a head node with its detail nodes. The record is filled first,
// then the texts made from it, then the details, which read both.
void THLContactCardsBinding::FillNode(TqdHLListCore&, THLTreeNode& node, THLDataSet& row) {
    THLColumnMap columns(row);
    // The three readers accept a query that lacks a column: it counts as an empty text, as null or
    // as a flag not set.
    const auto text = [&](const char* name) { return columns.Has(name) ? columns.Text(row, name) : std::string(); };
    const auto isNull = [&](const char* name) { return !columns.Has(name) || columns.Field(row, name).IsNull(); };
    const auto flag = [&](const char* name) { return columns.Has(name) && columns.Integer(row, name) == 1; };
    THLContactCard card;
    TContactRec& r = card.Rec;
    r.Nodetype = ntcContactType;
    r.contact_nr = text("contact_nr");
    r.client_Nr = text("client_nr");
    r.firstname = text("firstname");
    // The last name comes from the column name.
    r.lastname = text("name");
    r.clientnameaddress = text("clientnameaddress");
    r.clientname = text("clientname");
    r.description = text("description");
    r.info = text("comment");
    r.phone1 = text("phone1");
    r.phone2 = text("phone2");
    r.fax = text("fax");
    r.mobile = text("mobile");
    r.email1 = text("email1");
    r.email2 = text("email2");
    r.website = text("website");
    r.textualaddress = text("textualaddress");
    r.address1 = Trim(text("address1"));
    r.address2 = Trim(text("address2"));
    r.city = Trim(text("city"));
    r.state = Trim(text("state"));
    r.country = Trim(text("country"));
    r.zip = text("zip");
    // A null, missing or negative salutation ends as 0.
    r.iSalutation = std::max(0, columns.Has("salutation") ? columns.Integer(row, "salutation") : 0);
    r.salutation = HLGetSalutationText(r.iSalutation);
    r.title = text("title");
    r.Active = flag("active");
    r.itemdate = columns.Has("date_created") ? columns.DateTime(row, "date_created") : 0;
    r.contacttype = static_cast<std::uint8_t>(columns.Has("contacttype") ? columns.Integer(row, "contacttype") : 0);
    r.birthday = columns.Has("birthday") ? columns.DateTime(row, "birthday") : 0;
    r.send_card_birthday = flag("send_card_birthday");
    r.send_card_christmas = flag("send_card_christmas");
    // The gift flag is read only when the list says the database has this column; otherwise it
    // stays false and no row for it appears.
    r.send_gift_christmas = fList.HasGiftColumn && flag("send_gift_christmas");
    // The null flags are kept beside the texts because an empty text and a null look the same in
    // the record. They have to be set before HLContactCardRows is called, which reads them.
    card.ZipNull = isNull("zip");
    card.CountryNull = isNull("country");
    card.TextualNull = isNull("textualaddress");
    // Title and name depend on the list's grouping, so a change of the grouping needs a new read.
    // The name has to be set before the detail rows are made, since one of them shows it.
    r.nodetext = HLContactCardTitle(r, fList.GroupBy);
    r.contactname = HLContactCardName(r, fList.GroupBy);
    node.Key = r.contact_nr;
    node.Kind = ntcContactType;
    // The contact type is also the number of the picture in the head row.
    node.ImageIndex = r.contacttype;
    node.Values = {r.nodetext, std::string()};
    int line = 0;
    for (const THLContactCardRow& detail : HLContactCardRows(card)) {
        // The rows are focused and selected by their keys: the contact and the row's place.
        THLTreeNode* child = node.Add({detail.Label, detail.Value}, r.contact_nr + "/" + std::to_string(++line));
        // The kind tells what the row shows, such as phone or address. The place in the key
        // follows the filled details: when an earlier detail is emptied, the rows behind it get
        // other keys at the next read.
        child->Kind = detail.Type;
        // A detail's record holds no more than number, label, value and whether the contact is
        // active. The full data stays with the head, so readers have to go through HeadOf.
        THLContactCard rec;
        rec.Rec.Nodetype = detail.Type;
        rec.Rec.contact_nr = r.contact_nr;
        rec.Rec.nodetext = detail.Label;
        rec.Rec.nodetext2 = detail.Value;
        rec.Rec.Active = r.Active;
        child->Record = rec;
    }
    // The card is copied into the node here, so changes to r after this line would not reach it.
    node.Record = card;
}

// Finishes the tree after the last row: removes empty rows, sets which nodes are open and picks
// the focus.
void THLContactCardsBinding::EndRows(TqdHLListCore& core) {
    THLTreeNodes& nodes = core.ChangingNodes();
    // A card without a detail row is no card; a group it leaves empty goes too.
    const auto emptyRow = [](const THLTreeNodeOwner& n) {
        return (n->Kind == ntcContactType || n->Kind == ntcMasterGroup) && n->Children.empty();
    };
    // The groups are cleaned before the root, so that a group which loses its last card is already
    // empty when the root is gone through.
    for (auto& top : nodes.Root().Children)
        if (top->Kind == ntcMasterGroup) std::erase_if(top->Children, emptyRow);
    std::erase_if(nodes.Root().Children, emptyRow);
    // The open nodes are restored when more than one was open or a contact is to be focused.
    // Otherwise, as on the first read, everything is opened: with no or one key in fExpanded and
    // no contact given, each node with children ends up open.
    const bool restore = fExpanded.size() > 1 || !fSelect.empty();
    for (THLTreeNode* node : nodes.All()) {
        if (node->Children.empty()) continue;
        node->Expanded = !restore || std::find(fExpanded.begin(), fExpanded.end(), node->Key) != fExpanded.end();
    }
    // The contact may sit in a closed group, so the nodes above it are opened before it gets the
    // focus. If it is not among the rows, for example because of a filter, the first row of the
    // root is focused.
    if (const THLTreeNode* head = FindHead(nodes, fSelect)) {
        for (THLTreeNode* p = const_cast<THLTreeNode*>(head)->Parent.get(); p; p = p->Parent.get()) p->Expanded = true;
        core.SetFocusedKey(head->Key);
    } else if (!nodes.Empty()) {
        core.SetFocusedKey(nodes.Root().Children.front()->Key);
    }
    // The wish counts for one read; left in place it would pull the focus back at the next one.
    fSelect.clear();
}

std::optional<THLCellStyle> THLContactCardsBinding::CellStyle(const TqdHLListCore&, const THLTreeNode& node,
                                                              int column) const {
    // A node without a card record gets no style from here.
    const THLContactCard* card = HLContactCardOf(&node);
    if (!card) return std::nullopt;
    THLCellStyle style;
    // A picture is drawn in the first column of a head row and nowhere else.
    style.ImageList = node.Kind == ntcContactType && column == 0 ? hlciNodeImage : hlciNone;
    switch (node.Kind) {
    case ntcMasterGroup:
        style.FontStyle = THLFontStyles{fsBold};
        style.FontColor = 0x008000; // green
        // Shows the number of cards behind the group's caption, as in "/ 5".
        style.StaticText = "/ " + std::to_string(node.Children.size());
        return style;
    case ntcContactType:
        style.FontStyle = THLFontStyles{fsBold};
        // The colour values have blue in the high byte, which is why 0x800000 is navy and not a
        // dark red.
        style.FontColor = card->Rec.Active ? 0x800000 : 0x808080; // navy; grey for an inactive contact
        style.RowHeight = 22;
        return style;
    default:
        break;
    }
    // Detail rows follow from here: the label is underlined and the value stays plain.
    if (column == 0 && node.Kind != ntcItem) style.FontStyle = THLFontStyles{fsUnderline};
    if (!card->Rec.Active) style.FontColor = 0x808080;
    const std::string& value = node.Value(1);
    // The height grows with the breaks in the value: two breaks are three lines, 3 * 16 + 8 = 56.
    // A value on one line gets 22, the height of a head row.
    const auto lines = static_cast<int>(std::count(value.begin(), value.end(), '\n')) + 1;
    style.Wrap = lines > 1;
    style.RowHeight = lines > 1 ? lines * 16 + 8 : 22;
    return style;
}

// Each row of a card shows the contact's comment, cut at 1000 characters, because the detail
// records do not hold it and the head is asked. A group row has no head and gives an empty hint.
std::optional<std::string> THLContactCardsBinding::Hint(const TqdHLListCore& core, const THLTreeNode& node, int) const {
    (void)core;
    const THLContactCard* card = HLContactCardOf(HeadOf(&node));
    if (!card) return std::string();
    return TruncateText(card->Rec.info, 1000);
}

// A focused detail row counts as its card, so commands work from any row of it. A focused group
// gives the group's record, and callers have to test Nodetype before they treat the result as a
// contact.
const THLContactCard* THLContactCardsBinding::SelectedData(const TqdHLListCore& core) const {
    const THLTreeNode* focused = core.Nodes().Find(core.FocusedKey());
    if (focused && focused->Kind == ntcMasterGroup) return HLContactCardOf(focused);
    return HLContactCardOf(HeadOf(focused));
}

// Empty when nothing or a group row is focused, as the group's record has no contact number.
std::string THLContactCardsBinding::SelectedContact_Nr(const TqdHLListCore& core) const {
    const THLContactCard* card = SelectedData(core);
    return card ? card->Rec.contact_nr : std::string();
}

// The card is looked up before anything changes, so a contact that is not in the list returns
// false and leaves selection and focus alone. The nodes above it are opened before the focus moves
// to it.
bool THLContactCardsBinding::SelectContact(TqdHLListCore& core, const std::string& contact_nr) {
    const THLTreeNode* head = FindHead(core.Nodes(), contact_nr);
    if (!head) return false;
    core.ClearSelection();
    core.ExpandParents(head);
    core.SetNodeState(*head, true, true);
    core.SetFocusedKey(head->Key);
    core.DisplayStatus();
    return true;
}

void THLContactCardsBinding::RereadContact(TqdHLListCore& core, const std::string& contact_nr, bool clearSelection,
                                           bool select) {
    // The cards are few: the whole list is read again, the contact kept or selected.
    (void)clearSelection;
    // With select the changed contact gets the focus, otherwise the one focused now keeps it. If
    // none is focused, the changed contact is taken, so the read always gets the best number at
    // hand.
    const std::string keep = select ? contact_nr : SelectedContact_Nr(core);
    core.Read(keep.empty() ? contact_nr : keep);
}

// Heads and detail rows both count, groups do not: one group with one card of four details gives
// 5.
int THLContactCardsBinding::Count(const TqdHLListCore& core) const {
    int n = 0;
    for (const THLTreeNode* node : core.Nodes().All())
        if (node->Kind != ntcMasterGroup) ++n;
    return n;
}

// --- commands -------------------------------------------------------------------------------------------------------

THLContactCardsCommands::THLContactCardsCommands(TqdHLTreeContactDetailsBase& list, THLContactCardsBinding& binding,
                                                 TqdHLListCore& core, THLContactCardsServices services)
    : Services(std::move(services)), fList(list), fBinding(binding), fCore(core) {}

// The commands hold a pointer to this object, so it has to live as long as the core uses the
// table. Services and ReadOnly must be set before, since Table looks at them once while it builds
// the buttons.
void THLContactCardsCommands::Install() {
    fCore.Commands = Table();
    fCore.VisibleButtons[pmccEdit] = false; // shown once the user switches it on
    fHandler = fCore.SetCommandHandler(this);
}

namespace {

// Gives the shared contact functions the command numbers and captions of this list, so that
// calling, mailing, map, clipboard and the record buttons come from one place.
constexpr THLContactListKind kCardsKind{pmccCallPhone,          pmccSendEmail, pmccOpenWebsite, pmccShowInMap,
                                        pmccAddressToClipboard, pmccEdit,      pmccDelete,      pmccNew,
                                        "&Bearbeiten",          "&Löschen",    "&Neu"};

} // namespace

// What the shared contact functions need to know of the focused card; none for a group row. The
// address is given twice: on one line with commas and without names, and as lines with client and
// contact.
std::optional<THLContactReach> THLContactCardsCommands::Reach() const {
    const THLContactCard* card = fBinding.SelectedData(fCore);
    if (!card || card->Rec.Nodetype != ntcContactType) return std::nullopt;
    const TContactRec& rec = card->Rec;
    return THLContactReach{rec.client_Nr,
                           rec.contact_nr,
                           HLContactCardPhone(rec),
                           HLContactCardEmail(rec),
                           rec.website,
                           HLContactCardAddress(rec, false, false, ","),
                           HLContactCardAddress(rec, true, true, "\r\n")};
}

// Decides for buttons, menu, actions, double click and Execute alike, so a new condition belongs
// here. The shared contact functions are asked first; no answer from them means the command is one
// of this list's own.
bool THLContactCardsCommands::CheckEnabled(int command) const {
    if (const std::optional<bool> reach = HLContactReachEnabled(kCardsKind, command, Reach(), ReachEdges()))
        return *reach;
    const bool ro = fCore.ReadOnly;
    const THLContactCard* card = fBinding.SelectedData(fCore);
    // Stays null for a group row, which disables editing, deleting and copying there.
    const TContactRec* rec = card && card->Rec.Nodetype == ntcContactType ? &card->Rec : nullptr;
    // A new contact needs a client to belong to, so these commands are off in a list without a
    // valid master client.
    const bool client = IsValidGUID(fList.MasterClient_Nr);
    const bool hasRows = !fCore.Nodes().Empty();
    const auto option = [this](TqdHLTreeOption o) { return fCore.HasOption(o); };
    switch (command) {
    case pmccNew:
        return Right(hlrights::NewContact) && !option(hlopActionDisabledNew) && !ro && client;
    case pmccEdit:
        return Right(hlrights::EditContact) && !option(hlopActionDisabledEdit) && rec && !ro;
    case pmccDelete:
        return Right(hlrights::DeleteContact) && !option(hlopActionDisabledDelete) && rec && !ro;
    case pmccExpandAll: // a row with children is closed
        return hasRows && std::ranges::any_of(fCore.Nodes().All(), [](const THLTreeNode* n) {
                   return !n->Children.empty() && !n->Expanded;
               });
    case pmccCollapseAll: // (the rows of one list of nodes, not of two made one after the other)
        return std::ranges::any_of(fCore.Nodes().All(), [](const THLTreeNode* n) { return n->Expanded; });
    // Both ask for the right and the state that a new contact needs, and for a focused card to
    // start from.
    case pmccSendLetter:
    case pmccCopyContact:
        return rec && Right(hlrights::NewContact) && !option(hlopActionDisabledNew) && !ro && client;
    case pmccPrint:
        return Services.Print && Right(hlrights::ViewContacts) && !fBinding.LastRead.SQL.empty() && hasRows;
    // Commands without a condition, such as those for the grouping, are enabled.
    default:
        return true;
    }
}

// Builds the command table in the order of the toolbar. Each command gets its Enabled and Run from
// CheckEnabled and Execute by its number.
THLListCommands THLContactCardsCommands::Table() const {
    THLListCommands commands;
    // The number is taken out first because c is moved at the end. The returned pointer holds
    // until the next add, since the vector may then move its elements.
    const auto add = [&](THLListCommand c, std::function<bool(const TqdHLListCore&)> visible = nullptr) {
        const int id = c.Id;
        c.Enabled = [this, id](const TqdHLListCore&) { return CheckEnabled(id); };
        if (visible) c.Visible = std::move(visible);
        // Table is const, but running a command changes the list, so the const is taken off this
        // object for the call.
        c.Run = [self = const_cast<THLContactCardsCommands*>(this), id](TqdHLListCore&, const THLListCommand&,
                                                                        const std::string&) { self->Execute(id); };
        commands.push_back(std::move(c));
        return &commands.back();
    };
    THLListCommand group =
        HLListCommand({}, pmccGroupByOpenPopupmenu, "&Gruppierung", "Gruppierung ändern", 65, hlcpMainToolbar);
    group.Style = hlcsDropDown;
    // Asked on each drawing, so the picture follows the grouping without a new table: 65 without
    // grouping, 106 with one.
    group.Image = [this](const TqdHLListCore&, const THLListCommand&) {
        return fList.GroupBy == hlgbcdNone ? 65 : 106;
    };
    group.Menu = [this](const TqdHLListCore&) {
        const auto item = [this](const char* caption, int id, int g) {
            THLMenuItem m = HLMenuItem(caption, id, std::string(), fList.GroupBy == g, 2);
            m.Default = fList.GroupBy == g;
            return m;
        };
        return THLMenuItems{item("&Keine", pmccGroupByNone, hlgbcdNone), HLMenuSeparator(),
                            item("Pos./Abteilung", pmccGroupByDescription, hlgbcdDescription),
                            item("Adressart", pmccGroupByContactType, hlgbcdContactType)};
    };
    add(group)->Run = HLDropDownCommandMenu; // the button drops its menu
    add(HLCommandSeparator());
    // The separator is no command of this list, so the functions that add gave it are replaced and
    // it does not reach Execute.
    commands.back().Enabled = nullptr;
    commands.back().Run = HLDropDownCommandMenu;
    for (THLListCommand& button : HLContactReachButtons(kCardsKind)) add(std::move(button));
    add(HLCommandSeparator());
    commands.back().Enabled = nullptr;
    commands.back().Run = HLDropDownCommandMenu;
    add(HLListCommand({}, pmccCollapseAll, "Zu", "Alles zuklappen", 66, hlcpMainToolbar));
    add(HLListCommand({}, pmccExpandAll, "Auf", "Alles aufklappen", 67, hlcpMainToolbar));
    // The print button exists only if the service was given when the table was built.
    if (Services.Print) {
        THLListCommand print = HLListCommand({}, pmccPrint, "&Drucken", "Kontaktliste drucken", 3, hlcpMainToolbar);
        print.Shortcut = "Ctrl+P";
        add(print, [this](const TqdHLListCore& core) {
            return Right(hlrights::ViewContacts) && !core.HasOption(hlopActionDisabledPrint);
        });
    }
    // A list that is read-only at this moment gets no buttons for editing, deleting and adding.
    if (!fCore.ReadOnly) {
        for (THLListCommand& button : HLContactRecordButtons(kCardsKind, [this](const char* r) { return Right(r); }))
            add(std::move(button));
    }
    // These have no button. They are in the table so that the menus and the shortcuts Ctrl+C and
    // Ctrl+D can find them.
    for (int id :
         {pmccGroupByNone, pmccGroupByDescription, pmccGroupByContactType, pmccAddressToClipboard, pmccCopyContact}) {
        THLListCommand c = HLListCommand({}, id, "", "", -1, hlcpNone);
        if (id == pmccAddressToClipboard) c.Shortcut = "Ctrl+C";
        if (id == pmccCopyContact) c.Shortcut = "Ctrl+D";
        add(c);
    }
    return commands;
}

// Visibility comes from rights and read-only state, enabling from CheckEnabled, so the menu agrees
// with the buttons on what can be run at the moment.
std::optional<THLMenuItems> THLContactCardsCommands::ContextMenu(const TqdHLListCore& core, int) const {
    const bool ro = core.ReadOnly;
    const auto item = [this](const std::string& caption, int id, int image, bool visible = true) {
        THLMenuItem m = HLMenuItem(caption, id, std::string(), false, 0, image);
        m.Visible = visible;
        m.Enabled = CheckEnabled(id);
        return m;
    };
    THLMenuItems items;
    THLMenuItem edit = item(Right(hlrights::EditContact) ? "&Bearbeiten" : "&Öffnen", pmccEdit, 2,
                            Right(hlrights::ViewContacts) && !ro);
    edit.Default = true;
    items.push_back(edit);
    items.push_back(HLMenuSeparator());
    items.push_back(item("&Neuer Kontakt", pmccNew, 0, Right(hlrights::NewContact) && !ro));
    items.push_back(item("&Löschen", pmccDelete, 1, Right(hlrights::DeleteContact) && !ro));
    items.push_back(HLMenuSeparator());
    THLMenuItem copy = item("Kontakt duplizieren", pmccCopyContact, 76, Right(hlrights::NewContact) && !ro);
    copy.Shortcut = "Ctrl+D";
    items.push_back(copy);
    items.push_back(HLMenuSeparator());
    // The helper makes its entries through item, so these get their enabled state from
    // CheckEnabled as well.
    HLContactReachMenu(items, kCardsKind, Reach(),
                       [&item](const std::string& caption, int id, int image) { return item(caption, id, image); });
    items.push_back(HLMenuSeparator());
    items.push_back(item("Alles zuklappen", pmccCollapseAll, 66));
    items.push_back(item("Alles aufklappen", pmccExpandAll, 67));
    if (Services.Print) {
        items.push_back(HLMenuSeparator());
        THLMenuItem print = item("Liste &drucken", pmccPrint, 3, !core.HasOption(hlopActionDisabledPrint));
        print.Shortcut = "Ctrl+P";
        items.push_back(print);
    }
    // Parts of the menu can be missing and leave separators next to each other; this last step
    // cleans them up and has to stay behind the other additions.
    HLPopupmenuStripDuplicateSeperators(items);
    return items;
}

bool THLContactCardsCommands::HasAction(THLListAction action) const {
    switch (action) {
    case THLListAction::New:
        return CheckEnabled(pmccNew);
    case THLListAction::Edit:
        return CheckEnabled(pmccEdit);
    case THLListAction::Delete:
        return CheckEnabled(pmccDelete);
    }
    return false;
}

// The number passed in is not used: the action works on the focused card. True means the action is
// known here, even when Execute finds it disabled and does nothing.
bool THLContactCardsCommands::ExecuteAction(THLListAction action, const std::string&) {
    switch (action) {
    case THLListAction::New:
        Execute(pmccNew);
        return true;
    case THLListAction::Edit:
        Execute(pmccEdit);
        return true;
    case THLListAction::Delete:
        Execute(pmccDelete);
        return true;
    }
    return false;
}

// Returns false when the contact may not be edited or a group row has the focus, so the caller
// learns that nothing was done.
bool THLContactCardsCommands::DoubleClick(const THLTreeNode&) {
    if (!CheckEnabled(pmccEdit)) return false;
    Execute(pmccEdit);
    return true;
}

// The one way in for each command. The check is repeated here because shortcuts and actions come
// in without a look at a button's state.
void THLContactCardsCommands::Execute(int command) {
    if (!CheckEnabled(command) || HLContactReachRun(kCardsKind, command, Reach(), ReachEdges())) return;
    const THLContactCard* card = fBinding.SelectedData(fCore);
    // The record is copied, not referenced: the reads below rebuild the tree and would leave card
    // pointing at a deleted node. With a group row focused the numbers in the copy are empty.
    const TContactRec rec = card ? card->Rec : TContactRec();
    switch (command) {
    case pmccNew:
        // A given OnActionNew takes over completely, including any reading afterwards. Otherwise
        // the edit service is called with an empty number, which stands for a new contact, and
        // returns the new number or an empty text when nothing was saved.
        if (Services.OnActionNew) {
            (*Services.OnActionNew)();
        } else if (Services.EditContact) {
            const std::string nr = (*Services.EditContact)(std::string(), fList.MasterClient_Nr);
            if (!nr.empty()) fCore.Read(nr);
        }
        break;
    case pmccEdit:
        // An empty result means the contact was not saved, and the list is then left as it is.
        if (Services.EditContact && !(*Services.EditContact)(rec.contact_nr, rec.client_Nr).empty())
            fCore.Read(rec.contact_nr);
        break;
    case pmccDelete:
        DeleteByNr(rec.contact_nr, true);
        break;
    case pmccCopyContact:
        Duplicate(rec.contact_nr);
        break;
    case pmccPrint:
        if (Services.Print) (*Services.Print)(true);
        break;
    case pmccExpandAll:
    case pmccCollapseAll:
        // Nodes without children are skipped, so their state stays false and the test for
        // collapsing does not find an open node where nothing can be closed.
        fCore.ChangeValues([command](THLTreeNodes& nodes) {
            for (THLTreeNode* node : nodes.All())
                if (!node->Children.empty()) node->Expanded = command == pmccExpandAll;
        });
        fCore.DisplayStatus();
        break;
    case pmccGroupByNone:
    case pmccGroupByDescription:
    case pmccGroupByContactType:
        // The grouping is worked out from the command number, so the three commands have to follow
        // each other in the order of the enum.
        fList.GroupBy = static_cast<TqdHLTreeContactDetailsGroupBy>(command - pmccGroupByNone);
        // The choice is stored before the read, in the core's own store or else in the user's. The
        // read is needed because groups, titles and sort order depend on it, and it keeps the
        // focused contact.
        if (TqdMemIniFile* store = fCore.Store ? fCore.Store : HLUserParamStore())
            fList.WriteUserparams(*store, fCore.Section());
        fCore.Read(rec.contact_nr);
        break;
    default:
        break;
    }
}

// Works on a contact that is in the list: asks if wished, marks the row in the database, then
// takes the card out of the tree and tells the others. Nothing in the tree changes until the
// database has confirmed the deletion.
bool THLContactCardsCommands::DeleteByNr(const std::string& contact_nr, bool ask) {
    const THLContactCard* card = HLContactCardOf(FindHead(fCore.Nodes(), contact_nr));
    if (!card || !fCore.Connection) return false;
    const TContactRec& r = card->Rec;
    std::string name = (r.salutation.empty() ? "" : r.salutation + " ") + r.contactname;
    // A contact without a name is called by its description in the question, or "unbekannt"
    // without one.
    if (r.contactname.empty()) name = Trim(r.description).empty() ? "unbekannt" : Trim(r.description);
    const std::string question = "Wollen Sie die Adresse\r\n\r\n\"" + name + "\"\r\n\r\nwirklich löschen?";
    if (ask && !Services.Ask(question)) return false;
    THLADQuery q(fCore.Connection);
    // The row stays in the table and is marked. The condition on storniert keeps the time and user
    // of an earlier deletion.
    q.SQL = "update contacts set storniert = :now , LastChange = :utcnow , storniertvon_nr = :hluser_nr where "
            "contact_nr = :nr and storniert is null";
    q.Params.Add("nr", Variant(contact_nr));
    try {
        q.ExecSQL();
    } catch (const std::exception& e) {
        HLShowErrorMessage(e.what(), "Datenbankfehler");
        return false;
    }
    // No changed row means that the contact was already deleted or is gone; the list then keeps
    // its card and no message is sent.
    if (q.RowsAffected() <= 0) return false;
    // The head is looked up again, as the question and the update lie between. Its parent is noted
    // first, because head is gone after the removal, and a group left empty is removed too.
    if (const THLTreeNode* head = FindHead(fCore.Nodes(), contact_nr)) {
        const THLTreeNode* parent = head->Parent.get();
        fCore.RemoveNodeAndFocusNext(*head);
        if (parent && parent->Kind == ntcMasterGroup && parent->Children.empty()) fCore.RemoveNode(*parent);
    }
    // Sent after the card was removed, so a receiver for this list no longer finds it and has no
    // second removal to do.
    HLItemChanged(hlitContact, hlicsDelete, contact_nr);
    fCore.DisplayStatus();
    return true;
}

// Writes a copy of the contact under a new number, then opens it for editing. If the edit is not
// saved the copy is deleted again, so the caller gets either the new number or an empty text and
// no leftover row.
std::string THLContactCardsCommands::Duplicate(const std::string& contact_nr) {
    if (!fCore.Connection || !Services.EditContact) return std::string();
    THLADConnection& c = *fCore.Connection;
    rowcopy::TRow row;
    if (!rowcopy::ReadRow(c, "contacts", "contact_nr", contact_nr, row)) return std::string();
    const std::string copy = CreateGUIDString();
    const bool kept = rowcopy::InTransaction(c, [&] {
        // Blank texts are written as null, so a field of blanks in the original is unset in the
        // copy.
        const auto filled = [&row](const char* name) {
            const std::string v = row.Text(name);
            return Trim(v).empty() ? Variant() : Variant(v);
        };
        rowcopy::TRow out;
        // Texts go through filled, the other columns below are taken with their value and type.
        // Columns that the table lacks are passed over, and a column named in neither list is not
        // copied.
        for (const char* name :
             {"clientnameaddress", "description", "comment", "phone1", "phone2", "email1", "email2", "fax", "mobile",
              "address1", "address2", "zip", "country", "city", "website", "textualaddress"})
            if (rowcopy::TColumn* col = row.Find(name)) out.Columns.push_back({col->Name, col->Type, filled(name)});
        for (const char* name : {"client_nr", "active", "contacttype", "salutation", "title", "birthday",
                                 "send_card_birthday", "send_card_christmas", "send_gift_christmas"})
            if (rowcopy::TColumn* col = row.Find(name)) out.Columns.push_back(*col);
        const std::string last = row.Text("name");
        out.Columns.push_back({"contact_nr", TFieldType::ftString, Variant(copy)});
        // The name shows that it is a copy: "Meier" becomes "Meier - Kopie". Without a name it
        // stays null instead of being just the suffix.
        out.Columns.push_back(
            {"name", TFieldType::ftString, Trim(last).empty() ? Variant() : Variant(last + " - Kopie")});
        // Creator and dates are those of the copying, not of the original.
        out.Columns.push_back({"creator_nr", TFieldType::ftString, Variant(fList.User().UserNr)});
        out.SetDate("date_created", Now());
        out.SetDate("lastchange", NowUTC());
        rowcopy::InsertRow(c, "contacts", out);
        return true;
    });
    // Without a stored copy there is nothing to edit, so the dialog is not opened.
    if (!kept) return std::string();
    // The transaction is over when the dialog opens, so no lock is held while the user types. In a
    // list without a master client the copy keeps the client of the original.
    if (!(*Services.EditContact)(copy, fList.MasterClient_Nr.empty() ? row.Text("client_nr") : fList.MasterClient_Nr)
             .empty()) {
        fCore.Read(copy);
        return copy;
    }
    // The unwanted copy is deleted for good, unlike in DeleteByNr, which marks the row.
    THLADQuery q(&c);
    q.SQL = "delete from contacts where contact_nr = :nr";
    q.Params.Add("nr", Variant(copy));
    q.ExecSQL();
    return std::string();
}

// --- the broadcast --------------------------------------------------------------------------------------------------

void THLContactCardsItemChangedReceiver::ItemChanged(THLItemType itemtype, THLItemChangedState& itemstate,
                                                     const std::string& guid_nr, const std::string&,
                                                     const THLItemChangedReceiver*) {
    // Messages of other types, those already handled and those before the list is set up are
    // passed over; a list that is not visible does not react either.
    if (itemtype != hlitContact || itemstate == hlicsHandled || !fCore.IsInitialized()) return;
    if (!IsVisible()) return;
    switch (itemstate) {
    case hlicsRereadList:
        // The focused contact is handed to the read and so keeps the focus.
        fCore.Read(fBinding.SelectedContact_Nr(fCore));
        break;
    case hlicsGoto:
        fBinding.SelectContact(fCore, guid_nr);
        break;
    case hlicsDelete:
        // The card goes without a read, and a group left empty goes with it. The kind is tested
        // because the key alone does not say that the node is a card.
        if (const THLTreeNode* head = fCore.Nodes().Find(guid_nr); head && head->Kind == ntcContactType) {
            const THLTreeNode* parent = head->Parent.get();
            fCore.RemoveNodeAndFocusNext(*head);
            if (parent && parent->Kind == ntcMasterGroup && parent->Children.empty()) fCore.RemoveNode(*parent);
        }
        fCore.DisplayStatus();
        break;
    case hlicsDisplayStatus:
        fCore.DisplayStatus();
        break;
    default:
        // New and changed contacts both lead to a read of the whole list. With
        // hlicsUpdateAndSelect the focus goes to the contact of the message, with the other states
        // it stays where it is.
        fBinding.RereadContact(fCore, guid_nr, itemstate != hlicsUpdateAndKeepSelection,
                               itemstate == hlicsUpdateAndSelect);
        break;
    }
}

} // namespace hl
