// Tasks of iCalendar files (VTODO) read with libical, and the folder of them with its identifiers.
//
// Beyond the standard properties a task may carry "X-TASK-STATUS" (WAITING or DEFERRED, the two states that
// iCalendar lacks), "X-TOTAL-WORK" and "X-ACTUAL-WORK" (minutes).
#include "platform/mail/HLMailStore.h"

#include "core/HLClock.h"
#include "core/HLDateTime.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsGUID.h"

#include <libical/ical.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace hl {

namespace fs = std::filesystem;

namespace {

// Gives local time, or 0 for a missing or invalid one. A date without a time becomes midnight of
// that day and is not shifted between zones, so a due date stays on its calendar day.
TDateTime FromIcal(icaltimetype t) {
    if (icaltime_is_null_time(t) || !icaltime_is_valid_time(t)) return 0;
    TDateTime out = 0;
    // A day that does not exist (a month 22) is no date rather than a failure of the whole file.
    if (t.is_date) return TryEncodeDate(t.year, t.month, t.day, out) ? out : 0;
    // A time bound to a zone goes through Unix seconds to local time: 12:00 UTC reads as 13:00 on
    // a machine one hour ahead. A UTC time whose zone pointer is null takes libical's UTC zone. A
    // floating time skips this branch, and its fields are taken as local as they stand.
    if (icaltime_is_utc(t) || t.zone) {
        const time_t seconds = icaltime_as_timet_with_zone(t, t.zone ? t.zone : icaltimezone_get_utc_timezone());
        return HLMailLocalTime(seconds);
    }
    return TryEncodeDateTime(t.year, t.month, t.day, t.hour, t.minute, t.second, 0, out) ? out : 0;
}

// Reads the first property of the kind. A missing property and an unusable value both give 0, so
// callers need no separate test for presence.
TDateTime PropertyTime(icalcomponent* c, icalproperty_kind kind) {
    icalproperty* p = icalcomponent_get_first_property(c, kind);
    if (!p) return 0;
    icalvalue* v = icalproperty_get_value(p);
    return v ? FromIcal(icalvalue_get_datetime(v)) : 0;
}

// The property name from the file is upper-cased before the comparison, so name must be passed in
// upper case or it never matches. The first match wins, even when its value is empty.
std::string XValue(icalcomponent* c, const char* name) {
    for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_X_PROPERTY); p;
         p = icalcomponent_get_next_property(c, ICAL_X_PROPERTY)) {
        const char* x = icalproperty_get_x_name(p);
        if (x && UpperCase(x) == name) {
            const char* value = icalproperty_get_value_as_string(p);
            return value ? Trim(value) : std::string();
        }
    }
    return std::string();
}

// Takes the leading decimal number and ignores what follows: "90 min" gives 90, while "abc" and an
// empty text give 0.
int Number(const std::string& text) {
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    return end && end != text.c_str() ? static_cast<int>(v) : 0;
}

// libical returns null for an absent property, and a std::string must not be built from null.
std::string Text(const char* text) {
    return text ? std::string(text) : std::string();
}

THLStoreTask ReadTask(icalcomponent* c, const std::string& fileName) {
    THLStoreTask t;
    t.UID = Text(icalcomponent_get_uid(c));
    // The sidecar finds identifiers by this text, so its form must match the key that
    // THLTaskStore::Write builds. A change here loses the identifiers already kept.
    t.Key = fileName + "|" + t.UID;
    t.Subject = Text(icalcomponent_get_summary(c));
    t.Body = Text(icalcomponent_get_description(c));
    t.StartDate = FromIcal(icalcomponent_get_dtstart(c));
    t.DueDate = FromIcal(icalcomponent_get_due(c));
    t.DateCompleted = PropertyTime(c, ICAL_COMPLETED_PROPERTY);
    t.CreationTime = PropertyTime(c, ICAL_CREATED_PROPERTY);
    // DTSTAMP stands in when CREATED is absent or unreadable, so that the task can still be
    // filtered and sorted by creation time.
    if (t.CreationTime == 0) t.CreationTime = PropertyTime(c, ICAL_DTSTAMP_PROPERTY);
    if (icalproperty* p = icalcomponent_get_first_property(c, ICAL_PERCENTCOMPLETE_PROPERTY))
        t.PercentComplete = std::clamp(icalproperty_get_percentcomplete(p), 0, 100);
    if (icalproperty* p = icalcomponent_get_first_property(c, ICAL_PRIORITY_PROPERTY)) {
        const int priority = icalproperty_get_priority(p);
        // iCalendar counts 1 as the highest priority and 9 as the lowest: 1 to 4 become high (2),
        // 6 to 9 low (0), and 5 or 0 (undefined) normal (1).
        t.Importance = priority >= 1 && priority <= 4 ? 2 : priority >= 6 && priority <= 9 ? 0 : 1;
    }
    switch (icalcomponent_get_status(c)) {
    case ICAL_STATUS_INPROCESS:
        t.Status = 1;
        break;
    case ICAL_STATUS_COMPLETED:
        t.Status = 2;
        break;
    default:
        t.Status = 0;
        break;
    }
    // Must follow the switch: a waiting or deferred task is written with STATUS NEEDS-ACTION,
    // which the switch has just turned into 0.
    const std::string extra = UpperCase(XValue(c, "X-TASK-STATUS"));
    if (extra == "WAITING") t.Status = 3;
    if (extra == "DEFERRED") t.Status = 4;
    // A completion date outweighs the status, including the two from X-TASK-STATUS: a task with
    // WAITING and a COMPLETED date is read as complete (2).
    if (t.Status != 2 && t.DateCompleted != 0) t.Status = 2;
    t.TotalWork = Number(XValue(c, "X-TOTAL-WORK"));
    t.ActualWork = Number(XValue(c, "X-ACTUAL-WORK"));
    return t;
}

