/*
 * Builds the functions that report templates can call and hands them to the report engine once per
 * process. An entry pairs a description (name, signature, help text) with a callable that takes
 * the evaluated arguments as Variants and, where data or settings are read, the report's context.
 * Small accessors unpack the arguments by position and give a missing or null number, date or flag
 * a default, so templates may leave out trailing arguments. Connection, user and system settings
 * are reached through the context rather than through globals in each function. Registration moves
 * the callables into the engine and keeps the descriptions in a list, which the last function
 * returns after making sure registration has run.
 */
#include "reporting/HLFRFunctions.h"

#include "core/HLFuncsAddressTexts.h"
#include "core/HLFuncsDurationTexts.h"
#include "core/HLFuncsEnumTexts.h"
#include "core/HLFuncsPassword.h"
#include "core/HLFuncsPaymentQR.h"
#include "core/HLRunTime.h"
#include "core/datefuncCalendar.h"
#include "core/qdFuncsText.h"
#include "data/HLConfigSys.h"
#include "data/HLConfigTypes.h"
#include "data/HLConfigUser.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "funcs/HLFuncsContactTexts.h"
#include "funcs/HLFuncsCurrencyTexts.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsLookups.h"
#include "funcs/HLFuncsPaymentCodes.h"
#include "funcs/HLFuncsStateTexts.h"
#include "funcs/HLFuncsTables.h"
#include "funcs/HLFuncsUserContext.h"
#include "funcs/HLFuncsUserFields.h"
#include "model/prices/HLPrices.h"
#include "reporting/engine/HLRPExpression.h"
#include "worktime/WTFuncsDateRules.h"

#include <QColor>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <shared_mutex>

