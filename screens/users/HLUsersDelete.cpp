/*
 * Deletes a user in two stages: first the dialogs settle what happens to the recorded times,
 * tasks, history and projects, then one transaction carries out that decision. HLDeleteUserAsk
 * leads through the dialogs, takes the counts and the question text from the helpers above it and
 * ends in HLDeleteUserInDB, which can also be called without dialogs. No write happens before the
 * last dialog is answered, so a cancelled deletion leaves the database as it was. The user row
 * itself stays and is marked through storniert.
 */
#include "screens/users/HLUsersDelete.h"

#include "core/HLRunTime.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLFuncsDBCore.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "screens/users/HLUsersDB.h"

#include <vector>

namespace hl {

namespace {

constexpr const char* kInfoText =
    "Wenn Sie den Mitarbeiter löschen gehen alle seine erfassten Zeiten verloren und verändern somit die "
    "Projektsummen der bestehenden Projekte.\r\n\r\nWenn Sie das Mitarbeiterkonto statt dessen nur deaktivieren, "
    "bleiben Ihnen alle Zeiten erhalten.";
constexpr const char* kInfoGuid = "{200F15E8-9B6C-4159-BEF2-EEA203FCAF42}";
constexpr const char* kTransferCaption = "Datensätze übertragen";

} // namespace

THLUserRecordCounts HLUserRecordCounts(const std::string& user_nr, THLADConnection& connection) {
    THLDBParams p;
    p.Add("user_nr", Variant(user_nr));
    const auto count = [&](const char* sql) {
        return HLDBOpenSQLFieldValue<int>(&connection, sql, p, std::string(), 0, true);
    };
    THLUserRecordCounts c;
    // Running entries (tilltime null) are left out, so a user who has nothing but a running entry
    // gets no transfer question.
    c.Times = count("select count(*) from times where user_nr = :user_nr and tilltime is not null and storniert is "
                    "null");
    c.Todos = count("select count(*) from todo where user_nr = :user_nr and storniert is null");
    c.History = count("select count(*) from history where user_nr = :user_nr and storniert is null");
    // A project that names the user both as user_nr and as creator_nr counts once, since one where
    // clause tests both.
    c.Projects = count("select count(*) from projects where (user_nr = :user_nr or creator_nr = :user_nr) and "
                       "storniert is null");
    return c;
}

std::string HLUserRecordsQuestion(const THLUserRecordCounts& counts) {
    std::string text = "Für den Mitarbeiter sind bereits Datensätze erfasst worden.\r\n";
    for (const auto& [n, word] : {std::pair{counts.Times, "Zeiten"}, std::pair{counts.Todos, "Aufgaben"},
                                  std::pair{counts.History, "Historie"}, std::pair{counts.Projects, "Projekte"}})
        if (n > 0) text += "\r\n" + std::string(word) + Format(": %d", n);
    return text + "\r\n\r\nWollen Sie die bisher erfassten Datensätze dieses Mitarbeiters auf einen anderen "
                  "Mitarbeiter übertragen?";
}

bool HLDeleteUserInDB(const std::string& user_nr, THLUserRecordsFate fate, const std::string& target_nr,
                      const std::string& actingUser_nr, THLADConnection& connection) {
    if (user_nr.empty()) return false;
    // One parameter set serves all statements. target_nr is bound for every fate but used by the
    // transfer statements alone, so it may be empty for the other two.
    THLDBParams p;
    p.Add("user_nr", Variant(user_nr));
    p.Add("target_nr", Variant(target_nr));
    p.Add("acting_nr", Variant(actingUser_nr));
    std::vector<std::string> statements;
    if (fate == hlurfTransfer)
        statements = {
            "update times set lastchange = :utcnow, user_nr = :target_nr, LastChangeBy_Nr = :acting_nr where user_nr "
            "= :user_nr",
            "update history set lastchange = :utcnow, user_nr = :target_nr where user_nr = :user_nr and storniert is "
            "null",
            "update todo set lastchange = :utcnow, creator_nr = :target_nr where creator_nr = :user_nr and storniert "
            "is null",
            "update todo set lastchange = :utcnow, user_nr = :target_nr where user_nr = :user_nr and storniert is "
            "null",
            "update projectprogress set lastchange = :utcnow, user_nr = :target_nr where user_nr = :user_nr and "
            "storniert is null",
            "update projects set lastchange = :utcnow, creator_nr = :target_nr where creator_nr = :user_nr and "
            "storniert is null",
            "update projects set lastchange = :utcnow, user_nr = :target_nr where user_nr = :user_nr and storniert "
            "is null",
        };
    else if (fate == hlurfRemove)
        statements = {
            "update times set storniert = :now, lastchange = :utcnow, storniertvon_nr = :hluser_nr, LastChangeBy_Nr "
            "= :acting_nr where user_nr = :user_nr and storniert is null",
            "update history set storniert = :now, lastchange = :utcnow, storniertvon_nr = :hluser_nr where user_nr = "
            ":user_nr and storniert is null",
            "update todo set storniert = :now, lastchange = :utcnow, storniertvon_nr = :hluser_nr where user_nr = "
            ":user_nr and storniert is null",
            "update projectprogress set storniert = :now, lastchange = :utcnow where user_nr = :user_nr and "
            "storniert is null",
        };
    // These run for every fate. Their place after the record statements matters for times: a
    // transfer has by now rewritten user_nr on all entries, running ones included, so the closing
    // delete finds running entries just for hlurfKeep and hlurfRemove. It does not test storniert
    // and therefore also matches rows that hlurfRemove has marked a moment before.
    for (const char* sql : {
             "update users set lastchange = :utcnow, storniert = :now, storniertVon_Nr = :acting_nr where user_nr = "
             ":user_nr",
             "update workgroupusers set lastchange = :utcnow, storniert = :now where user_nr = :user_nr and "
             "storniert is null",
             "update syncclients set lastchange = :utcnow, storniert = :now where user_nr = :user_nr and storniert "
             "is null",
             "delete from times where user_nr = :user_nr and tilltime is null",
         })
        statements.push_back(sql);

    return HLUsersExecInTransaction(connection, statements, p);
}

bool HLDeleteUserAsk(const std::string& user_nr, const std::string& displayName, bool ask,
                     const THLUserDeleteServices& services, const std::string& actingUser_nr,
                     THLADConnection& connection) {
    // One user per call: a number containing a semicolon, as a joined list would, is refused
    // before any dialog appears.
    if (user_nr.empty() || user_nr.find(';') != std::string::npos) return false;
    // Stands before the test of ask, so the message is requested for a deletion without questions
    // too.
    HLShowInfoMessage(kInfoText, "Programmhinweis", kInfoGuid, "icoInfo");
    if (ask &&
        !HLShowQuestionEx(Format("Wollen Sie den Mitarbeiter\r\n\r\n\"%s\"\r\n\r\nwirklich löschen?", displayName),
                          "Mitarbeiter löschen", "", 0, "icoDelete"))
        return false;
    THLUserRecordsFate fate = hlurfKeep;
    std::string target;
    // Without ask the counts are not read and the records are kept.
    if (ask) {
        const THLUserRecordCounts counts = HLUserRecordCounts(user_nr, connection);
        if (counts.Any()) {
            switch (
                HLShowConfirmation(nullptr, HLUserRecordsQuestion(counts), kTransferCaption, "", 0, "icoQuestion")) {
            case mrYes: {
                // A cancelled picker ends the whole deletion; it does not fall back to keeping or
                // removing the records.
                const std::optional<std::string> chosen = services.PickTransferTarget();
                if (!chosen) return false;
                fate = hlurfTransfer;
                target = *chosen;
                break;
            }
            case mrNo:
                if (!HLShowWarningQuestion("Wenn Sie die Datensätze des Mitarbeiters nicht übertragen, werden diese "
                                           "unwiederbringlich gelöscht!\r\n\r\nWollen Sie wirklich fortfahren?",
                                           kTransferCaption))
                    return false;
                fate = hlurfRemove;
                break;
            // Any answer besides Yes and No, such as closing the dialog, cancels the deletion.
            default:
                return false;
            }
        }
    }
    return HLDeleteUserInDB(user_nr, fate, target, actingUser_nr, connection);
}

} // namespace hl
