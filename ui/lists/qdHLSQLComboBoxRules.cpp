/*
 * Keeps the entries and the selection of a combo box filled by SQL, and builds the statements and
 * texts for workgroup, activity and contact lists. Open reads the statement into the entries; the
 * selection is a pair of held key and index, where the key may be held although no entry carries
 * it. SetGUID_Nr opens the list on demand, Reread closes and opens it around the held key, and
 * Choose sets key and index together from an entry. The builders return a statement with its bound
 * values, which have to be handed over together as SQL and Params.
 */
#include "ui/lists/qdHLSQLComboBoxRules.h"

#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsRights.h"

namespace hl {

bool TqdHLSQLComboCore::HasRight(const std::string& right) const {
    return HLContextHasRight(Context, right);
}

int TqdHLSQLComboCore::IndexOf(const std::string& guid) const {
    // Searches from the end, so with duplicate keys the last entry wins. The leading empty entry
    // is found only if no record has the same key.
    for (int i = static_cast<int>(fItems.size()) - 1; i >= 0; --i)
        if (fItems[static_cast<std::size_t>(i)].GUID_NR == guid) return i;
    return -1;
}

bool TqdHLSQLComboCore::ContainsGUID(const std::string& guid) const {
    return IndexOf(guid) >= 0;
}

void TqdHLSQLComboCore::SelectFallback() {
    // Reads as (EmptyUseMinusOneWhenEmpty or no entries) ? -1 : 0. Only the index changes; the
    // held key is left alone.
    fItemIndex = EmptyUseMinusOneWhenEmpty || fItems.empty() ? -1 : 0;
}

void TqdHLSQLComboCore::Open(const std::string& sql) {
    THLADConnection* c = UsedConnection();
    // fOpening stops a nested call, for example from an OnGetDisplaytext handler, from refilling
    // fItems while the loop below is still adding to it.
    if (!c || !c->Connected() || fOpening) return;
    // The new text is stored, so later calls of Open without a text and Reread use it as well.
    // Params stay as they are and must fit it.
    if (!sql.empty()) SQL = sql;
    if (SQL.empty()) return;
    fOpening = true;
    const int rememberedIndex = fItemIndex;
    const std::string guid = fGuid;
    try {
        // Opened before the old entries are cleared: if the statement fails, the previous list is
        // still there.
        THLDBQueryPtr q = HLDBOpenSql(c, SQL, Params, true);
        fItems.clear();
        if (!EmptyText.empty()) fItems.push_back({EmptyText, EmptyGUID, EmptyIconIndex});
        const bool hasIcon = q->FindField("icon") != nullptr;
        // Incremented before use: the default offset of -1 numbers the records 0, 1, 2, and an
        // offset of 9 starts at 10. The empty entry takes no number, and an "icon" column takes
        // precedence over numbering.
        int running = IconNumberOffset;
        for (q->First(); !q->Eof(); q->Next()) {
            TGUIDRec item;
            item.Text = q->FieldByName(DisplayFieldname).AsString();
            OnGetDisplaytext(*q, item.Text);
            item.GUID_NR = q->FieldByName(Keyfieldname).AsString();
            if (hasIcon)
                item.ImageIndex = q->FieldByName("icon").AsInteger();
            else if (RenumberImageindex)
                item.ImageIndex = ++running;
            fItems.push_back(std::move(item));
        }
    } catch (...) {
        // Without this reset, one failed read would make each later Open return at once.
        fOpening = false;
        throw;
    }
    // Restores the key held at the start, in case a handler changed it during the loop.
    fGuid = guid;
    const int found = fGuid.empty() ? -1 : IndexOf(fGuid);
    // The order decides: the held key's entry, then the empty entry if no key is held, then the
    // old position if it still exists. With old index 4 and only three entries left, nothing is
    // selected.
    if (found >= 0)
        fItemIndex = found;
    else if (fGuid.empty() && !EmptyText.empty())
        fItemIndex = 0;
    else if (rememberedIndex >= 0 && rememberedIndex < static_cast<int>(fItems.size()))
        fItemIndex = rememberedIndex;
    else
        fItemIndex = -1;
    fActive = true;
    fOpening = false;
}

void TqdHLSQLComboCore::Close() {
    fItems.clear();
    fGuid.clear();
    fItemIndex = -1;
    fActive = false;
}

void TqdHLSQLComboCore::Reread() {
    // Close clears the key, so it is saved here and put back before Open, which looks it up.
    // SetGUID_Nr afterwards applies the fallback if the record has gone.
    const std::string guid = fGuid;
    Close();
    fGuid = guid;
    Open();
    SetGUID_Nr(guid);
}

void TqdHLSQLComboCore::SetGUID_Nr(const std::string& guid) {
    THLADConnection* c = UsedConnection();
    if (!c || !c->Connected()) return;
    if (!fActive) Open();
    fGuid = guid;
    // With an empty entry present, an empty key or EmptyGUID skips the search and goes straight to
    // the fallback.
    if (EmptyText.empty() || (!guid.empty() && guid != EmptyGUID)) {
        const int found = IndexOf(guid);
        if (found >= 0)
            fItemIndex = found;
        else
            SelectFallback();
    } else {
        SelectFallback();
    }
}

void TqdHLSQLComboCore::Choose(int index) {
    if (index >= 0 && index < static_cast<int>(fItems.size())) {
        fItemIndex = index;
        fGuid = fItems[static_cast<std::size_t>(index)].GUID_NR;
    } else {
        fItemIndex = -1;
        fGuid.clear();
    }
}

} // namespace hl

