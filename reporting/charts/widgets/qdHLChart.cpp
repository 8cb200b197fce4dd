/*
 * Turns THLChartData into a Qt chart and shows it in a widget with buttons and a context menu.
 * HLBuildQChart is the common source: the widget puts its result into a view, and
 * HLRenderChartImage draws it into a picture for saving, printing and copying. Buttons and menu
 * entries both go through ExecuteCommand. New data rebuilds the whole chart, while a resize only
 * places the buttons again and switches the legend of a pie.
 */
#include "reporting/charts/widgets/qdHLChart.h"

#include "core/qdFuncsText.h"
#include "platform/HLFileContent.h"
#include "ui/components/qdFuncsFilesQt.h"
#include "ui/qdHLConnect.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDialog>
#include <QMenu>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtCharts/QAreaSeries>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QLineSeries>
#include <QtCharts/QPieSeries>
#include <QtCharts/QPieSlice>
#include <QtCharts/QValueAxis>

#include <algorithm>

namespace hl {

namespace {

// TColor keeps red in the lowest byte and blue in the highest, so 0xFF9B82 becomes red 0x82, green
// 0x9B, blue 0xFF.
QColor ToQColor(TColor color) {
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// With the legend beside the pie the slices carry their values only: the legend names them.
void AddPie(QChart& chart, const THLChartData& data, bool legend) {
    auto* series = new QPieSeries();
    series->setName(Q(data.SeriesCaption));
    // The labels beside the slices take a quarter of the room.
    series->setPieSize(data.PieSize / 100.0 * 0.75);
    const double total = data.Total();
    for (const THLChartSlice& s : data.Slices) {
        auto* slice = series->append(Q(s.Caption), s.Value);
        slice->setColor(ToQColor(s.Color));
        slice->setBorderColor(Qt::white);
        // Adding 0.5 before the cut rounds to the nearest whole percent: 1 of 8 is 12.5 and shows
        // 13. Each slice is rounded on its own, so the figures need not add up to 100; three equal
        // slices show 33 each. A total of 0 gives 0 instead of a division by zero.
        const int percent = total > 0 ? static_cast<int>(s.Value * 100 / total + 0.5) : 0;
        const std::string value = HLChartValueText(data, s.Value) + " (" + std::to_string(percent) + "%)";
        slice->setLabel(Q(legend ? value : s.Caption + ": " + value));
        slice->setLabelVisible(true);
        slice->setLabelFont(QFont("DejaVu Sans", 7));
        if (s.Explode > 0) {
            slice->setExploded(true);
            // Qt takes the distance as a fraction of the pie's radius: an Explode of 20 gives 0.1.
            slice->setExplodeDistanceFactor(s.Explode / 200.0);
        }
    }
    // The chart owns the series from here on. The legend has markers for it only once it has been
    // added, so the renaming below must come after this line.
    chart.addSeries(series);
    // The legend names the slices by their captions alone.
    const auto markers = chart.legend()->markers(series);
    // Markers stand in the order of the slices. Both limits are checked, so a differing number of
    // markers cannot index past either list.
    for (qsizetype i = 0; i < markers.size() && i < static_cast<qsizetype>(data.Slices.size()); ++i)
        markers[i]->setLabel(Q(data.Slices[static_cast<std::size_t>(i)].Caption));
}

// Draws bars or an area over the same value axis. Series and axes must belong to the chart before
// attachAxis can join them, hence the order of the calls in both branches. All points share the
// first palette colour; the colours of the single slices are not used here.
void AddPoints(QChart& chart, const THLChartData& data) {
    QStringList labels;
    for (const THLChartSlice& s : data.Slices) labels << Q(s.Caption);
    const QColor color = ToQColor(HLChartPaletteColor(0));
    double top = 0;
    for (const THLChartSlice& s : data.Slices) top = std::max(top, s.Value);
    auto* y = new QValueAxis();
    // The axis begins at 0 and leaves a tenth of room above the largest value, which
    // applyNiceNumbers may then widen to round steps. Without points, or with zeros only, it runs
    // up to 1, since a range from 0 to 0 would have no height.
    y->setRange(0, top > 0 ? top * 1.1 : 1);
    y->applyNiceNumbers();
    y->setLabelFormat("%g");
    if (data.Kind == hlckBar) {
        auto* set = new QBarSet(Q(data.SeriesCaption));
        set->setColor(color);
        for (const THLChartSlice& s : data.Slices) *set << s.Value;
        auto* series = new QBarSeries();
        series->append(set);
        chart.addSeries(series);
        auto* x = new QBarCategoryAxis();
        x->append(labels);
        chart.addAxis(x, Qt::AlignBottom);
        chart.addAxis(y, Qt::AlignLeft);
        series->attachAxis(x);
        series->attachAxis(y);
        return;
    }
    auto* upper = new QLineSeries();
    // The points have no real X value; their index serves as one, so they stand at equal distances
    // whatever dates their captions name.
    for (std::size_t i = 0; i < data.Slices.size(); ++i) upper->append(static_cast<double>(i), data.Slices[i].Value);
    auto* series = new QAreaSeries(upper);
    upper->setParent(series); // an area series leaves its line series to the caller
    series->setName(Q(data.SeriesCaption));
    series->setBrush(color);
    series->setPen(QPen(color.darker(130), 2));
    chart.addSeries(series);
    auto* x = new QCategoryAxis();
    // Each label centred under its point.
    x->setLabelsPosition(QCategoryAxis::AxisLabelsPositionCenter);
    // Each category reaches from half a step before its point to half a step after it. With three
    // points the axis runs from -0.5 to 2.5, and the second label fills 0.5 to 1.5, centred under
    // x = 1.
    x->setStartValue(-0.5);
    for (int i = 0; i < labels.size(); ++i) x->append(labels[i], i + 0.5);
    // Without points the upper end would be -0.5, equal to the lower one; the maximum keeps it at
    // 0.5.
    x->setRange(-0.5, std::max<double>(0.5, static_cast<double>(labels.size()) - 0.5));
    x->setLabelsFont(QFont("DejaVu Sans", 7));
    chart.addAxis(x, Qt::AlignBottom);
    chart.addAxis(y, Qt::AlignLeft);
    series->attachAxis(x);
    series->attachAxis(y);
}

QIcon ButtonIcon(QStyle* style, const char* theme, QStyle::StandardPixmap fallback) {
    return QIcon::fromTheme(theme, style->standardIcon(fallback));
}

} // namespace

// The width only decides on the legend of a pie and with it on the slice labels; it does not size
// the chart. A width of 0 therefore builds a pie without legend.
QChart* HLBuildQChart(const THLChartData& data, int width) {
    auto* chart = new QChart();
    // The picture is drawn right after the chart is built, so an animation could be caught
    // halfway.
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setBackgroundRoundness(0);
    chart->setMargins(QMargins(4, 4, 4, 4));
    if (data.ShowTitle) {
        chart->setTitle(Q(data.Title));
        chart->setTitleFont(QFont("DejaVu Sans", 10));
    }
    if (data.Kind == hlckPie)
        AddPie(*chart, data, HLChartLegendVisible(data, width));
    else
        AddPoints(*chart, data);
    // Bars and areas have one series only and get no legend, whatever the data's style says.
    const bool legend = data.Kind == hlckPie ? HLChartLegendVisible(data, width) : false;
    chart->legend()->setVisible(legend && !data.Slices.empty());
    chart->legend()->setAlignment(Qt::AlignRight);
    chart->legend()->setFont(QFont("DejaVu Sans", 8));
    return chart;
}

QImage HLRenderChartImage(const THLChartData& data, QSize size) {
    if (size.isEmpty()) return QImage();
    // Laid out as a window that is never put on the screen, then drawn.
    QChartView view(HLBuildQChart(data, size.width()));
    view.setRenderHint(QPainter::Antialiasing);
    view.setAttribute(Qt::WA_DontShowOnScreen);
    view.setFrameShape(QFrame::NoFrame);
    view.resize(size);
    view.show();
    // Qt does the pending layout work through events; without this call the chart could be drawn
    // before it has its final size. Other waiting events of the program run here too, so a caller
    // must expect its state to change during the call.
    QApplication::processEvents();
    QImage image(size, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so it is filled before anything is painted on it.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    view.render(&painter);
    painter.end();
    view.hide();
    return image;
}

// The picture is encoded in memory first, so a failed encoding never touches an existing file. The
// error text is set only together with false. Mode 0600 lets only the owner read and write the
// file.
bool HLSaveChartImage(const QImage& image, const std::string& fileName, std::string& error) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (image.isNull() || !image.save(&buffer, "PNG")) {
        error = "Das Bild kann nicht erstellt werden.";
        return false;
    }
    if (!HLWriteFileAtomically(fileName, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                               0600)) {
        error = "Die Datei \"" + fileName + "\" kann nicht geschrieben werden.";
        return false;
    }
    return true;
}

// Creates the view, the buttons from one table, and then the menu, which takes its icons from the
// buttons. Rebuild must come last, because it reaches Displaystatus, which uses all five buttons
// without a null check.
TqdHLChart::TqdHLChart(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    fView = new QChartView(this);
    fView->setRenderHint(QPainter::Antialiasing);
    layout->addWidget(fView);
    struct TDef {
        TqdhlChartButton Button;
        int Command;
        const char* Hint;
        const char* Theme;
        QStyle::StandardPixmap Fallback;
    };
    const TDef defs[] = {
        {hlctbZoom, hlccOwnWindow, "In eigenem Fenster anzeigen", "zoom-in", QStyle::SP_TitleBarMaxButton},
        {hlctbPrint, hlccPrint, "Drucken", "document-print", QStyle::SP_FileIcon},
        {hlctbSave, hlccSave, "Speichern unter ...", "document-save-as", QStyle::SP_DialogSaveButton},
        {hlctbClipboard, hlccCopy, "Kopieren in die Zwischenablage", "edit-copy", QStyle::SP_FileLinkIcon},
        {hlctbClose, hlccClose, "Schließen", "window-close", QStyle::SP_TitleBarCloseButton},
    };
    for (const TDef& d : defs) {
        auto* b = new QToolButton(this);
        b->setAutoRaise(true);
        b->setFixedSize(22, 22);
        b->setToolTip(QString::fromUtf8(d.Hint));
        b->setIcon(ButtonIcon(style(), d.Theme, d.Fallback));
        const int command = d.Command;
        // The command number is captured by value: the table and its loop variable are gone when
        // the click arrives.
        HLConnect(b, &QToolButton::clicked, this, [this, command] { ExecuteCommand(command); });
        fButtons[d.Button] = b;
    }
    fMenu = new QMenu(this);
    const auto add = [this](const char* caption, int command, TqdhlChartButton button) {
        QAction* action = fMenu->addAction(fButtons[button]->icon(), QString::fromUtf8(caption));
        HLConnect(action, &QAction::triggered, this, [this, command] { ExecuteCommand(command); });
    };
    add("In eigenem Fenster anzeigen", hlccOwnWindow, hlctbZoom);
    fMenu->addSeparator();
    add("Drucken", hlccPrint, hlctbPrint);
    fMenu->addSeparator();
    add("Speichern unter ...", hlccSave, hlctbSave);
    add("Kopieren in die Zwischenablage", hlccCopy, hlctbClipboard);
    fMenu->addSeparator();
    add("Schließen", hlccClose, hlctbClose);
    setContextMenuPolicy(Qt::CustomContextMenu);
    fView->setContextMenuPolicy(Qt::CustomContextMenu);
    // The signal reports the position in the view's own coordinates, so it is the view that must
    // map it to the screen.
    const auto popup = [this](const QPoint& at) { fMenu->popup(fView->mapToGlobal(at)); };
    HLConnect(fView, &QWidget::customContextMenuRequested, this, popup);
    Rebuild();
}

// The widget keeps its own copy; later changes to the caller's data show only after another
// SetData.
void TqdHLChart::SetData(const THLChartData& chartData) {
    fData = chartData;
    Rebuild();
}

void TqdHLChart::SetShowButtons(TqdhlChartButtons buttons) {
    fShowButtons = buttons;
    Displaystatus();
}

void TqdHLChart::Rebuild() {
    // setChart hands the previous chart back to the caller instead of deleting it, so it is
    // deleted here, after the view has let go of it. On the first call this is the empty chart the
    // view made for itself.
    QChart* old = fView->chart();
    fView->setChart(HLBuildQChart(fData, fView->width() > 0 ? width() : 0));
    delete old;
    Displaystatus();
}

// Stacks the shown buttons downwards in the upper right corner. A hidden button takes no room:
// with a width of 400 they stand at x = 377, the first at y = 1 and the next at 23, whichever
// buttons these are.
void TqdHLChart::Displaystatus() {
    const int right = width() - 1;
    int top = 1;
    const bool any = !fData.Slices.empty();
    const TqdhlChartButton order[] = {hlctbClose, hlctbZoom, hlctbPrint, hlctbSave, hlctbClipboard};
    for (TqdhlChartButton button : order) {
        QToolButton* b = fButtons[button];
        const bool shown = fShowButtons.Contains(button);
        b->setVisible(shown);
        // Without points there is nothing to print, save, copy or enlarge; closing stays possible.
        b->setEnabled(button == hlctbClose || any);
        if (!shown) continue;
        b->move(right - b->width(), top);
        // The buttons lie over the view and are not part of the layout, so they are raised above
        // it and placed by hand.
        b->raise();
        top += b->height();
    }
    if (fView->chart() && fData.Kind == hlckPie)
        fView->chart()->legend()->setVisible(HLChartLegendVisible(fData, width()) && any);
}

// The layout resizes the view only. The buttons hang on the right edge and the legend on the
// width, so both are brought up to date here.
void TqdHLChart::resizeEvent(QResizeEvent* event) {
    HLGuardHandler([&] {
        QWidget::resizeEvent(event);
        Displaystatus();
    });
}

void TqdHLChart::showEvent(QShowEvent* event) {
    HLGuardHandler([&] {
        QWidget::showEvent(event);
        Displaystatus();
    });
}

QImage TqdHLChart::Picture() const {
    // Drawn anew from the data and not taken from the screen, so the buttons are not in it. A
    // widget without a size yet gives a picture of 400 x 300, just wide enough for a legend.
    return HLRenderChartImage(fData, size().isEmpty() ? QSize(400, 300) : size());
}

void TqdHLChart::ExecuteCommand(int command) {
    switch (command) {
    case hlccSave:
        Save();
        break;
    case hlccPrint:
        Print();
        break;
    case hlccCopy:
        QApplication::clipboard()->setImage(Picture());
        break;
    case hlccOwnWindow:
        OpenWindow();
        break;
    case hlccClose:
        hide();
        break;
    default:
        break;
    }
    // Runs after each call, also when a dialog was cancelled or no case matched the number. For
    // the own window it runs once ShowWindow has returned.
    if (OnAfterCommandExecute) OnAfterCommandExecute();
}

bool HLChartAskFileName(QWidget* owner, std::string& fileName) {
    return ShowFileDialog("Dateiname wählen", "PNG (*.png);;JPG (*.jpg);;Bitmap (*.bmp);;Alle Dateien (*.*)", fileName,
                          owner, true);
}

bool HLChartAskPrinter(QWidget* owner, QPrinter& printer) {
    // The dialog writes the user's choice straight into the printer that was passed in, so the
    // caller's object is ready for painting when this returns true.
    QPrintDialog dialog(&printer, owner);
    return dialog.exec() == QDialog::Accepted;
}

void TqdHLChart::Save() {
    // The string goes in as the proposed name and comes back as the chosen one.
    std::string fileName = HLChartFileName(fData);
    if (!AskFileName(window(), fileName)) return;
    // Always a PNG picture, whatever extension was chosen.
    std::string error;
    HLSaveChartImage(Picture(), fileName, error);
}

void TqdHLChart::Print() {
    QPrinter printer;
    if (!AskPrinter(window(), printer)) return;
    const QImage picture = Picture();
    QPainter painter;
    // begin fails when the printer cannot be opened; nothing is drawn then.
    if (picture.isNull() || !painter.begin(&printer)) return;
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    // The picture is scaled to the printable width and its height follows by the same factor: 800
    // x 600 on a width of 4000 pixels gives a scale of 5 and a height of 3000.
    const double scale = page.width() / picture.width();
    painter.drawImage(QRectF(0, 0, page.width(), picture.height() * scale), picture);
    painter.end();
}

// Shows a second chart widget with a copy of the data in a dialog. The dialog lives on the stack
// and owns the copy, so both end with this method; a replacement for ShowWindow must not keep the
// reference after it returns.
void TqdHLChart::OpenWindow() {
    QDialog window(this->window());
    const std::string caption = RemoveTags(WindowCaption);
    window.setWindowTitle(Q(caption.empty() ? fData.Title : caption));
    window.setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                          Qt::WindowCloseButtonHint);
    window.setSizeGripEnabled(true);
    window.resize(800, 600);
    window.setMinimumSize(300, 300);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(2, 2, 2, 2);
    auto* copy = new TqdHLChart(&window);
    THLChartData shown = fData;
    // The large window shows the title, if there is one, even when the small chart hides it.
    shown.ShowTitle = !shown.Title.empty();
    copy->SetData(shown);
    TqdhlChartButtons buttons = fShowButtons;
    // The copy is already in its own window, and that window has a close button of its own.
    buttons.Exclude(hlctbZoom);
    buttons.Exclude(hlctbClose);
    copy->SetShowButtons(buttons);
    // The copy starts with the default dialogs, so replaced ones must be handed on for its save
    // and print to use them too.
    copy->AskFileName = AskFileName;
    copy->AskPrinter = AskPrinter;
    layout->addWidget(copy);
    ShowWindow(window);
}

} // namespace hl
