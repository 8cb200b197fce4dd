#include "ui/components/qdHLDateRange.h"
#include "ui/components/qdEdits.h"

#include "core/datefuncCalendar.h"
#include "core/qdFuncsGUID.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "funcs/HLFuncsRights.h"
#include "funcs/HLFuncsWorkgroupFilters.h"
#include "ui/qdFuncsQt.h"
#include "ui/qdHLConnect.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QStyle>

#include <utility>

namespace hl {

// --- TqdHLDateRangeEdit -----------------------------------------------------------------------------------------

TqdHLDateRangeEdit::TqdHLDateRangeEdit(QWidget* parent, std::shared_ptr<const THLDesktopContext> context)
    : QWidget(parent), fContext(std::move(context)) {
    fNoEvents = true;
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(4);
    lbDate = new QLabel("Datum", this);
    edDateFrom = new TqdHLDateTimeEdit(this);
    lbTill = new QLabel(" - ", this);
    edDateTill = new TqdHLDateTimeEdit(this);
    lbRange = new QLabel("Bereich", this);
    cbRange = new QComboBox(this);
    cbMonth = new QComboBox(this);
    edYear = new TqdHLSpinBox(this);
    edWeek = new TqdHLSpinBox(this);
    paButtonsDay = new QWidget(this);
    btnDaySub = new QToolButton(paButtonsDay);
    btnDayAdd = new QToolButton(paButtonsDay);
    lbVisibility = new QLabel("Sichtbarkeit", this);
    cbVisibility = new QComboBox(this);
    for (TqdHLDateTimeEdit* picker : {edDateFrom, edDateTill}) {
        picker->SetDataType(dtDate);
        picker->setMinimumWidth(95);
        picker->installEventFilter(this);
    }
    cbRange->setMinimumWidth(90);
    cbRange->setToolTip("Auswertungsbereich");
    cbRange->setMaxVisibleItems(12);
    cbMonth->setMinimumWidth(82);
    cbMonth->setToolTip("Monat");
    cbMonth->setMaxVisibleItems(12);
    for (int m = 1; m <= 12; ++m)
        cbMonth->addItem(HLQ(FormatSettings().LongMonthNames[static_cast<std::size_t>(m - 1)]));
    edYear->setRange(2000, 2999);
    edYear->setMinimumWidth(55);
    edYear->setAlignment(Qt::AlignRight);
    edYear->setToolTip("Jahr");
    edWeek->setRange(1, 53);
    edWeek->setMinimumWidth(40);
    edWeek->setAlignment(Qt::AlignRight);
    edWeek->setToolTip("Woche");
    auto* dayLayout = new QHBoxLayout(paButtonsDay);
    dayLayout->setContentsMargins(0, 0, 0, 0);
    dayLayout->setSpacing(1);
    for (QToolButton* b : {btnDaySub, btnDayAdd}) {
        b->setFixedSize(22, 22);
        b->setAutoRaise(true);
        dayLayout->addWidget(b);
    }
    btnDaySub->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
    btnDaySub->setToolTip("Vorheriger Tag");
    btnDayAdd->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    btnDayAdd->setToolTip("Nächster Tag");
    cbVisibility->setMinimumWidth(130);
    cbVisibility->setToolTip("Sichtbarkeitsbereich der Datensätze");
    cbVisibility->setMaxVisibleItems(8);
    for (QWidget* w : std::initializer_list<QWidget*>{lbDate, edDateFrom, lbTill, edDateTill, lbRange, cbRange,
                                                      paButtonsDay, cbMonth, edWeek, edYear})
        layout->addWidget(w);
    layout->addStretch();
    layout->addWidget(lbVisibility);
    layout->addWidget(cbVisibility);

    FillRangeList();
    const TDateTime today = Date();
    edYear->setValue(YearOfDate(today));
    edWeek->setValue(CalcISOWeekNumber(today));
    cbMonth->setCurrentIndex(MonthOfDate(today) - 1);
    BuildVisibilityList();

    HLConnect(cbRange, &QComboBox::currentIndexChanged, this, [this] { RangeChanged(cbRange); });
    HLConnect(cbMonth, &QComboBox::currentIndexChanged, this, [this] { Recompute(cbMonth); });
    HLConnect(edYear, &QSpinBox::valueChanged, this, [this] { Recompute(edYear); });
    HLConnect(edWeek, &QSpinBox::valueChanged, this, [this] { Recompute(edWeek); });
    HLConnect(cbVisibility, &QComboBox::currentIndexChanged, this, [this] { Recompute(cbVisibility); });
    HLConnect(btnDaySub, &QToolButton::clicked, this, [this] { MoveDay(-1); });
    HLConnect(btnDayAdd, &QToolButton::clicked, this, [this] { MoveDay(1); });
    fNoEvents = false;
    RefreshControls();
}

void TqdHLDateRangeEdit::FillRangeList() {
    const bool noEvents = fNoEvents;
    fNoEvents = true;
    {
        const QSignalBlocker block(cbRange);
        cbRange->clear();
        for (const std::string& item : HLDateRangeItems(fShowRangeAll)) cbRange->addItem(HLQ(item));
        cbRange->setCurrentIndex(9 < cbRange->count() ? 9 : -1);
        if (fRange < cbRange->count()) cbRange->setCurrentIndex(fRange);
    }
    fNoEvents = noEvents;
}

void TqdHLDateRangeEdit::BuildVisibilityList() {
    TqdVisibilityAllowed allowed;
    const THLUserContext& me = HLContextUser(fContext);
    THLADConnection* c = HLContextConnection(fContext);
    // The context's rights test where there is a context, else the rules on the user.
    const auto holds = [this, &me](const std::string& right) {
        if (right.empty()) return false;
        return fContext ? fContext->HasRight(right) : HLUserHasRight(me, right);
    };
    allowed.All = holds(VisibilityCheckRightAll);
    allowed.InChargeOfWorkgroup = (holds(VisibilityCheckRightInChargeOfWorkgroupUsers) ||
                                   holds(VisibilityCheckRightInChargeOfWorkgroupProjects)) &&
                                  HLUserIsInChargeOfWorkgroup(me, c);
    allowed.Workgroup = holds(VisibilityCheckRightWorkgroup) && HLWorkgroupsActive(HLContextSystemSettings(fContext));
    allowed.InChargeOfProject = holds(VisibilityCheckRightInChargeOfProject) && HLUserIsInChargeOfProject(me, c);
    allowed.InChargeOfEmployee = holds(VisibilityCheckRightInChargeOfEmployee) && HLUserIsInChargeOfEmployee(me, c);
    const QSignalBlocker block(cbVisibility);
    cbVisibility->clear();
    for (const TqdVisibilityItem& item : HLDateRangeVisibilityItems(allowed))
        cbVisibility->addItem(HLQ(item.Caption), static_cast<int>(item.Mode));
    cbVisibility->setCurrentIndex(0);
}

TqdHLVisibilityMode TqdHLDateRangeEdit::Visibilitymode() const {
    if (cbVisibility->currentIndex() < 0) return fVisibilitymode;
    return static_cast<TqdHLVisibilityMode>(cbVisibility->currentData().toInt());
}

void TqdHLDateRangeEdit::SetGUID(const std::string& guid) {
    fGuid = guid == " " ? CreateGUIDString() : guid;
}

void TqdHLDateRangeEdit::SetRange(TqdHLDateRange range) {
    fRange = range;
    const bool noEvents = fNoEvents;
    fNoEvents = true;
    cbRange->setCurrentIndex(range < cbRange->count() ? static_cast<int>(range) : -1);
    fNoEvents = noEvents;
    RefreshControls();
}

void TqdHLDateRangeEdit::SetDateLabel(const std::string& caption) {
    lbDate->setText(HLQ(caption));
}

void TqdHLDateRangeEdit::SetShowRangeAll(bool on) {
    fShowRangeAll = on;
    FillRangeList();
}

void TqdHLDateRangeEdit::SetOptions(const TqdHLDateRangeOptions& options) {
    fOptions = options;
    RefreshControls();
}

void TqdHLDateRangeEdit::SetDateFrom(TDateTime value) {
    if (value != edDateFrom->Datetime()) edDateFrom->SetDatetime(value);
}

void TqdHLDateRangeEdit::SetDateTill(TDateTime value) {
    if (value != edDateTill->Datetime()) edDateTill->SetDatetime(value);
}

std::string TqdHLDateRangeEdit::DateText() const {
    return HLDateRangeText(fRange, DateFrom(), DateTill());
}

TqdDateRangeValues TqdHLDateRangeEdit::Values() const {
    TqdDateRangeValues v;
    v.Range = HLDateRangeOfIndex(cbRange->currentIndex(), fShowRangeAll);
    v.From = DateFrom();
    v.Till = DateTill();
    v.Year = edYear->value();
    v.Week = edWeek->value();
    v.Month = cbMonth->currentIndex() + 1;
    return v;
}

void TqdHLDateRangeEdit::SetValues(const TqdDateRangeValues& v) {
    const bool noEvents = fNoEvents;
    fNoEvents = true;
    SetDateFrom(v.From);
    SetDateTill(v.Till);
    edYear->setValue(v.Year);
    edWeek->setValue(v.Week);
    cbMonth->setCurrentIndex(v.Month - 1);
    fNoEvents = noEvents;
}

void TqdHLDateRangeEdit::RangeChanged(QObject* sender) {
    if (fNoEvents) return;
    TqdDateRangeValues v = Values();
    HLDateRangeFollowFrom(v);
    SetValues(v);
    Recompute(sender);
}

void TqdHLDateRangeEdit::Recompute(QObject* sender) {
    if (fNoEvents && sender != nullptr) return;
    TqdDateRangeValues v = Values();
    HLDateRangeRecompute(v);
    SetValues(v);
    fRange = cbRange->currentIndex() < 0 ? hldrFree : v.Range;
    RefreshControls();
    if (fNoEvents) return;
    WriteSettings();
    emit DateChanged(sender);
}

void TqdHLDateRangeEdit::MoveDay(int days) {
    TqdDateRangeValues v = Values();
    HLDateRangeMoveDay(v, days);
    SetValues(v);
    RefreshControls();
}

void TqdHLDateRangeEdit::RefreshControls() {
    if (fNoEvents) return;
    QFont bold = lbDate->font();
    bold.setBold(fOptions.count(hldroRenderLabelsBold) != 0);
    for (QLabel* l : {lbDate, lbRange, lbTill, lbVisibility}) l->setFont(bold);
    cbMonth->setVisible(fRange == hldrMonth);
    edWeek->setVisible(fRange == hldrWeek);
    edYear->setVisible(fRange >= hldrWeek && fRange <= hldrQuartal4);
    paButtonsDay->setVisible(fRange == hldrDay);
    edDateFrom->setEnabled(fRange == hldrFree || fRange == hldrDay);
    edDateTill->setEnabled(fRange == hldrFree);
    const bool visibility = fOptions.count(hldroShowVisibilitymode) != 0;
    lbVisibility->setVisible(visibility);
    cbVisibility->setVisible(visibility);
}

void TqdHLDateRangeEdit::ReadSettings() {
    if (fGuid.empty()) return;
    fNoEvents = true;
    int defaultVisibility = 0;
    for (int i = 0; i < cbVisibility->count(); ++i)
        if (cbVisibility->itemData(i).toInt() == fVisibilitymode) defaultVisibility = i;
    const TqdDateRangeStored s = HLDateRangeReadStored(fGuid, defaultVisibility, fRange);
    cbVisibility->setCurrentIndex(s.Visibilitymode < cbVisibility->count() ? s.Visibilitymode : -1);
    cbRange->setCurrentIndex(s.Range < cbRange->count() ? s.Range : -1);
    cbMonth->setCurrentIndex(s.Month >= 0 && s.Month < 12 ? s.Month : -1);
    edYear->setValue(s.Year);
    edWeek->setValue(s.Week);
    fRange = HLDateRangeOfIndex(cbRange->currentIndex(), fShowRangeAll);
    if (fRange == hldrFree) {
        SetDateFrom(s.DateFrom);
        SetDateTill(s.DateTill);
    }
    fNoEvents = false;
    fSettingsRead = true;
    if (fOptions.count(hldroTriggerOnChangeAfterReadSettings) != 0) Recompute(nullptr);
    RefreshControls();
}

void TqdHLDateRangeEdit::WriteSettings() {
    if (fGuid.empty()) return;
    TqdDateRangeStored s;
    s.Visibilitymode = cbVisibility->currentIndex();
    s.Range = cbRange->currentIndex();
    s.Month = cbMonth->currentIndex();
    s.Year = edYear->value();
    s.Week = edWeek->value();
    s.DateFrom = DateFrom();
    s.DateTill = DateTill();
    HLDateRangeWriteStored(fGuid, s, fRange == hldrFree);
}

void TqdHLDateRangeEdit::showEvent(QShowEvent* event) {
    HLGuardHandler([&] {
        QWidget::showEvent(event);
        if (!fSettingsRead) ReadSettings();
    });
}

bool TqdHLDateRangeEdit::eventFilter(QObject* watched, QEvent* event) {
    return HLGuardHandler(true, [&]() -> bool {
        auto* picker = qobject_cast<TqdHLDateTimeEdit*>(watched);
        if (picker == nullptr) return QWidget::eventFilter(watched, event);
        if (event->type() == QEvent::KeyPress) {
            const auto* press = static_cast<QKeyEvent*>(event);
            if (press->key() == Qt::Key_Return || press->key() == Qt::Key_Enter) {
                const bool read = picker->Commit();
                if (read) RangeChanged(picker);
                // Ctrl+Enter with a date that reads goes on to the edit, which passes it to the dialog (its save).
                return !(read && (press->modifiers() & Qt::ControlModifier));
            }
        } else if (event->type() == QEvent::FocusOut) {
            // A window that hides (closed, or destroyed while shown) takes the focus from its date without a
            // change of the period: its owner may already be gone.
            if (window()->isHidden()) return QWidget::eventFilter(watched, event);
            picker->Commit();
            RangeChanged(picker);
        }
        return QWidget::eventFilter(watched, event);
    });
}

// --- TqdHLDateRangeCombo ----------------------------------------------------------------------------------------

TqdHLDateRangeCombo::TqdHLDateRangeCombo(QWidget* parent) : QComboBox(parent) {
    setMinimumWidth(96);
    setMaxVisibleItems(20);
    Rebuild();
    HLConnect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (fNoEvents) return;
        SetFilterDate(index < 0 ? hlfdDateAll : static_cast<TqdHLTreeFilterDate>(itemData(index).toInt()));
        emit FilterDateChanged();
    });
}