#include "core/HLFuncsPassword.h"
#include "core/qdFuncsText.h"
#include "funcs/HLFuncsContactTexts.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsWorkgroupFilters.h"
#include "ui/lists/HLFuncsTreeSQL.h"

namespace hl {

THLListSQL HLWorkgroupComboSQL(const THLUserContext& acting, TqdHLVisibilityMode mode, const std::string& userNr,
                               bool workgroupsActive) {
    THLListSQL sql{"select groupname, workgroup_nr,4 as icon from workgroups where storniert is null order by "
                   "groupname",
                   {}};
    // With workgroups switched off the mode is ignored and the full list is returned, as it is for
    // a mode not handled below.
    if (!workgroupsActive) return sql;
    THLSQLWorkgroupCondition sub;
    switch (mode) {
    case hlvmWorkgroup:
        // The condition brings its own parentheses because it is placed directly after
        // "workgroup_nr in ".
        sub.Condition = "(select workgroup_nr from workgroupusers where user_nr = :wguser and storniert is null)";
        sub.Params.Add("wguser", Variant(userNr.empty() ? acting.UserNr : userNr));
        break;
    case hlvmOwn:
        sub = HLBuildSQLWorkgroupsOfAssignedProjects(acting, userNr);
        break;
    case hlvmInChargeOfWorkgroup:
        sub = HLBuildSQLWorkgroupsInCharge(acting, userNr);
        break;
    case hlvmInChargeOfProject:
        sub = HLBuildSQLWorkgroupsOfLedProjects(acting, userNr);
        break;
    default:
        return sql;
    }
    sql.SQL = SQLAddWhere(sql.SQL, "workgroup_nr in " + sub.Condition);
    sql.Params = sub.Params;
    return sql;
}

THLListSQL HLActivityComboSQL(const std::string& heldActivityNr) {
    THLListSQL sql;
    // :held is bound only in the branch whose statement contains it. A held activity that is
    // inactive stays listed, but one with storniert set does not.
    if (HLCheckGuidEmpty(heldActivityNr)) {
        sql.SQL = "select * from activities where storniert is null and (active = 1 ) order by activityname";
    } else {
        sql.SQL = "select * from activities where storniert is null and (active = 1  or activity_nr = :held) order "
                  "by activityname";
        sql.Params.Add("held", Variant(heldActivityNr));
    }
    return sql;
}

std::string HLActivityComboText(const std::string& activityNr, const std::string& shortcut, const std::string& name) {
    if (HLCheckGuidEmpty(activityNr) || name.empty()) return "< Ohne >";
    return shortcut + " (" + name + ")";
}

THLListSQL HLContactComboSQL(const std::string& clientNr) {
    // contacttype is selected twice: as "icon" for the entry's image in Open, and under its own
    // name for HLContactComboText, which reads its fields from this row.
    THLListSQL sql{
        "select contacttype as icon,description, name,firstname,contact_nr,salutation,title,contacttype from "
        "contacts where client_nr = :client and storniert is null and active <> 0 order by "
        "name,firstname,contacttype",
        {}};
    sql.Params.Add("client", Variant(clientNr));
    return sql;
}

std::string HLContactComboText(THLADQuery& row) {
    return HLBuildContactname(row.FieldByName("firstname").AsString(), row.FieldByName("name").AsString(),
                              row.FieldByName("salutation").AsInteger(), row.FieldByName("title").AsString(),
                              std::string(), row.FieldByName("contacttype").AsInteger(),
                              row.FieldByName("description").AsString());
}

std::string HLContactComboHint(const std::string& contactNr, THLADConnection* connection) {
    std::string hint;
    const std::string address =
        ReplaceTextAll(HLGetContactAddress(contactNr, "\r\n", false, true, connection), "; ", "\r\n");
    if (!address.empty()) hint += address + "\r\n\r\n";
    const std::string phone = HLGetContactPhoneText(contactNr, connection);
    if (!phone.empty()) hint += "Telefon: " + phone + "\r\n\r\n";
    const std::string email = HLGetContactEmailText(contactNr, connection);
    if (!email.empty()) hint += "E-Mail: " + email + "\r\n\r\n";
    // Each part ends with an empty line to separate it from the next; the one after the last part
    // is removed here. A contact with only an e-mail text gives a single "E-Mail: " line, one with
    // nothing an empty hint.
    return TrimTrailingLineBreaks(hint);
}

} // namespace hl
