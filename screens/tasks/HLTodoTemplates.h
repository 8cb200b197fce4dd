#pragma once
// The task template list ("Aufgabenvorlagen") on the task list model: its columns, option, grouping and the columns
// it always shows and hides; and the template picker ("Auswahl") without its widgets: what it shows, the list's
// filters before a read, the choice a focused row gives, and when OK is enabled.
#include "screens/tasks/HLTreeTodoBase.h"

#include <string>

namespace hl {

class TqdHLListCore;
class THLTodoCommandTable;
struct TTodoRec;

// Columns, the templates-only option, grouping by task package and category, template mode.
void HLTodoTemplatesSetup(TqdHLTreeTodoBase& list);
// After the user parameters: category, task package and subject shown; number, dates, state, state comment,
// progress, needed minutes, project and creator hidden.
void HLTodoTemplatesFixColumns(TqdHLListCore& core);
inline constexpr const char* kHLTodoTemplatesObjectName = "Aufgabenvorlagen";

// The commands of the picker's template list: the filters, the grouping and their drop-downs, expanding and
// collapsing; the preview stays off and nothing that writes, prints, exports or opens a dialog runs there.
bool HLTodoTemplatePickerCommand(const THLTodoCommandTable& table, int command);

inline constexpr const char* kHLTodoTemplatePickerSection = "dialog_FrmQDHLPickerTodoTemplate";
inline constexpr const char* kHLTodoTemplatePickerTreeGUID = "{9EA929B3-9CB7-408A-8897-C6EB1A9763B0}";

class THLTodoTemplatePicker {
public:
    std::string mytodo_nr;    // in: preselected; out: the chosen template or task package
    std::string MyUser_nr;    // empty: no user picker
    std::string myproject_nr; // empty: no project picker
    bool myCanSelectTodoGroups = false;
    std::string FilterCategory_nr; // the stored category filter (its default given by the caller)

    bool UserVisible() const { return !MyUser_nr.empty(); }
    bool ProjectVisible() const { return !myproject_nr.empty(); }
    // The search text over subject, text and task package, every state, the picked user while its picker shows; the
    // category stays the one chosen in the list's toolbar.
    void BeforeRead(TqdHLTreeTodoBase& list, const std::string& searchText, const std::string& pickedUser) const;
    // A template row, or a package row when packages may be chosen, becomes the choice.
    void SelectionChanged(const TTodoRec* focused);
    bool OkEnabled(const TTodoRec* focused) const;
};

} // namespace hl
