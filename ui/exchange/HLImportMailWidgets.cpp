#include "ui/exchange/HLImportMailWidgets.h"

#include "core/HLFuncsUserParams.h"
#include "ui/lists/widgets/qdHLPickDate.h"
#include "ui/lists/widgets/qdHLTreeDelegate.h"

#include "ui/components/qdFuncsFormsQt.h"
#include "ui/qdDateRangeRules.h"
#include "ui/qdFuncsQt.h"
#include "ui/qdHLConnect.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTreeWidget>

#include <algorithm>

namespace hl {

namespace {

const TqdHLDateFilterItems& ImportDateItems() {
    static const TqdHLDateFilterItems items = {
        hlfdDateAll,        hlfdDateToday,      hlfdDateYesterday, hlfdDateThisWeek,  hlfdDateLastWeek,
        hlfdDateThisMonth,  hlfdDateLastMonth,  hlfdDateLast3Days, hlfdDateLast7Days, hlfdDateLast14Days,
        hlfdDateLast21Days, hlfdDateLast30Days, hlfdDateThisYear,  hlfdDateLastYear,  hlfdDateUserdefined};
    return items;
}

// Rows as high as those of the program's lists, higher when the font needs more, so that the check boxes and the
// texts of neighbouring rows keep apart.
void CheckAll(QTreeWidget* list, bool on) {
    for (int r = 0; r < list->topLevelItemCount(); ++r)
        list->topLevelItem(r)->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
}

} // namespace

QComboBox* HLMakeImportDateRangeCombo(QWidget* parent) {
    auto* combo = new QComboBox(parent);
    for (const TqdDateFilterItem& item : HLDateFilterItems(ImportDateItems()))
        combo->addItem(HLQ(item.Caption), static_cast<int>(item.Filter));
    combo->setCurrentIndex(combo->findData(static_cast<int>(hlfdDateThisMonth)));
    return combo;
}

TqdHLTreeFilterDate HLImportDateRange(const QComboBox* combo) {
    return static_cast<TqdHLTreeFilterDate>(combo->currentData().toInt());
}

QWidget* HLMakeImportDatePanel(QWidget* parent, THLPickDate*& from, THLPickDate*& till) {
    auto* panel = new QWidget(parent);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    from = new THLPickDate(panel);
    till = new THLPickDate(panel);
    for (THLPickDate* e : {from, till}) e->SetDate(Date()); // today by the program's clock
    from->setToolTip("Von");
    till->setToolTip("Bis");
    row->addWidget(from);
    row->addWidget(new QLabel(" - ", panel));
    row->addWidget(till);
    return panel;
}

TDateTime HLDateOfEdit(const THLPickDate* edit) {
    return edit->Date();
}

void HLConnectImportDates(THLPickDate* from, THLPickDate* till, QObject* context, const std::function<void()>& read) {
    for (THLPickDate* e : {from, till})
        HLConnect(e, &QDateEdit::editingFinished, context, [e, read] {
            if (e->InputError().empty()) read();
        });
}

void HLReadImportFilterParams(const std::string& section, QComboBox* range, THLPickDate* from, THLPickDate* till) {
    const int stored = static_cast<int>(
        HLReadUserParam(section, "cbFilterDateRange", Variant(static_cast<int>(hlfdDateThisMonth))).AsInteger());
    const int index = range->findData(stored);
    range->setCurrentIndex(index >= 0 ? index : range->findData(static_cast<int>(hlfdDateThisMonth)));
    if (HLImportDateRange(range) != hlfdDateUserdefined) return;
    for (const auto& [key, edit] : {std::pair{"edFilterDatumVon", from}, std::pair{"edFilterDatumBis", till}}) {
        const TDateTime date = HLReadUserParam(section, key, Variant::FromDateTime(edit->Date())).AsDateTime();
        // a stored date the field cannot hold leaves today's
        if (HLPickDateRangeError(date, edit->MinDate(), edit->MaxDate()).empty()) edit->SetDate(date);
    }
}

void HLWriteImportFilterParams(const std::string& section, const QComboBox* range, const THLPickDate* from,
                               const THLPickDate* till) {
    HLWriteUserParam(section, "cbFilterDateRange", Variant(static_cast<int>(HLImportDateRange(range))));
    if (HLImportDateRange(range) != hlfdDateUserdefined) return;
    HLWriteUserParam(section, "edFilterDatumVon", Variant::FromDateTime(HLDateOfEdit(from)));
    HLWriteUserParam(section, "edFilterDatumBis", Variant::FromDateTime(HLDateOfEdit(till)));
}

QTreeWidget* HLMakeImportCheckList(QWidget* parent, const QStringList& columns, const std::vector<int>& widths) {
    auto* list = new QTreeWidget(parent);
    list->setRootIsDecorated(false);
    list->setHeaderLabels(columns);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setUniformRowHeights(true);
    HLUseListRowHeight(list);
    for (int c = 0; c < static_cast<int>(widths.size()); ++c) {
        if (widths[static_cast<std::size_t>(c)] > 0) {
            list->header()->setSectionResizeMode(c, QHeaderView::Interactive);
            list->setColumnWidth(c, widths[static_cast<std::size_t>(c)]);
        } else {
            list->header()->setSectionResizeMode(c, QHeaderView::Stretch);
        }
    }
    list->header()->setStretchLastSection(false);
    return list;
}

void HLConnectImportCheckList(QTreeWidget* list, QPushButton* all, QPushButton* none,
                              const std::function<void()>& changed) {
    auto* selectAll = new QAction("Alle auswählen", list);
    selectAll->setShortcut(QKeySequence("Ctrl+A"));
    selectAll->setShortcutContext(Qt::WidgetShortcut);
    auto* selectNone = new QAction("Alle abwählen", list);
    list->addAction(selectAll);
    list->addAction(selectNone);
    list->setContextMenuPolicy(Qt::ActionsContextMenu);
    HLConnect(selectAll, &QAction::triggered, list, [list] { CheckAll(list, true); });
    HLConnect(selectNone, &QAction::triggered, list, [list] { CheckAll(list, false); });
    HLConnect(all, &QPushButton::clicked, list, [list] { CheckAll(list, true); });
    HLConnect(none, &QPushButton::clicked, list, [list] { CheckAll(list, false); });
    // each command only while it would change a row; read from the model, which still answers when it empties
    // itself as the list is being destroyed (the list and its actions may be half gone then)
    QAbstractItemModel* model = list->model();
    const auto enable = [model, selectAll = QPointer<QAction>(selectAll), selectNone = QPointer<QAction>(selectNone),
                         all = QPointer<QPushButton>(all), none = QPointer<QPushButton>(none)] {
        const int rows = model->rowCount();
        int checked = 0;
        for (int r = 0; r < rows; ++r)
            if (model->index(r, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked) ++checked;
        if (selectAll) selectAll->setEnabled(checked < rows);
        if (selectNone) selectNone->setEnabled(checked > 0);
        if (all) all->setEnabled(checked < rows);
        if (none) none->setEnabled(checked > 0);
    };
    HLConnect(model, &QAbstractItemModel::rowsInserted, model, enable);
    HLConnect(model, &QAbstractItemModel::rowsRemoved, model, enable);
    HLConnect(model, &QAbstractItemModel::modelReset, model, enable);
    HLConnect(list, &QTreeWidget::itemChanged, list, [changed, enable] {
        enable();
        if (changed) changed();
    });
    enable();
}

void HLFitImportColumns(QTreeWidget* list, const std::vector<int>& widths) {
    for (int c = 0; c < static_cast<int>(widths.size()); ++c) {
        const int given = widths[static_cast<std::size_t>(c)];
        if (given <= 0) continue;
        list->resizeColumnToContents(c);
        list->setColumnWidth(c, std::max(given, list->columnWidth(c) + 8));
    }
}

int HLCheckedRows(const QTreeWidget* list) {
    int n = 0;
    for (int r = 0; r < list->topLevelItemCount(); ++r)
        if (list->topLevelItem(r)->checkState(0) == Qt::Checked) ++n;
    return n;
}

QString HLImportDateText(TDateTime value) {
    return value == 0 ? QString() : HLQ(DateTimeToStr(value));
}

QIcon HLImportFlagIcon() {
    QPixmap flag(16, 16);
    flag.fill(Qt::transparent);
    QPainter p(&flag);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(90, 90, 90), 1.5));
    p.drawLine(QPointF(4, 2), QPointF(4, 14));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(208, 40, 40));
    p.drawPolygon(QPolygonF({QPointF(4.5, 2.5), QPointF(13, 5), QPointF(4.5, 8.5)}));
    return QIcon(flag);
}

