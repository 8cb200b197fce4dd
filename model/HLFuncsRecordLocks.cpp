/*
 * Decides whether a record may be written, or a time measurement started or stopped, and answers
 * with a status and a German message instead of raising an error. HLRecordWriteRefusal picks the
 * rules by route name; they compare the record before and after the write, and the first lock that
 * applies gives the answer, so the order of the checks decides which message the user sees. An
 * empty refusal means the write may go on. Stored time entries share one set of locks between
 * ordinary writes and the stop of a running entry. The code changes no data: it only reads project
 * states, names and read-only flags on the caller's connection.
 */
#include "model/HLFuncsRecordLocks.h"
#include "funcs/HLFuncsRights.h"

#include "core/HLFuncsPassword.h"
#include "core/HLRunTime.h"
#include "data/HLConfigSys.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsStateTexts.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/HLFuncsProjectChecks.h"
#include "model/HLObject.h"

#include <string_view>
#include <utility>

namespace hl {

namespace {

const std::string kArchivedText =
    "Dieser Zeitstempel wurde bereits in einem Buchungsarchiv festgeschrieben und kann nicht mehr geändert werden.";
const std::string kArchivedDeleteText = "Zeitstempel im Buchungsarchiv können nicht gelöscht werden.";
const std::string kBilledText = "Dieser Zeitstempel wurde bereits abgerechnet und kann nicht mehr geändert werden.";
const std::string kAccountStateText = "Sie haben nicht das Recht den Abrechnungsstatus von Zeitstempeln zu ändern.";
const std::string kClosedProjectText = "Sie können nur Zeiten auf Projekte buchen die noch nicht abgeschlossen sind.";
const std::string kProjectStateText = "Sie haben nicht das Recht den Status eines Projekts zu ändern.";
const std::string kArchiveProjectsText = "Sie haben nicht das Recht Projekte zu archivieren.";
const std::string kProjectsOfOthersText = "Sie haben nicht das Recht Projekte anderer Projektleiter zu löschen.";
const std::string kTaskToOthersText = "Sie haben nicht das Recht Aufgaben an andere Mitarbeiter zu senden.";
const std::string kInvoiceLockText = "Rechnung ist schreibgeschützt";
const std::string kQuoteLockText = "Angebot ist Schreibgeschützt";

THLRecordRefusal Refuse(int status, const std::string& text) {
    return {status, text};
}

// A member that is unknown or not a text gives an empty string rather than an error. A misspelt
// name would therefore look the same before and after, and the rule built on it would not apply.
std::string Text(const THLObject& record, std::string_view member) {
    const THLFieldDef* f = record.DataTypeInfo().FindField(member);
    return f && f->Kind == THLFieldKind::Text ? f->TextOf(record.DataFields()) : std::string();
}
// The counterpart for numbers and dates, with 0 for an unknown or text member. Ordinals are
// widened to double so that states and dates compare in the same way.
double Number(const THLObject& record, std::string_view member) {
    const THLFieldDef* f = record.DataTypeInfo().FindField(member);
    if (!f || f->Kind == THLFieldKind::Text) return 0;
    return f->IsOrdinal() ? static_cast<double>(f->OrdinalOf(record.DataFields())) : f->FloatOf(record.DataFields());
}

// Two keys that both count as empty are the same, even when they are written differently, so
// clearing a reference that was already empty is no change.
bool SameNr(const std::string& a, const std::string& b) {
    return SameText(a, b) || (HLCheckGuidEmpty(a) && HLCheckGuidEmpty(b));
}
// Nobody, or the user himself.
bool NobodyOrSelf(const std::string& userNr, const THLUserContext& user) {
    return HLCheckGuidEmpty(userNr) || SameText(userNr, user.UserNr);
}

// Whether the write changes nothing of the entry but its comment.
bool OnlyTheCommentChanges(const THLObject& before, const THLObject& after) {
    // Goes through the field definitions instead of a fixed list, so a member added to the type
    // later is locked for archived entries without a change here.
    for (const THLFieldDef& f : before.DataTypeInfo().Fields) {
        // the comment itself, and what the write stamps or the reader keeps for itself
        if (f.IsLocal() || SameText(f.Name, "comment") || SameText(f.Name, "lastchange")) continue;
        // Texts are compared as keys, because a reference may be empty in more than one form.
        const bool same = f.Kind == THLFieldKind::Text ? SameNr(Text(before, f.Name), Text(after, f.Name))
                                                       : Number(before, f.Name) == Number(after, f.Name);
        if (!same) return false;
    }
    return true;
}

// The locks of a stored entry: in a booking archive, billed (without the right to change the billing state), too old.
// An administrator changes the comment of an archived entry and nothing else of it.
THLRecordRefusal StoredEntryRefusal(THLRecordWrite write, const THLObject& before, const THLObject& after,
                                    const THLUserContext& user, const TSysConfiguration& sys, TDateTime today) {
    // The archive is asked first and settles the matter: for an archived entry the billing and age
    // locks below are not reached. An administrator who changes only the comment leaves here
    // without a refusal.
    if (HLCheckGuidNotEmpty(Text(before, "bookingarchive_nr"))) {
        if (write == THLRecordWrite::Delete) return Refuse(409, kArchivedDeleteText);
        if (!user.Admin || !OnlyTheCommentChanges(before, after)) return Refuse(409, kArchivedText);
        return {};
    }
    // State 2 is billed. The lock holds for deletions as well as edits, and the administrator flag
    // is not asked here, only the right.
    if (Number(before, "state") == 2 && !HLUserHasRightByRules(user, hlrights::ChangeAccountState))
        return Refuse(409, kBilledText);
    // Tests the start as stored, so an old entry cannot be brought back into the range by giving
    // it a later start.
    if (HLTimestampTooOld(Number(before, "FromTime"), today, sys, user.Admin))
        return Refuse(409, HLTimestampTooOldText(sys));
    return {};
}

THLRecordRefusal TimestampRefusal(THLRecordWrite write, const THLObject& before, const THLObject& after,
                                  const THLUserContext& user, const TSysConfiguration& sys, TDateTime today,
                                  THLADConnection& connection) {
    const bool accountState = HLUserHasRightByRules(user, hlrights::ChangeAccountState);
    // A new entry has no stored row that could be locked. For the others these locks come first,
    // and they are the only ones a deletion has to pass.
    if (write != THLRecordWrite::New)
        if (THLRecordRefusal stored = StoredEntryRefusal(write, before, after, user, sys, today)) return stored;
    if (write == THLRecordWrite::Delete) return {};
    if (write == THLRecordWrite::Edit) {
        // the comment of a billed entry, as the desktop's dialog leaves it to an administrator
        if (!user.Admin && Number(before, "state") == 2 && Text(after, "comment") != Text(before, "comment"))
            return Refuse(409, kBilledText);
        // an entry of an inactive project is only moved to another one
        const std::string own = Text(before, "project_nr");
        // Applies only while the entry stays on its project. Example: an entry on a project in
        // state 2 cannot be edited in place by a user without the administrator flag, but may move
        // to another project, which is then checked further down.
        if (HLCheckGuidNotEmpty(own) && SameNr(Text(after, "project_nr"), own)) {
            const int state = GetProjectState(own, connection);
            if (!HLTimeEditProjectActive(state, user.Admin))
                return Refuse(409, HLTimeEditProjectInactiveText(state, false));
        }
    }
    // The second age test takes the start to be written, so neither a new entry nor a moved one
    // can land before the limit.
    if (HLTimestampTooOld(Number(after, "FromTime"), today, sys, user.Admin))
        return Refuse(409, HLTimestampTooOldText(sys));
    // For a new entry, before holds the class defaults, so creating it with a state other than the
    // default needs the right too.
    if (Number(after, "state") != Number(before, "state") && !accountState) return Refuse(403, kAccountStateText);
    const std::string project = Text(after, "project_nr");
    // Only a project that the write newly assigns is asked, and an entry without a project passes.
    // An unchanged project was dealt with by the edit rule above.
    if ((write == THLRecordWrite::New || !SameNr(project, Text(before, "project_nr"))) &&
        HLCheckGuidNotEmpty(project) && !HLUserHasRightByRules(user, hlrights::TimestampsOnClosedProject) &&
        !CheckProjectStateOpenForTimestamps(nullptr, user, GetProjectState(project, connection), false))
        return Refuse(409, kClosedProjectText);
    return {};
}

THLRecordRefusal ProjectRefusal(THLRecordWrite write, const THLObject& before, const THLObject& after,
                                const THLUserContext& user) {
    // Without a leader the comparison with the user fails, so the right is needed then as well.
    if (write == THLRecordWrite::Delete)
        return SameText(Text(before, "incharge_nr"), user.UserNr) ||
                       HLUserHasRightByRules(user, hlrights::DeleteProjectsOfOthers)
                   ? THLRecordRefusal()
                   : Refuse(403, kProjectsOfOthersText);
    if (Number(after, "state") != Number(before, "state") && !HLUserHasRightByRules(user, hlrights::ChangeProjectState))
        return Refuse(403, kProjectStateText);
    // Compares the stored date values, so setting, lifting and changing the archive date all need
    // the right.
    if (Number(after, "archived") != Number(before, "archived") &&
        !HLUserHasRightByRules(user, hlrights::ArchiveProjects))
        return Refuse(403, kArchiveProjectsText);
    return {};
}

THLRecordRefusal TaskRefusal(THLRecordWrite write, const THLObject& before, const THLObject& after,
                             const THLUserContext& user) {
    if (write == THLRecordWrite::Delete) return {};
    const std::string to = Text(after, "user_nr");
    // Only a change of the recipient counts. Editing a task that already belongs to somebody else
    // passes, and so does taking it over or leaving it without a recipient.
    if (!SameNr(to, Text(before, "user_nr")) && !NobodyOrSelf(to, user) &&
        !HLUserHasRightByRules(user, hlrights::SendTodoToOtherUser))
        return Refuse(403, kTaskToOthersText);
    return {};
}

// Whether the invoice or quote of the key is stored read-only.
bool ReadOnlyDocument(const std::string& table, const std::string& keyColumn, const std::string& key,
                      THLADConnection& connection) {
    // Without a key there is no document that could be locked, so the query is spared.
    if (HLCheckGuidEmpty(key)) return false;
    THLDBParams p;
    p.Add("key", Variant(key));
    // Table and column names cannot be bound and are joined into the statement, so callers must
    // pass fixed names, as HLRecordWriteRefusal does; only the key is a parameter. A null flag
    // counts as writable.
    return HLDBOpenSQLFieldValue(&connection,
                                 "select count(*) from " + table + " where " + keyColumn +
                                     " = :key and isreadonly is not null and isreadonly <> 0",
                                 p, std::string(), 0, false) > 0;
}

} // namespace

// Examples: 1 and 104 are active, 2, 99 and 110 are not.
bool HLTimeEditProjectActive(int state, bool admin) {
    return admin || state < 2 || (state >= 100 && state <= 109);
}

std::string HLTimeEditProjectInactiveText(int state, bool changed) {
    return "Der Status dieses Projekts ist \"" + HLGetProjectstateText(state) + "\". " +
           (changed ? "Der Zeitstempel kann nach dem Speichern nicht mehr geändert werden."
                    : "Der Zeitstempel kann daher nicht geändert werden.");
}

bool HLTimestampTooOld(TDateTime dateFrom, TDateTime today, const TSysConfiguration& sys, bool admin) {
    // An entry without a start date has no age and is not limited.
    if (admin || dateFrom <= 0) return false;
    // Whole days are compared, so the time of day plays no part. Example with a range of 3 and
    // today 45000.6: the limit is 44997, an entry at 44997.1 still passes and one at 44996.9 is
    // too old. Exceeding either active range is enough.
    const TDateTime day = DateOf(dateFrom), base = DateOf(today);
    return (sys.ManualEntryRangeActive && day < base - sys.ManualEntryRange) ||
           (sys.EditTimesRangeActive && day < base - sys.EditTimesRange);
}

// The smallest of the active ranges: a range that is switched off limits nothing and must not be named.
std::string HLTimestampTooOldText(const TSysConfiguration& sys) {
    unsigned days = 0;
    // Needed because days starts at 0, which no range could undercut; the first active range is
    // taken whatever its size. Example: 30 and 7 both active give 7, but with the 7 switched off
    // the text names 30. With no active range it would name 0, so the text is meant for use after
    // HLTimestampTooOld said yes.
    bool any = false;
    for (const auto& [active, range] : {std::pair{sys.ManualEntryRangeActive, sys.ManualEntryRange},
                                        std::pair{sys.EditTimesRangeActive, sys.EditTimesRange}})
        if (active && (!any || range < days)) {
            days = range;
            any = true;
        }
    return "Zeiten können nur " + std::to_string(days) + " Tage rückwirkend bearbeitet werden.";
}

THLRecordRefusal HLRecordWriteRefusal(const std::string& route, THLRecordWrite write, const THLObject& before,
                                      const THLObject& after, const THLUserContext& user, const TSysConfiguration& sys,
                                      TDateTime today, THLADConnection& connection) {
    if (route == "timestamp") return TimestampRefusal(write, before, after, user, sys, today, connection);
    if (route == "project") return ProjectRefusal(write, before, after, user);
    if (route == "task") return TaskRefusal(write, before, after, user);
    const bool invoice = route == "invoice" || route == "invoiceitem";
    // A route without rules here gets no refusal, so a new record type stays unlocked until it is
    // added.
    if (!invoice && route != "quote" && route != "quoteitem") return {};
    const std::string table = invoice ? "invoices" : "quotes";
    // The same member name serves as the document's own key and as an item's reference to its
    // document, so one lookup fits both.
    const std::string key = invoice ? "invoice_nr" : "quote_nr";
    const std::string& text = invoice ? kInvoiceLockText : kQuoteLockText;
    const bool item = route == "invoiceitem" || route == "quoteitem";
    // A document's own flag as stored; an item by the document it is in, before and after the write.
    if (write != THLRecordWrite::New && ReadOnlyDocument(table, key, Text(before, key), connection))
        return Refuse(409, text);
    // An item may change its document, so the target is asked too. Example: moving an item from an
    // open quote to a read-only one passes the first test and is refused here. For the document
    // itself only the stored flag counts, so the write that sets the flag goes through.
    if (item && write != THLRecordWrite::Delete && ReadOnlyDocument(table, key, Text(after, key), connection))
        return Refuse(409, text);
    return {};
}

THLRecordRefusal HLTimeStartRefusal(const std::string& projectNr, const THLUserContext& user,
                                    THLADConnection& connection) {
    // Time may be measured without a project; a key that finds no row below gives no refusal
    // either.
    if (HLCheckGuidEmpty(projectNr)) return {};
    THLDBParams p;
    p.Add("p", Variant(projectNr));
    const THLDBQueryPtr q =
        HLDBOpenSql(&connection, "select timeaccount, archived, state from projects where project_nr = :p", p, false);
    if (!q || q->Eof()) return {};
    // A null time account counts as not enabled, while a null or zero archive date means not
    // archived.
    const bool account = !q->Fields(0).IsNull() && q->Fields(0).AsInteger() != 0;
    const bool archived = !q->Fields(1).IsNull() && q->Fields(1).AsDateTime() != 0;
    const int state = q->Fields(2).IsNull() ? 0 : q->Fields(2).AsInteger();
    // The project name is looked up only when a refusal is built, which spares the lookup for a
    // permitted start.
    const auto named = [&](const char* text) {
        return Refuse(409, Format(text, HLGetProjectname(projectNr, true, true, &connection)));
    };
    // The order decides the message: an archived project without a time account is reported for
    // the missing account.
    if (!account) return named("Das Projekt \"%s\" wurde nicht als Zeitkonto freigeschaltet");
    if (archived) return named("Das Projekt \"%s\" wurde bereits archiviert und kann nicht mehr gestartet werden.");
    // Billed projects are refused before the user's rights come into play, so this holds for
    // everyone.
    if (state == 5) return named("Das Projekt \"%s\" wurde bereits abgerechnet und kann nicht mehr gestartet werden.");
    if (!CheckProjectStateOpenForTimestamps(nullptr, user, state, false))
        return Refuse(409, "Sie können nur Projekte aktivieren die sich im Status \"Läuft\" oder \"Pause\" befinden.");
    return {};
}

THLRecordRefusal HLTimeStopRefusal(const THLObject& running, const THLUserContext& user, const TSysConfiguration& sys,
                                   TDateTime today) {
    // The stop writes the entry's end: an archived entry is kept for the administrator too, whose exemption there is
    // the comment alone.
    if (HLCheckGuidNotEmpty(Text(running, "bookingarchive_nr"))) return Refuse(409, kArchivedText);
    // The same record stands on both sides, which would look like a change of the comment at most
    // and let an administrator through on an archived entry; that is why the archive is tested
    // beforehand. What remains here are the billing and age locks.
    return StoredEntryRefusal(THLRecordWrite::Edit, running, running, user, sys, today);
}

} // namespace hl
