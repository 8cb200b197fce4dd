/*
 * Turns one typed line into a task, project, history entry, note or project item, and builds the
 * matching preview texts. Each add checks text, rights and target, fills a record and writes it;
 * an exit before the write succeeds returns an empty result, so an empty number means nothing was
 * made. All kinds but the project send the line through Parse, which separates date, time or count
 * from the text. Previews parse silently and take the target as const, while the task, history and
 * note adds also write values back into it. User, rights and connection come from the target's
 * context through the small helpers at the top.
 */
#include "ui/lists/widgets/qdHLQuickEntryAdd.h"

#include "core/HLException.h"
#include "core/HLFuncsPassword.h"
#include "core/HLFuncsQuickEntry.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsGUID.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLConfigSys.h"
#include "data/HLConfigUser.h"
#include "data/HLFuncsDBCore.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsLookups.h"
#include "funcs/HLFuncsNumbers.h"
#include "funcs/HLFuncsRequestContext.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/HLFuncsProjectChecks.h"
#include "model/HLFuncsProjectOps.h"
#include "model/HLFuncsTaskHistory.h"
#include "model/HLItemChanged.h"
#include "model/HLObjectsInvoices.h"
#include "model/HLObjectsNotes.h"
#include "model/HLObjectsTasks.h"
#include "ui/lists/qdHLPickerSQL.h"

