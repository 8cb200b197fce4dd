/*
 * Decides from a fixed table whether a picker takes a dragged list row, and converts the drag
 * record to and from text. The encoder and decoder share one layout of five lines, so a change to
 * either must be made in both.
 */
#include "ui/lists/qdHLPickerDrop.h"

#include "core/HLRunTime.h"

#include <sstream>
#include <vector>

namespace hl {

namespace {

// The numbers are node kinds as the source list defines them, so the same number can mean
// different rows in different lists. An empty list accepts nothing.
struct TDropRow {
    const char* SourceClass;
    std::vector<int> Client, Project, User;
};

// The node kinds each picker takes from each list.
const std::vector<TDropRow>& DropTable() {
    static const std::vector<TDropRow> table = {
        {"TqdHLTreeProjects", {4}, {0, 2}, {3}},
        {"TqdHLTreeTimestampsBase", {0, 2}, {0, 3}, {0, 1}},
        {"TqdHLTreeUsers", {}, {}, {0}},
        {"TqdHLTreeUserProjects", {}, {}, {0}},
        {"TqdHLTreeTodo", {0, 11}, {0, 3}, {0, 1}},
        {"TqdHLTreeProjectItems", {0, 3}, {0, 4}, {0, 2}},
        {"TqdHLTreeNotes", {0, 4}, {0, 5}, {0, 1}},
        {"TqdHLTreeDocuments", {1, 2}, {1, 4}, {1, 5}},
        {"TqdHLTreeCTILog", {0, 1}, {0, 4}, {0, 2}},
        {"TqdHLTreeInvoices", {0, 1, 3}, {0, 4}, {}},
        {"TqdHLTreeQuotes", {0, 1, 3}, {0, 4}, {}},
        {"TqdHLTreeReporting", {0, 3}, {0, 4}, {0, 8}},
        {"TqdHLTreeReportingAnalytics", {0, 4}, {0, 5}, {0, 3}},
    };
    return table;
}

bool Contains(const std::vector<int>& kinds, int kind) {
    for (int k : kinds)
        if (k == kind) return true;
    return false;
}

} // namespace

// The row of the source class alone decides: kind 11 from "TqdHLTreeTodo" suits the client picker
// ({0, 11}) but not the project picker ({0, 3}). An unlisted class is refused.
bool HLPickerAcceptsDrop(THLPickerKind kind, const std::string& sourceClass, int nodeKind) {
    for (const TDropRow& row : DropTable()) {
        if (sourceClass != row.SourceClass) continue;
        switch (kind) {
        case THLPickerKind::Client:
            return Contains(row.Client, nodeKind);
        case THLPickerKind::Project:
            return Contains(row.Project, nodeKind);
        case THLPickerKind::User:
            return Contains(row.User, nodeKind);
        default:
            return false;
        }
    }
    return false;
}

// Nothing is escaped, so no field may contain a line break.
std::string HLEncodeListDragRecord(const THLListDragRecord& record) {
    return record.SourceClass + "\n" + std::to_string(record.NodeKind) + "\n" + record.ClientNr + "\n" +
           record.ProjectNr + "\n" + record.UserNr;
}

std::optional<THLListDragRecord> HLDecodeListDragRecord(const std::string& data) {
    std::vector<std::string> lines;
    std::istringstream in(data);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // getline reports no empty last line, so "A\n0\n5\n\n" yields four lines; this adds the fifth,
    // the empty UserNr.
    if (data.empty() || data.back() == '\n') lines.emplace_back();
    THLListDragRecord record;
    if (lines.size() != 5 || lines[0].empty() || !TryStrToInt(lines[1], record.NodeKind)) return std::nullopt;
    record.SourceClass = lines[0];
    record.ClientNr = lines[2];
    record.ProjectNr = lines[3];
    record.UserNr = lines[4];
    return record;
}

} // namespace hl
