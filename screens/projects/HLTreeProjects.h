#pragma once
// The project list on the list core: its definition (columns and query, with the core's header state and visibility
// mode taken over before every statement), the rows through the tree builder with the total row, the sums and the
// cell texts after every read, and one project read again in place.
#include "core/HLDateTime.h"
#include "core/HLEvent.h"
#include "core/qdHLDialogsExtInteraction.h"
#include "screens/projects/HLProjectsCells.h"
#include "screens/projects/HLProjectsRows.h"
#include "screens/projects/HLTreeProjectsBase.h"
#include "ui/lists/HLFuncsTreeList.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace hl {

class THLProjectsListBinding : public IHLListDefinition {
public:
    // The model must live as long as the binding.
    explicit THLProjectsListBinding(TqdHLTreeProjectsBase& list, THLProjectsRowServices services = {},
                                    THLProjectsCellContext ctx = {})
        : fList(list), fServices(std::move(services)), fCtx(std::move(ctx)) {}

    // Reads one project again into the rows of the core (its row updated in place, moved when its group, client or
    // main project changed; removed when the query no longer returns it); the sums and texts follow. The project's
    // node, or null.
    const THLTreeNode* RefreshProject(TqdHLListCore& core, const std::string& project_nr, bool ReSort = true,
                                      bool ClearSel = false, bool SelectItem = false);
    // Clears the selection, then selects and focuses the project's or the client's row, its parents expanded; false
    // when it is not listed.
    bool SelectNr(TqdHLListCore& core, const std::string& nr);
    // Removes the project's or client's row (and the parents it leaves empty); false when it is not listed.
    bool RemoveNr(TqdHLListCore& core, const std::string& nr);

    // Without a master client or main project the list reads nothing when this is off.
    bool DisplayDataWithoutMaster = true;
    // The clock of the read's timing (the program's when empty) and the window's notice of a slow read (none when
    // empty: the window gives it only while the list is shown).
    std::function<TDateTime()> Now = [] { return ::hl::Now(); };
    THLEvent<void(const std::string& text)> SlowReadNotice;
    // Whether Escape was pressed since the last test (the widget tests the keyboard). Tested every 100 rows past the
    // 100th; the rows read so far stay, and ReadingAborted tells the read was stopped.
    std::function<bool()> EscapePressed = [] { return false; };
    bool ReadingAborted = false;
    // The counts of the last read, and whether it found a user assigned twice to a project (the first one named).
    THLProjectsCounts Counts;
    bool DoubleAssignment = false;
    std::string DoubleUser_Nr, DoubleProject_Nr;
    // The question after a read that found a user assigned twice; Yes removes the extra assignments of every
    // project (HLRemoveDoubleUserAssignments) and reads again. The dialogs' owner.
    THLDialogOwner Owner = nullptr;
    static std::string DoubleAssignmentQuestion(const std::string& username, const std::string& projectpath);
    THLProjectsCellContext& CellContext() { return fCtx; }
    TqdHLTreeProjectsBase& List() { return fList; }

    // --- the definition ---------------------------------------------------------------------------------------
    void DeclareColumns(const TqdHLListCore& core, THLTreeColumns& columns) override;
    THLListSQL BuildSQL(const TqdHLListCore& core) override;
    void BeginRows(TqdHLListCore& core) override;
    THLTreeNode* ParentOfRow(TqdHLListCore& core, THLDataSet& row) override;
    void FillNode(TqdHLListCore& core, THLTreeNode& node, THLDataSet& row) override;
    void EndRows(TqdHLListCore& core) override;
    std::optional<THLCellStyle> CellStyle(const TqdHLListCore& core, const THLTreeNode& node,
                                          int column) const override {
        return HLProjectsCellStyle(fList, fCtx, node, column, &core);
    }
    std::optional<std::string> Hint(const TqdHLListCore&, const THLTreeNode& node, int column) const override {
        return HLProjectsHint(fCtx, node, column);
    }
    // The running project's picture blinks (the user's setting): the blink check marks its first row.
    bool HasBlinkingItems() const override;
    // The statement's order builds the tree: the loaded rows keep it.
    int CompareNodes(const THLTreeNode&, const THLTreeNode&, int) const override { return 0; }
    // The statement's order builds the groups: a new sort order reads again.
    bool SortReads() const override { return true; }
    // False without a logged-in user, and without a master when the list shows no data without one (the list is
    // emptied); else the core's read, after which the first top-level row is expanded when there are fewer than
    // three, a filter text or a master client.
    bool Read(TqdHLListCore& core, const std::string& project_nr) override;

    // In the check-box mode of the project manager with project assignments: the projects the master user has on
    // his menu are checked, a client row with children shows the state of its descendants.
    void ReadCheckBoxesProjectManager(TqdHLListCore& core);
    std::vector<std::string> EmptyLookups() const override;

private:
    void Finish(THLTreeNodes& nodes);

    TqdHLTreeProjectsBase& fList;
    THLProjectsRowServices fServices;
    THLProjectsRowServices fReadServices; // of the last read
    // The extended name of a price table's version valid today; empty while price tables are not in use.
    THLProjectsPricetableName fPricetableNames;
    bool fRead = false;
    THLProjectsCellContext fCtx;
    bool fRunningRead = false;
    // The row services of a read: the window's, with the minutes of the user's running entry when it gave none.
    THLProjectsRowServices
    RunningServices(TqdHLListCore& core); // the running project of the cell context came from the database
    std::unique_ptr<THLProjectsTreeBuilder> fBuilder;
    THLTreeNode fScratch;           // the core's node of each query row: the builder places the rows itself
    THLConnection fEscape;          // the Escape test during a read
    TqdHLListCore* fCore = nullptr; // the core that read the rows last
};

// The notice after a read of that many seconds; empty when none is due (5 seconds or less, or a filter, a status
// filter, a visibility mode other than all and a record limit all narrow the list). finished: the finished
// projects listed.
std::string HLProjectsSlowReadText(const TqdHLTreeProjectsBase& list, const THLProjectsCounts& counts, int finished,
                                   double seconds);

} // namespace hl
