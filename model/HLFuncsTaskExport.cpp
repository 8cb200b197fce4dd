// Task export to the desktop calendar and ticket posting.
#include "model/HLFuncsTaskExport.h"

#include "core/HLFuncsPassword.h"
#include "core/HLFuncsUserParams.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsErrors.h"
#include "core/qdFuncsGUID.h"
#include "core/qdFuncsRtf.h"
#include "core/qdFuncsSettingValue.h"
#include "core/qdFuncsSystem.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/HLFuncsPostData.h"
#include "model/HLFuncsTimeMeasureRows.h"
#include "platform/HLFileContent.h"

#include <libical/ical.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace hl {

using timedetail::IsKey;
using timedetail::Params;

namespace {

constexpr const char* kTicket = "Ticketsystem";

struct TTask {
    bool Found = false;
    std::string Nr, ProjectNr, UserNr, Text, Comment, Category, CategoryNr;
    int Number = 0, State = 0, Priority = 0, Progress = 0, Estimated = 0, Needed = 0;
    bool HasProgress = false, HasEstimate = false;
    TDateTime Created = 0, Done = 0, From = 0, Till = 0;
};

TTask ReadTask(THLADConnection& c, const std::string& todoNr, bool withCategory) {
    TTask t;
    if (!IsKey(todoNr)) return t;
    THLDBQueryPtr q = HLDBOpenSql(
        &c,
        std::string("select t.todo_nr, t.project_nr, t.user_nr, t.text, t.comment, t.todonumber, t.taskstate, "
                    "t.priority, t.progress, t.minutesestimated, t.minutesneeded, t.date_created, t.donedate, "
                    "t.tobedonefrom, t.tobedonetill, t.todocategory_nr") +
            (withCategory ? ", tc.categoryname from todo t inner join todocategory tc on tc.todocategory_nr = "
                            "t.todocategory_nr where t.todo_nr = :t and (t.istemplate is null or t.istemplate <> 1)"
                          : ", '' as categoryname from todo t where t.todo_nr = :t"),
        Params({{"t", todoNr}}), true);
    q->First();
    if (q->Eof()) return t;
    auto text = [&](const char* n) {
        return q->FieldByName(n).IsNull() ? std::string() : q->FieldByName(n).AsString();
    };
    auto integer = [&](const char* n) { return q->FieldByName(n).IsNull() ? 0 : q->FieldByName(n).AsInteger(); };
    auto date = [&](const char* n) {
        return q->FieldByName(n).IsNull() ? TDateTime(0) : q->FieldByName(n).AsDateTime();
    };
    t.Found = true;
    t.Nr = text("todo_nr");
    t.ProjectNr = text("project_nr");
    t.UserNr = text("user_nr");
    t.Text = text("text");
    t.Comment = text("comment");
    t.Number = integer("todonumber");
    t.State = integer("taskstate");
    t.Priority = integer("priority");
    t.HasProgress = !q->FieldByName("progress").IsNull();
    t.Progress = integer("progress");
    t.HasEstimate = !q->FieldByName("minutesestimated").IsNull();
    t.Estimated = integer("minutesestimated");
    t.Needed = integer("minutesneeded");
    t.Created = date("date_created");
    t.Done = date("donedate");
    t.From = date("tobedonefrom");
    t.Till = date("tobedonetill");
    t.CategoryNr = text("todocategory_nr");
    t.Category = text("categoryname");
    return t;
}

std::string PlainText(const std::string& comment) {
    std::string text = RtfToPlainText(comment);
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.pop_back();
    return text;
}

icaltimetype IcalTime(TDateTime value) {
    icaltimetype t = icaltime_null_time();
    int msec = 0;
    DecodeDateTime(value, t.year, t.month, t.day, t.hour, t.minute, t.second, msec);
    t.is_date = 0;
    return t;
}

// The calendar status of a task state; false for a state without one.
bool StatusOf(int state, icalproperty_status& status) {
    switch (state) {
    case 0:
    case 3:
    case 4:
    case 5:
        status = ICAL_STATUS_NEEDSACTION;
        return true;
    case 1:
    case 2:
        status = ICAL_STATUS_INPROCESS;
        return true;
    case 6:
        status = ICAL_STATUS_COMPLETED;
        return true;
    default:
        return false;
    }
}

// Priority 0 to 2 high, 3 normal, 4 and 5 low, others normal; as iCalendar priorities 1, 5 and 9.
int PriorityOf(int priority) {
    if (priority >= 0 && priority <= 2) return 1;
    if (priority == 4 || priority == 5) return 9;
    return 5;
}

icalproperty_status PreviousStatus(const std::string& previous) {
    if (previous.empty()) return ICAL_STATUS_NONE;
    icalcomponent* root = icalparser_parse_string(previous.c_str());
    if (!root) return ICAL_STATUS_NONE;
    icalproperty_status status = ICAL_STATUS_NONE;
    icalcomponent* todo = icalcomponent_isa(root) == ICAL_VTODO_COMPONENT
                              ? root
                              : icalcomponent_get_first_component(root, ICAL_VTODO_COMPONENT);
    if (todo) status = icalcomponent_get_status(todo);
    icalcomponent_free(root);
    return status;
}

std::string ReadFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

std::vector<std::string> HLTicketFormLines(THLADConnection& c, const THLUserContext& acting,
                                           const std::string& todoNr) {
    const TTask t = ReadTask(c, todoNr, false);
    if (!t.Found) return {};
    std::vector<std::string> lines = {"todo_nr=" + t.Nr, "todonumber=" + std::to_string(t.Number)};
    if (t.Created > 0) lines.push_back("datecreated=" + DateToStr(t.Created));
    if (t.Done > 0) lines.push_back("datedone=" + DateToStr(t.Done));
    lines.push_back("subject=" + SettingOnOneLine(t.Text));
    const std::string text = PlainText(t.Comment);
    if (!text.empty()) lines.push_back("text=" + SettingOnOneLine(text));
    lines.push_back("taskstate=" + std::to_string(t.State));
    lines.push_back("priority=" + std::to_string(t.Priority));
    lines.push_back("progress=" + std::to_string(t.Progress));
    lines.push_back("username=" +
                    (IsKey(t.UserNr) ? HLGetUsername(acting, t.UserNr, false, false, true, &c) : std::string()));
    const std::string domain = GetJoinedDomainName();
    if (!domain.empty()) lines.push_back("domain=" + domain);
    lines.push_back("ip=" + SettingOnOneLine(GetLocalIPAddress(true)));
    return lines;
}

bool SendTaskToTicketsystem(const THLOpsContext& ctx, const std::string& todoNr, bool ask, const std::string& url) {
    return SendTaskToTicketsystem(ctx.Connection, ctx.User, ctx.Owner, todoNr, ask, url);
}

std::string HLTicketsystemUrl() {
    return Trim(HLReadUserParam("TicketSystem", "Url", Variant(std::string())).AsString());
}

bool SendTaskToTicketsystem(THLADConnection& c, const THLUserContext& user, THLDialogOwner owner,
                            const std::string& todoNr, bool ask, const std::string& url) {
    if (!IsDeveloperWorkstation()) return false;
    if (url.empty()) {
        HLShowErrorMessageOnForm(owner, "Sie haben noch keine URL für das externe Ticketsystem angegeben.", kTicket);
        return false;
    }
    const std::vector<std::string> lines = HLTicketFormLines(c, user, todoNr);
    if (lines.empty()) return false;
    if (ask) {
        const TTask t = ReadTask(c, todoNr, false);
        if (!HLShowQuestionOnForm(owner,
                                  Format("Wollen Sie wirklich die Aufgabe\r\n\r\n\"%s\"\r\n\r\nan das Ticketsystem "
                                         "senden?",
                                         t.Text),
                                  kTicket, "{2055B593-B6AD-42BE-BDAE-A7AE4230CB21}"))
            return false;
    }
    std::string reply;
    HLSendPostData(url, lines, true, reply);
    if (reply == "OK" || reply == "\nOK") return true;
    HLShowErrorMessageOnForm(owner, "Fehler beim Senden der Aufgabe an das Ticketsystem.\r\n" + url + "\r\n" + reply,
                             kTicket);
    return false;
}

std::string HLTaskToVTodo(THLADConnection& c, const std::string& todoNr, const std::string& previous) {
    const TTask t = ReadTask(c, todoNr, false);
    if (!t.Found) return std::string();
    icalcomponent* calendar = icalcomponent_new_vcalendar();
    icalcomponent_add_property(calendar, icalproperty_new_version("2.0"));
    icalcomponent_add_property(calendar, icalproperty_new_prodid("-//Horalog//Aufgaben//DE"));
    icalcomponent* todo = icalcomponent_new_vtodo();
    icalcomponent_add_property(todo, icalproperty_new_uid(t.Nr.c_str()));
    icalcomponent_add_property(
        todo, icalproperty_new_dtstamp(icaltime_current_time_with_zone(icaltimezone_get_utc_timezone())));
    if (t.From != 0) icalcomponent_add_property(todo, icalproperty_new_dtstart(IcalTime(t.From)));
    if (t.Till != 0) icalcomponent_add_property(todo, icalproperty_new_due(IcalTime(t.Till)));
    if (t.Done != 0) icalcomponent_add_property(todo, icalproperty_new_completed(IcalTime(t.Done)));
    icalcomponent_add_property(todo, icalproperty_new_summary(HLGetTodoname(t.Nr, true, &c).c_str()));
    const std::string body = PlainText(t.Comment);
    if (!body.empty()) icalcomponent_add_property(todo, icalproperty_new_description(body.c_str()));
    icalproperty_status status = ICAL_STATUS_NONE;
    if (!StatusOf(t.State, status)) status = PreviousStatus(previous);
    if (status != ICAL_STATUS_NONE) icalcomponent_add_property(todo, icalproperty_new_status(status));
    icalcomponent_add_property(todo, icalproperty_new_priority(PriorityOf(t.Priority)));
    if (t.HasProgress) icalcomponent_add_property(todo, icalproperty_new_percentcomplete(t.Progress));
    std::string categories;
    const std::string category = ReadTask(c, todoNr, true).Category;
    if (HLCheckGuidNotEmpty(t.CategoryNr) && !category.empty()) categories += category + ",";
    categories +=
        "Horalog,Projekt " + (IsKey(t.ProjectNr) ? HLGetProjectname(t.ProjectNr, true, true, &c) : std::string());
    icalcomponent_add_property(todo, icalproperty_new_categories(categories.c_str()));
    if (t.HasEstimate) {
        icalproperty* p = icalproperty_new_x(std::to_string(t.Estimated).c_str());
        icalproperty_set_x_name(p, "X-HORALOG-MINUTES-ESTIMATED");
        icalcomponent_add_property(todo, p);
    }
    if (t.Needed > 0) {
        icalproperty* p = icalproperty_new_x(std::to_string(t.Needed).c_str());
        icalproperty_set_x_name(p, "X-HORALOG-MINUTES-NEEDED");
        icalcomponent_add_property(todo, p);
    }
    icalcomponent_add_component(calendar, todo);
    char* text = icalcomponent_as_ical_string_r(calendar);
    std::string result = text ? text : "";
    icalmemory_free_buffer(text);
    icalcomponent_free(calendar);
    return result;
}

std::string HLTaskCalendarFile(const std::string& folder, const std::string& todoNr) {
    return (std::filesystem::path(folder) / (CompressGUID(todoNr) + ".ics")).string();
}

int ExportTasksToCalendar(const THLOpsContext& ctx, const std::string& todoNrs, bool ask, const std::string& folder) {
    std::vector<std::string> selected;
    std::string rest = todoNrs;
    while (!rest.empty()) {
        const std::size_t at = rest.find(';');
        const std::string nr = Trim(rest.substr(0, at));
        rest = at == std::string::npos ? std::string() : rest.substr(at + 1);
        if (IsKey(nr) && ReadTask(ctx.Connection, nr, true).Found) selected.push_back(nr);
    }
    if (Trim(todoNrs).empty()) {
        HLShowInfoMessageOnForm(ctx.Owner, "Bitte wählen Sie erst eine oder mehrere Aufgabe(n) aus.");
        return 0;
    }
    if (selected.empty()) return 0;
    const std::string question =
        selected.size() == 1
            ? Format("Wollen Sie wirklich die Aufgabe\r\r\"%s\"\r\ran den Kalender übertragen?",
                     Utf8Copy(ReadTask(ctx.Connection, selected[0], false).Text, 1, 80))
            : Format("Wollen Sie wirklich %d Aufgaben an den Kalender übertragen?", static_cast<int>(selected.size()));
    if (ask && !HLShowQuestionOnForm(ctx.Owner, question, "Aufgabe an den Kalender übertragen",
                                     "{D82EC2D3-46DE-4CF3-9CC3-56EE2241EF12}", 0, "icoQuestion"))
        return 0;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    int written = 0;
    for (const std::string& nr : selected) {
        const std::string file = HLTaskCalendarFile(folder, nr);
        const std::string text = HLTaskToVTodo(ctx.Connection, nr, ReadFile(file));
        if (HLWriteFileAtomically(file, text, HLUserFileMode())) ++written;
    }
    return written;
}

} // namespace hl
