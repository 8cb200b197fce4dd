/*
 * Checks the chart code at three levels: the QChart built from chart data, the picture rendered
 * from it, and the widget with its buttons and commands. The tests share the four values of
 * PieData, so the expected percentages, labels and colours follow from that one function. Each
 * test first calls HLTestApplication, because Qt widgets and pixmaps need a running application
 * object. Dialogs are replaced by callbacks, which let a test answer a question or inspect a
 * window without a user.
 */
#include "reporting/charts/widgets/qdHLChart.h"

#include "tests/support/HLTestQt.h"

#include <QDialog>
#include <QFile>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QPieSeries>
#include <QtCharts/QPieSlice>

#include <gtest/gtest.h>

namespace hl {
namespace {

// The values add up to 18.6, so the first slice is 12.5 / 18.6 = 67 % and the last 0.1 / 18.6 =
// 0.5 %, shown as 1 %. Changing a value here changes the labels expected below.
THLChartData PieData() {
    THLChartData chart;
    chart.Title = "Zeit benötigt";
    chart.SeriesCaption = "Zeit benötigt";
    chart.ValueFormat = "%0.2fh";
    for (const auto& [caption, value] : {std::pair{"Hausbau", 12.5}, {"Dach", 4.0}, {"Garten", 2.0}, {"Rest", 0.1}})
        AddChartValue(chart, value, caption);
    StripChartValues(chart, 2, 10);
    SetStyle(chart, {hlctShowLegend, hlctShow3D});
    SetColors(chart);
    return chart;
}

// The share of the picture in the first palette colour, in percent.
int FirstColourShare(const QImage& image) {
    // Only pixels of exactly this colour count; blended pixels at an edge do not.
    const QRgb first = QColor(0x82, 0x9B, 0xFF).rgb();
    int count = 0, all = 0;
    // Looks at every second pixel in both directions, so a 400 x 300 picture gives 200 * 150 =
    // 30000 samples. An image without pixels would leave all at 0 for the division below, which is
    // why the size is asserted before this is called.
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2, ++all) count += image.pixel(x, y) == first ? 1 : 0;
    return count * 100 / all;
}

TEST(qdHLChart, PieSeriesCarriesSlicesLabelsAndThePulledOutSlice) {
    test::HLTestApplication();
    std::unique_ptr<QChart> chart(HLBuildQChart(PieData(), 600));
    ASSERT_EQ(chart->series().size(), 1);
    auto* pie = qobject_cast<QPieSeries*>(chart->series().front());
    ASSERT_NE(pie, nullptr);
    ASSERT_EQ(pie->count(), 4) << "three slices and the rest";
    EXPECT_TRUE(pie->slices()[0]->isExploded());
    EXPECT_FALSE(pie->slices()[1]->isExploded());
    EXPECT_EQ(pie->slices()[0]->label().toStdString(), "12,50h (67%)") << "the legend names the slices";
    EXPECT_EQ(pie->slices()[3]->label().toStdString(), "0,10h (1%)");
    EXPECT_EQ(pie->slices()[0]->color(), QColor(0x82, 0x9B, 0xFF));
    EXPECT_DOUBLE_EQ(pie->pieSize(), 0.6) << "80 % less the labels' room";
    EXPECT_TRUE(chart->legend()->isVisible());
    // At 600 the legend is visible and the label holds only value and share; at 399 the legend is
    // gone and the label must carry the caption itself.
    std::unique_ptr<QChart> narrow(HLBuildQChart(PieData(), 399));
    EXPECT_FALSE(narrow->legend()->isVisible());
    auto* narrowPie = qobject_cast<QPieSeries*>(narrow->series().front());
    EXPECT_EQ(narrowPie->slices()[0]->label().toStdString(), "Hausbau: 12,50h (67%)") << "without legend";
}

TEST(qdHLChart, RenderedPicturesAreNotEmpty) {
    test::HLTestApplication();
    for (THLChartKind kind : {hlckPie, hlckArea, hlckBar}) {
        THLChartData data = PieData();
        data.Kind = kind;
        const QImage image = HLRenderChartImage(data, QSize(400, 300));
        if (qEnvironmentVariableIsSet("HL_CHART_PICTURES"))
            image.save(qEnvironmentVariable("HL_CHART_PICTURES") + QString::number(kind) + ".png");
        ASSERT_EQ(image.size(), QSize(400, 300));
        EXPECT_GT(FirstColourShare(image), 5) << "kind " << kind;
    }
    EXPECT_TRUE(HLRenderChartImage(PieData(), QSize()).isNull());
}

TEST(qdHLChart, SaveWritesAPngPrivately) {
    test::HLTestApplication();
    QTemporaryDir dir;
    TqdHLChart chart;
    chart.resize(500, 300);
    chart.SetData(PieData());
    std::string asked;
    int after = 0;
    chart.OnAfterCommandExecute = [&after] { ++after; };
    const std::string target = dir.filePath("chart.jpg").toStdString();
    // The name goes both ways: the suggested file name comes in, the chosen path goes back, and
    // the result tells whether to save.
    chart.AskFileName = [&](QWidget*, std::string& name) {
        asked = name;
        name = target;
        return true;
    };
    chart.ExecuteCommand(hlccSave);
    EXPECT_EQ(asked, "Zeit benötigt.png");
    EXPECT_EQ(after, 1);
    QFile file(QString::fromStdString(target));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The explicit length of 8 compares exactly the PNG signature, although the target's name ends
    // in .jpg.
    EXPECT_EQ(file.read(8), QByteArray("\x89PNG\r\n\x1a\n", 8)) << "a PNG whatever the extension";
    EXPECT_EQ(file.permissions() & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << "no temporary file left";
    chart.AskFileName = [](QWidget*, std::string&) { return false; };
    chart.ExecuteCommand(hlccSave);
    EXPECT_EQ(after, 2) << "a cancelled save still reports the command";
}

TEST(qdHLChart, ButtonsAndTheOwnWindow) {
    test::HLTestApplication();
    TqdHLChart chart;
    chart.resize(500, 300);
    chart.show();
    EXPECT_FALSE(chart.Button(hlctbPrint)->isEnabled()) << "nothing to print without values";
    EXPECT_TRUE(chart.Button(hlctbClose)->isEnabled());
    chart.SetData(PieData());
    EXPECT_TRUE(chart.Button(hlctbPrint)->isEnabled());
    EXPECT_EQ(chart.Button(hlctbClose)->y(), 1);
    EXPECT_EQ(chart.Button(hlctbZoom)->y(), 23);
    // With a width of 22 the button ends at 499, one pixel inside the 500 wide chart; the two
    // buttons above each other are also 22 apart (1 and 23).
    EXPECT_EQ(chart.Button(hlctbClose)->x() + 22, 499);
    bool checked = false;
    chart.WindowCaption = "<b>Gewinn</b>/Verlust";
    chart.ShowWindow = [&](QDialog& window) {
        // Proves that the callback ran at all; without it, a command that opens no window would
        // pass unnoticed.
        checked = true;
        EXPECT_EQ(window.windowTitle().toStdString(), "Gewinn/Verlust");
        EXPECT_EQ(window.minimumSize(), QSize(300, 300));
        TqdHLChart* copy = nullptr;
        // The window holds children of several kinds; the cast picks the first one that is a chart
        // widget by its C++ type.
        for (QWidget* child : window.findChildren<QWidget*>())
            if (!copy) copy = dynamic_cast<TqdHLChart*>(child);
        ASSERT_NE(copy, nullptr);
        EXPECT_FALSE(copy->ShowButtons().Contains(hlctbZoom));
        EXPECT_FALSE(copy->ShowButtons().Contains(hlctbClose));
        EXPECT_TRUE(copy->ShowButtons().Contains(hlctbSave));
    };
    chart.ExecuteCommand(hlccOwnWindow);
    EXPECT_TRUE(checked);
    chart.ExecuteCommand(hlccClose);
    EXPECT_FALSE(chart.isVisible());
}

} // namespace
} // namespace hl
