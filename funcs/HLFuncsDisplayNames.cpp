/*
 * Builds the texts that stand for users, contacts, clients, projects, tasks and departments. The
 * HLBuild functions assemble a text from values the caller already has; the HLGet functions for
 * records take a key, read the row or the user cache and pass its fields to a builder or join them
 * directly. A key that is not a valid GUID, a failed read or a missing row ends in an empty text
 * or a skipped entry rather than an error to the caller. The one piece of state kept here is the
 * process-wide switch for anonymous names, which the user functions consult each time they build a
 * name.
 */
#include "funcs/HLFuncsDisplayNames.h"

#include "core/HLFuncsPassword.h"
#include "core/HLIncludesRecords.h"
#include "core/HLRandom.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsGUID.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsCaches.h"
#include "funcs/HLFuncsContactTexts.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsUserContext.h"

#include <atomic>
#include <exception>
#include <vector>

namespace hl {

namespace {

// Has no nickname column on purpose: Text() gives an empty string for a column the result lacks,
// so HLBuildUsername falls through to first and last name. Adding the column here would make the
// nickname win even when the caller asked for none.
constexpr const char* kUserSql =
    "select firstname, lastname, persnr, user_nr ,title  from users where user_nr = :user_nr";
constexpr const char* kUserWithNicknameSql =
    "select firstname, lastname, persnr, user_nr ,title ,nickname  from users where user_nr = :user_nr";
constexpr const char* kContactExtSql =
    "select c.clientname,ct.firstname,ct.name,ct.description,ct.title,ct.salutation,ct.contacttype,ct.comment "
    "from contacts ct,clients c where c.client_nr = ct.client_nr and ct.contact_nr = :contact_nr";
constexpr const char* kContactShortSql =
    "select ct.firstname,ct.name,ct.title,ct.salutation from contacts ct where ct.contact_nr = :contact_nr";
constexpr const char* kClientSql = "select c.clientname,c.clientid from clients c where c.client_nr = :client_nr";
// The client and the parent project are inner-joined, so a project whose client_nr or
// parent_project_nr matches no row yields nothing, and HLGetProjectname then returns an empty
// text. A project that is its own parent gives the same name twice, which HLBuildProjectname shows
// once.
constexpr const char* kProjectSql =
    "select p.project_nr,p.projectnumber,p.projectname,c.clientname,c.clientid,pp.projectname as mainprojectname,"
    "pp.projectnumber as mainprojectnumber  from projects p, projects pp,clients c  where p.project_nr = :project_nr "
    "and (c.client_nr = p.client_nr) and (p.parent_project_nr = pp.project_nr)";
// Needs neither client nor parent row, so it still finds a project for which the joined statement
// above gives no row.
constexpr const char* kProjectOnlySql =
    "select p.project_nr,p.projectnumber,p.projectname  from projects p  where p.project_nr = :project_nr ";
constexpr const char* kTodoSql = "select text,todonumber from todo where todo_nr = :todo_nr";

// The limit counts the three dots: 77 characters plus "..." make 80. A task text of 80 characters
// stays whole, one of 81 is cut to 77 and ends up 80 long. Change both numbers together.
constexpr int kTodoTextMax = 80;
constexpr int kTodoTextCut = 77;
constexpr int kAnonymousLetters = 26;

// Shared by all threads of the process. Relaxed access is enough because the flag stands alone and
// publishes no other data; switching it affects names built afterwards, not texts already handed
// out.
std::atomic<bool> gAnonymousNames{false};

// The first character (code point) of the text.
std::string Initial(const std::string& text) {
    return Utf8Copy(text, 1, 1);
}

// Drawn anew on each call, so the same hidden user can appear under different letters in two
// places or after a refresh. Nothing may use the anonymous name to recognise a user.
int RandomLetter() {
    return HLRandomInt(0, kAnonymousLetters - 1);
}

// Keeps empty fields: "a;;b" gives "a", "" and "b", a trailing semicolon adds an empty last field,
// and an empty list gives one empty field. The callers test each field themselves.
std::vector<std::string> SplitList(const std::string& list) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t pos = list.find(';', start);
        fields.push_back(list.substr(start, pos == std::string::npos ? std::string::npos : pos - start));
        if (pos == std::string::npos) break;
        start = pos + 1;
    }
    return fields;
}

