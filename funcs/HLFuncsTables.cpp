/*
 * Turns search texts into SQL conditions with bound values, hands mails to a sender, and answers
 * small questions about tables, counts, price tables and hotkeys. A search runs from
 * HLBuildSQLSearchFilter through HLBuildSQLSearchCondition, which splits the text into terms and
 * lets BindTerm fill the template once for each term, while SearchParamNames supplies unused
 * parameter names. The mail sender is the one state changed here; it is shared between threads and
 * guarded by its own lock. The remaining functions work independently of each other.
 */
#include "funcs/HLFuncsTables.h"

#include "core/HLFuncsStartup.h"
#include "core/HLFuncsUserParams.h"
#include "core/HLRunTime.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLConfigSys.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "data/HLSettingsOfContext.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsUserContext.h"

#include <array>
#include <mutex>
#include <string_view>
#include <utility>

namespace hl {

namespace {

// --- the tables and their object names -------------------------------------------------------------------------
struct TableObject {
    std::string_view table;
    std::string_view singular;
    std::string_view plural;
};
constexpr std::array<TableObject, 17> kTableObjects{{
    {"projects", "Projekt", "Projekte"},
    {"todo", "Aufgabe", "Aufgaben"},
    {"times", "Zeitstempel", "Zeitstempel"},
    {"users", "Mitarbeiter", "Mitarbeiter"},
    {"clients", "Kunde", "Kunden"},
    {"contacts", "Kontakt", "Kontakte"},
    {"history", "Historie", "Historien"},
    {"workgroups", "Arbeitsgruppe", "Arbeitsgruppen"},
    {"usergroups", "Rechtegruppe", "Rechtegruppen"},
    {"catalogitems", "Leistungsvorlage", "Leistungsvorlagen"},
    {"projectitems", "Leistung", "Leistungen"},
    {"invoices", "Rechnung", "Rechnungen"},
    {"invoicereminders", "Zahlungserinnerung", "Zahlungserinnerungen"},
    {"quotes", "Angebot", "Angebote"},
    {"documents", "Dokument", "Dokumente"},
    {"notes", "Notiz", "Notizen"},
    {"vacationrequests", "Urlaubsantrag", "Urlaubsanträge"},
}};

constexpr bool LowerCaseAsciiNames() {
    for (const TableObject& t : kTableObjects)
        for (const char c : t.table)
            if (c < 'a' || c > 'z') return false;
    return true;
}
static_assert(LowerCaseAsciiNames(), "table names are compared in lower case");

// --- search filter -----------------------------------------------------------------------------------------------
constexpr std::string_view kAndWord = "UND";
constexpr std::string_view kOrWord = "ODER";
constexpr const char* kMixedSearchMessage =
    "Sie können nur entweder mit \"UND\" oder mit \"ODER\" suchen. Eine gemischte Suche ist nicht möglich.";
constexpr const char* kInfoIcon = "icoInfo";
constexpr std::string_view kSearchParamPrefix = "hlsearch";
constexpr std::string_view kStringEscapeOpen = "{s ";

// The term in a format text: "%%" a percent sign, "%s" the term, every other character as it is.
std::string FormatWithTerm(std::string_view format, std::string_view term) {
    // The format is read once from left to right and the inserted term is not scanned again, so a
    // "%s" or "%%" typed by the user stays as typed.
    std::string out;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == '%') {
            out += '%';
            ++i;
        } else if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == 's') {
            out += term;
            ++i;
        } else {
            out += format[i];
        }
    }
    return out;
}

// Gives out parameter names for one search. It keeps references to both parameter sets, so they
// must outlive it.
class SearchParamNames {
public:
    SearchParamNames(const THLDBParams& used, THLDBParams& out) : fUsed(used), fOut(out) {}
    // A new parameter with the value; its reference in the SQL text.
    std::string Add(const std::string& value) {
        std::string name;
        // The number only rises, and a name is skipped when either set has it. With hlsearch1
        // already in the caller's parameters, the first term gets hlsearch2; reusing the name
        // would mix up the values of two conditions.
        do {
            name = std::string(kSearchParamPrefix) + std::to_string(++fNumber);
        } while (fUsed.FindParam(name) != nullptr || fOut.FindParam(name) != nullptr);
        fOut.Add(name, Variant(value), TFieldType::ftString);
        return ":" + name;
    }

private:
    const THLDBParams& fUsed;
    THLDBParams& fOut;
    int fNumber = 0;
};