// A local time as a floating iCalendar time (read back as the same local time).
icaltimetype ToIcal(TDateTime value) {
    // Milliseconds are decoded but dropped, as iCalendar times end at the second.
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0, ms = 0;
    DecodeDateTime(value, y, mo, d, h, mi, sec, ms);
    icaltimetype t = icaltime_null_time();
    t.year = y;
    t.month = mo;
    t.day = d;
    t.hour = h;
    t.minute = mi;
    t.second = sec;
    return t;
}

// The component takes ownership of the property, so it is not freed here.
void AddX(icalcomponent* c, const char* name, const std::string& value) {
    icalproperty* p = icalproperty_new_x(value.c_str());
    icalproperty_set_x_name(p, name);
    icalcomponent_add_property(c, p);
}

} // namespace

// Everything added below belongs to root in the end, so the single free of root releases the whole
// tree.
std::string HLCalendarTaskText(const THLStoreTask& task) {
    icalcomponent* root = icalcomponent_new(ICAL_VCALENDAR_COMPONENT);
    icalcomponent_add_property(root, icalproperty_new_version("2.0"));
    icalcomponent_add_property(root, icalproperty_new_prodid("-//horasync//tasks//DE"));
    icalcomponent* c = icalcomponent_new(ICAL_VTODO_COMPONENT);
    icalcomponent_set_uid(c, task.UID.c_str());
    icalcomponent_set_summary(c, task.Subject.c_str());
    if (!task.Body.empty()) icalcomponent_set_description(c, task.Body.c_str());
    if (task.StartDate != 0) icalcomponent_set_dtstart(c, ToIcal(task.StartDate));
    if (task.DueDate != 0) icalcomponent_set_due(c, ToIcal(task.DueDate));
    if (task.DateCompleted != 0) icalcomponent_add_property(c, icalproperty_new_completed(ToIcal(task.DateCompleted)));
    if (task.CreationTime != 0) icalcomponent_add_property(c, icalproperty_new_created(ToIcal(task.CreationTime)));
    icalcomponent_add_property(c, icalproperty_new_percentcomplete(std::clamp(task.PercentComplete, 0, 100)));
    // Each value lies in the range that ReadTask maps back to the same importance: 2 is written as
    // 1, 0 as 9, and the rest as 5.
    icalcomponent_add_property(c, icalproperty_new_priority(task.Importance == 2 ? 1 : task.Importance == 0 ? 9 : 5));
    switch (task.Status) {
    case 1:
        icalcomponent_set_status(c, ICAL_STATUS_INPROCESS);
        break;
    case 2:
        icalcomponent_set_status(c, ICAL_STATUS_COMPLETED);
        break;
    default:
        icalcomponent_set_status(c, ICAL_STATUS_NEEDSACTION);
        break;
    }
    if (task.Status == 3) AddX(c, "X-TASK-STATUS", "WAITING");
    if (task.Status == 4) AddX(c, "X-TASK-STATUS", "DEFERRED");
    if (task.TotalWork != 0) AddX(c, "X-TOTAL-WORK", std::to_string(task.TotalWork));
    if (task.ActualWork != 0) AddX(c, "X-ACTUAL-WORK", std::to_string(task.ActualWork));
    icalcomponent_add_component(root, c);
    const char* text = icalcomponent_as_ical_string(root);
    // The text lies in a buffer that libical manages and reuses, so it is copied at once and not
    // freed.
    std::string out = text ? text : "";
    icalcomponent_free(root);
    return out;
}