// Joins with a bare comma and passes over empty names, so a record without a name leaves no
// doubled comma: "A", "" and "B" become "A,B".
void AppendName(std::string& names, const std::string& name) {
    if (name.empty()) return;
    if (!names.empty()) names += ',';
    names += name;
}

// Accepts null, so callers can test a query pointer and its position in one step before they
// dereference it.
bool HasRow(THLADQuery* row) {
    return row != nullptr && row->Active() && !row->Eof();
}

// A missing column and a NULL both read as an empty text. This lets one reader serve statements
// with different column lists, but a mistyped column name shows up only as an empty part of the
// name.
std::string Text(THLADQuery& row, const std::string& column) {
    THLDBField* field = row.FindField(column);
    return field == nullptr || field->IsNull() ? std::string() : field->AsString();
}

// Missing and NULL become 0, which the builders treat as "no number" for personnel, client and
// task numbers. For a salutation or contact type, 0 is an ordinary index into the text table.
int Integer(THLADQuery& row, const std::string& column) {
    THLDBField* field = row.FindField(column);
    return field == nullptr || field->IsNull() ? 0 : field->AsInteger();
}

// The first row of the statement with its one number bound; null when the read fails (the query helpers have
// shown the error) or gives no row.
THLDBQueryPtr OpenByNumber(const char* sql, const char* param, const std::string& nr, THLADConnection* connection) {
    // The number is bound as a parameter and not written into the statement, so the name in param
    // must match the placeholder in sql without its colon.
    THLDBParams params;
    params.Add(param, Variant(nr));
    try {
        THLDBQueryPtr q = HLDBOpenSql(HLDBConnectionOrMain(connection), sql, params, true);
        if (!q) return nullptr;
        q->First();
        if (!HasRow(q.get())) return nullptr;
        return q;
    } catch (const std::exception&) {
        // A read error and a missing row look the same to the callers: both give null, and a list
        // of names simply goes on with the next number.
        return nullptr;
    }
}

// Adds the blank only behind a text that exists, so optional parts such as salutation and title
// can be chained without leaving gaps.
std::string WithBlank(const std::string& text) {
    return text.empty() ? std::string() : text + " ";
}

// The text without the line breaks at its end.
std::string WithoutTrailingBreaks(std::string text) {
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.pop_back();
    return text;
}

// The trailing blank belongs to the result; callers append the name directly behind it, as in
// "[12] " + "Roof".
std::string InBrackets(const std::string& number) {
    return "[" + number + "] ";
}

// Joins up to three parts, each optional: person, description and type. Salutation and title
// appear only together with a person. The type stands in brackets behind other text but bare when
// it is all there is, and a negative contacttype leaves it out.
std::string ContactDescription(int contacttype, const std::string& description, const std::string& person,
                               int salutation, const std::string& title) {
    std::string out;
    if (!person.empty()) out = Trim(WithBlank(HLGetSalutationText(salutation)) + WithBlank(title) + person);
    const std::string desc = Trim(description);
    if (!desc.empty()) out = out.empty() ? desc : out + HLClientContactSeparator + desc;
    if (contacttype >= 0) {
        const std::string type = HLGetContacttypeText(contacttype);
        if (!type.empty()) out = out.empty() ? type : out + " (" + type + ")";
    }
    return out;
}

} // namespace

// --- anonymous names ------------------------------------------------------------------------------------------
bool HLAnonymousNames() {
    return gAnonymousNames.load(std::memory_order_relaxed);
}

void HLSetAnonymousNames(bool anonymous) {
    gAnonymousNames.store(anonymous, std::memory_order_relaxed);
}

// --- users ----------------------------------------------------------------------------------------------------
std::string HLGetAnonymousUsername(const std::string& word, int number) {
    // An empty word falls back to the standard one and a negative number asks for a random letter.
    // Otherwise the number counts from A, so 0 gives "A" and 2 gives "C"; it is not reduced to the
    // alphabet, so callers should stay within 0 to 25.
    const std::string w = word.empty() ? std::string(HLAnonymousWord) : word;
    const int n = number < 0 ? RandomLetter() : number;
    return Format(w + " %s", EncodeCodePoints(std::u32string(1, static_cast<char32_t>(U'A' + n))));
}