// The template with every placeholder of the term replaced by a bound parameter.
std::string BindTerm(std::string_view tmpl, std::string_view term, SearchParamNames& names) {
    // For the term Bau, "name like {s %%%s%%}" becomes "name like :hlsearch1" with the value
    // "%Bau%". Each placeholder gets its own parameter, so a template that tests two columns binds
    // the same term twice.
    std::string out;
    std::size_t i = 0;
    while (i < tmpl.size()) {
        // The whole escape has to be replaced, since a parameter reference inside a string literal
        // would be plain text. An escape without "%s", or without a closing brace, falls through
        // and is copied character by character, with "%%" still becoming "%".
        if (tmpl.compare(i, kStringEscapeOpen.size(), kStringEscapeOpen) == 0) {
            const std::size_t close = tmpl.find('}', i + kStringEscapeOpen.size());
            if (close != std::string_view::npos) {
                const std::string_view body =
                    tmpl.substr(i + kStringEscapeOpen.size(), close - i - kStringEscapeOpen.size());
                if (body.find("%s") != std::string_view::npos) {
                    out += names.Add(FormatWithTerm(body, term));
                    i = close + 1;
                    continue;
                }
            }
        }
        if (tmpl[i] == '%' && i + 1 < tmpl.size() && tmpl[i + 1] == 's') {
            out += names.Add(std::string(term));
            i += 2;
        } else if (tmpl[i] == '%' && i + 1 < tmpl.size() && tmpl[i + 1] == '%') {
            out += '%';
            i += 2;
        } else {
            out += tmpl[i++];
        }
    }
    return out;
}

std::vector<std::string> SplitTerms(const std::string& text, std::string_view word) {
    // The spaces belong to the separator, so the word inside a longer one does not split: "Bau UND
    // Dach" gives "Bau" and "Dach", while "Hamburg RUNDWEG" stays one term. Empty pieces are
    // dropped, and other spaces remain part of the term.
    const std::string separator = " " + std::string(word) + " ";
    std::vector<std::string> terms;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        const std::string term = text.substr(start, at == std::string::npos ? std::string::npos : at - start);
        if (!term.empty()) terms.push_back(term);
        if (at == std::string::npos) break;
        start = at + separator.size();
    }
    return terms;
}

// --- e-mail ----------------------------------------------------------------------------------------------------
constexpr const char* kEmailSection = "Email";
constexpr const char* kMailClientKey = "MAPIClient";
constexpr const char* kOpenDialogKey = "OutlookOpenDialog";
constexpr std::int64_t kMailClientDefault = 2;

// The sender is held by a shared pointer so that a mail in progress can keep using it after
// another one is installed. A null pointer stands for the desktop's mail program.
struct InstalledSender {
    std::mutex lock;
    std::shared_ptr<const THLMailSender> sender;
};
InstalledSender& Sender() {
    static InstalledSender s;
    return s;
}

std::vector<std::string> SplitAttachments(const std::string& attachments) {
    std::vector<std::string> files;
    std::size_t start = 0;
    // start may equal the size after a trailing ";"; substr then gives an empty piece, which is
    // dropped. "a.pdf; ;b.pdf;" gives two files.
    while (start <= attachments.size()) {
        const std::size_t at = attachments.find(';', start);
        const std::string file =
            Trim(attachments.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (!file.empty()) files.push_back(file);
        if (at == std::string::npos) break;
        start = at + 1;
    }
    return files;
}

// --- price tables and hotkeys --------------------------------------------------------------------------------------

struct ModifierText {
    std::uint32_t bits;
    std::string_view text;
};
constexpr std::array<ModifierText, 5> kModifierTexts{
    {{3, "Strg+Alt"}, {5, "Shift+Alt"}, {6, "Strg+Shift"}, {7, "Strg+Shift+Alt"}, {8, "Windows"}}};

} // namespace

std::string HLReminderGetObjectnameFromTablename(const std::string& tablename, bool singular) {
    const std::string name = LowerCase(tablename);
    for (const TableObject& t : kTableObjects)
        if (name == t.table) return std::string(singular ? t.singular : t.plural);
    return name;
}

// Only the term is bound; the template's own text goes into the SQL as it is. The copies are
// joined without brackets of their own, so a template containing OR needs its own brackets for a
// search with "UND".
THLSQLSearchCondition HLBuildSQLSearchCondition(THLDialogOwner form, const std::string& searchText,
                                                const std::string& conditionTemplate, const THLDBParams& usedParams) {
    THLSQLSearchCondition result;
    if (searchText.empty()) return result;
    const bool hasAnd = searchText.find(kAndWord) != std::string::npos;
    const bool hasOr = searchText.find(kOrWord) != std::string::npos;
    // A refused search returns the same empty condition as an empty text, so the caller's list
    // appears unfiltered after the message.
    if (hasAnd && hasOr) {
        HLShowInfoMessageOnForm(form, kMixedSearchMessage, std::string(), std::string(), kInfoIcon);
        return result;
    }
    // A text with neither word also takes the OR side; it stays a single term and the joiner is
    // not used.
    const std::string_view word = hasAnd ? kAndWord : kOrWord;
    const std::string joiner = hasAnd ? " AND " : " OR ";
    SearchParamNames names(usedParams, result.Params);
    std::string joined;
    for (const std::string& term : SplitTerms(searchText, word)) {
        if (!joined.empty()) joined += joiner;
        joined += BindTerm(conditionTemplate, term, names);
    }
    // The brackets keep an OR between terms from reaching into conditions that the caller joins
    // with AND.
    if (!joined.empty()) result.Condition = "(" + joined + ")";
    return result;
}