std::vector<THLStoreTask> HLParseCalendarTasks(const std::string& text, const std::string& fileName) {
    std::vector<THLStoreTask> out;
    icalcomponent* root = icalparser_parse_string(text.c_str());
    if (!root) {
        // A text that cannot be parsed still gives one entry, named after its file, so that the
        // failure shows up in the listing instead of the file vanishing from it.
        THLStoreTask bad;
        bad.Key = fileName;
        bad.Subject = fileName;
        bad.Error = "Die Kalenderdatei \"" + fileName + "\" kann nicht gelesen werden.";
        out.push_back(std::move(bad));
        return out;
    }
    // The text may be a bare VTODO without a calendar around it; then the root itself is the task.
    if (icalcomponent_isa(root) == ICAL_VTODO_COMPONENT) {
        out.push_back(ReadTask(root, fileName));
    } else {
        for (icalcomponent* c = icalcomponent_get_first_component(root, ICAL_VTODO_COMPONENT); c;
             c = icalcomponent_get_next_component(root, ICAL_VTODO_COMPONENT))
            out.push_back(ReadTask(c, fileName));
    }
    // The tasks hold their own copies of all texts, so the tree can go before they are returned.
    icalcomponent_free(root);
    return out;
}

std::vector<THLStoreTask> THLTaskStore::Tasks(TDateTime createdFrom, TDateTime createdTill,
                                              const THLMailReadProgress& progress) const {
    std::vector<fs::path> files;
    std::error_code e;
    // The error_code forms keep a missing or unreadable folder from raising: the loop ends and the
    // files found so far are used.
    for (fs::directory_iterator it(fFolder, e), end; !e && it != end; it.increment(e))
        if (it->is_regular_file(e) && LowerCase(it->path().extension().string()) == ".ics") files.push_back(it->path());
    // Directory order is arbitrary. Sorting by path makes the reading order repeatable, and the
    // stable sort below keeps it for tasks with equal creation times.
    std::sort(files.begin(), files.end());
    std::vector<THLStoreTask> out;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const fs::path& file = files[i];
        std::ifstream in(file, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (THLStoreTask& t : HLParseCalendarTasks(text, file.filename().string())) {
            t.Path = file.string();
            if (t.Error.empty() && createdFrom != 0 && t.CreationTime <= DateOf(createdFrom)) continue;
            // The bound is the midnight after the till day: for a till of 10 March, a task created
            // on 10 March at 23:59 stays and one from 11 March 00:00 is dropped. Entries with
            // Error have no creation time and bypass the filter.
            if (t.Error.empty() && createdTill != 0 && t.CreationTime >= DateOf(createdTill) + 1) continue;
            out.push_back(std::move(t));
        }
        // Asked after the file's tasks were added, so a stop keeps them, and the partial list is
        // still sorted.
        if (progress && !progress(static_cast<int>(i + 1), static_cast<int>(files.size()))) break;
    }
    // Tasks without a creation time (0) sink to the end.
    std::stable_sort(out.begin(), out.end(),
                     [](const THLStoreTask& a, const THLStoreTask& b) { return a.CreationTime > b.CreationTime; });
    return out;
}

std::string THLTaskStore::Identifier(const THLStoreTask& task) const {
    const auto entries = HLReadSidecar(fFolder);
    const auto it = entries.find(task.Key);
    return it == entries.end() ? std::string() : it->second;
}

// Rewrites the whole sidecar: the entries of other tasks are carried over, and an identifier
// already kept under the key is replaced.
void THLTaskStore::SetIdentifier(const THLStoreTask& task, const std::string& id) const {
    auto entries = HLReadSidecar(fFolder);
    entries[task.Key] = id;
    HLWriteSidecar(fFolder, entries);
}

bool THLTaskStore::Write(THLStoreTask task, const std::string& id, std::string& error) const {
    // The identifier names the file: only a GUID, so that no name leads out of the folder.
    if (!HLIsStrictGUID(id)) {
        error = "Die Aufgabe hat keine gültige Kennung.";
        return false;
    }
    // The file name loses the first and last character of the id, while UID and key keep it whole.
    // The GUID check above also ensures that the id is long enough for this.
    const std::string name = id.substr(1, id.size() - 2) + ".ics";
    task.UID = id;
    task.Key = name + "|" + id;
    const fs::path target = fs::path(fFolder) / name;
    // The temporary file lies in the same folder so that the rename stays within one file system
    // and replaces the target in one step. Its extension is ".new", so Tasks passes over a
    // leftover.
    const fs::path temp = fs::path(fFolder) / (name + ".new");
    try {
        {
            std::ofstream out(temp, std::ios::binary | std::ios::trunc);
            out << HLCalendarTaskText(task);
            // Closed explicitly because the last bytes are flushed here; a full disk would
            // otherwise go unnoticed in the destructor, and a cut-off file would replace the good
            // one.
            out.close();
            if (!out) throw std::runtime_error("");
        }
        std::error_code e;
        fs::rename(temp, target, e);
        if (e) throw std::runtime_error("");
        // Comes after the rename, so no identifier is kept for a file that was never put in place.
        // If this step raises, the result is false although the task file is already there;
        // another call with the same id overwrites it.
        SetIdentifier(task, id);
    } catch (const std::exception&) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        error = "Die Aufgabe \"" + task.Subject + "\" kann nicht in \"" + fFolder + "\" geschrieben werden.";
        return false;
    }
    return true;
}

} // namespace hl