std::string HLBuildUsername(const THLUserContext& acting, const std::string& firstname, const std::string& lastname,
                            const std::string& title, const std::string& nickname, int persnr,
                            const std::string& userNr, bool shortFirstname, bool lastnameFirst) {
    // Comes before any real value is touched, so neither nickname, title nor personnel number
    // slips into an anonymous name. An empty userNr counts as somebody else, because it can't be
    // shown to be the acting user.
    if (HLAnonymousNames() && (userNr.empty() || userNr != acting.UserNr))
        return HLGetAnonymousUsername(HLAnonymousWord, -1);
    std::string out;
    // A nickname replaces first name, last name and title altogether; only the personnel number is
    // still added behind it.
    if (!nickname.empty()) {
        out = nickname;
    } else {
        if (lastnameFirst) {
            if (shortFirstname)
                out = lastname + ", " + (firstname.empty() ? std::string() : Initial(firstname) + ".");
            else
                out = Trim(lastname + (firstname.empty() ? std::string() : ", " + firstname));
        } else {
            // The short form puts no blank behind the initial: "Anna" and "Berg" give "A.Berg",
            // while lastnameFirst gives "Berg, A.". A title goes in front of either.
            if (shortFirstname)
                out = (firstname.empty() ? std::string() : Initial(firstname) + ".") + lastname;
            else
                out = Trim(firstname + " " + lastname);
        }
        if (!title.empty()) out = title + " " + out;
    }
    if (persnr > 0) out += Format(" [%d]", persnr);
    return out;
}

std::string HLBuildUsernameFromDataset(const THLUserContext& acting, THLADQuery* dataset, bool withPersnr,
                                       bool shortName, const std::string& usernrField,
                                       const std::string& firstnameField, const std::string& lastnameField,
                                       const std::string& titleField, const std::string& nicknameField,
                                       const std::string& persnrField) {
    if (!HasRow(dataset)) return std::string();
    THLADQuery& row = *dataset;
    const std::string userNr = Text(row, usernrField);
    // A dataset without a first-name column carries just the user's number, so the name comes from
    // the user cache. The test is for the column, not its value: a row with an empty first name is
    // still built from its own fields.
    if (row.FindField(firstnameField) == nullptr)
        return HLGetUsernameCached(acting, userNr, shortName, withPersnr, false);
    std::string firstname = Text(row, firstnameField);
    if (shortName && !firstname.empty()) firstname = Initial(firstname) + ". ";
    const std::string lastname = Text(row, lastnameField);
    const std::string title = Text(row, titleField);
    const std::string nickname = Text(row, nicknameField);
    // A personnel number of 0 is how HLBuildUsername is told to leave the bracket out.
    const int persnr = withPersnr ? Integer(row, persnrField) : 0;
    return HLBuildUsername(acting, firstname, lastname, title, nickname, persnr, userNr, false, false);
}

// Takes one number or several separated by semicolons and returns the names joined by commas. Each
// user other than the current one costs a database read, unless anonymous names are on;
// HLGetUsernameCached avoids that for a single number.
std::string HLGetUsername(const THLUserContext& current, const std::string& userNrs, bool withPersnr, bool shortName,
                          bool withNickname, THLADConnection* connection) {
    if (userNrs.empty()) return std::string();
    // Compares the whole argument, so the fixed administrator name is given only when that number
    // stands alone; inside a list it goes through the loop like the others.
    if (userNrs == HLAdminUserNr || userNrs == HLAdminUserNr2) return HLAdminDisplayName;
    std::string names;
    for (const std::string& nr : SplitList(userNrs)) {
        // The first invalid number ends the list: names gathered so far are returned and valid
        // numbers behind it are not read. A valid number without a row, by contrast, is merely
        // skipped.
        if (!IsValidGUID(nr)) break;
        // The current user's name is taken as the context holds it, without a read, so withPersnr,
        // shortName and withNickname have no effect on it. Standing before the anonymity test, it
        // also keeps the user's own name visible.
        if (current.LoggedIn() && nr == current.UserNr) {
            AppendName(names, current.Username);
            continue;
        }
        // Anonymous names hide everybody but the user the names are given to.
        if (HLAnonymousNames()) {
            AppendName(names, HLGetAnonymousUsername(HLAnonymousWord, -1));
            continue;
        }
        THLDBQueryPtr q = OpenByNumber(withNickname ? kUserWithNicknameSql : kUserSql, "user_nr", nr, connection);
        if (q) AppendName(names, HLBuildUsernameFromDataset(current, q.get(), withPersnr, shortName));
    }
    return names;
}

