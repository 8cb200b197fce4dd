/*
 * Answers whether a user may do or see something, and lists the rights assigned to him. The rights
 * tests work on the rights already held in the user context: HLUserHasRightByRules goes from the
 * administrator flag over the held rights to the settings and the implication table, and the other
 * rights tests end in it. The role tests and the security level ask the database instead. The
 * listing reads the stored assignments too and does not follow the implications, so it can name
 * fewer rights than the tests grant.
 */
#include "funcs/HLFuncsRights.h"

#include "core/HLFuncsPassword.h"
#include "core/HLFuncsTranslate.h"
#include "core/HLIncludesEnums.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsGUID.h"
#include "core/qdHLDialogsExt.h"
#include "core/qdStringHelpers.h"
#include "data/HLConfigSys.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "data/schema/HLDBRights.h"

#include <algorithm>
#include <array>
#include <exception>
#include <map>
#include <set>
#include <shared_mutex>
#include <string_view>

namespace hl {

namespace {

// A right and the right that grants it as well.
struct TImplication {
    // The right asked for. A second row for the same right would have no effect, since ImpliedBy
    // stops at the first match.
    const char* Right;
    // May itself be the Right of another row, which makes a chain. The rows must not form a
    // circle, because the recursion in HLUserHasRightByRules ends only when a right is held or has
    // no row.
    const char* GrantedBy;
};

// clang-format off
constexpr TImplication kImplications[] = {
    {hlrights::EditClient, hlrights::NewClient},  // Kunde bearbeiten <- Kunde anlegen
    {hlrights::ViewClients, hlrights::EditClient}, // Kunden anzeigen <- Kunde bearbeiten
    {"{AFA8E00F-D449-4F42-A8B0-4B9592173460}", "{87007CB1-302F-4505-9241-C16A685F6058}"}, // Notizen bearbeiten
    {"{16B24BD3-6ED8-4CD0-9506-3814899C834E}", "{AFA8E00F-D449-4F42-A8B0-4B9592173460}"}, // Notizen anzeigen
    {"{529C4168-02E3-416A-A780-1DFD32E205EF}", "{B77A54E9-9DA5-48BD-B264-9E20497FEEBA}"}, // Projekt bearbeiten
    {"{49D76834-FEAC-4C90-96CB-2367EE07DAEA}", "{B77A54E9-9DA5-48BD-B264-9E20497FEEBA}"}, // Projekt anlegen (Hauptprojekt)
    {"{1C2713CF-49D7-47DD-9640-107BC475D322}", "{B77A54E9-9DA5-48BD-B264-9E20497FEEBA}"}, // Projekt anlegen (Unterprojekt)
    {"{2DCD7453-58BA-4440-83E8-3CA08B366BBE}", "{529C4168-02E3-416A-A780-1DFD32E205EF}"}, // Projekt anzeigen
    {"{A4567FFD-A97F-45D0-BECC-D43F41DA884F}", "{60A5D410-F7BA-45B9-92F8-344FCA6B6F11}"}, // Aufgaben bearbeiten
    {"{E5573A42-083E-4E4E-9ACA-2C1F97982384}", "{A4567FFD-A97F-45D0-BECC-D43F41DA884F}"}, // Aufgaben ansehen
    {"{0D4AAD32-8D8A-44E6-8573-A77F61AF54DF}", "{6FB29001-9BFA-49FD-ADF8-83964DCA798F}"}, // Historie bearbeiten
    {"{97454784-78A0-45E1-9337-8AB95575CBEE}", "{0D4AAD32-8D8A-44E6-8573-A77F61AF54DF}"}, // Historie anzeigen
    {"{C0065FAC-336C-4BC3-B332-0142E7CA2825}", "{CC4EDA02-CF0F-4AFF-9AAA-C9622CF5A187}"}, // Zeitstempel bearbeiten
    {"{B2494F86-DA10-4332-8075-4BDAE0FB89C0}", "{C0065FAC-336C-4BC3-B332-0142E7CA2825}"}, // Zeitstempel bearbeiten (nur Kommentar)
    {"{9B669BA4-AFD5-4ED9-A6D7-319C777D4D72}", "{8E71043A-90D4-441F-861F-88914BFCF9DC}"}, // Mitarbeiter bearbeiten
    {"{68EBD255-2ED0-470B-BB2E-AA52AF2237EB}", "{9B669BA4-AFD5-4ED9-A6D7-319C777D4D72}"}, // Mitarbeiter anzeigen
    {"{A3357743-FB09-4C23-9AE3-2BDCB95985C8}", "{1778839B-04CF-4CD6-B60D-4472D30A922A}"}, // Arbeitsgruppe bearbeiten
    {"{E4E46CBF-D592-4A42-B63B-16E5C79C1722}", "{56CD31B5-8016-41B4-9FBF-2CAC384840C7}"}, // Rechtegruppe bearbeiten
    {"{D40E1CB3-EF39-447C-AC39-C57903E91F0C}", "{79DD45DE-D874-42AB-A79B-6DBAC60FBFCA}"}, // Dokumente bearbeiten
    {"{A9629BF8-3AEA-477A-A5A3-9D155CEA5080}", "{D40E1CB3-EF39-447C-AC39-C57903E91F0C}"}, // Dokumente anzeigen
    {"{E4B9FD1E-C1EF-4767-8E26-4D185210AD9C}", "{F56D2CEC-E276-4D82-9220-5E126BED9863}"}, // Rechnung bearbeiten
    {"{E0D7D63F-7E23-4493-BA22-742B7A39F839}", "{E4B9FD1E-C1EF-4767-8E26-4D185210AD9C}"}, // Rechnungen anzeigen
    {"{98031438-2303-4EE4-9D66-B3F4F91C6CFA}", "{CF121FAF-C11B-4710-B637-782F01FB433E}"}, // Angebot bearbeiten
    {"{551398E9-F16B-4A9F-931B-F55CC4970941}", "{98031438-2303-4EE4-9D66-B3F4F91C6CFA}"}, // Angebote anzeigen
    {"{7129F5DD-7EC1-413C-9DC9-DF0931B70AEF}", "{8EE421EE-4802-4445-A4BF-BA4AD059E068}"}, // Projektleistung bearbeiten
    {"{6F4CDD8E-3620-445A-8F89-E5582A75B693}", "{7129F5DD-7EC1-413C-9DC9-DF0931B70AEF}"}, // Projektleistungen anzeigen
    {"{1EFEA011-784C-4694-BFF7-92E665C83A2A}", "{ADFE6B6D-580F-4163-9205-0553000B2920}"}, // Erinnerung bearbeiten
    {"{CFE41F7E-E139-4A54-8612-56AC437118E0}", "{1EFEA011-784C-4694-BFF7-92E665C83A2A}"}, // Erinnerung anzeigen
    {"{6B8992B2-201C-413F-A02F-29ACE4ECBA83}", "{83FECBC7-9956-40C0-83C8-E5231AD2E159}"}, // Buchungsarchiv bearbeiten
    {"{442A6524-A6CE-4B2D-B552-71E269142FAE}", "{6B8992B2-201C-413F-A02F-29ACE4ECBA83}"}, // Buchungsarchiv ansehen
    {"{05C5B2A7-36DC-487A-A1AE-4D1B597F8A2E}", "{28B661E6-7753-4D42-9955-C8D99543B59A}"}, // Preisliste/Preisgruppe bearbeiten
    {"{E84BD909-669E-4A9C-9B26-3638EFC531FC}", "{05C5B2A7-36DC-487A-A1AE-4D1B597F8A2E}"}, // Preisliste/Preisgruppe ansehen
    {"{64875EBD-35A3-4C8E-9ADA-0E2EAE9D9D6D}", "{5B099DBC-F45B-4588-BF83-3D49B1C02009}"}, // Tätigkeit bearbeiten
    {"{ABC06B2B-D45E-420B-9919-D3029262D38E}", "{64875EBD-35A3-4C8E-9ADA-0E2EAE9D9D6D}"}, // Tätigkeit ansehen
    {"{AAD3BE23-F8E5-41EC-9CAF-381D3926BDF2}", "{3C3D099B-BEE2-47D5-B46A-E346999E68B5}"}, // Anwendung bearbeiten
    {"{97361FAD-4D05-4385-90D3-EA8AFC71B165}", "{AAD3BE23-F8E5-41EC-9CAF-381D3926BDF2}"}, // Anwendung ansehen
    {"{0829749C-6F49-42D7-A422-3DF3235BD528}", "{4A292C09-4298-45E4-BBB2-906D06E08F94}"}, // Abwesenheit ansehen
    {"{18D708B7-FF27-46A1-98E9-17DC72AB45AE}", "{0A33479D-4A58-4CA5-9E08-47590FD616D7}"}, // Abwesenheitsart ansehen
    {"{FD175C8C-19AA-4BB1-9CA4-DEEC841305F0}", "{4062A840-D9D8-47AA-B542-FFBE3F343672}"}, // Tagessumme ansehen
    {"{9C73C4A0-F5A5-4D52-B00A-33F531F0EF39}", "{2923CCF1-30C8-41E9-BE57-D47C1E75AD5B}"}, // Arbeitszeit ansehen
    {"{1A75FCE3-61D2-4187-9710-9C60B8BB7888}", "{96DCC32D-7E25-434E-AAB8-653ECEFB84ED}"}, // Feiertag ansehen
    {"{6E95D8DA-B810-400A-9051-8E265EF7A921}", "{055998D3-DA5D-4044-A177-F42CBD2BD124}"}, // Beschäftigung ansehen
    {"{A22DB722-BF68-4A8E-AF85-2BA5FB7A01AB}", "{B2735B50-C39F-4DDE-B45D-E8E5DE46100E}"}, // Pausenregelung ansehen
    {"{8D23A19A-B319-42B8-AFA4-DA1D7DE7E2B3}", "{93F990A0-3B71-42E0-8BA8-13A03E0ACDCD}"}, // Überstundenregelung ansehen
    {"{44E3EF10-9BB9-48B5-A217-EA47D814AC9F}", "{92A2A411-44A5-45C4-96B4-EBFEAA4DCA1D}"}, // Überstundeneintrag ansehen
    {"{549021CA-C7BF-42BB-A879-5313CB3CCC0F}", "{FE625265-CAE6-4D43-8210-4ADF2717214B}"}, // Überstundenkonto ansehen
    {"{FCCA295B-11CD-477F-B340-ED7D10AB8E2E}", "{5C62A6B1-D36C-4F45-89B0-975763EE7029}"}, // Arbeitsplatz ansehen
    {"{B99C468E-EB79-4890-9649-CC7C3083B5E8}", "{1F705F12-E2D0-40E1-8939-2930730E6075}"}, // Urlaubskonto ansehen
    {"{897B038D-6841-466E-9B3A-350C993336FB}", "{B7F71AD0-B586-47D8-B4A0-FDB598325DC3}"}, // Urlaubsantrag ansehen
    {"{46D97994-6AE2-436D-9834-AD7A2FCB4CF9}", "{838E6DBE-15CF-498B-8991-1B156AEF8A4F}"}, // Abteilung ansehen
    {"{4C1A82FB-2482-4EB5-96FD-6058EE82D5A5}", "{36FAEEC8-F5CE-4DB6-80A5-867503F9BC68}"}, // Standort ansehen
};
// clang-format on

// "Zeitstempel anzeigen": granted by either form of "Zeitstempel bearbeiten".
constexpr const char* kViewTimestampsGrantedBy[] = {hlrights::EditTimestamps, hlrights::EditTimestampCommentOnly};

// The company-wide visibility rights that the settings grant when no workgroup limits apply.
constexpr const char* kSettingsGrantedRights[] = {
    hlrights::SeeProjectsOfCompany,
    hlrights::SeeTodosOfCompany,
    hlrights::SeeClientsOfCompany,
};

// True only when all three settings agree: project assignments off, the workgroups module active
// and the workgroup mode off. Without settings nothing is granted.
bool SettingsGrantCompanyRights(const TSysConfiguration* sys) {
    if (!sys) return false;
    // One shared lock spans the three reads, so they come from the same state of the settings even
    // while another thread reads them again.
    std::shared_lock lock(sys->Guard());
    return !sys->UseProjectAssignments && sys->ModuleActiveWorkgroups && sys->WorkgroupMode == hlwmOff;
}

// Compares the exact text, so a right written in other letter case finds no row. Null means that
// the table names no other right granting this one.
const char* ImpliedBy(const std::string& right) {
    for (const TImplication& row : kImplications)
        if (right == row.Right) return row.GrantedBy;
    return nullptr;
}

// The rights-group names 0 to 39; group 2 is a fixed text, the others translatable.
constexpr std::array<const char*, 40> kRightsgroupNames = {
    "< Alle >",
    "Mitarbeiterverwaltung",
    "Projektvorlagen (Deprecated)",
    "Projekttypen",
    "Projekte",
    "Auswertung",
    "Historie",
    "Aufgaben",
    "Allgemein",
    "Dokumente",
    "Kunden",
    "Notizen",
    "Faktura",
    "Projektleistungen",
    "Leistungskatalog",
    "Kundenauswahl",
    "Textbausteine",
    "Projektzeitstempel",
    "Erinnerungen",
    "Synchronisation",
    "Telefonie",
    "Buchungsarchive",
    "Preislisten",
    "Tätigkeiten",
    "Anwendungsprotokoll",
    "Kontingente",
    "Arbeitszeitstempel",
    "Arbeitszeittagessummen",
    "Abwesenheiten",
    "Feiertage",
    "Beschäftigungen",
    "Arbeitszeitmodelle",
    "Pausenregelungen",
    "Überstundenregelungen",
    "Arbeitszeit Allgemein",
    "Firmenstruktur",
    "Urlaubskonto",
    "Überstundenkonto",
    "Urlaubsantrag",
    "Stempelkarten",
};

// The position is the group number, as in kRightsgroupNames: group 10 ("Kunden") has image 29. A
// new group needs an entry in both arrays at the same place; an entry left out at the end would
// become 0 without a compile error.
constexpr std::array<int, 40> kRightsgroupImageIndexes = {
    51,  271, -1,  99,  5,   81,  260, 252, 32,  298, 29,  42,  19,  183, 183, 29, 297, 61, 149, 247,
    217, 267, 249, 299, 312, 312, 83,  342, 341, 340, 339, 338, 346, 63,  347, 33, 344, 63, 344, 351,
};

// The objects of the security-level check: table, key column and the word of the refusal message.
struct TSecurityObject {
    // Table and Key are pasted into the statement as text, so they have to stay constants of the
    // program.
    const char* Table;
    const char* Key;
    // Carries its article in the form that fits "um %s zu öffnen".
    const char* Word;
};
// The position is the objectKind that callers of HLCheckSecuritylevel pass: 0 clients, 1 projects,
// 2 tasks, 3 notes, 4 documents. New kinds belong at the end, since reordering the rows would make
// a caller's number mean another table.
constexpr TSecurityObject kSecurityObjects[] = {
    {"clients", "client_nr", "den Kunden"},       {"projects", "project_nr", "das Projekt"},
    {"todo", "todo_nr", "die Aufgabe"},           {"notes", "clientnote_nr", "die Notiz"},
    {"documents", "document_nr", "Das Dokument"},
};

// The value of ":hluser_nr" for the context: its number, or the empty identifier while nobody is logged in.
std::string BoundUserNr(const THLUserContext& user) {
    return user.UserNr.empty() ? std::string(HLEmptyGuid) : user.UserNr;
}

// Runs a counting statement for one of the role tests, on the given connection or else on the main
// one. A statement that fails counts as "no", so a role test answers false instead of raising.
bool CheckCount(THLADConnection* connection, const std::string& sql, const THLUserContext& user) {
    THLDBParams params;
    // The name has to match the :user_nr of the role statements.
    params.Add("user_nr", Variant(BoundUserNr(user)));
    try {
        return HLDBOpenSqlCheckCount(HLDBConnectionOrMain(connection), sql, params, true);
    } catch (const std::exception&) {
        return false;
    }
}

const std::string kSeparatorLine = "==================================";

} // namespace

// --- administrators and the current user -----------------------------------------------------------------------

bool HLIsAdminUser(const THLUserContext& user, const std::string& userNr) {
    // An empty number stands for the context's own user. The context's Admin flag is not looked
    // at: only the two fixed administrator numbers count here.
    const std::string& nr = userNr.empty() ? user.UserNr : userNr;
    return nr == HLAdminUserNr || nr == HLAdminUserNr2;
}

bool HLIsCurrentUser(const THLUserContext& user, const std::string& userNr) {
    // An empty number is not replaced here, unlike in HLIsAdminUser; it matches only while the
    // context has no user number.
    return userNr == user.UserNr;
}

// --- rights tests ------------------------------------------------------------------------------------------------

bool HLUserHasRight(const THLUserContext& user, const std::string& rights) {
    // Without a main connection object every right is refused, even to an administrator.
    // HLProgramUserLoggedIn calls the rules directly and so does not depend on this test.
    return adcMain && HLUserHasRightByRules(user, rights);
}

// The tests run from the direct to the derived: administrator, rights held, settings, then rights
// that grant this one. The text may name several rights separated by semicolons, of which one is
// enough.
bool HLUserHasRightByRules(const THLUserContext& user, const std::string& rights) {
    if (rights.empty()) return false;
    // The right to anonymize users is the exception: an administrator goes through the tests below
    // for it like anybody else.
    if (user.Admin && rights != hlrights::AnonymizeUsers) return true;
    // The fields are counted from 1. For "A;B" with only B held, the second pass answers true. The
    // tests after this loop compare the whole text, so for a list of several rights only those
    // held directly count.
    const int count = CountDelimitedFields(rights, ';');
    for (int i = 1; i <= count; ++i)
        if (user.HoldsRight(GetTrimmedField(rights, i, ';'))) return true;
    // For these three rights the settings have the last word once the user does not hold the
    // right: the loop returns their answer, yes or no, and the implications are not reached.
    for (const char* right : kSettingsGrantedRights)
        if (rights == right) return SettingsGrantCompanyRights(user.Settings);
    // This right has two grantors, while a row of the implication table has room for one, hence a
    // branch of its own.
    if (rights == hlrights::ViewTimestamps)
        return HLUserHasRightByRules(user, kViewTimestampsGrantedBy[0]) ||
               HLUserHasRightByRules(user, kViewTimestampsGrantedBy[1]);
    // Goes up one step and runs all the tests again for the granting right. A user who holds only
    // {87007CB1-302F-4505-9241-C16A685F6058} and is asked for
    // {16B24BD3-6ED8-4CD0-9506-3814899C834E} gets there in two steps, through
    // {AFA8E00F-D449-4F42-A8B0-4B9592173460}.
    if (const char* grantedBy = ImpliedBy(rights)) return HLUserHasRightByRules(user, grantedBy);
    return false;
}

// Stops at the first right granted; an empty list gives false. Each entry gets the full test with
// settings and implications, which a single text joined with semicolons would not.
bool HLUserHasAnyRight(const THLUserContext& user, const std::vector<std::string>& rights) {
    for (const std::string& right : rights)
        if (HLUserHasRight(user, right)) return true;
    return false;
}

// Built on the first call and kept until the program ends, so callers may hold on to the
// reference. The same goes for the two lists below.
const std::vector<std::string>& HLViewTimestampsRights() {
    static const std::vector<std::string> rights = {
        hlrights::SeeTimesOfAssignedWorkgroups, hlrights::SeeTimesOfCompany, hlrights::ProjectLeaderSeesTimesOfStaff,
        hlrights::WorkgroupLeaderSeesTimesOfStaff, hlrights::WorkgroupLeaderSeesTimesOfProjects};
    return rights;
}
const std::vector<std::string>& HLViewTodosRights() {
    static const std::vector<std::string> rights = {
        hlrights::SeeTodosOfAssignedWorkgroups, hlrights::SeeTodosOfCompany, hlrights::ProjectLeaderSeesTodosOfStaff,
        hlrights::WorkgroupLeaderSeesTodosOfStaff, hlrights::WorkgroupLeaderSeesTodosOfProjects};
    return rights;
}
const std::vector<std::string>& HLViewHistoryRights() {
    static const std::vector<std::string> rights = {
        hlrights::SeeHistoryOfAssignedWorkgroups, hlrights::SeeHistoryOfCompany,
        hlrights::ProjectLeaderSeesHistoryOfStaff, hlrights::WorkgroupLeaderSeesHistoryOfStaff,
        std::string(HLRightHistoryVisibilityUnwritten)};
    return rights;
}

// One right of the list is enough. Whose times the user then sees is not decided here.
bool HLUserCanViewTimestamps(const THLUserContext& user) {
    return HLUserHasAnyRight(user, HLViewTimestampsRights());
}
// The list contains SeeTodosOfCompany, which the settings can grant, so this may be true for a
// user who holds none of these rights himself.
bool HLUserCanViewTodos(const THLUserContext& user) {
    return HLUserHasAnyRight(user, HLViewTodosRights());
}
bool HLUserCanViewHistory(const THLUserContext& user) {
    return HLUserHasAnyRight(user, HLViewHistoryRights());
}

// --- roles -------------------------------------------------------------------------------------------------------

bool HLUserIsInChargeOfWorkgroup(const THLUserContext& user, THLADConnection* connection) {
    // In the statement a deputy counts only with his active flag at 1 and :date inside his period,
    // where a null bound leaves that side open. The person in charge counts without such
    // conditions.
    return CheckCount(connection,
                      "select count(*) from workgroups where storniert is null and (incharge_nr = :user_nr OR "
                      "(secondincharge_nr = :user_nr AND secondinchargeactive = 1 AND "
                      "((date_secondinchargeactive_FROM <= :date OR date_secondinchargeactive_FROM IS null) AND "
                      "(date_secondinchargeactive_till >= :date OR date_secondinchargeactive_till IS null))))",
                      user);
}

// Leader and deputy count alike here; unlike for workgroups, the deputy needs neither a flag nor a
// period.
bool HLUserIsInChargeOfProject(const THLUserContext& user, THLADConnection* connection) {
    return CheckCount(connection,
                      "select count(*) from projects where (user_nr = :user_nr or secondincharge_nr = :user_nr) "
                      "and storniert is null",
                      user);
}

// A supervisor may be named at a person's employment or at a department. The second statement runs
// only when the first finds nothing or fails.
bool HLUserIsInChargeOfEmployee(const THLUserContext& user, THLADConnection* connection) {
    return CheckCount(connection,
                      "select count(*) from employments where (supervisor_nr = :user_nr or supervisor2_nr = "
                      ":user_nr) and storniert is null",
                      user) ||
           CheckCount(connection,
                      "select count(*) from departments where (supervisor_nr = :user_nr or supervisor2_nr = "
                      ":user_nr) and storniert is null",
                      user);
}

// Counts requests and not a standing role: a supervisor whom no valid request names gets false.
bool HLUserIsInChargeOfVacationRequests(const THLUserContext& user, THLADConnection* connection) {
    return CheckCount(connection,
                      "select count(*) from vacationrequests where (supervisor_nr = :user_nr or supervisor2_nr = "
                      ":user_nr) and storniert is null",
                      user);
}

// --- rights groups -----------------------------------------------------------------------------------------------

std::string HLGetRightsgroupName(int rightsgroup) {
    // Both bounds are tested before the cast, since a negative number would turn into a huge
    // index.
    if (rightsgroup < 0 || rightsgroup >= static_cast<int>(kRightsgroupNames.size()))
        return TranslateBusinessTerms("nicht gefunden");
    return TranslateBusinessTerms(kRightsgroupNames[static_cast<std::size_t>(rightsgroup)]);
}

int HLGetRightsgroupImageIndex(int rightsgroup) {
    // A number out of range takes the image of group 0, which is 51; the name function answers
    // with a "not found" text instead.
    if (rightsgroup < 0 || rightsgroup >= static_cast<int>(kRightsgroupImageIndexes.size())) rightsgroup = 0;
    return kRightsgroupImageIndexes[static_cast<std::size_t>(rightsgroup)];
}

// --- the listing of assigned rights --------------------------------------------------------------------------

namespace {

// A right as the listing keeps it between reading and writing the text. Its number is dropped,
// because duplicates are told apart by name.
struct TTakenRight {
    std::string Name;
    // 0 also stands for a right whose group is null. The listing starts at group 1 and leaves such
    // a right out.
    int Group = 0;
};

// The display name of a user for the listing's header: the context's own name for its user, else a non-empty
// nickname, else [title ' '] first name ' ' last name.
std::string HeaderUsername(const THLUserContext& user, const std::string& userNr, THLADConnection* connection) {
    // The administrator numbers get a fixed label before any name is looked up. The caller has
    // already replaced an empty number, so this tests the listed user and not the one asking.
    if (HLIsAdminUser(user, userNr)) return "HLADMIN";
    // The context knows the name of its own user, which saves the statement.
    if (!user.UserNr.empty() && userNr == user.UserNr) return user.Username;
    THLDBParams params;
    params.Add("user_nr", Variant(userNr));
    try {
        THLDBQueryPtr q =
            HLDBOpenSql(connection, "select firstname, lastname, title, nickname from users where user_nr = :user_nr",
                        params, true);
        // No query, no row and an exception all end in an empty name, so the listing still appears
        // when the name cannot be read.
        if (!q) return std::string();
        q->First();
        if (q->Eof()) return std::string();
        const std::string nickname = q->Fields(3).AsString();
        if (!nickname.empty()) return nickname;
        // Trim removes the blank left over when the first or the last name is empty, so a title is
        // followed by exactly one blank.
        std::string name = Trim(q->Fields(0).AsString() + " " + q->Fields(1).AsString());
        const std::string title = q->Fields(2).AsString();
        return title.empty() ? name : title + " " + name;
    } catch (const std::exception&) {
        return std::string();
    }
}

// A failed read gives an empty name; the header then shows the label with nothing behind it.
std::string UsergroupName(const std::string& usergroupNr, THLADConnection* connection) {
    THLDBParams params;
    params.Add("usergroup_nr", Variant(usergroupNr));
    try {
        return HLDBOpenSQLFieldValue(connection, "select groupname from usergroups where usergroup_nr = :usergroup_nr",
                                     params, std::string(), std::string(), true);
    } catch (const std::exception&) {
        return std::string();
    }
}

} // namespace

// Picks one of three statements, collects the rights by name, sorts them and writes them out group
// by group, with a header on request. Without a main connection, a connection to read on or a user
// number the result is empty; in every other case it holds at least the line saying that no rights
// are assigned.
std::string HLGetAssignedRightsText(const THLUserContext& user, const std::string& userNr, bool header,
                                    const std::string& usergroupNr, THLADConnection* connection) {
    THLADConnection* c = HLDBConnectionOrMain(connection);
    if (!adcMain || !c) return std::string();
    const std::string nr = userNr.empty() ? user.UserNr : userNr;
    if (nr.empty()) return std::string();

    // An identifier that is empty counts as no group, so the listing then covers all groups of the
    // user.
    const bool groupGiven = HLCheckGuidNotEmpty(usergroupNr);
    std::vector<TTakenRight> taken;
    std::set<std::string> takenNames;
    try {
        bool adminMember = false;
        // Membership among the administrators matters for the whole listing and for that group's
        // own. When another group is given, the question is skipped and an administrator sees just
        // what that group has.
        if (!groupGiven || usergroupNr == HLAdministratorsUsergroupNr) {
            THLDBParams params;
            params.Add("usergroup_nr", Variant(std::string(HLAdministratorsUsergroupNr)));
            params.Add("user_nr", Variant(nr));
            adminMember = HLDBOpenSqlCheckCount(c,
                                                "select count(*) from userusergroups where usergroup_nr = "
                                                ":usergroup_nr and storniert is null and user_nr = :user_nr",
                                                params, true);
        }
        THLDBParams params;
        std::string sql;
        if (adminMember) {
            // Administrators are not listed by assignment: every valid row of the rights table
            // counts as theirs.
            sql =
                "select right_nr,storniert,rightname,rightsgroup from rights where storniert is null order by right_nr";
        } else if (groupGiven) {
            // The user's number plays no part in this statement. It reads the rights of the given
            // group, provided the group has at least one valid membership row; a group without
            // members yields nothing.
            sql = "select r.right_nr,ugr.storniert,r.rightname,r.rightsgroup from usergrouprights ugr,rights r where "
                  "ugr.right_nr = r.right_nr and ugr.storniert is null and ugr.usergroup_nr in (select usergroup_nr "
                  "from userusergroups where storniert is null and usergroup_nr = :usergroup_nr) order by r.right_nr";
            params.Add("usergroup_nr", Variant(usergroupNr));
        } else {
            // Joins the rights of all groups the user validly belongs to. A right assigned through
            // two groups comes back twice and is reduced to one entry below.
            sql = "select r.right_nr,ugr.storniert,r.rightname,r.rightsgroup from usergrouprights ugr,rights r where "
                  "ugr.right_nr = r.right_nr and ugr.storniert is null and ugr.usergroup_nr in (select usergroup_nr "
                  "from userusergroups where storniert is null and user_nr = :user_nr) order by r.right_nr";
            params.Add("user_nr", Variant(nr));
        }
        // In the order of the rights' numbers: of two rights with one name in other letter case, the first by its
        // number gives the spelling, on every database engine.
        THLDBQueryPtr q = HLDBOpenSql(c, sql, params, true);
        if (q) {
            for (q->First(); !q->Eof(); q->Next()) {
                const std::string right = q->Fields(0).AsString();
                if (!IsValidGUID(right)) continue;
                // Keeps the listing in line with HLUserHasRightByRules, where being an
                // administrator does not bring this right.
                if (adminMember && right == hlrights::AnonymizeUsers) continue;
                // Null and 0 both count as not cancelled.
                if (!q->Fields(1).IsNull() && q->Fields(1).AsFloat() > 0) continue;
                const std::string name = q->Fields(2).AsString();
                // The insert reports false when the upper-cased name is already there. Two
                // different rights whose names differ only in letter case therefore appear once,
                // with the spelling read first.
                if (!takenNames.insert(AnsiUpperCase(name)).second) continue;
                taken.push_back({name, q->Fields(3).IsNull() ? 0 : q->Fields(3).AsInteger()});
            }
        }
    } catch (const std::exception&) {
        // Drops what was read before the failure, so a partial list is not shown as if it were
        // complete.
        taken.clear();
    }
    // Sorting by name has to wait until the duplicates are gone, because which spelling survives
    // depends on the order by number.
    std::stable_sort(taken.begin(), taken.end(),
                     [](const TTakenRight& a, const TTakenRight& b) { return CompareText(a.Name, b.Name) < 0; });

    std::vector<int> groups;
    // Runs through groups 1 to 39 without 2, so rights of any other group do not appear in the
    // text. The bound follows the size of kRightsgroupNames and has to grow with it.
    for (int g = 1; g < 40; ++g)
        if (g != 2) groups.push_back(g);
    // Orders the groups by the translated name the reader sees, so their order can differ from
    // that of the numbers.
    std::stable_sort(groups.begin(), groups.end(),
                     [](int a, int b) { return CompareText(HLGetRightsgroupName(a), HLGetRightsgroupName(b)) < 0; });

    std::string text;
    for (int g : groups) {
        std::string lines;
        for (const TTakenRight& r : taken) {
            // Each group goes through the whole sorted list again, which keeps its rights in name
            // order.
            if (r.Group != g) continue;
            if (!lines.empty()) lines += "\r\n";
            lines += "  - " + r.Name;
        }
        // A group without rights gets no heading. The separators are put in front of the second
        // and later entries, so the text neither starts nor ends with an empty line.
        if (lines.empty()) continue;
        if (!text.empty()) text += "\r\n\r\n";
        text += HLGetRightsgroupName(g) + "\r\n" + kSeparatorLine + "\r\n" + lines;
    }
    // Also reached when rights were read but all belong to groups that are not listed.
    if (text.empty()) text = "< keine Rechte zugewiesen >";

    // Added last, so the header also stands above the line for no rights. It names the user listed
    // and, only when a group was given, that group.
    if (header) {
        std::string head = kSeparatorLine + "\r\n" + TranslateBusinessTerms("Mitarbeiter") + ": " +
                           HeaderUsername(user, nr, c) + "\r\n";
        if (groupGiven)
            head +=
                TranslateBusinessTerms("Rechtegruppe") + ": " + AnsiUpperCase(UsergroupName(usergroupNr, c)) + "\r\n";
        head += kSeparatorLine + "\r\n\r\n";
        text = head + text;
    }
    return text;
}

// --- security level ------------------------------------------------------------------------------------------

bool HLCheckSecuritylevel(const THLUserContext& user, THLDialogOwner owner, int objectKind, const std::string& objectNr,
                          bool message, THLADConnection* connection) {
    // Administrators pass without a look at the database, and so does a call without an object
    // number, where there is no row to compare with.
    if (user.Admin || objectNr.empty()) return true;
    int level = 0;
    // Guards the table index here and again for the message; a kind outside 0 to 4 must not reach
    // kSecurityObjects.
    const bool known = objectKind >= 0 && objectKind < static_cast<int>(std::size(kSecurityObjects));
    if (known) {
        const TSecurityObject& object = kSecurityObjects[objectKind];
        THLDBParams params;
        params.Add("object_nr", Variant(objectNr));
        try {
            // Only the table and column names, taken from the constant table, become part of the
            // statement text; the object number is bound as a parameter.
            level = HLDBOpenSQLFieldValue(HLDBConnectionOrMain(connection),
                                          std::string("select securitylevel from ") + object.Table + " where " +
                                              object.Key + " = :object_nr",
                                          params, std::string(), 0, false);
        } catch (const std::exception&) {
            level = 0;
        }
    }
    // Equal levels are enough: a user of level 2 opens an object of level 2 but not one of level
    // 3.
    const bool allowed = user.Securitylevel >= level;
    // The message needs the object's word from the table, hence the test for a known kind. The
    // result is the same with or without it.
    if (!allowed && message && known)
        HLShowInfoMessageOnForm(owner,
                                Format("Sie haben nicht die notwendige Sicherheitsstufe um %s zu öffnen.",
                                       kSecurityObjects[objectKind].Word),
                                "Rechtesystem", std::string(), "icoShield");
    return allowed;
}

} // namespace hl
