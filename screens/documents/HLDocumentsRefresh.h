#pragma once
// The document list kept up to date without reading it whole: one document read again (its row added, refreshed,
// moved under its group and folder or removed), the rows of a document or of a project removed, and the list's
// answer to the item-changed broadcast. Plain C++ over the list core.
#include "model/HLItemChanged.h"

#include <cstdint>
#include <functional>
#include <string>

namespace hl {

class THLADConnection;
class THLDocumentsListDefinition;
class TqdHLListCore;
struct THLTreeNode;

// Reads the document with the list's filters. Not found (or no longer listed): its row goes. Else its row is
// placed under the group and folder rows of its group key and folder (new ones at the end when there are none;
// old groups left empty go). Then the rows are sorted (resort), the selection cleared (clearSel) and the document
// focused and selected (selectItem). The document's row; null when it has none.
const THLTreeNode* HLAddDocumentEntry(TqdHLListCore& core, THLDocumentsListDefinition& definition,
                                      THLADConnection& connection, const std::string& document_nr, bool resort,
                                      bool selectItem, bool clearSel);

enum THLDocumentsItemChangeKind : std::uint8_t {
    hldicIgnore,
    hldicReread,         // the whole list
    hldicGoto,           // the selection cleared, the document focused
    hldicRemoveDocument, // the document's row
    hldicRemoveProject,  // the document rows of the project
    hldicDisplayStatus,  // the status shown again
    hldicAddDocument,    // the one document read again with the flags below
};

struct THLDocumentsItemChangeAction {
    THLDocumentsItemChangeKind Kind = hldicIgnore;
    bool SelectItem = false, ClearSel = false; // a re-read document is always sorted in
    friend bool operator==(const THLDocumentsItemChangeAction&, const THLDocumentsItemChangeAction&) = default;
};

// Nothing unless the list is visible and initialised and the change is not handled yet; of the projects only their
// deletion is answered.
THLDocumentsItemChangeAction HLDocumentsItemChangeAction(bool visible, bool initialized, THLItemType type,
                                                         THLItemChangedState state);

// The document list as a receiver of the broadcast. The core, the definition and the connection outlive it.
class THLDocumentsItemChangedReceiver : public THLItemChangedReceiver {
public:
    THLDocumentsItemChangedReceiver(TqdHLListCore& core, THLDocumentsListDefinition& definition,
                                    THLADConnection& connection)
        : fCore(core), fDefinition(definition), fConnection(connection) {}
    THLDocumentsItemChangedReceiver(const THLDocumentsItemChangedReceiver&) = delete;
    THLDocumentsItemChangedReceiver& operator=(const THLDocumentsItemChangedReceiver&) = delete;
    void ItemChanged(THLItemType itemtype, THLItemChangedState& itemstate, const std::string& guid_nr,
                     const std::string& Data, const THLItemChangedReceiver* SelfControl) override;
    std::function<bool()> IsVisible = [] { return true; }; // the list is shown
    // How the list's widget follows a change of the rows; by default the change alone.
    std::function<void(const std::function<void()>& change)> Wrap = [](const std::function<void()>& change) {
        change();
    };
    // Reads the whole list again; by default the core's read.
    std::function<void()> Reread = [this] { ReadCore(); };

private:
    void ReadCore(); // the default of Reread
    TqdHLListCore& fCore;
    THLDocumentsListDefinition& fDefinition;
    THLADConnection& fConnection;
};

} // namespace hl