std::string HLGetUsernameCached(const THLUserContext& acting, const std::string& userNr, bool shortName,
                                bool withPersnr, bool lastnameFirst, THLADConnection* connection) {
    if (!IsValidGUID(userNr)) return std::string();
    THLCachedUserRec user;
    // A miss triggers one load of the cache and a second lookup. A number that is still unknown
    // gives an empty text, and so does a load that fails or throws. Asking repeatedly for a user
    // who doesn't exist therefore attempts a load on each call.
    if (!HLGetCachedUser(userNr, user)) {
        try {
            if (!HLLoadUserCache(connection)) return std::string();
        } catch (const std::exception&) {
            return std::string();
        }
        if (!HLGetCachedUser(userNr, user)) return std::string();
    }
    return HLBuildUsername(acting, user.firstname, user.lastname, user.title, user.nickname,
                           withPersnr ? user.persnr : 0, user.user_nr, shortName, lastnameFirst);
}

bool HLGetCachedUser(const std::string& userNr, THLCachedUserRec& user) {
    return HLUserCache().Find(userNr, user);
}

// Answers true unless the cache holds the user and marks him inactive. An empty number or one not
// in the cache counts as active, so a cache that is not filled hides nobody.
bool HLIsCachedUserActive(const std::string& userNr) {
    if (HLCheckGuidEmpty(userNr)) return true;
    THLCachedUserRec user;
    if (!HLUserCache().Find(userNr, user)) return true;
    return user.active;
}

// True also for an empty number and while no cache exists, so it means "not known to be missing".
// Don't rely on it to promise that HLGetCachedUser finds the user.
bool HLIsUserCached(const std::string& userNr) {
    if (HLCheckGuidEmpty(userNr) || !HLUserCache().Exists()) return true;
    return HLUserCache().Contains(userNr);
}

// --- salutations and contact types ----------------------------------------------------------------------------
std::string HLGetSalutationText(int index, bool letterForm) {
    // Negative values are read as the first entry, values past the end give an empty text. The
    // bound comes from SalutationTexts for both forms, so SalutationShortTexts must have at least
    // as many entries.
    if (index < 0) index = 0;
    if (index >= static_cast<int>(SalutationTexts.size())) return std::string();
    return std::string(letterForm ? SalutationShortTexts[index] : SalutationTexts[index]);
}

// Out-of-range values give an empty text on both sides; unlike a salutation, a negative type is
// not moved to the first entry.
std::string HLGetContacttypeText(int type) {
    if (type < 0 || type >= static_cast<int>(ContactAddressTypeTexts.size())) return std::string();
    return std::string(ContactAddressTypeTexts[type]);
}

// --- contacts -------------------------------------------------------------------------------------------------
std::string HLBuildContactname(const std::string& firstname, const std::string& name, int salutation,
                               const std::string& title, const std::string& clientname, int contacttype,
                               const std::string& description) {
    std::string out;
    // Salutation and title are used only when there is a first or last name, so a contact without
    // a person doesn't appear as a lone title.
    if (!firstname.empty() || !name.empty())
        out = Trim(WithBlank(HLGetSalutationText(salutation)) + WithBlank(title) + WithBlank(Trim(firstname)) + name);
    if (!clientname.empty()) out = out.empty() ? clientname : clientname + HLClientContactSeparator + out;
    if (contacttype >= 0) {
        const std::string type = HLGetContacttypeText(contacttype);
        if (!type.empty()) out += " (" + type + ")";
    }
    // The description goes on a line of its own, so the result can have several lines when one is
    // given.
    if (!description.empty()) out += "\r\n" + description;
    return out;
}

// The salutation stands in only when the first name is missing; otherwise the initial does. Title
// "Dr.", "Anna" and "Berg" give "Dr. " + "A.", then a blank and the name: "Dr. A. Berg". Without
// first and last name the result is empty even if a title is set.
std::string HLBuildContactnameShort(const std::string& firstname, const std::string& name, int salutation,
                                    const std::string& title) {
    if (firstname.empty() && name.empty()) return std::string();
    std::string out;
    if (firstname.empty()) out += WithBlank(HLGetSalutationText(salutation, true));
    out += WithBlank(title);
    if (!firstname.empty()) out += Initial(firstname) + ".";
    out = Trim(out);
    if (!name.empty()) out = out.empty() ? name : out + " " + name;
    return out;
}

std::string HLBuildContactnameDescription(int contacttype, const std::string& description, const std::string& name,
                                          const std::string& firstname, int salutation, const std::string& title) {
    const std::string person = name.empty() && firstname.empty() ? std::string() : Trim(firstname + " " + name);
    return ContactDescription(contacttype, description, person, salutation, title);
}

