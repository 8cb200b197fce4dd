#pragma once
// The absence-type list (TqdWTTreeAbsencetypes): list and editor at once. The types with name, short code, active,
// colour, half day, category and comment, flat or grouped by category ("< ohne Kategorie >"); every cell edited in
// place and written at once (the checks and their input messages), the built-in types protected (name, active,
// half day and category fixed, no delete), "Neu" created at once with a random colour, the colour changed through
// the colour dialog of the window, the built-in types added again ("Datenbank aktualisieren"), and the list
// marked modified so that its host reloads the absence-type cache.
#include "screens/worktime/HLWTList.h"
#include "screens/worktimemaster/HLWTCellGridKit.h"
#include "worktime/WTAbsencetypes.h"

#include <functional>
#include <string>

namespace hl {

class THLUserContext;

enum TqdWTTreeAbsencetypesPopupmenuCommand : std::uint8_t {
    pmcabtNew,
    pmcabtEdit,
    pmcabtDelete,
    pmcabtPrint,
    pmcabtRefresh,
    pmcabtExportToExcel,
    pmcabtExpandAll,
    pmcabtCollapseAll,
    pmcabtUpdateDatabase,
    pmcabtOptionsOpenPopupMenu,
    pmcabtGroupByOpenPopupmenu,
    pmcabtGroupByNone,
    pmcabtGroupByCategory,
};
enum TqdWTTreeAbsencetypesGroupBy : std::uint8_t { wtgbabtNone, wtgbabtCategory };

const TWTAbsencetypeRec* HLAbsencetypeRecOf(const THLTreeNode* node);
THLWTListDescriptor HLWTAbsencetypesDescriptor();

class THLWTAbsencetypesList : public IHLListDefinition {
public:
    explicit THLWTAbsencetypesList(TqdHLListCore& core);
    const THLWTListKit* Kit = nullptr;
    std::string FilterAbsencetypename;
    // Whether a type is protected (the work-time model's rule unless a test gives another).
    std::function<bool(const std::string& absencetype_nr)> IsProtected = &IsAbsencetypeProtected;

    int GroupBy() const { return Kit ? Kit->GroupBy : wtgbabtNone; }
    THLListSQL BuildSQL(const std::string& absencetype_nr) const;
    std::string GetSQLSortOrder() const;

    void DeclareColumns(const TqdHLListCore& core, THLTreeColumns& columns) override;
    THLListSQL BuildSQL(const TqdHLListCore&) override { return BuildSQL(std::string()); }
    THLTreeNode* ParentOfRow(TqdHLListCore& core, THLDataSet& row) override;
    void FillNode(TqdHLListCore& core, THLTreeNode& node, THLDataSet& row) override;
    void EndRows(TqdHLListCore& core) override;
    int CompareNodes(const THLTreeNode& a, const THLTreeNode& b, int column) const override;
    std::optional<THLCellStyle> CellStyle(const TqdHLListCore& core, const THLTreeNode& node,
                                          int column) const override;
    bool ColumnCanHide(const TqdHLListCore&, int column) const override { return column != 0; }
    bool HasFilter() const override { return !FilterAbsencetypename.empty(); }
    bool SortReads() const override { return true; }

    // The texts of a type row by its record.
    static void SetTexts(THLTreeNode& node);

private:
    TqdHLListCore& fCore;
};

// The kit's commands with the list's own: the cells edited in place, the colour, "Datenbank aktualisieren", the
// protected types kept from deletion. IsModified is also set by a colour change; the host reloads the absence-type
// cache when set. A new type's name is opened for typing.
class THLWTAbsencetypesKit : public THLWTCellGridKit {
public:
    THLWTAbsencetypesKit(TqdHLListCore& core, THLWTAbsencetypesList& list, const THLUserContext& user);

    // The colour dialog of the window: the chosen colour (none: cancelled, as it is without a window).
    std::function<std::optional<std::uint32_t>(std::uint32_t current)> ChooseColor = [](std::uint32_t) {
        return std::optional<std::uint32_t>();
    };
    // The colour of a new type (a random one from 100 to 16777214 unless a test gives another).
    std::function<std::uint32_t()> RandomColor = NewRandomColor;

    bool CheckEnabled(int command) const override;
    bool CheckVisible(int command) const override;
    // Changes the colour of the focused type through the colour dialog; true when changed.
    bool ChangeColor();
    // Inserts the built-in types that are missing and reloads the cache; the number inserted.
    int UpdateDatabase();

protected:
    bool Execute(int command, const std::string& key) override;
    // "Datenbank aktualisieren" of the context menu, on no bar.
    void AddCommands(THLListCommands& table) override;
    void AddContextItems(THLMenuItems& items) const override;
    bool CellEditable(const TqdHLListCore& core, const THLTreeNode& node, int column) const override;
    bool SetCellText(const THLTreeNode& node, int column, const std::string& text) override;

private:
    static std::uint32_t NewRandomColor();
    bool NewType(std::string& key);
    bool Write(const std::string& sql, const std::string& key, const char* name, const Variant& value) {
        return WriteField(sql, "abt", key, name, value);
    }
    THLWTAbsencetypesList& fList;
};

} // namespace hl