std::string HLBuildSQLSearchFilter(THLDialogOwner form, const std::string& searchText, const std::string& sql,
                                   const std::string& conditionTemplate, THLDBParams& params) {
    // params serves here as the set of names already taken and is extended only afterwards, so a
    // second search on the same query continues with free names.
    THLSQLSearchCondition search = HLBuildSQLSearchCondition(form, searchText, conditionTemplate, params);
    if (search.Condition.empty()) return sql;
    for (const THLDBParam& p : search.Params.Items()) params.Add(p.Name, p.Value, p.DataType);
    return SQLAddWhere(sql, search.Condition);
}

void HLInstallMailSender(THLMailSender sender) {
    // An empty function becomes a null pointer here, which is what HLSendEmail tests for. The new
    // object is built before the lock is taken, to keep the locked part short.
    auto next = sender ? std::make_shared<const THLMailSender>(std::move(sender)) : nullptr;
    std::lock_guard guard(Sender().lock);
    Sender().sender = std::move(next);
}

bool HLSendEmail(THLDialogOwner /*form*/, const std::string& attachments, const std::string& recipient, bool showDialog,
                 const std::string& subject, const std::string& body, const std::string& /*furtherText*/) {
    THLMailMessage message;
    message.Recipient = recipient;
    message.Subject = subject;
    message.Body = body;
    message.Attachments = SplitAttachments(attachments);
    const std::int64_t client = HLReadUserParam(kEmailSection, kMailClientKey, Variant(kMailClientDefault)).AsInteger();
    message.ShowDialog = client == kMailClientDefault
                             ? HLReadUserParam(kEmailSection, kOpenDialogKey, Variant(false)).AsBoolean()
                             : showDialog;
    // The pointer is copied under the lock and the sender called after its release. A slow sender
    // therefore blocks no other thread, and one that installs another sender does not deadlock on
    // the mutex.
    std::shared_ptr<const THLMailSender> sender;
    {
        std::lock_guard guard(Sender().lock);
        sender = Sender().sender;
    }
    return sender ? (*sender)(message) : HLDesktopMailSend(message);
}

int HLGetActiveSyncClientCount(const std::string& userNr, THLADConnection* connection) {
    THLADConnection* c = HLDBConnectionOrMain(connection);
    // The acting user is taken from the connection that runs the query, which may be the main one.
    // Without a connection an empty number stays empty.
    const std::string user = userNr.empty() && c ? c->HLUserNr : userNr;
    THLDBParams params;
    params.Add("user_nr", Variant(user));
    return HLDBOpenSQLFieldValue(c,
                                 "select count(*) from syncclients where syncclients.storniert is null and "
                                 "syncclients.IsActive = 1 and syncclients.user_nr = :user_nr ",
                                 params, std::string(), 0, true);
}

bool HLTodoTemplatesExist(THLADConnection* connection) {
    return HLDBOpenSqlCheckCount(HLDBConnectionOrMain(connection),
                                 "select count(*) from todo where istemplate = 1 and storniert is null", true);
}

bool HLUnicodeSettings() {
    return true;
}

// The right is checked only when the module is on, so a user holding the right still gets false
// while it is off.
bool HLPricetablesAllowed(const THLUserContext& user) {
    return HLSystemSetting(user.Settings, &TSysConfiguration::ModuleActivePricetables) &&
           HLUserHasRight(user, hlrights::ViewPricetables);
}

// The first entry with the key decides, even if a later one has it too. If the first of two such
// entries is not registered and the second is, this gives false while HLIsHotkeyAvailable gives
// true.
bool HLIsHotkeyInUse(std::uint32_t key) {
    for (const auto& [name, hotkey] : HLHotkeys())
        if (hotkey.key == key) return key == 0 ? hotkey.Active : hotkey.registrationok;
    return false;
}

// Goes on past entries that are not registered, and looks at the registration for key 0 as well,
// where HLIsHotkeyInUse looks at Active.
bool HLIsHotkeyAvailable(std::uint32_t key) {
    for (const auto& [name, hotkey] : HLHotkeys())
        if (hotkey.key == key && hotkey.registrationok) return true;
    return false;
}

// Compares the whole value instead of testing single bits: 3 (1 + 2) gives "Strg+Alt", but 1 alone
// or 11 (3 + 8) has no entry and gives an empty text.
std::string HLGetHotkeyModifierText(std::uint32_t modifiers) {
    for (const ModifierText& m : kModifierTexts)
        if (m.bits == modifiers) return std::string(m.text);
    return std::string();
}

} // namespace hl