std::string HLBuildContactnameDescriptionReverse(int contacttype, const std::string& description,
                                                 const std::string& name, const std::string& firstname, int salutation,
                                                 const std::string& title) {
    // Line breaks at the end of the last name have to go before the comma is added, because
    // trimming the joined text would not reach them in the middle: "Berg\r\n" and "Anna" become
    // "Berg, Anna".
    const std::string last = WithoutTrailingBreaks(name);
    std::string person;
    if (!last.empty() && !firstname.empty())
        person = Trim(last + ", " + firstname);
    else
        person = Trim(last.empty() ? firstname : last);
    return ContactDescription(contacttype, description, person, salutation, title);
}

std::string HLGetContactnameExt(const std::string& contactNr, bool withDescription, bool withType, bool withComment,
                                bool withClient, THLADConnection* connection) {
    if (!IsValidGUID(contactNr)) return std::string();
    THLDBQueryPtr q = OpenByNumber(kContactExtSql, "contact_nr", contactNr, connection);
    if (!q) return std::string();
    THLADQuery& row = *q;
    const std::string description = Text(row, "description");
    // The description is passed in the place of the client name and so stands before the person,
    // joined by the same separator; the comment takes the builder's description slot and lands on
    // its own line. The real client name is put in front further down.
    std::string text =
        HLBuildContactname(Text(row, "firstname"), Text(row, "name"), Integer(row, "salutation"), Text(row, "title"),
                           withDescription ? description : std::string(), withType ? Integer(row, "contacttype") : -1,
                           withComment ? Text(row, "comment") : std::string());
    // A contact with nothing else to show is named by its description even though the caller
    // didn't ask for it, rather than staying blank.
    if (text.empty() && !withDescription) text = description;
    if (withClient) {
        const std::string clientname = Text(row, "clientname");
        text = text.empty() ? clientname : clientname + " - " + text;
    }
    return text;
}

std::string HLGetContactnameShort(const std::string& contactNr, THLADConnection* connection) {
    if (!IsValidGUID(contactNr)) return std::string();
    THLDBQueryPtr q = OpenByNumber(kContactShortSql, "contact_nr", contactNr, connection);
    if (!q) return std::string();
    THLADQuery& row = *q;
    return HLBuildContactnameShort(Text(row, "firstname"), Text(row, "name"), Integer(row, "salutation"),
                                   Text(row, "title"));
}

// --- clients --------------------------------------------------------------------------------------------------
std::string HLBuildClientname(const std::string& clientname, int clientid) {
    std::string out = Trim(clientname);
    // Only a positive id is shown; callers pass 0 to leave it out, as HLGetClientname does without
    // withId.
    if (clientid > 0) out += Format(" [%d]", clientid);
    return out;
}

std::string HLBuildClientnameIdFirst(const std::string& clientname, int clientid) {
    return (clientid > 0 ? Format("[%d] ", clientid) : std::string()) + Trim(clientname);
}

std::string HLGetClientname(const std::string& clientNrs, bool withId, THLADConnection* connection) {
    if (clientNrs.empty()) return std::string();
    std::string names;
    for (const std::string& nr : SplitList(clientNrs)) {
        // Same list rules as HLGetUsername: an invalid number stops the loop, a number without a
        // row is passed over.
        if (!IsValidGUID(nr)) break;
        THLDBQueryPtr q = OpenByNumber(kClientSql, "client_nr", nr, connection);
        if (!q) continue;
        AppendName(names, HLBuildClientname(Trim(Text(*q, "clientname")), withId ? Integer(*q, "clientid") : 0));
    }
    return names;
}

// --- projects and tasks ---------------------------------------------------------------------------------------
std::string HLBuildProjectname(const std::string& clientname, const std::string& mainprojectname,
                               const std::string& projectname, const std::string& projectnumber, int clientid,
                               const std::string& mainprojectnumber, const std::string& leaveOutClientname,
                               const std::string& leaveOutMainprojectname) {
    std::string out;
    if (!clientname.empty() && clientname != leaveOutClientname) {
        if (clientid != 0) out += InBrackets(IntToStr(clientid));
        out += clientname;
        if (!mainprojectname.empty() || !projectname.empty()) out += HLPathSeparator;
    }
    // A main project with the same name as the project is dropped along with its number, so a
    // top-level project isn't listed twice.
    if (!mainprojectname.empty() && mainprojectname != projectname && mainprojectname != leaveOutMainprojectname) {
        if (!mainprojectnumber.empty()) out += InBrackets(mainprojectnumber);
        out += mainprojectname;
        if (!projectname.empty()) out += HLPathSeparator;
    }
    if (!projectnumber.empty()) out += InBrackets(projectnumber);
    out += projectname;
    return out;
}