void TqdHLDateRangeCombo::SetDateEdits(TqdHLDateTimeEdit* from, TqdHLDateTimeEdit* till) {
    fDateEditFrom = from;
    fDateEditTill = till;
}

void TqdHLDateRangeCombo::SetDropdownItems(const TqdHLDateFilterItems& items) {
    if (items == fItems || fNoEvents) return;
    fItems = items;
    Rebuild();
}

void TqdHLDateRangeCombo::Rebuild() {
    fNoEvents = true;
    clear();
    for (const TqdDateFilterItem& item : HLDateFilterItems(fItems))
        addItem(HLQ(item.Caption), static_cast<int>(item.Filter));
    SelectFilterItem();
    fNoEvents = false;
}

void TqdHLDateRangeCombo::SelectFilterItem() {
    setCurrentIndex(findData(static_cast<int>(fFilterDate)));
}

void TqdHLDateRangeCombo::SetFilterDate(TqdHLTreeFilterDate filter) {
    if (filter == fFilterDate) return;
    const bool noEvents = fNoEvents;
    fNoEvents = true;
    fFilterDate = filter;
    if (fDateEditFrom) fFrom = fDateEditFrom->Datetime();
    if (fDateEditTill) fTill = fDateEditTill->Datetime();
    HLGetFilterDateRange(filter, fFrom, fTill);
    if (fDateEditFrom) fDateEditFrom->SetDatetime(fFrom);
    if (fDateEditTill) fDateEditTill->SetDatetime(fTill);
    SelectFilterItem();
    fNoEvents = noEvents;
}

} // namespace hl
