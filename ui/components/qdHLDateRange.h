#pragma once
// The period controls: the date-range panel (TqdHLDateRangeEdit: from and till dates, a range chooser with
// month, year and week choosers and day buttons, and optionally the visibility chooser; the choice is kept in
// the user parameters) and the date-filter combo (TqdHLDateRangeCombo: named filters that fill two linked date
// edits). The rules without widgets are in ui/qdDateRangeRules.h.
#include "data/HLDBRightNames.h"
#include "ui/components/qdHLEditDuration.h"
#include "ui/qdDateRangeRules.h"

#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QSpinBox>
#include <QToolButton>
#include <QWidget>

#include <memory>

namespace hl {

struct THLDesktopContext;

class TqdHLDateRangeEdit : public QWidget {
    Q_OBJECT
public:
    // context: the desktop context of the window that holds the panel, whose user's rights and charges the
    // visibility chooser offers (on its connection); null: nobody.
    explicit TqdHLDateRangeEdit(QWidget* parent = nullptr, std::shared_ptr<const THLDesktopContext> context = {});

    // The section of the stored choice; a single blank makes a new GUID.
    void SetGUID(const std::string& guid);
    const std::string& GUID() const { return fGuid; }
    void SetRange(TqdHLDateRange range);
    TqdHLDateRange Range() const { return fRange; }
    void SetDateLabel(const std::string& caption);
    void SetShowRangeAll(bool on);
    void SetOptions(const TqdHLDateRangeOptions& options);
    const TqdHLDateRangeOptions& Options() const { return fOptions; }
    void SetVisibilitymode(TqdHLVisibilityMode mode) { fVisibilitymode = mode; }
    // The mode of the selected visibility item.
    TqdHLVisibilityMode Visibilitymode() const;

    std::string VisibilityCheckRightAll = hlrights::SeeTimesOfCompany;
    std::string VisibilityCheckRightWorkgroup = hlrights::SeeTimesOfAssignedWorkgroups;
    std::string VisibilityCheckRightInChargeOfProject = hlrights::ProjectLeaderSeesTimesOfStaff;
    std::string VisibilityCheckRightInChargeOfWorkgroupUsers = hlrights::WorkgroupLeaderSeesTimesOfStaff;
    std::string VisibilityCheckRightInChargeOfWorkgroupProjects = hlrights::WorkgroupLeaderSeesTimesOfProjects;
    std::string VisibilityCheckRightInChargeOfEmployee;
    // Fills the visibility chooser by the rights of the context's user.
    void BuildVisibilityList();

    TDateTime DateFrom() const { return edDateFrom->Datetime(); }
    TDateTime DateTill() const { return edDateTill->Datetime(); }
    void SetDateFrom(TDateTime value);
    void SetDateTill(TDateTime value);
    std::string DateText() const;

    void ReadSettings();
    void WriteSettings();
    // Recomputes the period from the choosers and reports it.
    void DoOnChange() { Recompute(nullptr); }

    QLabel* lbDate;
    QLabel* lbTill;
    QLabel* lbRange;
    QLabel* lbVisibility;
    TqdHLDateTimeEdit* edDateFrom;
    TqdHLDateTimeEdit* edDateTill;
    QComboBox* cbRange;
    QComboBox* cbMonth;
    QSpinBox* edYear;
    QSpinBox* edWeek;
    QWidget* paButtonsDay;
    QToolButton* btnDaySub;
    QToolButton* btnDayAdd;
    QComboBox* cbVisibility;

signals:
    void DateChanged(QObject* sender);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TqdDateRangeValues Values() const;
    void SetValues(const TqdDateRangeValues& values);
    void RangeChanged(QObject* sender);
    void Recompute(QObject* sender);
    void MoveDay(int days);
    void RefreshControls();
    void FillRangeList();
    std::shared_ptr<const THLDesktopContext> fContext;
    std::string fGuid;
    TqdHLDateRange fRange = hldrAll;
    bool fShowRangeAll = true;
    TqdHLDateRangeOptions fOptions;
    TqdHLVisibilityMode fVisibilitymode = hlvmOwn;
    bool fNoEvents = false;
    bool fSettingsRead = false;
};

class TqdHLDateRangeCombo : public QComboBox {
    Q_OBJECT
public:
    explicit TqdHLDateRangeCombo(QWidget* parent = nullptr);
    // Computes the period of the filter into the linked date edits; fires no FilterDateChanged.
    void SetFilterDate(TqdHLTreeFilterDate filter);
    TqdHLTreeFilterDate FilterDate() const { return fFilterDate; }
    TDateTime FilterDateFrom() const { return fFrom; }
    TDateTime FilterDateTill() const { return fTill; }
    void SetDateEdits(TqdHLDateTimeEdit* from, TqdHLDateTimeEdit* till);
    void SetDropdownItems(const TqdHLDateFilterItems& items);
    const TqdHLDateFilterItems& DropdownItems() const { return fItems; }

signals:
    void FilterDateChanged();

private:
    void Rebuild();
    void SelectFilterItem();
    TqdHLTreeFilterDate fFilterDate = hlfdDateAll;
    TDateTime fFrom = 0, fTill = 0;
    QPointer<TqdHLDateTimeEdit> fDateEditFrom, fDateEditTill;
    TqdHLDateFilterItems fItems = HLDateFilterDefaultItems();
    bool fNoEvents = false;
};

} // namespace hl
