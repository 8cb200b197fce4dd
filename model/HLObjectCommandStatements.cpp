/*
 * Keeps a user's single running row in times, the one whose tilltime and storniert are both null,
 * in step with the totals in projects and userprojects and the active project in users. Starting
 * first closes a running row by calling the stop command, so one transaction body runs inside the
 * other. Both bodies hand a bool to InTransaction and pass the command's answer out through a
 * captured variable or a fixed 0. The placeholders :now, :utcnow and :hluser_nr are not among the
 * parameters bound here.
 */
#include "model/HLObjectCommandStatements.h"

#include "core/HLDateTime.h"
#include "core/HLFuncsDurationTexts.h"
#include "core/qdFuncsGUID.h"
#include "data/HLFuncsDBCore.h"
#include "model/HLObjectsProjectsWork.h"

#include <cmath>
#include <cstdint>

namespace hl {

namespace {

using projectwork::Params;

// The value is fetched by column name, so each statement passed in must alias its count as anzahl.
int Count(THLADConnection& c, const std::string& sql, const THLDBParams& params) {
    return HLDBOpenSQLFieldValue(&c, sql, params, "anzahl", 0, false);
}

} // namespace

int HLCommandStopRunningProject(THLADConnection& connection, const TSysConfiguration* settings,
                                const std::string& userNr, const std::string& comment) {
    THLADConnection* const c = &connection;
    const THLDBParams user = Params({{"user_nr", userNr}});
    projectwork::InTransaction(c, [&] {
        THLDBQueryPtr running = HLDBOpenSql(c,
                                            "select times_nr,project_nr,fromtime from times where user_nr = :user_nr "
                                            "and tilltime is null and storniert is null",
                                            user, false);
        // Leaves before any write, so without a running entry even activeproject_nr keeps its
        // value.
        if (!running || running->IsEmpty()) return true;
        running->First();
        const std::string timesNr = running->FieldByName("times_nr").AsString();
        const std::string projectNr = running->FieldByName("project_nr").AsString();
        const TDateTime from = running->FieldByName("fromtime").AsDateTime();
        // The three values were copied out above, so the query can be released before the same
        // connection runs the updates.
        running.reset();
        const THLDBParams entry = Params({{"times_nr", timesNr}});
        // An empty comment keeps the text already stored; the start command relies on this when it
        // stops the previous entry.
        if (!comment.empty()) {
            THLDBParams withComment = entry;
            withComment.Add("comment", Variant(comment), TFieldType::ftMemo);
            HLDBExecSql(c, "update times set comment = :comment where times_nr = :times_nr", withComment, false);
        }
        const TDateTime till = HLTruncSeconds(Now());
        // Date values count in days, so the difference times 1440 gives minutes: 0.0625 of a day
        // is 90. Rounding to the nearest whole number keeps a floating-point result such as
        // 89.9999 from losing a minute.
        const auto minutes = static_cast<std::int64_t>(std::llround((till - HLTruncSeconds(from)) * 1440.0));
        // A negative result, from a fromtime later than now, is removed as well and never reduces
        // a total.
        if (minutes <= 0) {
            HLDBExecSql(c, "delete from times where times_nr = :times_nr and tilltime is null and storniert is null",
                        entry, false);
        } else {
            // One parameter set serves the three updates below, so the entry, the project and the
            // assignment receive the same minutes.
            THLDBParams booked = Params({{"times_nr", timesNr}, {"project_nr", projectNr}, {"user_nr", userNr}});
            booked.SetDateTime("tilltime", till);
            booked.Add("minutes", Variant(minutes));
            HLDBExecSql(c,
                        "update times set tilltime = :tilltime, minutesneeded = :minutes, lastchange = :utcnow "
                        "where times_nr = :times_nr and tilltime is null and storniert is null",
                        booked, false);
            // The minutes are added to the stored total, and coalesce lets a project without one
            // start at zero: NULL plus 25 gives 25.
            HLDBExecSql(c,
                        "update projects set minutesneeded = coalesce(minutesneeded, 0) + :minutes, "
                        "lastchangeby_nr = :hluser_nr, lastchange = :utcnow where project_nr = :project_nr",
                        booked, false);
            if (projectwork::UseProjectAssignments(settings))
                HLDBExecSql(c,
                            "update userprojects set timeactivated = NULL, minutesneeded = coalesce(minutesneeded, "
                            "0) + :minutes, lastchange = :utcnow where project_nr = :project_nr and user_nr = "
                            ":user_nr and storniert is null",
                            booked, false);
        }
        // Runs after a removed entry as well as a booked one. The last condition leaves lastchange
        // alone when no project was active.
        HLDBExecSql(c,
                    "update users set activeproject_nr = NULL, lastchange = :utcnow where user_nr = :user_nr and "
                    "storniert is null and activeproject_nr is not null",
                    user, false);
        return true;
    });
    return 0;
}

int HLCommandStartProject(THLADConnection& connection, const TSysConfiguration* settings, const std::string& userNr,
                          const std::string& projectNr, const std::string& comment) {
    THLADConnection* const c = &connection;
    const THLDBParams user = Params({{"user_nr", userNr}});
    const THLDBParams assignment = Params({{"user_nr", userNr}, {"project_nr", projectNr}});
    int result = 0;
    projectwork::InTransaction(c, [&] {
        if (Count(connection,
                  "select count(*) as anzahl from times where user_nr = :user_nr and tilltime is null and storniert "
                  "is null",
                  user) > 0) {
            result = HLCommandStopRunningProject(connection, settings, userNr, std::string());
            if (result != 0) return true;
        }
        const bool assignments = projectwork::UseProjectAssignments(settings);
        if (assignments && Count(connection,
                                 "select count(*) as anzahl from userprojects where user_nr = :user_nr and "
                                 "project_nr = :project_nr and storniert is null",
                                 assignment) == 0) {
            // Returns true despite the result of 1, as the failed insert below does.
            result = 1; // the stop of a running entry stays
            return true;
        }
        THLDBParams entry = Params({{"project_nr", projectNr}, {"user_nr", userNr}, {"times_nr", CreateGUIDString()}});
        entry.SetDateTime("itemdate", Date());
        entry.Add("comment", comment.empty() ? Variant() : Variant(comment), TFieldType::ftMemo);
        // No tilltime is given: the row counts as running while that column is null, which is what
        // the count above and the stop command look for. The user is also entered as creator_nr.
        if (!HLDBExecSql(c,
                         "insert into times (fromtime,minutesneeded,project_nr,user_nr,times_nr,itemdate,lastchange,"
                         "manualentry,state,todo_nr,creator_nr,comment) values (:now,0,:project_nr,:user_nr,:times_nr,"
                         ":itemdate,:utcnow,0,0,NULL,:user_nr,:comment)",
                         entry, false)) {
            result = 1;
            return true;
        }
        // Without assignments the condition short-circuits and the user's row is updated directly;
        // with them, that update depends on the assignment's having succeeded.
        if (!assignments || HLDBExecSql(c,
                                        "update userprojects set laststarted = :now,timeactivated = :now,lastchange = "
                                        ":utcnow where project_nr = :project_nr and user_nr = :user_nr ",
                                        assignment, false))
            HLDBExecSql(c,
                        "update users set activeproject_nr = :project_nr,activetodo_nr = NULL,lastactiveproject_nr = "
                        "NULL, lastactivetodo_nr = NULL where user_nr = :user_nr",
                        assignment, false);
        return true;
    });
    return result;
}

} // namespace hl