namespace hl {

namespace {

using Args = std::vector<Variant>;

// An index past the end answers like a null argument, which is what makes trailing arguments
// optional. The null value is static because a reference is returned: a local one would be gone
// when the caller reads it. A reference to a real argument holds only as long as the argument
// vector.
const Variant& A(const Args& a, std::size_t i) {
    static const Variant kNull;
    return i < a.size() ? a[i] : kNull;
}
// Makes no null test of its own, unlike the numeric readers below: a missing argument takes the
// text AsString gives a null Variant.
std::string S(const Args& a, std::size_t i) {
    return A(a, i).AsString();
}
// Missing, null and 0 look the same to the caller. A function whose default is not 0 has to test
// the argument count itself, as HLFormatCurrencyNumber does for its 2 decimals.
int I(const Args& a, std::size_t i) {
    return A(a, i).IsNull() ? 0 : static_cast<int>(A(a, i).AsInteger());
}
// The fallback stands for a missing argument and for an explicit null alike; any other value is
// judged by the engine's own notion of true. Callers pass the default that the function's
// signature text announces, so the two have to be changed together.
bool B(const Args& a, std::size_t i, bool fallback) {
    return i < a.size() && !a[i].IsNull() ? HLRPIsTrue(a[i]) : fallback;
}
// A missing or null amount becomes a default-constructed Currency, so the formatting functions
// always receive a value.
Currency C(const Args& a, std::size_t i) {
    return A(a, i).IsNull() ? Currency() : A(a, i).AsCurrency();
}
// The 0.0 for a missing argument matters where the number is a factor: HLBleachColor without its
// blend multiplies the lightness by 0.
double D(const Args& a, std::size_t i) {
    return A(a, i).IsNull() ? 0.0 : A(a, i).AsFloat();
}
// Missing or null becomes date value 0.0. HLTimeToMinutes treats that as no time and answers 0;
// the week functions do not single it out and calculate with it as a date.
TDateTime T(const Args& a, std::size_t i) {
    return A(a, i).IsNull() ? 0.0 : A(a, i).AsDateTime();
}

// TColor is $BBGGRR.
int Channel(int color, int shift) {
    // A shift of 0 gives red, 8 green and 16 blue: for $804020 that is 32, 64 and 128. The mask
    // cuts off the channels above the wanted one, and a top byte, if the colour has one, is never
    // read.
    return (color >> shift) & 0xFF;
}
// Clamping comes before the shifting so that a channel out of range cannot spill into its
// neighbour. Red 300 is binary 1 0010 1100, whose ninth bit would land in green; clamped it stays
// 255. Red 300, green 10, blue -5 give $000AFF. The callers rely on this and pass sums and
// differences unchecked.
int MakeColor(int r, int g, int b) {
    return (std::clamp(b, 0, 255) << 16) | (std::clamp(g, 0, 255) << 8) | std::clamp(r, 0, 255);
}

// The currency text of a value that is either a code ("CHF") or a locale identifier.
std::string CurrencyTextOf(const Variant& v) {
    // Templates may supply the currency from a text field or a number field, so the kind of the
    // Variant decides first.
    if (v.Kind() == VariantKind::Text) {
        int lcid = 0;
        // A text that is no integer, such as "CHF", is taken as the code itself and returned
        // unchanged; a text made of digits is read as a locale identifier, like a number would be.
        if (!TryStrToInt(v.AsString(), lcid)) return v.AsString();
        return HLGetCurrencyText(lcid);
    }
    // Null is caught here so that it gives an empty text instead of being looked up as locale 0.
    return v.IsNull() ? std::string() : HLGetCurrencyText(static_cast<int>(v.AsInteger()));
}

// What a report reads comes from its context: the connection it runs on and the user it is made for, whose context
// carries the settings he acts in. A report given no connection runs on the program's; a report given no user is one
// the program makes for itself, outside any window or request: nobody is its user and no settings are read.
THLADConnection* ConnectionOf(const THLRPContext& context) {
    // The result can still be null when the program has no connection either; LookupText,
    // UserDefCaption and PricetableName test for that before they read.
    return HLDBConnectionOrMain(context.Connection());
}
const THLUserContext& UserOf(const THLRPContext& context) {
    static const THLUserContext nobody;
    return context.User() ? *context.User() : nobody;
}
// Null in two cases: the report has no user, or its user carries no settings. Callers have to test
// it before use.
const TSysConfiguration* SystemOf(const THLRPContext& context) {
    return context.User() ? context.User()->Settings : nullptr;
}
// Reads one setting, chosen by member pointer, and returns T() (an empty text for a string member)
// when there are no settings.
template <class T> T SystemValue(const THLRPContext& context, T TSysConfiguration::*member) {
    const TSysConfiguration* sys = SystemOf(context);
    if (!sys) return T();
    // The settings object is shared, so the member is copied while the shared lock is held; the
    // copy is finished before the lock is released at the end of the function. Returning a
    // reference instead would let the caller read the value after the lock is gone.
    std::shared_lock lock(sys->Guard());
    return sys->*member;
}

// A single value of one row, read with a bound parameter; empty without a connection.
std::string LookupText(THLADConnection* c, const std::string& sql, const std::string& value) {
    // An empty identifier is answered here without asking the database. The connection is tested
    // for null first, since Connected() is called on it.
    if (!c || !c->Connected() || HLCheckGuidEmpty(value)) return {};
    THLADQuery q(c);
    q.SQL = sql;
    // The statement passed in must name its one parameter :nr, as the value is bound under that
    // name.
    q.Params.Add("nr", Variant(value));
    q.Open();
    // Only the first column of the first row counts, and no row gives an empty text, so a caller
    // cannot tell a missing row from an empty value.
    return q.Eof() ? std::string() : q.Fields(0).Value().AsString();
}

// The caption of a user-defined field: the kept list belongs to the program's connection; on any other the report
// reads the definitions there.
std::string UserDefCaption(void (*get)(int, std::string&), const char* key, int i, const THLRPContext& context) {
    // Both ways of reading fill this text through a reference parameter; it stays empty when
    // neither supplies a caption. The arguments get and key have to denote the same set of fields,
    // because which of them is used depends only on the connection.
    std::string caption;
    THLADConnection* c = ConnectionOf(context);
    // ConnectionOf has already replaced a missing connection by the program's, so comparing
    // pointers is enough to recognise it. If there is no connection at all, both sides are null
    // and the kept list answers.
    if (c == HLDBConnectionOrMain(nullptr)) {
        get(i, caption);
        return caption;
    }
    // Reached only for a connection other than the program's; if it is closed, the caption stays
    // empty rather than coming from the kept list, which describes a different database.
    if (!c || !c->Connected()) return caption;
    const THLUserDefFieldList lines = HLReadUserdefFieldLines(key, *c);
    HLGetUserDefFieldnameShort(&lines, i, caption);
    return caption;
}

// Works from the inside out: first <br>, then /n, then /r, and each match becomes a CR LF of its
// own, so "a/r/nb" has two line breaks between a and b. The inserted CR LF holds no slash, so a
// later pass never touches what an earlier one produced. The tokens use a forward slash and are
// matched wherever they stand in the text.
std::string ParseLinefeeds(const std::string& s) {
    return StringReplaceAll(StringReplaceAll(StringReplaceAll(s, "<br>", "\r\n", true), "/n", "\r\n"), "/r", "\r\n");
}

// Minutes as the report's user shows times: decimal hours with his number of decimals, else hours and minutes; the
// program's settings for a report given no user.
std::string TimeText(int minutes, const THLRPContext& context) {
    if (!context.User()) return HLMinutesToTimeString(minutes, false);
    // The user may exist without settings of his own; the null test in the next line then leads to
    // hours and minutes, the same as for a user who has decimal times switched off.
    const TConfiguration* own = context.User()->UserSettings;
    if (own && own->TimesDecimal) return HLMinutesToTimeStringDecimal(minutes, false, -1, own->TimesDecimalDigits);
    return HLMinutesToTimeStringNotDecimal(minutes);
}

// The name of the price table's version valid today in the price tables of the report's database; unknown without a
// connection.
std::string PricetableName(const std::string& pricetableIdNr, const THLRPContext& context) {
    THLADConnection* c = ConnectionOf(context);
    // An empty number stays an empty name, while a number that cannot be looked up shows the text
    // for an unknown price table. That keeps "none set" and "not found" apart in the report.
    if (!c) return pricetableIdNr.empty() ? std::string() : std::string(HLPriceUnknownName);
    // The date of today is passed because a price table can have several versions; a reprint of an
    // old report therefore shows the name valid on the day of printing.
    return HLGetPricetablename(pricetableIdNr, false, Date(), *c);
}

// The name of the first price table set on project, main project and client, else the system's default.
std::string PricetableNameFromHierarchy(const Args& a, const THLRPContext& context) {
    // The arguments arrive as client, main project, project and are tried in reverse, so the most
    // specific setting wins. With a client table A, no main project table and a project table B
    // the result is B's name; without B it is A's. The search ends at the first number set, even
    // if its name turns out to be unknown.
    for (const std::string& id : {S(a, 2), S(a, 1), S(a, 0)})
        if (!HLCheckGuidEmpty(id)) return PricetableName(id, context);
    // Without a user or settings, SystemValue yields an empty number, and PricetableName then
    // deals with that as with any other empty number.
    return PricetableName(SystemValue(context, &TSysConfiguration::pricetable_id_nr), context);
}

// The texts of the approval states of vacation requests (0 requested ... 5 checked); empty for other values.
std::string VacationStateText(int state) {
    // The position in the array is the state's number, so the order must not change and a new
    // state belongs at the end.
    static const char* const kTexts[] = {"Beantragt", "Genehmigt", "Abgelehnt", "Rücksprache erforderlich",
                                         "Storniert", "Geprüft"};
    // The bound 6 is the length of the array above and has to grow with it. State 1 gives
    // "Genehmigt"; -1 and 6 give an empty text instead of reading outside the array.
    return state >= 0 && state < 6 ? kTexts[state] : "";
}

// One function of the library: its description and the code behind it. Whatever kind of callable a
// row supplies, it is stored in the form that takes a context, so registration needs only one
// path.
struct Entry {
    // For functions that depend on their arguments alone. The callable is moved into a wrapper
    // that accepts the context and ignores it. Which constructor a lambda in the table reaches
    // follows from its parameters: one means this one, two mean the next.
    Entry(THLFRFunctionInfo info, THLRPFunction function)
        : Info(std::move(info)),
          Function([function = std::move(function)](const Args& a, const THLRPContext&) { return function(a); }) {}
    // For functions that read the connection, the user or the settings; the callable is stored as
    // it is.
    Entry(THLFRFunctionInfo info, THLRPContextFunction function)
        : Info(std::move(info)), Function(std::move(function)) {}
    THLFRFunctionInfo Info;
    THLRPContextFunction Function;
};

// A workgroup's name in the report's context: the settings of the user it is made for decide whether workgroups are
// active, and the name is read on the report's connection. A report given no user is one the program makes for
// itself, outside any window or request: the program's settings decide, on its connection.
std::string ReportWorkgroupname(const std::string& workgroupNr, const THLRPContext& context) {
    // With a user, the connection is resolved to the program's one before the call.
    if (const THLUserContext* user = context.User())
        return HLGetWorkgroupname(*user, workgroupNr, HLDBConnectionOrMain(context.Connection()));
    // Here the context's connection is handed over unresolved and may be null, since this overload
    // takes no user and is left to apply the program's settings.
    return HLGetWorkgroupname(workgroupNr, context.Connection());
}

// Returns a newly built table, one row per function: name, signature, help text, then the
// callable. The engine is given only the name and the callable, so the defaults written in a
// signature have no effect by themselves; they are repeated as fallbacks in the lambdas.
std::vector<Entry> Library() {
    // Adapts a function whose result converts directly to a Variant, so the rows need not wrap it
    // themselves. Such a function sees only the arguments.
    auto text = [](auto f) { return [f](const Args& a) { return Variant(f(a)); }; };
    // A text function that reads the report's context.
    auto within = [](auto f) {
        return THLRPContextFunction([f](const Args& a, const THLRPContext& c) { return Variant(f(a, c)); });
    };
    return {
        {{"HLStripSpaces", "function HLStripSpaces(s: string): string", "Remove all Spaces from String"},
         text([](const Args& a) { return RemoveBlanks(S(a, 0)); })},
        {{"HLShortenString", "function HLShortenString(s: string; count: integer): string",
          "Shorten String to x characters"},
         text([](const Args& a) { return TruncateText(S(a, 0), I(a, 1)); })},
        {{"HLParseLinefeeds", "function HLParseLinefeeds(s: string): string", "Parse <b> and /n, /r to linefeed"},
         text([](const Args& a) { return ParseLinefeeds(S(a, 0)); })},
        {{"HLBleachColor", "function HLBleachColor(color: TColor; blend: double): TColor", "Make Color lighter"},
         [](const Args& a) {
             // Scales only the lightness in the HSL model, so hue and saturation are kept. A
             // lightness of 0.4 with blend 1.5 becomes 0.6; 0.8 becomes 1.2 and is clamped to 1.0,
             // which is white. A blend below 1 darkens, and a missing blend counts as 0 and gives
             // black. Black itself has lightness 0 and stays black with any blend.
             const int c = I(a, 0);
             QColor q(Channel(c, 0), Channel(c, 8), Channel(c, 16));
             // Qt reports hue -1 for a grey and accepts that value in fromHslF, so greys need no
             // special case and stay grey.
             const QColor h =
                 QColor::fromHslF(q.hslHueF(), q.hslSaturationF(), std::clamp(q.lightnessF() * D(a, 1), 0.0, 1.0))
                     .toRgb();
             return Variant(static_cast<std::int64_t>(MakeColor(h.red(), h.green(), h.blue())));
         }},
        {{"HLDarkenColor", "function HLDarkenColor(color: TColor; v: byte): TColor", "Make Color darker"},
         [](const Args& a) {
             // Takes the same amount from each channel and leaves the limits to MakeColor. $402010
             // is red 16, green 32, blue 64; with v = 32 they become -16, 0 and 32, so the result
             // is $200000. Once a channel has reached 0 the hue shifts, unlike with HLBleachColor.
             const int c = I(a, 0), v = I(a, 1);
             return Variant(
                 static_cast<std::int64_t>(MakeColor(Channel(c, 0) - v, Channel(c, 8) - v, Channel(c, 16) - v)));
         }},
        {{"HLLightenColor", "function HLLightenColor(color: TColor; v: byte): TColor", "Make Color lighter"},
         [](const Args& a) {
             // The counterpart that adds: $F08010 with v = 32 gives red 48, green 160 and blue
             // 272, clamped to 255, so $FFA030.
             const int c = I(a, 0), v = I(a, 1);
             return Variant(
                 static_cast<std::int64_t>(MakeColor(Channel(c, 0) + v, Channel(c, 8) + v, Channel(c, 16) + v)));
         }},
        {{"HLGetUserDefFieldnameContacts", "function HLGetUserDefFieldnameContacts(i: integer): string",
          "Get Name of UserDefField for Contacts"},
         within([](const Args& a, const THLRPContext& c) {
             // The function serves the kept list of the program's connection, the key the
             // definitions on any other one. This and the next four rows differ only in that pair,
             // which must be changed as a pair. A missing index is read as field 0.
             return UserDefCaption(HLGetUserDefFieldnameContacts, "userfields_contacts", I(a, 0), c);
         })},
        {{"HLGetUserDefFieldnameClients", "function HLGetUserDefFieldnameClients(i: integer): string",
          "Get Name of UserDefField for Clients"},
         within([](const Args& a, const THLRPContext& c) {
             return UserDefCaption(HLGetUserDefFieldnameClients, "userfields", I(a, 0), c);
         })},
        {{"HLGetUserDefFieldnameProjects", "function HLGetUserDefFieldnameProjects(i: integer): string",
          "Get Name of UserDefField for Projects"},
         within([](const Args& a, const THLRPContext& c) {
             return UserDefCaption(HLGetUserDefFieldnameProjects, "userfields_projects", I(a, 0), c);
         })},
        {{"HLGetUserDefFieldnameInvoices", "function HLGetUserDefFieldnameInvoices(i: integer): string",
          "Get Name of UserDefField for Invoices"},
         within([](const Args& a, const THLRPContext& c) {
             return UserDefCaption(HLGetUserDefFieldnameInvoices, "userfields_invoices", I(a, 0), c);
         })},
        {{"HLGetUserDefFieldnameQuotes", "function HLGetUserDefFieldnameQuotes(i: integer): string",
          "Get Name of UserDefField for Quotes"},
         within([](const Args& a, const THLRPContext& c) {
             return UserDefCaption(HLGetUserDefFieldnameQuotes, "userfields_quotes", I(a, 0), c);
         })},
        {{"HLGetClientname", "function HLGetClientname(client_nr: string; includeclientid: boolean = true): string",
          "Get Clientname from database"},
         within([](const Args& a, const THLRPContext& c) {
             // The client's number is included unless the template says otherwise, matching the
             // default in the signature.
             return HLGetClientname(S(a, 0), B(a, 1, true), ConnectionOf(c));
         })},
        {{"HLGetContactnameExt", "function HLGetContactnameExt(contact_nr: string; showdescription: boolean): string",
          "Get name of contact with description from database"},
         within([](const Args& a, const THLRPContext& c) {
             // The signature names no default for the description; left out, it counts as false.
             return HLGetContactnameExt(S(a, 0), B(a, 1, false), false, false, false, ConnectionOf(c));
         })},
        {{"HLGetContactname", "function HLGetContactname(contact_nr: string): string",
          "Get name of contact from database"},
         within([](const Args& a, const THLRPContext& c) {
             // The same call as HLGetContactnameExt with the description switched off, so both
             // functions give one contact the same name.
             return HLGetContactnameExt(S(a, 0), false, false, false, false, ConnectionOf(c));
         })},
        {{"HLGetContactAddress", "function HLGetContactAddress(contact_nr: string): string",
          "Get contact address from database"},
         within([](const Args& a, const THLRPContext& c) {
             return HLGetContactAddress(S(a, 0), "\r\n", false, true, ConnectionOf(c));
         })},
        {{"HLGetContactAddressWithoutName", "function HLGetContactAddressWithoutName(contact_nr: string): string",
          "Get contact address from database without clientname or contactname"},
         within([](const Args& a, const THLRPContext& c) {
             return HLGetContactAddressWithoutName(S(a, 0), "\r\n", false, ConnectionOf(c));
         })},
        {{"HLGetContactVATID", "function HLGetContactVATID(contact_nr: string): string",
          "Get VAT-ID of contact from database"},
         within([](const Args& a, const THLRPContext& c) {
             // The VAT ID is stored with the client, not with the contact, hence the join. A
             // contact that belongs to no client yields no row and so an empty text.
             return LookupText(
                 ConnectionOf(c),
                 "select c.vatid from contacts ct, clients c where ct.contact_nr = :nr and ct.client_nr = c.client_nr",
                 S(a, 0));
         })},
        {{"HLGetContacttypeText", "function HLGetContacttypeText(contacttype: integer): string",
          "Get text of contacttype"},
         text([](const Args& a) { return HLGetContacttypeText(I(a, 0)); })},
        {{"HLClientGetMainContact_Nr", "function HLClientGetMainContact_Nr(client_nr: string): string",
          "Get main contact of client"},
         within(
             [](const Args& a, const THLRPContext& c) { return HLClientGetMainContact_Nr(S(a, 0), ConnectionOf(c)); })},
        {{"HLProjectGetMainContact_Nr", "function HLProjectGetMainContact_Nr(project_nr: string): string",
          "Get main contact of project"},
         within([](const Args& a, const THLRPContext& c) {
             return HLProjectGetMainContact_Nr(S(a, 0), ConnectionOf(c));
         })},
        {{"HLClientGetContact_Nr", "function HLClientGetContact_Nr(client_nr: string; contacttype: integer): string",
          "Get client contact by contacttype"},
         within([](const Args& a, const THLRPContext& context) {
             THLADConnection* c = ConnectionOf(context);
             // Needs two parameters, which LookupText cannot bind, so its guards are repeated
             // here. The empty result is written as std::string() because the lambda's return type
             // is deduced and every return has to agree on it.
             if (!c || !c->Connected() || HLCheckGuidEmpty(S(a, 0))) return std::string();
             THLADQuery q(c);
             // Contacts with a storniert value are left out. The active column may be null, and
             // null counts as active: the bare test active <> 0 would drop such rows, since a
             // comparison with null is not true in SQL.
             q.SQL =
                 "select contact_nr from contacts where client_nr = :nr and contacttype = :kind and storniert is null"
                 " and (active is null or active <> 0)";
             q.Params.Add("nr", Variant(S(a, 0)));
             // A missing contact type is read as 0 and searched for as that type.
             q.Params.Add("kind", Variant(I(a, 1)));
             q.Open();
             // The first row delivered decides; no match gives an empty text, which the other
             // contact functions can be handed in turn.
             return q.Eof() ? std::string() : q.Fields(0).Value().AsString();
         })},
        {{"HLGetClientNrFromProject", "function HLGetClientNrFromProject(project_nr: string): string",
          "Get client_nr of a project"},
         within(
             [](const Args& a, const THLRPContext& c) { return HLGetClientNrFromProject(S(a, 0), ConnectionOf(c)); })},
        {{"HLGetUsername",
          "function HLGetUsername(user_nr: string; ShowPersNr: boolean = true; ShortenFirstName: boolean = true): "
          "string",
          "Get Username from database"},
         within([](const Args& a, const THLRPContext& c) {
             // Takes the user as well as the connection. A report without a user passes the shared
             // empty one, so the call receives a valid reference either way.
             return HLGetUsername(UserOf(c), S(a, 0), B(a, 1, true), B(a, 2, true), true, ConnectionOf(c));
         })},
        {{"HLGetAnonymousUsername", "function HLGetAnonymousUsername(username: string; number: integer): string",
          "Get anonymous Username"},
         text([](const Args& a) { return HLGetAnonymousUsername(S(a, 0), I(a, 1)); })},
        {{"HLGetProjectname",
          "function HLGetProjectname(project_nr: string; IncludeClientname: boolean = true; IncludeProjectnumber: "
          "boolean = True): string",
          "Get projectname from database"},
         within([](const Args& a, const THLRPContext& c) {
             return HLGetProjectname(S(a, 0), B(a, 1, true), B(a, 2, true), ConnectionOf(c));
         })},
        {{"HLGetWorkgroupname", "function HLGetWorkgroupname(workgroup_nr: string): string", "Get name of workgroup"},
         THLRPContextFunction([](const Args& a, const THLRPContext& context) {
             return Variant(ReportWorkgroupname(S(a, 0), context));
         })},
        {{"HLGetPricetablename", "function HLGetPricetablename(pricetable_id_nr: string): string",
          "Get name of pricelist"},
         within([](const Args& a, const THLRPContext& c) { return PricetableName(S(a, 0), c); })},
        {{"HLGetPricetablenameFromHierarchy",
          "function HLGetPricetablenameFromHierarchy(client_pricetable_id_nr, parentproject_pricetable_id_nr, "
          "project_pricetable_id_nr: string): string",
          "Get name of pricelist"},
         within(PricetableNameFromHierarchy)},
        {{"HLBuildAddressText",
          "function HLBuildAddressText(textualaddress: string; address1, address2: string; zip, city, country, state: "
          "string; Seperator: string = #13#10; replacequotes: boolean = false): string",
          "Build Address"},
         text([](const Args& a) {
             return HLBuildAddressText(S(a, 0), S(a, 1), S(a, 2), S(a, 3), S(a, 4), S(a, 5), S(a, 6));
         })},
        {{"HLBuildEmailText", "function HLBuildEmailText(email1, email2: string): string", "Build Email"},
         text([](const Args& a) { return HLBuildEmailText(S(a, 0), S(a, 1)); })},
        {{"HLBuildPhoneText", "function HLBuildPhoneText(phone1, phone2, mobile: string): string", "Build Phonenumber"},
         text([](const Args& a) { return HLBuildPhoneText(S(a, 0), S(a, 1), S(a, 2)); })},
        {{"HLBuildProjectname",
          "function HLBuildProjectname(clientname: string; mainprojectname: string; projectname: string; "
          "Projectnumber: string; Clientnumber: integer; MainProjectnumber: string): string",
          "Build projectname from different name parts"},
         text([](const Args& a) {
             return HLBuildProjectname(S(a, 0), S(a, 1), S(a, 2), S(a, 3), I(a, 4), S(a, 5), "", "");
         })},
        {{"HLBuildUsername",
          "function HLBuildUsername(firstname, lastname, title, nickname: string; persnr: integer = 0): string",
          "Build username from different name parts"},
         within([](const Args& a, const THLRPContext& context) {
             return HLBuildUsername(UserOf(context), S(a, 0), S(a, 1), S(a, 2), S(a, 3), I(a, 4), "", false, false);
         })},
        {{"HLBuildUsernameShort",
          "function HLBuildUsernameShort(firstname, lastname, title, nickname: string; persnr: integer = 0): string",
          "Build username from different name parts. Shorten firstname."},
         within([](const Args& a, const THLRPContext& context) {
             // Differs from HLBuildUsername in a single flag, the next to last. Any change to the
             // argument list concerns both rows.
             return HLBuildUsername(UserOf(context), S(a, 0), S(a, 1), S(a, 2), S(a, 3), I(a, 4), "", true, false);
         })},
        {{"HLBuildClientname", "function HLBuildClientname(clientname: string; clientid: integer = 0): string",
          "Build clientname from different name parts"},
         text([](const Args& a) { return HLBuildClientname(S(a, 0), I(a, 1)); })},
        {{"HLBuildContactname",
          "function HLBuildContactname(firstname, lastname: string; salutation: integer; title: string; description: "
          "string): string",
          "Build contactname from different name parts"},
         text([](const Args& a) { return HLBuildContactname(S(a, 0), S(a, 1), I(a, 2), S(a, 3), "", -1, S(a, 4)); })},
        {{"HLBuildContactnameShort",
          "function HLBuildContactnameShort(firstname, lastname: string; salutation: integer; title: string): string",
          "Build contactname from different name parts. Firstname and Salutation will be shortened."},
         text([](const Args& a) { return HLBuildContactnameShort(S(a, 0), S(a, 1), I(a, 2), S(a, 3)); })},
        {{"HLGetSecuritytext",
          "function HLGetSecuritytext(securitylevel: integer; emptywhennone: Boolean = false): string",
          "Get text of securitylevel"},
         text([](const Args& a) { return HLGetSecuritytext(I(a, 0), B(a, 1, false)); })},
        {{"HLGetFulltimestampmodeText", "function HLGetFulltimestampmodeText(fulltimestampmode: integer): string",
          "Get text of fulltimestampmode"},
         text([](const Args& a) { return HLGetFulltimestampmodeText(I(a, 0), 0, 0, 0); })},
        {{"HLGetLoginmodetext", "function HLGetLoginmodetext(loginmode: integer): string", "Get text of Loginmode"},
         text([](const Args& a) { return HLGetLoginmodetext(I(a, 0)); })},
        {{"HLGetAccountmodetext", "function HLGetAccountmodetext(accountmode: integer): string",
          "Get text of Accountmode"},
         text([](const Args& a) { return HLGetAccountmodetext(I(a, 0)); })},
        {{"HLGetDocumenttypetext", "function HLGetDocumenttypetext(securitylevel: integer): string",
          "Get text of documenttype"},
         text([](const Args& a) { return HLGetDocumenttypetext(I(a, 0)); })},
        {{"HLGetPrioritytext", "function HLGetPrioritytext(priority: integer): string", "Get text of priority"},
         text([](const Args& a) { return HLGetPrioritytext(I(a, 0)); })},
        {{"HLGetTimestampStateText", "function HLGetTimestampStateText(timestampstate: integer): string",
          "Get text of timestamp state"},
         text([](const Args& a) { return HLGetTimestampStateText(I(a, 0)); })},
        {{"HLGetQuoteStateText", "function HLGetQuoteStateText(state: integer): string", "Get text of quote state"},
         text([](const Args& a) { return HLGetQuoteStateText(I(a, 0)); })},
        {{"HLGetCallTypeStringPast", "function HLGetCallTypeStringPast(calltype: integer): string",
          "Get text of calltype"},
         text([](const Args& a) { return HLGetCallTypeStringPast(I(a, 0) != 0); })},
        {{"HLGetReminderleveltext", "function HLGetReminderleveltext(invoicereminderlevel: integer): string",
          "Get text of invoice reminder level"},
         text([](const Args& a) { return HLGetReminderleveltext(I(a, 0)); })},
        {{"HLGetEscalationstateText",
          "function HLGetEscalationstateText(escalationstate: integer; emptywhennone: Boolean = false): string",
          "Get text of escalation state"},
         text([](const Args& a) { return HLGetEscalationstateText(I(a, 0), B(a, 1, false)); })},
        {{"HLGetProjectstateText", "function HLGetProjectstateText(projectstate: integer): string",
          "Get text of projectstate"},
         text([](const Args& a) { return HLGetProjectstateText(I(a, 0)); })},
        {{"HLGetTaskstateText", "function HLGetTaskstateText(taskstate: integer): string", "Get text of taskstate"},
         text([](const Args& a) { return HLGetTaskstateText(I(a, 0)); })},
        {{"HLReminderGetObjectnameFromTablename",
          "function HLReminderGetObjectnameFromTablename(tablename: string): string", "Get text of reminder object"},
         text([](const Args& a) { return HLReminderGetObjectnameFromTablename(S(a, 0), true); })},
        {{"WTVacationrequestGetApprovementstatename",
          "function WTVacationrequestGetApprovementstatename(approvementstate: integer): string",
          "Build Approvementstatename"},
         text([](const Args& a) { return VacationStateText(I(a, 0)); })},
        {{"HLMinutesToTimeString", "function HLMinutesToTimeString(minuten: Integer): string",
          "Render minutes to time"},
         within(
             [](const Args& a, const THLRPContext& c) { return I(a, 0) == 0 ? std::string() : TimeText(I(a, 0), c); })},
        {{"HLMinutesToTimeStringDecimal",
          "function HLMinutesToTimeStringDecimal(minuten: Integer; Decimals: integer): string",
          "Render minutes to time decimal"},
         text([](const Args& a) {
             // Zero minutes, and so a missing value too, print as an empty text, which leaves the
             // cell of a report blank. The template's number of decimals is passed for both of the
             // last two parameters, where TimeText passes -1 and the user's digits; the user's
             // settings play no part here.
             return I(a, 0) == 0 ? std::string() : HLMinutesToTimeStringDecimal(I(a, 0), false, I(a, 1), I(a, 1));
         })},
        {{"HLMinutesToTimeStringNotDecimal", "function HLMinutesToTimeStringNotDecimal(minuten: Integer): string",
          "Render minutes to time"},
         text([](const Args& a) { return I(a, 0) == 0 ? std::string() : HLMinutesToTimeStringNotDecimal(I(a, 0)); })},
        {{"WTHoursToTimeString", "function WTHoursToTimeString(hours: Single): string", "Render hours to time"},
         text([](const Args& a) {
             // The same blank for zero as in the minute functions, but the comparison is with the
             // unrounded hours: a tiny amount other than 0 is still formatted.
             return D(a, 0) == 0 ? std::string() : WTFormatHours(wtddmTime, false, true, D(a, 0), 2);
         })},
        {{"HLTimeToMinutes", "function HLTimeToMinutes(atime: TDatetime): integer", "Render time to minutes"},
         [](const Args& a) { return Variant(static_cast<std::int64_t>(T(a, 0) == 0 ? 0 : HLTimeToMinutes(T(a, 0)))); }},
        {{"HLWeekOf", "function HLWeekOf(itemdate: TDateTime): integer", "Get week number from date"},
         [](const Args& a) { return Variant(static_cast<std::int64_t>(CalcISOWeekNumber(T(a, 0)))); }},
        {{"HLWeekNo", "function HLWeekNo(itemdate: TDateTime): integer", "Get week number from date"},
         [](const Args& a) { return Variant(static_cast<std::int64_t>(CalcISOWeekNumber(T(a, 0)))); }},
        {{"HLWeekStart", "function HLWeekStart(itemdate: TDateTime): TDateTime",
          "Get the date of the first day of the week of the itemdate"},
         [](const Args& a) { return Variant::FromDateTime(DateOf(GetWeekStart(T(a, 0)))); }},
        {{"HLCheckGuidNotEmpty", "function HLCheckGuidNotEmpty(guid_nr: string): boolean",
          "Check if Guid is not empty"},
         [](const Args& a) { return Variant(HLCheckGuidNotEmpty(S(a, 0))); }},
        {{"HLCheckGuidEmpty", "function HLCheckGuidEmpty(guid_nr: string): boolean", "Check if Guid is empty"},
         [](const Args& a) { return Variant(HLCheckGuidEmpty(S(a, 0))); }},
        {{"HLRoundCurrencySwiss", "function HLRoundCurrencySwiss(value: currency): currency", "Round value to 0,05"},
         [](const Args& a) { return Variant(HLRoundCurrencySwiss(C(a, 0))); }},
        {{"HLFormatCurrency", "function HLFormatCurrency(value: currency; currency_lcid: integer): string",
          "Format Currency with different local_id"},
         text([](const Args& a) { return HLFormatCurrencyTwoDecimals(I(a, 1), true, C(a, 0)); })},
        {{"HLFormatCurrencyNumber",
          "function HLFormatCurrencyNumber(value: currency; currency_lcid: integer; maxdecimals: integer = 2): string",
          "Format an amount as the currency of local_id does, without its symbol"},
         text([](const Args& a) { return HLFormatCurrencyNumber(I(a, 1), a.size() > 2 ? I(a, 2) : 2, C(a, 0)); })},
        {{"HLGetCurrency", "function HLGetCurrency(currency_lcid: integer): string",
          "Get Currency of local_id (Symbol)"},
         text([](const Args& a) { return HLGetCurrency(I(a, 0)); })},
        {{"HLGetCurrencyText", "function HLGetCurrencyText(currency_lcid: integer): string",
          "Get Currency of local_id (Text)"},
         text([](const Args& a) { return HLGetCurrencyText(I(a, 0)); })},
        {{"HLFormatCurrencyQRCode", "function HLFormatCurrencyQRCode(value: currency; currency_lcid: integer): string",
          "Format Currency with different local_id to use in a QRCode. EG. \"EUR12.50"},
         text([](const Args& a) { return HLFormatCurrencyQRCode(CurrencyTextOf(A(a, 1)), C(a, 0)); })},
        {{"HLBuildGiroCode",
          "function HLBuildGiroCode(Value: Currency; CurrencyString: string; BIC: string; Receipient: string; IBAN: "
          "string; reference: string; purpose: string; hintforuser: string): string",
          "Format a QRCode-String for GiroCode"},
         text([](const Args& a) {
             // The currency is passed on as the template gives it. Unlike HLFormatCurrencyQRCode,
             // which goes through CurrencyTextOf, nothing here turns a locale identifier into a
             // code.
             return HLBuildGiroCode(C(a, 0), S(a, 1), S(a, 2), S(a, 3), S(a, 4), S(a, 5), S(a, 6), S(a, 7));
         })},
        {{"HLBuildQRRechnungSchweiz",
          "function HLBuildQRRechnungSchweiz(Value: Currency; CurrencyString: string; IBAN: string; EmpfaengerName, "
          "EmpfaengerAddress1, EmpfaengerAddress2, EmpfaengerLand: string; ZahlungspflichtigerName, "
          "ZahlungspflichtigerAddress1, ZahlungspflichtigerAddress2, ZahlungspflichtigerLand: string; purpose: "
          "string): string",
          "Format a QRCode-String for Swiss QRRechnung"},
         text([](const Args& a) {
             // The order of the arguments is the contract with the templates: 0 amount, 1
             // currency, 2 IBAN, 3 to 6 the payee, 7 to 10 the payer, 11 the purpose. All but the
             // first are texts, so the compiler would not notice two of them being swapped.
             return HLBuildQRRechnungSchweiz(C(a, 0), S(a, 1), S(a, 2), S(a, 3), S(a, 4), S(a, 5), S(a, 6), S(a, 7),
                                             S(a, 8), S(a, 9), S(a, 10), S(a, 11));
         })},
        {{"HLFormatQRReferenceESR",
          "function HLFormatQRReferenceESR(reference: string; addmodulo10: boolean; addspaces: boolean): string",
          "Format ESR-Reference"},
         within([](const Args& a, const THLRPContext& c) {
             // A fourth argument is the participant number, else the system's.
             return HLFormatQRReferenceESR(S(a, 0), B(a, 1, true), B(a, 2, true),
                                           a.size() > 3 ? S(a, 3) : SystemValue(c, &TSysConfiguration::company_besr));
         })},
        {{"HLFormatQRReferenceISO11649", "function HLFormatQRReferenceISO11649(reference: string): string",
          "Format ISO-Reference"},
         text([](const Args& a) { return HLFormatQRReferenceISO11649(S(a, 0)); })},
        {{"HLFormatQRReferenceISO11649NoSpaces",
          "function HLFormatQRReferenceISO11649NoSpaces(reference: string): string", "Format ISO-Reference"},
         text([](const Args& a) { return HLFormatQRReferenceISO11649NoSpaces(S(a, 0)); })},
        {{"HLFormatQRBetrag", "function HLFormatQRBetrag(value: extended): string", "Format QR Betrag"},
         text([](const Args& a) { return HLFormatQRBetrag(C(a, 0)); })},
        {{"HLFormatQRIBAN", "function HLFormatQRIBAN(qriban: string): string", "Format QR-IBAN"},
         text([](const Args& a) { return HLFormatQRIBAN(S(a, 0)); })},
        {{"HLFormatIBAN", "function HLFormatIBAN(iban: string): string", "Format IBAN"},
         text([](const Args& a) { return HLFormatIBAN(S(a, 0)); })},
    };
}

// Holds the descriptions for the whole run of the program. As a static inside a function it is
// created on first use and does not depend on the order in which other files' globals are set up.
// It is empty until registration has filled it and is not written to afterwards.
std::vector<THLFRFunctionInfo>& List() {
    static std::vector<THLFRFunctionInfo> list;
    return list;
}

} // namespace

// May be called any number of times and from several threads: the first call registers, and calls
// arriving meanwhile wait until it has finished, so none returns with the library half registered.
void HLFRRegisterFunctions() {
    static std::once_flag once;
    std::call_once(once, [] {
        // The table is a temporary that lives until the loop ends. The entries are taken by
        // non-const reference so that both halves can be moved out of them.
        for (Entry& e : Library()) {
            // The name is read from Info here, so this call has to come before the next line,
            // which moves Info away.
            HLRPRegisterContextFunction(e.Info.Name, std::move(e.Function));
            List().push_back(std::move(e.Info));
        }
    });
}

// Registers first, so a caller gets the complete list without having to call HLFRRegisterFunctions
// beforehand. The entries stand in the order of the table in Library, and the reference stays
// valid because the list is static.
const std::vector<THLFRFunctionInfo>& HLFRFunctionList() {
    HLFRRegisterFunctions();
    return List();
}

} // namespace hl
