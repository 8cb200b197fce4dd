#pragma once
// What the record lists (notes, documents, history entries, text phrases) do alike: the visible rule of their
// common commands and deleting the selected rows. A selection is deleted whole or not at all: its records go in one
// transaction, and when one of them fails the transaction goes back and every row of the selection stays, stored and
// listed. Plain C++ over the list core.
#include "core/qdHLDialogsExtInteraction.h"
#include "ui/lists/HLFuncsTreeCommands.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace hl {

class THLADConnection;
class THLTreeNodes;
class TqdHLListCore;

// The commands every record list has.
enum THLRecordCommand : std::uint8_t { hlrcNew, hlrcEdit, hlrcDelete, hlrcPrint };
// Whether a record list shows the command: the user has its right (right) and no option of the list switches it
// off; New, Edit and Delete only on a list that is not read-only.
bool HLRecordCommandVisible(const TqdHLListCore& core, THLRecordCommand command, bool right);

// One selected record to delete.
struct THLRecordToDelete {
    std::string Key; // its row's key
    // Its statements, inside the selection's transaction; false when one failed (by default none ran: false).
    std::function<bool()> Delete = [] { return false; };
    // After the commit: the counts of others and the announcement; by default nothing.
    std::function<void()> Deleted = [] {};
};

// How a list deletes: the question (the whole text for one row, a format with %d for several) and its caption; what
// the list does after the rows went.
struct THLRecordDelete {
    std::string Caption;
    std::string AskOne;
    std::string AskMany;
    bool StatusWhenCancelled = false; // the status line is shown again after a No
    bool SelectNext = true;           // the next row is selected and focused, else only focused
    // The group rows' counts and sums after the rows went; by default the list has none.
    std::function<void(THLTreeNodes&)> Regroup = [](THLTreeNodes&) {};
};

// Asks (with ask) and deletes the records in one transaction; then their rows go and each Deleted runs. A failing
// record rolls the transaction back: nothing is deleted and every row stays (its error was shown). False when not
// asked Yes, when there is nothing to delete or when the transaction went back.
bool HLDeleteRecords(TqdHLListCore& core, THLADConnection& connection, THLDialogOwner owner,
                     const std::vector<THLRecordToDelete>& records, bool ask, const THLRecordDelete& how);

} // namespace hl
