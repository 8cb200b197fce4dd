#pragma once
// A drop on the task list: mails become tasks with the message as their document, other files tasks named after the
// file with the file as a linked document. Headless: the data comes as file paths and message bytes (the widget half
// reads them from the drop, screens/tasks/widgets/HLTodoMailDrop.h), the project question and the dialog after the
// drop are the caller's.
//
// - Mail files (".eml", ".msg") and dropped message data ("message/rfc822", saved to a temporary ".eml" first):
//   each a task for the acting user (exchange/HLImportMail.h HLCreateTaskFromMailFile); with the setting to open the
//   dialog on a drop of mails and exactly one mail, the dialog opens the task after 100 ms.
// - Other files and folders (a symbolic link stands for its target): each a task named after the file
//   (CreateTaskFromFile) with the document on the document server, linked, in the folder "Dokumente"; the dialog
//   opens the last one after 10 ms.
// - Without a project (none at the row or as the list's master) the project question comes first; no answer, no
//   task.
#include "model/HLFuncsProjectOps.h"

#include <functional>
#include <string>
#include <vector>

namespace hl {

// The document folder "Dokumente" of the default data.
inline constexpr const char* kHLDocumentsDocumentFolder = "{2A292E51-E674-4B7E-A4D3-E4182C3EA574}";

struct THLTodoDropData {
    std::vector<std::string> Files;    // local paths, in the order dropped
    std::vector<std::string> Messages; // bytes of dropped messages
    bool Empty() const { return Files.empty() && Messages.empty(); }
};

// Asks for the project: title and text, client and project preset and returned; false when cancelled.
using THLTodoDropProjectQuestion = std::function<bool(const std::string& title, const std::string& text,
                                                      std::string& clientNr, std::string& projectNr)>;

struct THLTodoDropResult {
    std::vector<std::string> Tasks; // created, in order
    std::string OpenTask;           // the task the dialog opens after the drop, empty for none
    int OpenDelayMs = 0;
    std::vector<std::string> Errors; // items that gave no task, with the reason
};

// The files of a drop that are mails.
bool HLTodoDropIsMailFile(const std::string& path);

// Runs the drop onto the client and project (of the row under the drop point, else the list's masters).
THLTodoDropResult HLTodoDrop(const THLOpsContext& ctx, const THLTodoDropData& data, std::string clientNr,
                             std::string projectNr, bool openDialogOnDropOfEmails,
                             const THLTodoDropProjectQuestion& askProject);

} // namespace hl
