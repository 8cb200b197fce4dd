#pragma once
// Deleting a user: the records that still point to the user are counted, the deleting person hands them over to
// another user or removes them, and the user is marked deleted with his workgroup memberships and sync clients;
// his running time entries are removed for good. All database effects of one deletion run in one transaction.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace hl {

class THLADConnection;

// The records of a user that a deletion asks about.
struct THLUserRecordCounts {
    int Times = 0, Todos = 0, History = 0, Projects = 0; // finished time entries, tasks, history, projects
    bool Any() const { return Times > 0 || Todos > 0 || History > 0 || Projects > 0; }
};
// The counts on the connection (a failed count reads as 0).
THLUserRecordCounts HLUserRecordCounts(const std::string& user_nr, THLADConnection& connection);
// The question of the transfer: the counts above 0, one a line, in the order Zeiten, Aufgaben, Historie, Projekte.
std::string HLUserRecordsQuestion(const THLUserRecordCounts& counts);

// What becomes of the user's records.
enum THLUserRecordsFate : std::uint8_t { hlurfKeep, hlurfTransfer, hlurfRemove };

// The database effects of the deletion, in one transaction: the records transferred to target_nr (every time
// entry, the non-deleted history, tasks, project progress and projects) or removed (time entries, history, assigned
// tasks and project progress marked deleted; projects and the tasks the user only created stay), then the user
// marked deleted by actingUser_nr with his workgroup memberships and sync clients, and his running time entries
// deleted. A failing statement is shown, everything is rolled back and the answer is false.
bool HLDeleteUserInDB(const std::string& user_nr, THLUserRecordsFate fate, const std::string& target_nr,
                      const std::string& actingUser_nr, THLADConnection& connection);

// What the deletion's dialogs need beside the interaction interface.
struct THLUserDeleteServices {
    // The user picker of the transfer ("Datensätze übertragen"); none when cancelled. By default no picker is
    // shown and the transfer is cancelled.
    std::function<std::optional<std::string>()> PickTransferTarget = [] { return std::optional<std::string>(); };
};

// The deletion of one user with its dialogs: the information message (suppressible), with ask the question by the
// user's display name, the transfer question with the counts, the picker or the warning; then HLDeleteUserInDB.
// True when the user was deleted (his row then leaves the list).
bool HLDeleteUserAsk(const std::string& user_nr, const std::string& displayName, bool ask,
                     const THLUserDeleteServices& services, const std::string& actingUser_nr,
                     THLADConnection& connection);

} // namespace hl