THLImportProgressWindow::THLImportProgressWindow(QWidget* dialog, const std::string& text, int max, int escapeFrom)
    : fDialog(dialog), fWindow(CreateProgressWindow(dialog, text, max)), fEscapeFrom(escapeFrom) {
    fWindow->SetWidth(450);
    fWindow->SetCancelButtonVisible(true);
    fWindow->SetDetailsButtonVisible(false);
    fWindow->SetSecondBarVisible(false);
    fWindow->SetElapsedTimeVisible(true);
    fWindow->SetPosition(0);
    fWindow->Show(); // with empty lines
    fWindow->SetText1(text);
    fWindow->ProcessMessages();
}

bool THLImportProgressWindow::Step(int index, int count, const std::string& line1, const std::string& line2) {
    if (count > 0 && fWindow->Max() != count) fWindow->SetMax(count);
    fWindow->SetPosition(index);
    if (!line1.empty()) fWindow->SetText1(line1);
    fWindow->SetText2(line2);
    if (fEscapeFrom > 0 && index >= fEscapeFrom && IsEscapePressed(fDialog)) {
        fEscaped = true;
        return false;
    }
    fWindow->ProcessMessages();
    return !fWindow->GetCanceled();
}

std::string HLImportListingLine(const std::string& what, int index, int count) {
    if (count == 1) return std::string();
    return what + " geprüft " + std::to_string(index) + (count > 0 ? "/" + std::to_string(count) : std::string());
}

} // namespace hl
