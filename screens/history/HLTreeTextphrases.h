#pragma once
// The text phrases list on the list core: the live and active phrases with their group, shortcut, text and flags, the
// query with every value from outside bound, the cells, the in-place edits that write the phrase, new and delete; and
// the rules of the phrase picker around it. Plain C++.
#include "data/HLDBRightNames.h"
#include "ui/lists/HLFuncsTreeList.h"
#include "ui/qdListViewNodeRecords.h"

#include <string>

namespace hl {

class THLADConnection;
class THLUserContext;

// The columns in caption order.
enum TqdHLTreeTextphrasesColumn : std::uint8_t { hlctpGroupname, hlctpShortcut, hlctpText, hlctpIsGlobal, hlctpActive };
// The rights to edit and delete phrases (the create and show rights are named rights).
inline constexpr const char* kHLRightEditTextphrase = hlrights::EditTextphrase;
inline constexpr const char* kHLRightDeleteTextphrase = hlrights::DeleteTextphrase;
// The group value that stands for all groups in the filters.
constexpr int kHLTextphraseAllGroups = 100;

struct THLTextphraseFilter {
    bool FilterByGroupId = true;
    int FilterGroupId = hltpGeneral;
    bool FilterGlobalOnly = false;
    std::string FilterText;
    std::string FilterUser_nr; // empty: the logged-in user
};

// The statement of the list (of one phrase when given).
THLListSQL HLBuildTextphrasesSQL(const THLTextphraseFilter& filter, const THLUserContext& user,
                                 const std::string& textphrase_nr = std::string());

// An edited cell's value: trailing line breaks and blanks removed, then checked for the column. The list message
// when the value is refused (empty: accepted; a group name not in the list is ignored without a message).
std::string HLTextphraseEditMessage(int column, const std::string& value);

class THLTextphrasesListDefinition : public IHLListDefinition {
public:
    THLTextphrasesListDefinition(const THLUserContext& user, THLADConnection& connection)
        : fUser(user), fConnection(connection) {}
    THLTextphraseFilter Filter;
    // The message of the last refused edit; the widget shows it and opens the editor again.
    std::string Message;

    void DeclareColumns(const TqdHLListCore& core, THLTreeColumns& columns) override;
    THLListSQL BuildSQL(const TqdHLListCore& core) override;
    void FillNode(TqdHLListCore& core, THLTreeNode& node, THLDataSet& row) override;
    std::optional<THLCellStyle> CellStyle(const TqdHLListCore& core, const THLTreeNode& node,
                                          int column) const override;
    std::optional<std::string> Hint(const TqdHLListCore& core, const THLTreeNode& node, int column) const override;

    // A cell is edited in place when the list is not read-only and the user may edit phrases; the text column goes
    // to the multi-line input dialog instead (SetCellText takes its result as well).
    bool CanEditCell(const TqdHLListCore& core, int column) const;
    int EditColumn(const TqdHLListCore& core, const THLTreeNode& node) const override;
    // Writes a changed value with the change time; a refused value sets Message and writes nothing.
    bool SetCellText(const THLTreeNode& node, int column, const std::string& text) override;

    // New (an empty, active, private phrase of the general group) and delete (asks, then marks the phrase deleted).
    bool HasAction(THLListAction action) const override;
    bool ExecuteAction(THLListAction action, const std::string& guid) override;
    void SetCore(TqdHLListCore* core) { fCore = core; }

private:
    bool Write(const std::string& nr, const std::string& field, const Variant& value);
    const TTextphraseRec* RecordOf(const THLTreeNode& node) const;
    const THLUserContext& fUser;
    THLADConnection& fConnection;
    TqdHLListCore* fCore = nullptr;
};

// The picker's rules: OK needs a chosen text; "Neu" needs the create right, the time-tracking program and the
// caller's leave; the count line, hidden for none.
struct THLTextphrasePickerRules {
    static bool OkEnabled(const std::string& chosenText) { return !chosenText.empty(); }
    static bool NewVisible(const THLUserContext& user, const std::string& programFile, bool allowNew);
    static std::string CountText(int count);
};

} // namespace hl