std::string HLBuildProjectnameWithTodo(const std::string& clientname, const std::string& mainprojectname,
                                       const std::string& projectname, const std::string& projectnumber, int clientid,
                                       const std::string& mainprojectnumber, const std::string& leaveOutClientname,
                                       const std::string& leaveOutMainprojectname, int todonumber,
                                       const std::string& todotext) {
    std::string out = HLBuildProjectname(clientname, mainprojectname, projectname, projectnumber, clientid,
                                         mainprojectnumber, leaveOutClientname, leaveOutMainprojectname);
    if (!todotext.empty()) {
        // Length and cut are both measured with the Utf8 helpers, so an umlaut is not split into
        // broken bytes as a cut by std::string size could do.
        const std::string text =
            Utf8Length(todotext) > kTodoTextMax ? Utf8Copy(todotext, 1, kTodoTextCut) + "..." : todotext;
        out += HLPathSeparator;
        if (todonumber > 0) out += InBrackets(IntToStr(todonumber));
        out += text;
    }
    return out;
}

std::string HLGetProjectname(const std::string& projectNr, bool withClient, bool withNumbers,
                             THLADConnection* connection) {
    if (!IsValidGUID(projectNr)) return std::string();
    THLDBQueryPtr q = OpenByNumber(kProjectSql, "project_nr", projectNr, connection);
    if (!q) return std::string();
    THLADQuery& row = *q;
    const std::string clientname = withClient ? Trim(Text(row, "clientname")) : std::string();
    // Numbers are switched off by passing empty texts and an id of 0, which the builder skips.
    // Without withClient the empty client name suppresses the client id too, even if withNumbers
    // is set.
    return HLBuildProjectname(
        clientname, Trim(Text(row, "mainprojectname")), Trim(Text(row, "projectname")),
        withNumbers ? Trim(Text(row, "projectnumber")) : std::string(), withNumbers ? Integer(row, "clientid") : 0,
        withNumbers ? Trim(Text(row, "mainprojectnumber")) : std::string(), std::string(), std::string());
}

std::string HLGetProjectnameOnly(const std::string& projectNr, bool withNumber, THLADConnection* connection) {
    if (!IsValidGUID(projectNr)) return std::string();
    THLDBQueryPtr q = OpenByNumber(kProjectOnlySql, "project_nr", projectNr, connection);
    if (!q) return std::string();
    const std::string number = withNumber ? Trim(Text(*q, "projectnumber")) : std::string();
    return (number.empty() ? std::string() : InBrackets(number)) + Trim(Text(*q, "projectname"));
}

std::string HLGetTodoname(const std::string& todoNr, bool withNumber, THLADConnection* connection) {
    if (!IsValidGUID(todoNr)) return std::string();
    THLDBQueryPtr q = OpenByNumber(kTodoSql, "todo_nr", todoNr, connection);
    if (!q) return std::string();
    const std::string text = Trim(Text(*q, "text"));
    // A task without text has no name at all; its number alone is not returned, so callers can
    // take an empty result as "nothing to show".
    if (text.empty()) return std::string();
    const int number = Integer(*q, "todonumber");
    return (withNumber && number != 0 ? InBrackets(IntToStr(number)) : std::string()) + text;
}

// --- departments ----------------------------------------------------------------------------------------------
std::string HLBuildDepartmentname(const std::string& site, const std::string& department, const std::string& out) {
    const std::string trimmedSite = Trim(site);
    if (!trimmedSite.empty()) return out + site + HLPathSeparator + department;
    return out + department;
}

// --- start-up -------------------------------------------------------------------------------------------------
void HLInstallDisplayNameServices() {
    THLContactNameServices services;
    services.BuildContactname = [](const std::string& firstname, const std::string& name, int salutation,
                                   const std::string& title) {
        return HLBuildContactname(firstname, name, salutation, title);
    };
    services.Clientname = [](const std::string& clientNr, THLADConnection* connection) {
        return HLGetClientname(clientNr, false, connection);
    };
    HLInstallContactNameServices(std::move(services));
}

} // namespace hl
