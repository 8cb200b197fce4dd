#pragma once
// A small sample of a work-time list for the kit's tests: its descriptor, a definition over rows of a key, a text and
// a year (grouped by year with the kit's grouping 1) and the rows as a memory table.
#include "data/HLFuncsDBCoreMemTable.h"
#include "screens/worktime/HLWTList.h"

#include <string>
#include <vector>

namespace hl::test::wtlist {

inline const std::string kView = "{V}", kCreate = "{C}", kEdit = "{E}", kDelete = "{D}";
constexpr int kGroup = 1, kRecord = 2;

enum : int { cNew, cEdit, cDelete, cPrint, cRefresh, cExpand, cCollapse, cGroupMenu, cGroupNone, cGroupYear };

inline THLWTListDescriptor Sample() {
    THLWTListDescriptor d;
    d.ItemType = hlitOvertime;
    d.ObjectName = "Überstundeneintrag";
    d.Article = "den";
    d.ObjectNamePlural = "Überstundeneinträge";
    d.NewMenuCaption = "&Neuen Überstundeneintrag";
    d.RightView = kView;
    d.RightCreate = kCreate;
    d.RightEdit = kEdit;
    d.RightDelete = kDelete;
    d.Ids = {cNew, cEdit, cDelete, cPrint, cRefresh, -1, cExpand, cCollapse, cGroupMenu};
    d.Groupings = {{cGroupNone, 0, "&Keine"}, {cGroupYear, 1, "Jahr"}};
    d.RecordKinds = {kRecord};
    return d;
}

// Rows of a key, a text and a year; grouped by year when the kit's grouping is 1.
class TSampleDefinition : public IHLListDefinition {
public:
    const THLWTListKit* Kit = nullptr;
    void DeclareColumns(const TqdHLListCore&, THLTreeColumns& columns) override {
        HLAddColumn(columns, "Text", 200, 50, -1, true, hlcaLeft, 0, "text");
    }
    THLListSQL BuildSQL(const TqdHLListCore&) override { return {}; }
    THLTreeNode* ParentOfRow(TqdHLListCore& list, THLDataSet& row) override {
        if (!Kit || Kit->GroupBy == 0) return nullptr;
        const std::string year = row.FieldByName("year").AsString();
        return HLWTGroupNode(list.ChangingNodes(), year, year, kGroup);
    }
    void FillNode(TqdHLListCore&, THLTreeNode& node, THLDataSet& row) override {
        node.Key = row.FieldByName("nr").AsString();
        node.Kind = kRecord;
    }
};

struct TRow {
    const char* Nr;
    const char* Text;
    const char* Year;
};

inline void FillRows(THLMemTable& table, const std::vector<TRow>& rows) {
    table.AddFieldDef("nr", TFieldType::ftString);
    table.AddFieldDef("text", TFieldType::ftString);
    table.AddFieldDef("year", TFieldType::ftString);
    table.CreateDataSet();
    for (const TRow& r : rows) {
        table.Insert();
        table.FieldByName("nr").SetValue(Variant(std::string(r.Nr)));
        table.FieldByName("text").SetValue(Variant(std::string(r.Text)));
        table.FieldByName("year").SetValue(Variant(std::string(r.Year)));
        table.Post();
    }
    table.First();
}

inline const std::vector<TRow> kRows = {{"{1}", "eins", "2025"}, {"{2}", "zwei", "2025"}, {"{3}", "drei", "2026"}};

} // namespace hl::test::wtlist
