/*
 * Check rows travel through these functions as a round trip: one function reads them with their
 * check marks, and another writes the same rows back as assignments of one client. Deletion sets
 * the storniert column instead of removing rows, so reads have to filter on it and a later save
 * can revive an old assignment. Adding a text phrase is separate and shares just the connection
 * and the bound-parameter style. The statements name :now, :utcnow and :today without binding them
 * here; those are left to the database layer.
 */
#include "funcs/HLFuncsCategories.h"

#include "core/HLRunTime.h"
#include "core/qdFuncsGUID.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsUserContext.h"

#include <map>

namespace hl {

namespace {

// Shortens the calls below to one braced list of name and text pairs; values of another type need
// THLDBParams::Add, as in HLAddTextphrase.
THLDBParams Params(std::initializer_list<std::pair<const char*, std::string>> values) {
    return THLDBParams::Texts(values);
}

} // namespace

// Works in two passes: all live categories are collected unchecked, then the client's live
// assignments tick the matching rows. Without a client number the second query is skipped, so with
// onlyChecked the result is empty.
std::vector<THLCategoryCheck> HLClientCategoriesRead(THLADConnection& c, const std::string& clientNr,
                                                     bool onlyChecked) {
    std::vector<THLCategoryCheck> rows;
    auto q = HLDBOpenSql(&c,
                         "select categoryname,clientcategory_nr from clientcategory where storniert is null order by "
                         "categoryname",
                         false);
    // A null query ends the loop at once, so a query that could not be opened gives an empty list.
    for (; q && !q->Eof(); q->Next())
        rows.push_back({q->Fields(0).AsString(), UpperCase(q->Fields(1).AsString()), false});
    if (!clientNr.empty()) {
        auto a = HLDBOpenSql(&c,
                             "select clientcategory_nr from clientclientcategory where storniert is null and client_nr "
                             "= :client_nr",
                             Params({{"client_nr", clientNr}}));
        for (; a && !a->Eof(); a->Next())
            for (THLCategoryCheck& row : rows)
                if (row.Id == a->Fields(0).AsString()) row.Checked = true;
    }
    // Must come after the marking pass, because until then all rows are unchecked and would be
    // dropped.
    if (onlyChecked) std::erase_if(rows, [](const THLCategoryCheck& row) { return !row.Checked; });
    return rows;
}

// Goes through the given rows alone, so an assignment whose category is missing from them stays as
// it is. A list read with onlyChecked therefore cannot cancel what it left out.
void HLSaveClientCategories(THLADConnection& c, const std::vector<THLCategoryCheck>& rows,
                            const std::string& clientNr) {
    if (clientNr.empty()) return;
    std::map<std::string, std::string> existing; // upper-case category -> assignment
    // Has no storniert filter on purpose: a cancelled assignment must be found here, or checking
    // the category again would insert a second row beside it. If a category has several rows, the
    // last one read is the one updated.
    auto q = HLDBOpenSql(&c,
                         "select clientclientcategory_nr,clientcategory_nr from clientclientcategory where client_nr = "
                         ":client_nr",
                         Params({{"client_nr", clientNr}}));
    for (; q && !q->Eof(); q->Next()) existing[UpperCase(q->Fields(1).AsString())] = q->Fields(0).AsString();
    for (const THLCategoryCheck& row : rows) {
        // Both sides are put in upper case, so the letter case of a stored identifier does not
        // decide between update and insert.
        const auto it = existing.find(UpperCase(row.Id));
        if (it != existing.end()) {
            // Runs for unchanged rows too, so lastchange moves on with each save, and an
            // assignment that is already cancelled gets a new storniert time.
            HLDBExecSql(&c,
                        row.Checked ? "update clientclientcategory set storniert = null, lastchange = :utcnow where "
                                      "clientclientcategory_nr = :nr"
                                    : "update clientclientcategory set storniert = :now, lastchange = :utcnow where "
                                      "clientclientcategory_nr = :nr",
                        Params({{"nr", it->second}}), true);
        } else if (row.Checked) {
            // An unchecked row without an assignment reaches neither branch and leaves no trace in
            // the table.
            HLDBExecSql(&c,
                        "insert into clientclientcategory (clientclientcategory_nr, clientcategory_nr, client_nr, "
                        "lastchange) values (:nr, :category, :client_nr, :utcnow)",
                        Params({{"nr", CreateGUIDString()}, {"category", UpperCase(row.Id)}, {"client_nr", clientNr}}),
                        true);
        }
    }
}

bool HLDeleteClientCategory(THLDialogOwner owner, THLADConnection& c, const std::string& categoryNr, bool ask) {
    // One parameter set serves the name query and both updates, since all three bind just the
    // category number as :nr.
    const THLDBParams p = Params({{"nr", categoryNr}});
    std::string name;
    if (auto q = HLDBOpenSql(&c, "select categoryname from clientcategory where clientcategory_nr = :nr", p);
        q && !q->Eof())
        name = q->Fields(0).AsString();
    // With ask false the question is skipped by short-circuit and owner is not used. If the
    // category was not found, the question shows an empty name.
    if (ask && !HLShowQuestionOnForm(owner, Format("Wollen Sie die Kundenkategorie \"%s\" wirklich löschen?", name),
                                     "Kundenkategorie löschen"))
        return false;
    // The assignments are cancelled only after the category itself was, because && stops at the
    // first failure.
    return HLDBExecSql(&c,
                       "update clientcategory set storniert = :now, lastchange = :utcnow where clientcategory_nr = :nr",
                       p, true) &&
           HLDBExecSql(&c,
                       "update clientclientcategory set storniert = :now, lastchange = :utcnow where "
                       "clientcategory_nr = :nr",
                       p, true);
}

// An empty result has three causes the caller cannot tell apart: nothing left after trimming, a
// phrase already present in the group, or a failed insert.
std::string HLAddTextphrase(THLADConnection& c, const THLUserContext& user, const std::string& text, int group,
                            bool global) {
    std::string phrase = Trim(text);
    // Takes off line breaks and blanks in any mixture, so "Danke\r\n \r\n" is compared and stored
    // as "Danke".
    while (!phrase.empty() && (phrase.back() == '\r' || phrase.back() == '\n' || phrase.back() == ' '))
        phrase.pop_back();
    phrase = Trim(phrase);
    if (phrase.empty()) return std::string();
    THLDBParams find;
    find.Add("textphrase", Variant(phrase));
    find.Add("groupid", Variant(group));
    // Access compares the column directly; other databases get the ODBC escape that converts it to
    // CHAR for the comparison.
    const std::string compared = c.GetDatabaseType() == hldbMSAccess ? "textphrase" : "{fn CONVERT(textphrase, CHAR)}";
    // The duplicate test is per group and ignores cancelled phrases, so the same text may exist in
    // another group or be added again after its deletion.
    if (HLDBOpenSqlCheck(&c,
                         "select textphrase_nr from textphrases where storniert is null and groupid = :groupid and " +
                             compared + " = :textphrase",
                         find))
        return std::string();
    // Created before the insert so that the identifier can be returned without reading the row
    // back.
    const std::string nr = CreateGUIDString();
    THLDBParams insert;
    insert.Add("nr", Variant(nr));
    insert.Add("textphrase", Variant(phrase));
    insert.Add("isglobal", Variant(global ? 1 : 0));
    insert.Add("groupid", Variant(group));
    insert.Add("creator_nr", Variant(user.UserNr));
    if (!HLDBExecSql(&c,
                     "insert into textphrases (textphrase_nr, textphrase, isglobal, active, groupid, creator_nr, "
                     "date_created, lastchange) values (:nr, :textphrase, :isglobal, 1, :groupid, :creator_nr, :today, "
                     ":utcnow)",
                     insert, true))
        return std::string();
    return nr;
}

} // namespace hl
