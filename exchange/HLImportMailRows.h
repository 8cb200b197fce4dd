#pragma once
// The rows that the imports over the mail and task store write, and the transaction of one imported item.
#include "core/HLDateTime.h"
#include "core/HLException.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "exchange/HLImportMail.h"

#include <string>

namespace hl {

// The task columns of an import. The detail columns are written only WithDetails (the task import; the e-mail
// import writes subject, item date, priority and the attachment count alone).
struct THLImportTaskRow {
    std::string Subject;
    TDateTime ItemDate = 0;
    TDateTime DateCreated = 0;
    int Priority = 3;
    int AttachmentCount = -1; // -1: not written
    bool WithDetails = false;
    std::string Comment;
    TDateTime ToBeDoneFrom = 0, ToBeDoneTill = 0, DoneDate = 0; // 0: null
    int MinutesEstimated = 0, MinutesNeeded = 0, Progress = 0, TaskState = 0;
};

struct THLImportedTask {
    std::string TodoNr;
    bool New = false;
};

// Writes the task of an imported item. The identifier that the store keeps names the task to change when it is a
// strict GUID of a task that is no template (a deleted one comes back, a missing number is given; project, creator,
// user and category stay); else a new task with a new identifier is appended for the acting user in the project.
THLImportedTask HLWriteImportedTask(THLADConnection& c, const THLUserContext& user, const std::string& id,
                                    const std::string& projectNr, const THLImportTaskRow& row);

// Runs one item's work in a transaction of its own: the work answers 1 (new), 0 (changed) or -1 (passed over); an
// exception rolls the item back and is reported with its subject.
template <class Work>
void HLRunImportItem(THLADConnection& c, THLImportSummary& summary, const std::string& subject, Work&& work) {
    c.StartTransaction();
    try {
        const int result = work();
        c.Commit();
        (result > 0 ? summary.New : result == 0 ? summary.Changed : summary.Skipped) += 1;
    } catch (const std::exception& failure) {
        try {
            c.Rollback();
        } catch (const std::exception&) {
        }
        summary.Errors.push_back((subject.empty() ? std::string("(ohne Betreff)") : subject) + ": " + failure.what());
    }
}

} // namespace hl
