#pragma once
// The chart control: shows THLChartData (reporting/charts/HLChartData.h) as a pie with its pulled-out slice, an
// area or a bar chart on Qt Charts, with five small buttons and the same context menu (own window, print, save
// as picture, copy, close). The tilted view of the pie is not drawn: its option only chooses the larger pie.
// HLRenderChartImage makes the same picture without a window (the list prints and the gallery use it).
#include "core/HLEvent.h"
#include "reporting/charts/HLChartData.h"

#include <QDialog>
#include <QImage>
#include <QSize>
#include <QWidget>

#include <functional>
#include <string>

class QChart;
class QChartView;
class QMenu;
class QPrinter;
class QToolButton;

namespace hl {

// A new chart of the data (the caller owns it); the legend hidden below 400 pixels of width.
QChart* HLBuildQChart(const THLChartData& data, int width);
// The chart drawn into a picture of that size (white background); a null picture for an empty size.
QImage HLRenderChartImage(const THLChartData& data, QSize size);
// The picture as PNG, written privately beside the file and moved into place. False with the reason in error.
bool HLSaveChartImage(const QImage& image, const std::string& fileName, std::string& error);

// The save dialog of a chart's picture; false when cancelled.
bool HLChartAskFileName(QWidget* owner, std::string& fileName);
// The printer set-up dialog of a chart's print; false when cancelled.
bool HLChartAskPrinter(QWidget* owner, QPrinter& printer);

class TqdHLChart : public QWidget {
public:
    explicit TqdHLChart(QWidget* parent = nullptr);

    void SetData(const THLChartData& chartData);
    const THLChartData& Data() const { return fData; }
    // The five buttons (all at creation).
    void SetShowButtons(TqdhlChartButtons buttons);
    TqdhlChartButtons ShowButtons() const { return fShowButtons; }
    // Places, enables and shows the buttons; hides the legend below 400 pixels.
    void Displaystatus();
    // Runs a command (THLChartCommand), then OnAfterCommandExecute.
    void ExecuteCommand(int command);
    THLEvent<void()> OnAfterCommandExecute; // a command ran

    // The file of a save, asked over the chart's window; false when cancelled. By default the save dialog
    // "Dateiname wählen".
    std::function<bool(QWidget* owner, std::string& fileName)> AskFileName = HLChartAskFileName;
    // The printer of a print, asked over the chart's window; false when cancelled. By default the printer set-up
    // dialog.
    std::function<bool(QWidget* owner, QPrinter& printer)> AskPrinter = HLChartAskPrinter;
    // Shows the chart's own window: modal.
    std::function<void(QDialog& window)> ShowWindow = [](QDialog& window) { window.exec(); };
    // The caption of the own window (tags removed); the title when empty.
    std::string WindowCaption;

    QImage Picture() const; // the chart at its current size
    QToolButton* Button(TqdhlChartButton button) const { return fButtons[button]; }
    QMenu* ContextMenu() const { return fMenu; }
    QChartView* View() const { return fView; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void Rebuild();
    void Save();
    void Print();
    void OpenWindow();

    THLChartData fData;
    TqdhlChartButtons fShowButtons = kHLAllChartButtons;
    QChartView* fView = nullptr;
    QToolButton* fButtons[5] = {};
    QMenu* fMenu = nullptr;
};

} // namespace hl
