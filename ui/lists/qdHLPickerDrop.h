#pragma once
// Records dropped from list views onto the client, project and user pickers: which rows of which list a picker
// takes, and the record a list hands over with a drag (its class, the focused row's node kind and the selected
// client, project and user).
#include "ui/lists/qdHLPickerSQL.h"

#include <optional>
#include <string>

namespace hl {

// The mime type of a list record being dragged.
inline constexpr const char* HLListRecordMimeType = "application/x-hl-list-record";

struct THLListDragRecord {
    std::string SourceClass; // "TqdHLTreeProjects", "TqdHLTreeTodo" ...
    int NodeKind = 0;        // what the focused row stands for, as the source list defines it
    std::string ClientNr, ProjectNr, UserNr;
};

// True when a picker of the kind takes the focused row of that list: only the client, project and user pickers
// take drops, and each only the node kinds its table names for the list.
bool HLPickerAcceptsDrop(THLPickerKind kind, const std::string& sourceClass, int nodeKind);
// The record as the mime data carries it, and back; nothing for data that is no such record.
std::string HLEncodeListDragRecord(const THLListDragRecord& record);
std::optional<THLListDragRecord> HLDecodeListDragRecord(const std::string& data);

} // namespace hl