namespace hl {

namespace {

// Shared by the adds and the previews, so the hint already shows the wording with which the add
// would refuse.
constexpr const char* kNoProject = "Bitte wählen Sie erst ein Projekt";
constexpr const char* kNoTarget = "Bitte wählen Sie erst einen Kunden oder ein Projekt.";
constexpr const char* kCaption = "Schnellerfassung";

bool Set(const std::string& guid) {
    return !HLCheckGuidEmpty(guid);
}

// The acting user, his rights and the connection: the owner's context's.
const THLUserContext& User(const THLQuickEntryTarget& target) {
    return HLContextUser(target.Context);
}

bool Right(const THLQuickEntryTarget& target, std::initializer_list<const char*> rights) {
    return HLQuickEntryHasRight(target.Context, rights);
}

// The add functions dereference the result, so a target used for adding must yield a connection;
// the previews only pass the pointer on.
THLADConnection* Connection(const THLQuickEntryTarget& target) {
    return HLContextConnection(target.Context, target.Connection);
}

// Falls back without storing the choice, unlike HLQuickAddTask, which writes the acting user into
// the target.
std::string OrActing(const THLQuickEntryTarget& target) {
    return target.User_Nr.empty() ? User(target).UserNr : target.User_Nr;
}

// The parsed line: the remaining text and what was recognised in it. A date that does not exist is reported
// and nothing is made.
struct TParsed {
    bool Ok = true;
    std::string Text;
    // 0 stands for no date found; callers test for > 0 before they prefer it to a preset date or
    // to now.
    TDateTime Date = 0;
    // 0 stands for no count found; a free project item then gets quantity 1.
    int Count = 0;
};

// Selects the parsers that run: one combined call for date and time, separate calls for day and
// time, or a count followed by the combined call.
enum class TParse { DateTime, DateAndTime, CountAndDateTime };

// Each parser works on the text the previous one left in p.Text, so their order matters. Without
// useAutoReplace the line is only trimmed and date and count stay 0. Previews pass report = false,
// because a half-typed date must not open a message on each keystroke.
TParsed Parse(const std::string& line, bool useAutoReplace, TParse what, bool report) {
    TParsed p;
    p.Text = line;
    if (useAutoReplace) {
        try {
            // Runs before the date is looked for; this kind then continues into the else branch
            // below.
            if (what == TParse::CountAndDateTime) p.Count = HLParseQuickEntryCount(p.Text, true);
            if (what == TParse::DateAndTime) {
                const TDateTime day = HLParseQuickEntryDate(p.Text, true);
                const TDateTime time = HLParseQuickEntryTimeAt(p.Text, true);
                // TDateTime counts days with the time of day as the fraction, so a day of 45000
                // plus a time of 0.5 is noon of that day.
                p.Date = day + time;
            } else {
                p.Date = HLParseQuickEntryDateTime(p.Text, true);
            }
        } catch (const EConvertError& e) {
            // The date is still 0 here because its assignment was not reached. The adds stop on
            // this flag; the previews do not look at it and simply show no typed date.
            p.Ok = false;
            if (report) HLShowErrorMessage(e.what(), kCaption);
        }
    }
    // Taking a date or count out of the line can leave blanks at either end.
    p.Text = Trim(p.Text);
    return p;
}

std::string DateLine(const char* label, TDateTime value) {
    return std::string(label) + " " + FormatDateTime("dddd, ", value) + FormatDateTime("dd.mm.yyyy hh:nn", value);
}

// The task category: the given one or the user's default when it exists and is not deleted, else the empty GUID.
std::string TaskCategory(const THLQuickEntryTarget& target) {
    // The user's default is consulted only when the target's string is empty, and the settings
    // pointer may be null. A category that fails the lookup does not stop the add: the task is
    // saved without one.
    std::string category = target.Category_Nr;
    if (category.empty())
        if (const TConfiguration* settings = HLContextUserSettings(target.Context))
            category = settings->TodoDefaultCategory_Nr;
    if (!Set(category)) return std::string(HLEmptyGuid);
    THLDBParams p;
    p.Add("category", Variant(category));
    // Counting gives 0 for an unknown category as well as for a cancelled one, so both end in the
    // same fallback.
    const int count = HLDBOpenSQLFieldValue(
        Connection(target),
        "select count(*) as anzahl from todocategory where storniert is null and todocategory_nr = :category", p,
        std::string("anzahl"), 0, true);
    return count > 0 ? category : std::string(HLEmptyGuid);
}

// For tasks only: starting needs a project besides the right. HLQuickAddProject checks just the
// right, since the new project is itself what gets started.
bool CanStart(const THLQuickEntryTarget& target, const char* right) {
    return Set(target.Project_Nr) && Right(target, {right});
}

} // namespace

// One matching right is enough; an empty list gives false.
bool HLQuickEntryHasRight(const std::shared_ptr<const THLDesktopContext>& context,
                          std::initializer_list<const char*> rights) {
    for (const char* right : rights)
        if (HLContextHasRight(context, right)) return true;
    return false;
}

// The comparison is made on the trimmed line, so a placeholder with blanks around it is refused as
// well.
bool HLQuickEntryHasText(const std::string& line) {
    const std::string trimmed = Trim(line);
    return !trimmed.empty() && trimmed != HLQuickEntryPlaceholder;
}

// --- task --------------------------------------------------------------------------------------------------------

THLQuickEntryAdded HLQuickAddTask(const std::string& line, bool useAutoReplace, THLQuickEntryTarget& target,
                                  bool autoStart) {
    // Missing text or a missing right ends silently; a missing project is reported below, because
    // the user can correct that.
    if (!HLQuickEntryHasText(line) || !Right(target, {hlrights::NewTodo})) return {};
    if (!Set(target.Project_Nr)) {
        HLShowWarningMessageOnForm(target.Owner,
                                   "Sie müssen erst ein Projekt wählen für welches Sie die Aufgabe "
                                   "anlegen wollen.",
                                   "Eingabeprüfung");
        return {};
    }
    if (!CheckProjectOpenForTasks(target.Owner, target.Project_Nr, true, *Connection(target))) return {};
    const TParsed parsed = Parse(line, useAutoReplace, TParse::DateTime, true);
    if (!parsed.Ok) return {};
    // Stored in the target, not just in the record, so later adds and previews with the same
    // target keep this user.
    if (target.User_Nr.empty()) target.User_Nr = User(target).UserNr;
    // Declared before the record object built from it, so it is destroyed after it.
    THLUserRequest acting(User(target), *Connection(target));
    THLObjectTaskDB task(acting);
    THLTaskData& t = task.fields;
    // The number is made here rather than read back, so the reminder and the result can use it
    // after the write.
    t.todo_nr = CreateGUIDString();
    t.creator_nr = User(target).UserNr;
    t.project_nr = target.Project_Nr;
    t.user_nr = target.User_Nr;
    // A due date preset by the screen wins over a typed one, the reverse of history and notes.
    // With neither, it stays 0 and no reminder is made.
    t.datedue = target.DateDue > 0 ? target.DateDue : parsed.Date;
    t.subject = parsed.Text;
    t.priority = target.Priority;
    t.taskstate = target.TaskState;
    t.todocategory_nr = TaskCategory(target);
    // A task users enter for themselves counts as read at once; one for somebody else stays
    // unread.
    if (t.user_nr == User(target).UserNr) t.dateread = Now();
    // WriteToDB reports success as 0. The reminder follows only then, so a failed write leaves
    // none behind for a task that does not exist.
    if (task.WriteToDB(true) != 0) return {};
    // 5.0 / (24 * 60) is five minutes as a fraction of a day, about 0.0035. The 5.0 matters:
    // integer division would give 0.
    if (t.datedue > 0)
        CreateReminder(User(target), "todo", t.todo_nr, t.subject, t.datedue, 5.0 / (24 * 60), "Aufgabe ist fällig",
                       t.user_nr, 0, *Connection(target));
    return {t.todo_nr, autoStart && CanStart(target, hlrights::StartTodos)};
}

// Picks the due date by the same rule as HLQuickAddTask, so hint and saved task agree; the two
// must be changed together.
std::string HLQuickTaskPreview(const std::string& line, bool useAutoReplace, const THLQuickEntryTarget& target) {
    const TParsed parsed = Parse(line, useAutoReplace, TParse::DateTime, false);
    return HLBuildQuickTaskHint(User(target), target.Project_Nr, target.User_Nr, target.Category_Nr, target.Priority,
                                target.DateDue > 0 ? target.DateDue : parsed.Date, Connection(target)) +
           "\r\n";
}

// --- project -----------------------------------------------------------------------------------------------------

THLQuickEntryAdded HLQuickAddProject(const std::string& line, THLQuickEntryTarget& target, bool autoStart) {
    // The line is not parsed for dates or counts: the whole trimmed text becomes the project name.
    const std::string name = Trim(line);
    // Any of the three rights passes here; the checks below then narrow by kind. A user with only
    // CreateSubProject gets through, but is stopped with a message when no parent is set.
    if (!HLQuickEntryHasText(line) ||
        !Right(target, {hlrights::CreateProject, hlrights::CreateMainProject, hlrights::CreateSubProject}))
        return {};
    const bool main = !Set(target.Parent_Project_Nr);
    if (main && !Right(target, {hlrights::CreateProject, hlrights::CreateMainProject})) {
        HLShowInfoMessageOnForm(target.Owner, "Sie dürfen keine Hauptprojekte anlegen.", "Rechtesystem", "",
                                "icoShield");
        return {};
    }
    if (!main && !Right(target, {hlrights::CreateProject, hlrights::CreateSubProject})) {
        HLShowInfoMessageOnForm(target.Owner, "Sie dürfen keine Unterprojekte anlegen.", "Rechtesystem", "",
                                "icoShield");
        return {};
    }
    // Unset client and parent values are reduced to empty strings first, so the name check and the
    // creation work with the same pair.
    const std::string client = Set(target.Client_Nr) ? target.Client_Nr : std::string();
    const std::string parent = main ? std::string() : target.Parent_Project_Nr;
    if (HLProjectnameExists(target.Owner, name, client, parent, "", true, *Connection(target))) return {};
    const TSysConfiguration* sys = HLContextSystemSettings(target.Context);
    // The operations context below takes the settings by dereferencing the pointer, so without
    // them no project can be created.
    if (!sys) return {};
    THLNewProject project;
    project.Name = name;
    project.ClientNr = client;
    project.ParentNr = parent;
    // Passed on as it stands; unlike for tasks and project items, there is no fallback to the
    // acting user here.
    project.InchargeNr = target.User_Nr;
    project.Teamproject = target.Teamproject;
    const std::string nr = CreateProject(THLOpsContext{*Connection(target), User(target), *sys, target.Owner}, project);
    if (nr.empty()) return {};
    return {nr, autoStart && Right(target, {hlrights::StartProjects})};
}

// Takes no line, since the hint depends only on the targets. An empty hint stays empty, without
// the line break, because the project edit disables its button on an empty preview.
std::string HLQuickProjectPreview(const THLQuickEntryTarget& target) {
    const std::string text = HLBuildQuickProjectHint(User(target), target.Client_Nr, target.Parent_Project_Nr,
                                                     target.User_Nr, Connection(target));
    return text.empty() ? text : text + "\r\n";
}

// --- history -----------------------------------------------------------------------------------------------------

THLQuickEntryAdded HLQuickAddHistory(const std::string& line, bool useAutoReplace, THLQuickEntryTarget& target) {
    if (!HLQuickEntryHasText(line) || !Right(target, {hlrights::NewHistory})) return {};
    if (!Set(target.Project_Nr)) {
        HLShowInfoMessageOnForm(target.Owner, kNoProject, kCaption, "", "icoInfo");
        return {};
    }
    const TParsed parsed = Parse(line, useAutoReplace, TParse::DateAndTime, true);
    if (!parsed.Ok) return {};
    // A typed date replaces the one in the target; without one, Itemdate stays as the screen or an
    // earlier add left it.
    if (parsed.Date > 0) target.Itemdate = parsed.Date;
    THLUserRequest acting(User(target), *Connection(target));
    THLObjectHistoryDB history(acting);
    THLHistoryData& h = history.fields;
    h.history_nr = CreateGUIDString();
    h.project_nr = target.Project_Nr;
    // Another user's number is used only with the right to edit others' history; otherwise the
    // entry silently goes to the acting user.
    h.user_nr = !target.User_Nr.empty() && Right(target, {hlrights::EditHistoryOfOthers}) ? target.User_Nr
                                                                                          : User(target).UserNr;
    h.itemdate = target.Itemdate > 0 ? target.Itemdate : Now();
    h.text = parsed.Text;
    if (history.WriteToDB(true) != 0) return {};
    return {h.history_nr, false};
}

std::string HLQuickHistoryPreview(const std::string& line, bool useAutoReplace, const THLQuickEntryTarget& target) {
    std::string text = "\\hsHistorieneintrag hinzufügen:\\he\r\n";
    if (!Set(target.Project_Nr)) return text + kNoProject;
    text += "Projekt " + HLGetProjectname(target.Project_Nr, true, true, Connection(target));
    // Names the user only where the add would write for somebody else, so the line also shows
    // whether the right took effect.
    if (!target.User_Nr.empty() && target.User_Nr != User(target).UserNr &&
        Right(target, {hlrights::EditHistoryOfOthers}))
        text += "\r\nName: " + HLGetUsername(User(target), target.User_Nr, false, false, true, Connection(target));
    const TParsed parsed = Parse(line, useAutoReplace, TParse::DateAndTime, false);
    // Same order as in the add, but the target stays unchanged. With neither date the line is left
    // out, while the add then uses the current time.
    const TDateTime date = parsed.Date > 0 ? parsed.Date : target.Itemdate;
    if (date > 0) text += "\r\n" + DateLine("Datum", date);
    return text;
}

// --- note --------------------------------------------------------------------------------------------------------

THLQuickEntryAdded HLQuickAddNote(const std::string& line, bool useAutoReplace, THLQuickEntryTarget& target) {
    if (!HLQuickEntryHasText(line) || !Right(target, {hlrights::NewNote})) return {};
    // One of client, project or task is enough for a note.
    if (!Set(target.Client_Nr) && !Set(target.Project_Nr) && !Set(target.Todo_Nr)) {
        HLShowInfoMessageOnForm(target.Owner, kNoTarget, kCaption, "", "icoInfo");
        return {};
    }
    const TParsed parsed = Parse(line, useAutoReplace, TParse::DateAndTime, true);
    if (!parsed.Ok) return {};
    if (parsed.Date > 0) target.Itemdate = parsed.Date;
    THLUserRequest acting(User(target), *Connection(target));
    THLObjectNoteDB note(acting);
    THLNoteData& n = note.fields;
    n.note_nr = CreateGUIDString();
    n.creator_nr = User(target).UserNr;
    n.client_nr = target.Client_Nr;
    if (Set(target.Project_Nr)) n.project_nr = target.Project_Nr;
    if (Set(target.Todo_Nr)) n.todo_nr = target.Todo_Nr;
    if (Set(target.Category_Nr)) n.notecategory_nr = target.Category_Nr;
    // Date() is today at midnight, so an Itemdate of today without a time becomes the current
    // moment, as does 0. Today at 14:30 is kept as it is.
    n.datecreated = target.Itemdate == 0 || target.Itemdate == Date() ? Now() : target.Itemdate;
    n.subject = parsed.Text;
    if (note.WriteToDB(true) != 0) return {};
    return {n.note_nr, false};
}

std::string HLQuickNotePreview(const std::string& line, bool useAutoReplace, const THLQuickEntryTarget& target) {
    std::string text = "\\hsNotiz erfassen\\he\r\n";
    // Shows only the most specific target, task before project before client, although the add
    // stores all that are set.
    if (Set(target.Todo_Nr))
        text += "Aufgabe: " + HLGetTodoname(target.Todo_Nr, true, Connection(target));
    else if (Set(target.Project_Nr))
        text += "Projekt: " + HLGetProjectname(target.Project_Nr, true, true, Connection(target));
    else if (Set(target.Client_Nr))
        text += "Kunde: " + HLGetClientname(target.Client_Nr, false, Connection(target));
    else
        return text + kNoTarget;
    const TParsed parsed = Parse(line, useAutoReplace, TParse::DateAndTime, false);
    const TDateTime date = parsed.Date > 0 ? parsed.Date : target.Itemdate;
    if (date > 0) text += "\r\n" + DateLine("Datum", date);
    return text;
}

// --- project item ------------------------------------------------------------------------------------------------

namespace {

// The matching catalogue items, read with the catalogue picker's statements.
std::vector<std::pair<std::string, std::pair<std::string, int>>> CatalogMatches(const std::string& text,
                                                                                THLADConnection* connection) {
    // Each entry holds the catalogue item's key, then its name and its visible item number.
    std::vector<std::pair<std::string, std::pair<std::string, int>>> items;
    // Square brackets are dropped, so "[12] Wartung", the form in which the preview shows an item,
    // is searched as "12 Wartung".
    std::string search;
    for (char c : text)
        if (c != '[' && c != ']') search += c;
    // A line that held only a count or a date leaves nothing to search for; it gives no matches
    // and runs no query.
    if (Trim(search).empty()) return items;
    THLPickerSearch s;
    s.Searchtext = search;
    const THLListSQL sql = HLBuildPickerSearchSQL(THLPickerKind::CatalogItem, s);
    // Only the select list is exchanged; conditions and parameters stay the picker's. Row order
    // matters, because both callers take the first row as the match.
    const std::string statement = SQLSetSelectFields(sql.SQL, "catalogitem_nr,itemname,itemnumber");
    THLDBQueryPtr q = HLDBOpenSql(connection, statement, sql.Params, true);
    for (q->First(); !q->Eof(); q->Next())
        items.push_back(
            {q->FieldByName("catalogitem_nr").AsString(),
             {q->FieldByName("itemname").AsString(), static_cast<int>(q->FieldByName("itemnumber").AsInteger())}});
    return items;
}

} // namespace

std::string HLQuickProjectItemPreview(const std::string& line, bool useAutoReplace, const THLQuickEntryTarget& target,
                                      std::string& catalogItemNr) {
    std::string text = "\\hsLeistung erfassen\\he\r\n";
    if (!Set(target.Project_Nr)) {
        catalogItemNr.clear();
        return text + kNoProject;
    }
    const TParsed parsed = Parse(line, useAutoReplace, TParse::CountAndDateTime, false);
    // The same search as in HLQuickAddProjectItem, so the template named in the hint is the one
    // the add takes while the catalogue is unchanged.
    const auto items = CatalogMatches(parsed.Text, Connection(target));
    catalogItemNr = items.empty() ? std::string() : items.front().first;
    text += "Vorlage: ";
    if (items.empty()) {
        text += "Freie Leistung";
    } else {
        const auto& [name, number] = items.front().second;
        // Number 12 gives "[12] Wartung"; an item without a positive number shows just its name.
        text += (number > 0 ? "[" + std::to_string(number) + "] " : std::string()) + name;
        // The first match is already shown, so four matches are reported as three more.
        if (items.size() > 1)
            text += "\r\n  (" + std::to_string(items.size() - 1) + " weitere Vorlagen gefunden für \"*" + parsed.Text +
                    "*\")\r\n";
    }
    if (parsed.Count > 1) text += "\r\nAnzahl: " + std::to_string(parsed.Count);
    if (parsed.Date > 0) text += "\r\n" + DateLine("am", parsed.Date);
    text += "\r\nProjekt: " + HLGetProjectname(target.Project_Nr, true, true, Connection(target));
    text += "\r\nMitarbeiter: " + HLGetUsername(User(target), OrActing(target), false, false, true, Connection(target));
    return text;
}

THLQuickEntryAdded HLQuickAddProjectItem(const std::string& line, bool useAutoReplace, THLQuickEntryTarget& target) {
    if (!HLQuickEntryHasText(line) || !Right(target, {hlrights::NewProjectItem})) return {};
    if (!Set(target.Project_Nr)) {
        HLShowInfoMessageOnForm(target.Owner, kNoProject, kCaption, "", "icoInfo");
        return {};
    }
    if (!CheckProjectOpenForProjectItems(target.Owner, target.Project_Nr, true, *Connection(target))) return {};
    const TParsed parsed = Parse(line, useAutoReplace, TParse::CountAndDateTime, true);
    if (!parsed.Ok) return {};
    // Searched again instead of taking the preview's result, so an add works without a hint having
    // been shown before.
    const auto items = CatalogMatches(parsed.Text, Connection(target));
    THLUserRequest acting(User(target), *Connection(target));
    THLObjectProjectItemDB item(acting);
    THLProjectItemData& p = item.fields;
    p.projectitem_nr = CreateGUIDString();
    if (!items.empty()) {
        // Must come before the assignments below the branch, so that project, user, creator and
        // date from this entry have the last word over the template.
        item.GetFromCatalogItem(items.front().first);
        // Only a count above 1 replaces the quantity the template brought; a typed 1 leaves it
        // alone.
        if (parsed.Count > 1) p.quantity = parsed.Count;
    } else {
        p.projectitemname = parsed.Text;
        p.quantity = parsed.Count > 0 ? parsed.Count : 1;
        p.accountable = true;
        p.catalogitem_nr = std::string(HLEmptyGuid);
    }
    p.project_nr = target.Project_Nr;
    p.user_nr = OrActing(target);
    p.creator_nr = User(target).UserNr;
    // Project items keep the day only: a typed time is cut off, so 45000.6 is stored as 45000.
    p.itemdate = parsed.Date > 0 ? DateOf(parsed.Date) : Date();
    if (item.WriteToDB(true) != 0) return {};
    // Reached only after a successful write, so a failed add announces no new item.
    HLItemChanged(hlitProjectItem, hlicsNew, p.projectitem_nr);
    return {p.projectitem_nr, false};
}

} // namespace hl
