#pragma once
// Display names of users, contacts, clients, projects and tasks: the fixed rules by which every list, dialog,
// report and server response writes them, and the lookups that fetch their parts from the database or from the
// user cache.
//
// - The builders work on field values only and keep no state; they may be called from any thread.
// - The readers take a record number as GUID text; a text that is no valid GUID gives the empty text without a
//   query. Every number is a bound value. A connection of null means the global connection; request threads pass
//   their own. Database errors are shown by the query helpers and leave the name empty; a missing row gives the
//   empty name.
// - The readers that name users take the logged-in user as a context: its number and its display name, which stands
//   in for a query of that user.
// - The user cache is an immutable snapshot (HLUserCache()), so lookups from any thread read either the old or
//   the new content while the main thread reloads it.
#include <string>

namespace hl {

class THLADConnection;
class THLADQuery;
struct THLCachedUserRec;
class THLUserContext;

// --- separators -----------------------------------------------------------------------------------------------
inline constexpr const char* HLPathSeparator = " » ";
inline constexpr const char* HLClientContactSeparator = " / ";
// The word of the anonymous names.
inline constexpr const char* HLAnonymousWord = "Mitarbeiter";
// The name of the built-in administrators.
inline constexpr const char* HLAdminDisplayName = "HLADMIN";

// --- anonymous names ------------------------------------------------------------------------------------------
// While set, every user other than the acting user (the one the names are shown to) is shown under an anonymous
// name. Off at start; nothing in
// this library sets it (a program that offers anonymous display sets it at login). Any thread may read it.
bool HLAnonymousNames();
void HLSetAnonymousNames(bool anonymous);

// --- users ----------------------------------------------------------------------------------------------------
// The word (empty: "Mitarbeiter"), a blank and one capital letter: "A" advanced by number (below 0: a random
// number from 0 to 25).
std::string HLGetAnonymousUsername(const std::string& word = std::string(), int number = -1);

// Nickname when set; else the first name and last name in the long or short form, first-name first or
// last-name first, with the title in front; " [persnr]" behind when the personnel number is above 0. While the
// anonymous-names flag is set, every user but the acting one (userNr his own number) gets an anonymous name.
std::string HLBuildUsername(const THLUserContext& acting, const std::string& firstname, const std::string& lastname,
                            const std::string& title, const std::string& nickname, int persnr,
                            const std::string& userNr, bool shortFirstname, bool lastnameFirst);

// The display name of the dataset's current row: first name (with shortName its initial, a dot and a blank),
// last name, title and nickname where the fields exist, the personnel number with withPersnr. Without the
// first-name field the name comes from the user cache for the row's user number. The acting user as above.
std::string
HLBuildUsernameFromDataset(const THLUserContext& acting, THLADQuery* dataset, bool withPersnr, bool shortName,
                           const std::string& usernrField = "user_nr", const std::string& firstnameField = "firstname",
                           const std::string& lastnameField = "lastname", const std::string& titleField = "title",
                           const std::string& nicknameField = "nickname", const std::string& persnrField = "persnr");

// The names of the users of a list of numbers separated by semicolons, joined by commas; the list stops at the
// first entry that is no valid GUID. The logged-in user's stored display name needs no query; either built-in
// administrator number as the whole list gives "HLADMIN".
// The current user is the logged-in user (the desktop's, a request's acting user, or the user a report is made for);
// while the anonymous-names flag is set every other user gets an anonymous name.
std::string HLGetUsername(const THLUserContext& current, const std::string& userNrs, bool withPersnr = false,
                          bool shortName = false, bool withNickname = true, THLADConnection* connection = nullptr);

// The display name from the user cache; a user that is not cached reloads the whole cache once (on the given
// connection, null: the global one). A user still missing gives the empty text. The acting user as above.
std::string HLGetUsernameCached(const THLUserContext& acting, const std::string& userNr, bool shortName = false,
                                bool withPersnr = false, bool lastnameFirst = false,
                                THLADConnection* connection = nullptr);
// Copies the cached record into user and returns true when the cache holds it; otherwise user is unchanged.
bool HLGetCachedUser(const std::string& userNr, THLCachedUserRec& user);
// The cached active flag; true when the cache or the user is missing or the number is empty.
bool HLIsCachedUserActive(const std::string& userNr);
// True when the cache holds the user; also true when the cache is missing or the number is empty.
bool HLIsUserCached(const std::string& userNr);

// --- salutations and contact types ----------------------------------------------------------------------------
// Index below 0 counts as 0; 0 to 4 from the address-form table, or the letter-form table; others empty.
std::string HLGetSalutationText(int index, bool letterForm = false);
// 0 to 7 from the contact-type table; other values empty.
std::string HLGetContacttypeText(int type);

// --- contacts -------------------------------------------------------------------------------------------------
// Salutation, title, first name and name; the client name in front with " / "; the contact type (0 or more) in
// parentheses; the description on a line of its own.
std::string HLBuildContactname(const std::string& firstname, const std::string& name, int salutation,
                               const std::string& title, const std::string& clientname = std::string(),
                               int contacttype = -1, const std::string& description = std::string());
// Dr. M. Müller; without first name the letter-form salutation in front.
std::string HLBuildContactnameShort(const std::string& firstname, const std::string& name, int salutation,
                                    const std::string& title);
// The name, " / " and the description, and the contact type in parentheses.
std::string HLBuildContactnameDescription(int contacttype, const std::string& description, const std::string& name,
                                          const std::string& firstname, int salutation, const std::string& title);
// As above with the name written last name first.
std::string HLBuildContactnameDescriptionReverse(int contacttype, const std::string& description,
                                                 const std::string& name, const std::string& firstname, int salutation,
                                                 const std::string& title);
std::string HLGetContactnameExt(const std::string& contactNr, bool withDescription = false, bool withType = false,
                                bool withComment = false, bool withClient = false,
                                THLADConnection* connection = nullptr);
std::string HLGetContactnameShort(const std::string& contactNr, THLADConnection* connection = nullptr);

// --- clients --------------------------------------------------------------------------------------------------
// The trimmed name, " [id]" when the id is above 0.
std::string HLBuildClientname(const std::string& clientname, int clientid);
// "[id] " when the id is above 0, then the trimmed name.
std::string HLBuildClientnameIdFirst(const std::string& clientname, int clientid);
// The names of a list of client numbers separated by semicolons, joined by commas; the list stops at the first
// entry that is no valid GUID; a number without row adds nothing.
std::string HLGetClientname(const std::string& clientNrs, bool withId = false, THLADConnection* connection = nullptr);

// --- projects and tasks ---------------------------------------------------------------------------------------
// Client » main project » project, each with its number in square brackets in front when given.
std::string HLBuildProjectname(const std::string& clientname, const std::string& mainprojectname,
                               const std::string& projectname, const std::string& projectnumber, int clientid,
                               const std::string& mainprojectnumber, const std::string& leaveOutClientname,
                               const std::string& leaveOutMainprojectname);
// The project path, then " » " and the task text (cut to 80 characters) with its number in front when above 0.
std::string HLBuildProjectnameWithTodo(const std::string& clientname, const std::string& mainprojectname,
                                       const std::string& projectname, const std::string& projectnumber, int clientid,
                                       const std::string& mainprojectnumber, const std::string& leaveOutClientname,
                                       const std::string& leaveOutMainprojectname, int todonumber,
                                       const std::string& todotext);
std::string HLGetProjectname(const std::string& projectNr, bool withClient = true, bool withNumbers = true,
                             THLADConnection* connection = nullptr);
// "[number] name" (the number only with withNumber and when not empty).
std::string HLGetProjectnameOnly(const std::string& projectNr, bool withNumber = true,
                                 THLADConnection* connection = nullptr);
// The trimmed task text, with "[number] " in front when asked and the number is not 0; empty without text.
std::string HLGetTodoname(const std::string& todoNr, bool withNumber = true, THLADConnection* connection = nullptr);

// --- departments ----------------------------------------------------------------------------------------------
// out + site + " » " + department when the trimmed site is not empty, else out + department.
std::string HLBuildDepartmentname(const std::string& site, const std::string& department, const std::string& out);

// --- start-up -------------------------------------------------------------------------------------------------
// Installs HLBuildContactname and HLGetClientname (without id) as the person and client names of the contact
// texts. Called once by the program at start.
void HLInstallDisplayNameServices();

} // namespace hl
