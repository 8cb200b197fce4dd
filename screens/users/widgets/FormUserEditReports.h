#pragma once
// The user dialog's page "Reports": the report choice, the year and (for the attendance overview) the month, the
// prepared pages shown below, and the print dialog for them.
#ifndef Q_MOC_RUN // the meta-object compiler does not read the standard headers behind it
#include "funcs/HLFuncsDesktopContext.h"
#include "screens/users/HLUserEditReports.h"
#endif

#include <QWidget>

#include <memory>
#include <string>

class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QSpinBox;
class QTimer;
class QVBoxLayout;

namespace hl {

class TqdHLToolbarVisibility;

class TFrmUserEditReports : public QWidget {
    Q_OBJECT
public:
    // The viewer is the context's user (none: nobody).
    TFrmUserEditReports(std::shared_ptr<const THLDesktopContext> context, THLADConnection& connection,
                        QWidget* parent = nullptr);

    // The edited user and his name (for the file name).
    void SetUser(const std::string& user_nr, const std::string& username);
    // Builds the report of the choice and shows its pages (nothing while a build runs; a refused right leaves the
    // page empty after the message).
    void RecalcReports();
    // The print dialog for the shown report; false without one.
    bool Print();
    // "Export nach Excel" of the shown report's data (the file dialog asks when the file name is empty); true when
    // written, its path then in written. The button opens the workbook afterwards.
    bool ExportExcel(const std::string& fileName, std::string& written);
    // The file name the print and the export propose.
    std::string FileName() const;
    THLReport* Report() const { return fReport.get(); }
    int PageCount() const { return fPageCount; }

    QComboBox *cbReports, *cbReportFilterMonth;
    QSpinBox* edReportFilterYear;
    QWidget* paReportFilterMonth;
    QPushButton *btnPrint, *btnExportToExcel, *btnExportToText;
    TqdHLToolbarVisibility* tbVisibilityReports;
    QMenu* pmReports;
    QLabel* paLoading;

private:
    // Print and export enabled while a report is shown.
    void ShowOutputs();
    std::shared_ptr<const THLDesktopContext> fContext;
    THLADConnection& fConnection;
    std::string fUser_Nr, fUsername;
    std::unique_ptr<THLReport> fReport;
    QWidget* fPreview = nullptr;
    QVBoxLayout* fPages = nullptr;
    QTimer* TimerRefreshReport = nullptr;
    int fPageCount = 0;
    bool fBuilding = false;
};

} // namespace hl
