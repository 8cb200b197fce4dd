// Sub-project order, archiving, progress and project state.
#include "model/HLFuncsProjectState.h"

#include "core/HLException.h"
#include "core/HLFuncsPassword.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsGUID.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsStateTexts.h"
#include "funcs/HLFuncsUserContext.h"
#include "funcs/HLMessaging.h"
#include "model/HLFuncsProjectChecks.h"
#include "model/HLFuncsRowCopy.h"
#include "model/HLFuncsTimeMeasureRows.h"
#include "model/HLItemChanged.h"

#include <vector>

namespace hl {

using namespace rowcopy;
using timedetail::IsKey;
using timedetail::Params;

namespace {

// One sibling as it was read; the loops compare this old Order while they write new numbers, so a
// sibling that was renumbered still counts with its former place.
struct TSibling {
    std::string Nr;
    int Order = 0;
};

// Reads the other active, not archived sub-projects in their present order. A main project is
// stored with itself as parent, so the query has to exclude :m, or the main project would be
// numbered among its own sub-projects. With orderedOnly, siblings without a number are left out;
// otherwise a missing number is read as 0.
std::vector<TSibling> Siblings(THLADConnection& c, const std::string& mainNr, const std::string& projectNr,
                               bool orderedOnly) {
    std::vector<TSibling> list;
    THLDBQueryPtr q =
        HLDBOpenSql(&c,
                    std::string("select project_nr, subprojectorder from projects where "
                                "parent_project_nr = :m and project_nr <> :m and project_nr <> :p and "
                                "storniert is null and archived is null") +
                        (orderedOnly ? " and subprojectorder > 0" : "") + " order by subprojectorder, projectname",
                    Params({{"m", mainNr}, {"p", projectNr}}), true);
    for (q->First(); !q->Eof(); q->Next())
        list.push_back({q->Fields(0).AsString(), q->Fields(1).IsNull() ? 0 : q->Fields(1).AsInteger()});
    return list;
}

// Sets the order of the project, only when different; raises on a database failure.
void SetOrder(const THLOpsContext& ctx, const std::string& projectNr, int order) {
    // A null order needs its own test, because "null <> :o" is not true in SQL and a project never
    // ordered before would be skipped. A row that already has the number keeps its lastchange.
    THLDBParams p = Params({{"p", projectNr}, {"w", ctx.User.UserNr}});
    p.Add("o", Variant(order));
    std::int64_t rows = 0;
    HLDBExecuteParams("update projects set subprojectorder = :o, lastchange = :utcnow, lastchangeby_nr = :w where "
                      "project_nr = :p and (subprojectorder is null or subprojectorder <> :o)",
                      rows, &ctx.Connection, p);
}

// Walks the siblings from the far end towards the move, hands out consecutive numbers and leaves
// one number free where the project lands. current is the caller's number and is not read again
// from the database. Example, down with current 3 and siblings 2, 4, 5: the 2 stays, the 4 becomes
// 3, the project takes 4 and the 5 stays.
int MoveSubproject(const THLOpsContext& ctx, int current, const std::string& projectNr, const std::string& mainNr,
                   bool down) {
    if (!IsKey(projectNr) || !IsKey(mainNr)) return current;
    int target = current;
    InTransaction(ctx.Connection, [&] {
        std::vector<TSibling> list = Siblings(ctx.Connection, mainNr, projectNr, false);
        const int count = static_cast<int>(list.size());
        // Siblings and project together fill 2 to count + 2, so the upward walk starts at the
        // highest number. With three siblings that is 5.
        int i = down ? 2 : count + 2;
        for (int n = 0; n < count; ++n) {
            const TSibling& s = list[static_cast<std::size_t>(down ? n : count - 1 - n)];
            if (s.Order != i) SetOrder(ctx, s.Nr, i);
            // The first sibling at or beyond the current place in the direction of the move is the
            // one to swap with. Once target differs from current, later siblings are only
            // renumbered.
            const bool passes = down ? s.Order >= current : s.Order <= current;
            if (passes && target == current) {
                target = s.Order;
                // This extra step reserves the project's number; the step at the end of the loop
                // then moves on to the next sibling.
                i = down ? i + 1 : i - 1;
                // Numbers start at 2, so an order of 1 is not taken over. Example, down with
                // current 0 and a first sibling at 1: the sibling becomes 2 and the project gets
                // 3.
                if (target == 1) target = i;
            }
            // The lower bound keeps the upward walk from handing out a number below 2.
            i = down ? i + 1 : std::max(2, i - 1);
        }
        // Without a sibling to pass, the project keeps its number, though the siblings may have
        // been renumbered.
        if (target != current) SetOrder(ctx, projectNr, target);
        return true;
    });
    if (target != current) HLItemChanged(hlitProject, hlicsUpdateAndKeepSelection, projectNr);
    return target;
}

// Logs state and progress together, so a caller that changes one has to supply the other as
// stored. Both callers run it inside their transaction, and it adds a row even when their update
// found the value unchanged.
void WriteProgressRow(const THLOpsContext& ctx, const std::string& projectNr, int state, int progress) {
    THLDBParams p = Params({{"nr", CreateGUIDString()}, {"p", projectNr}, {"u", ctx.User.UserNr}});
    p.Add("s", Variant(state));
    p.Add("g", Variant(progress));
    std::int64_t rows = 0;
    HLDBExecuteParams("insert into projectprogress (projectprogress_nr, itemdate, user_nr, project_nr, state, "
                      "progress, lastchange) values (:nr, :now, :u, :p, :s, :g, :utcnow)",
                      rows, &ctx.Connection, p);
}

// An absent or invalid user number means nobody is to be told, so callers can pass an empty one
// without a check.
void Tell(const THLOpsContext& ctx, std::uint8_t command, const std::string& userNr, const std::string& projectNr) {
    if (!IsKey(userNr)) return;
    std::string messagingNr;
    HLMSGSendMessage(command, userNr, projectNr, std::string(), 0, std::string(), ctx.Connection, messagingNr);
}

// Recursive worker of ArchiveProject; it relies on the caller's transaction, since it may touch
// the main project and all its sub-projects. A date of 0 or less writes null, which lifts the
// archive.
void ArchiveOne(const THLOpsContext& ctx, const std::string& projectNr, bool cascade, std::string mainNr,
                TDateTime date) {
    THLADConnection& c = ctx.Connection;
    THLDBParams p = Params({{"p", projectNr}, {"w", ctx.User.UserNr}});
    p.Add("a", date > 0 ? Variant::FromDateTime(date) : Variant::Null(), TFieldType::ftDateTime);
    std::int64_t rows = 0;
    HLDBExecuteParams("update projects set archived = :a, lastchange = :utcnow, lastchangeby_nr = :w where "
                      "project_nr = :p",
                      rows, &c, p);
    // Leaves the callback by exception, so an unknown project anywhere in the recursion ends the
    // whole operation.
    if (rows != 1) throw Exception("project not found");
    // mainNr is a copy so that it can be filled here when the caller did not know the parent.
    if (!IsKey(mainNr))
        mainNr = HLDBOpenSQLFieldValue(&c, "select parent_project_nr from projects where project_nr = :p",
                                       Params({{"p", projectNr}}), std::string(), std::string());
    // A project that is its own parent is a main project. Its sub-projects are taken whether
    // archived or not, so those archived earlier get the new date too.
    if (mainNr == projectNr) {
        for (const std::string& sub : Keys(c,
                                           "select project_nr from projects where parent_project_nr = :p and "
                                           "project_nr <> :p and storniert is null",
                                           Params({{"p", projectNr}})))
            ArchiveOne(ctx, sub, cascade, projectNr, date);
    } else if (cascade && IsKey(mainNr)) {
        // Counts after the update above on the same connection, so this project no longer counts
        // as open. Example: with A archived and B just archived, 0 are left and the main project
        // follows.
        const int left = HLDBOpenSQLFieldValue(&c,
                                               "select count(*) from projects where parent_project_nr = :m and "
                                               "project_nr <> :m and storniert is null and archived is null",
                                               Params({{"m", mainNr}}), std::string(), 0);
        // Passing false for cascade ends the recursion: the main project visits its sub-projects
        // again, and with cascade on they would call back up. Lifting an archive does not climb to
        // the main project.
        if (left == 0 && date > 0) ArchiveOne(ctx, mainNr, false, std::string(), date);
    }
}

} // namespace

int MoveSubprojectDown(const THLOpsContext& ctx, int current, const std::string& projectNr, const std::string& mainNr) {
    return MoveSubproject(ctx, current, projectNr, mainNr, true);
}

int MoveSubprojectUp(const THLOpsContext& ctx, int current, const std::string& projectNr, const std::string& mainNr) {
    return MoveSubproject(ctx, current, projectNr, mainNr, false);
}

bool SetSubprojectOrder(const THLOpsContext& ctx, const std::string& mainNr, const std::string& projectNr, int order) {
    if (!IsKey(projectNr) || !IsKey(mainNr)) return false;
    return InTransaction(ctx.Connection, [&] {
        // The siblings are numbered from 2 and skip the wanted number. Example for order 3 with
        // siblings 2, 3, 4: they become 2, 4, 5. Siblings without a number stay without one, and
        // order 0 takes the project itself out of the numbering.
        int i = 2;
        for (const TSibling& s : Siblings(ctx.Connection, mainNr, projectNr, true)) {
            if (i == order) ++i;
            if (s.Order != i) SetOrder(ctx, s.Nr, i);
            ++i;
        }
        SetOrder(ctx, projectNr, order);
        return true;
    });
}

bool ArchiveProject(const THLOpsContext& ctx, const std::string& projectNr, bool cascade, const std::string& mainNr,
                    TDateTime date) {
    // An empty mainNr is allowed and is looked up later; a filled one must be a well-formed key.
    if (!IsKey(projectNr) || (!mainNr.empty() && !HLIsStrictGUID(mainNr))) return false;
    const bool ok = InTransaction(ctx.Connection, [&] {
        ArchiveOne(ctx, projectNr, cascade, mainNr, date);
        return true;
    });
    if (ok) HLItemChanged(hlitProject, hlicsUpdateAndKeepSelection, projectNr);
    return ok;
}

bool SetProjectProgress(const THLOpsContext& ctx, const std::string& projectNr, int progress) {
    if (!IsKey(projectNr)) return false;
    THLADConnection& c = ctx.Connection;
    const bool ok = InTransaction(c, [&] {
        THLDBParams p = Params({{"p", projectNr}, {"w", ctx.User.UserNr}});
        p.Add("g", Variant(progress));
        std::int64_t rows = 0;
        HLDBExecuteParams("update projects set progress = :g, lastchange = :utcnow, lastchangeby_nr = :w where "
                          "project_nr = :p and (progress is null or progress <> :g)",
                          rows, &c, p);
        // The state is read on the transaction's connection and logged beside the new progress.
        WriteProgressRow(ctx, projectNr, GetProjectState(projectNr, c), progress);
        return true;
    });
    if (!ok) return false;
    THLDBQueryPtr q = HLDBOpenSql(&c, "select user_nr, secondincharge_nr from projects where project_nr = :p",
                                  Params({{"p", projectNr}}), true);
    q->First();
    if (!q->Eof()) {
        // Messages go out only after the transaction has succeeded, so nobody hears of a change
        // that was not stored.
        Tell(ctx, 18, q->Fields(0).IsNull() ? std::string() : q->Fields(0).AsString(), projectNr);
        Tell(ctx, 17, q->Fields(1).IsNull() ? std::string() : q->Fields(1).AsString(), projectNr);
    }
    HLItemChanged(hlitProject, hlicsUpdateAndKeepSelection, projectNr);
    return true;
}

bool SetProjectState(const THLOpsContext& ctx, const std::string& projectNr, int state,
                     const std::string& notifyUserNr) {
    if (!IsKey(projectNr)) return false;
    THLADConnection& c = ctx.Connection;
    // Confirmed before the transaction begins, so a refusal leaves nothing written and waiting for
    // an answer holds no transaction open.
    if (!ConfirmProjectStateChange(ctx.Owner, ctx.User, projectNr, state, c)) return false;
    const bool ok = InTransaction(c, [&] {
        THLDBParams p = Params({{"p", projectNr}, {"w", ctx.User.UserNr}});
        p.Add("s", Variant(state));
        std::int64_t rows = 0;
        HLDBExecuteParams("update projects set state = :s, lastchange = :utcnow, lastchangeby_nr = :w where "
                          "project_nr = :p and (state is null or state <> :s)",
                          rows, &c, p);
        // The log row needs the progress too, which this change leaves as it is.
        const int progress = HLDBOpenSQLFieldValue(&c, "select progress from projects where project_nr = :p",
                                                   Params({{"p", projectNr}}), std::string(), 0);
        WriteProgressRow(ctx, projectNr, state, progress);
        if (state == 2) {
            // Every task that is not storniert is set, whatever its present taskstate.
            HLDBExecuteParams("update todo set taskstate = 5, lastchange = :utcnow where project_nr = :p and "
                              "storniert is null",
                              rows, &c, p);
            // Reminders already done keep their original date.
            HLDBExecuteParams("update reminders set date_done = :now, lastchange = :utcnow where object_nr = :p and "
                              "storniert is null and date_done is null",
                              rows, &c, p);
        }
        return true;
    });
    if (!ok) return false;
    Tell(ctx, 17, notifyUserNr, projectNr);
    HLItemChanged(hlitProject, hlicsUpdateAndKeepSelection, projectNr);
    return true;
}

bool SetSubprojectStates(const THLOpsContext& ctx, const std::string& mainNr, int state, bool notifyLeaders) {
    if (!IsKey(mainNr)) return false;
    if (!HLShowQuestionOnForm(ctx.Owner,
                              Format("Wollen Sie den Projektstatus der Unterprojekte ebenfalls "
                                     "auf\r\n\r\n\"%s\"\r\n\r\nsetzen?",
                                     HLGetProjectstateText(state, true)),
                              "Projektstatus setzen", "{8C1DA90F-4560-40DB-987D-FB3DC9281F40}"))
        return false;
    bool any = false;
    // Archived sub-projects are included, as only storniert is filtered.
    THLDBQueryPtr q = HLDBOpenSql(&ctx.Connection,
                                  "select project_nr, user_nr from projects where parent_project_nr = :m and "
                                  "project_nr <> :m and storniert is null",
                                  Params({{"m", mainNr}}), true);
    // The rows are collected first, so the changes below do not run while the result is still
    // being walked.
    std::vector<std::pair<std::string, std::string>> subs;
    for (q->First(); !q->Eof(); q->Next())
        subs.emplace_back(q->Fields(0).AsString(), q->Fields(1).IsNull() ? "" : q->Fields(1).AsString());
    // The call stands left of "||" so that it runs for every sub-project; the other way round, the
    // loop would stop setting states after the first success. Each one has its own confirmation
    // and transaction, so a refused one does not undo those before it.
    for (const auto& [sub, leader] : subs)
        any = SetProjectState(ctx, sub, state, notifyLeaders ? leader : std::string()) || any;
    return any;
}

} // namespace hl
