#include "screens/telephony/widgets/qdHLCTILogTree.h"

#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreSQL.h"

#include <QHeaderView>

#include <algorithm>

namespace hl {

namespace {

struct TColumn {
    const char* Caption;
    int Width;
};
const TColumn kColumns[] = {{"Typ", 120},     {"Telefonnummer", 120}, {"Mitarbeiternummer", 120}, {"Von", 120},
                            {"Bis", 120},     {"Dauer", 80},          {"Kommentar", 300},         {"Kunde", 150},
                            {"Kontakt", 150}, {"Projekt", 150},       {"Mitarbeiter", 150}};

} // namespace

TqdHLCTILogTree::TqdHLCTILogTree(QWidget* parent) : QTreeWidget(parent) {
    setObjectName("TreeCTILog");
    FVisibleColumns = {hlcolCalltype, hlcolPhonenumber, hlcolFromTime, hlcolTillTime, hlcolDuration,
                       hlcolClient,   hlcolContact,     hlcolProject,  hlcolUser};
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setAlternatingRowColors(true);
}

bool TqdHLCTILogTree::Read(THLADConnection& connection, const THLCTILogFilter& filter) {
    clear();
    QStringList captions;
    for (int c : FVisibleColumns) captions << QString::fromUtf8(kColumns[c].Caption);
    setHeaderLabels(captions);
    for (int i = 0; i < static_cast<int>(FVisibleColumns.size()); ++i)
        header()->resizeSection(i, kColumns[FVisibleColumns[static_cast<std::size_t>(i)]].Width +
                                       (i == 0 ? indentation() : 0));
    const THLListSQL sql = HLCTILogBuildSQL(filter);
    THLDBQueryPtr q = HLDBOpenSql(&connection, sql.SQL, sql.Params, false);
    if (!q) return false;
    std::vector<THLCTILogRow> rows;
    for (q->First(); !q->Eof(); q->Next()) rows.push_back(HLCTILogReadRow(*q));
    fGroups = HLCTILogGroupRows(rows, filter.GroupBy);
    const bool clientVisible =
        std::find(FVisibleColumns.begin(), FVisibleColumns.end(), hlcolClient) != FVisibleColumns.end();
    for (const THLCTILogGroup& g : fGroups) {
        QTreeWidgetItem* parentItem = invisibleRootItem();
        if (filter.GroupBy != hlgbctiNone) {
            auto* group = new QTreeWidgetItem(invisibleRootItem());
            group->setText(0, QString::fromStdString(g.Caption + "  " + HLCTILogGroupSumText(g)));
            group->setFirstColumnSpanned(true);
            QFont bold = group->font(0);
            bold.setBold(true);
            group->setFont(0, bold);
            parentItem = group;
        }
        for (const THLCTILogRow& r : g.Calls) {
            auto* item = new QTreeWidgetItem(parentItem);
            for (int i = 0; i < static_cast<int>(FVisibleColumns.size()); ++i)
                item->setText(i, QString::fromStdString(HLCTILogCellText(
                                     r, FVisibleColumns[static_cast<std::size_t>(i)], filter.GroupBy, clientVisible)));
            item->setToolTip(0, QString::fromStdString(r.Comment.substr(0, 1000)));
            item->setData(0, Qt::UserRole, QString::fromStdString(r.CtilogNr));
        }
    }
    expandAll();
    return true;
}

} // namespace hl
