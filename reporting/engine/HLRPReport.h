#pragma once
// A report: a template, its datasets and its variables, laid out in two passes (the second knows the total page
// count) into prepared pages of positioned items, which HLRPRender.h paints into a PDF file or page images.
//
//   THLReport report(HLRPLoadTemplate(json));
//   report.AddDataset(items);
//   report.SetVariable("reporttitle", Variant("Rechnung"));  // a value: never read as an expression
//   THLRPPrepared pages = report.Prepare();
//   HLRPExportPDF(pages, "/tmp/invoice.pdf", {});
#include "core/HLVariant.h"
#include "reporting/engine/HLRPDataset.h"
#include "reporting/engine/HLRPTemplate.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hl {

class THLADConnection;
class THLUserContext;

// One painted item of a prepared page; positions and sizes in report units from the paper's top-left corner.
enum class THLRPDrawKind { Text, Html, Line, Rect, QRCode, Picture };

struct THLRPDrawItem {
    THLRPDrawKind Kind = THLRPDrawKind::Text;
    std::string Name;
    double X = 0, Y = 0, W = 0, H = 0;
    std::string Text; // the text, the HTML, the QR payload or the picture file
    THLRPFont Font;
    int HAlign = 0, VAlign = 0;
    bool WordWrap = true;
    double GapX = 0, GapY = 0;
    THLRPFrame Frame;
    std::optional<std::uint32_t> Fill;
    double Curve = 0;
    char ErrorLevel = 'M';
    bool SwissCross = false;
    bool ShowText = false;
    bool KeepAspect = true;
};

struct THLRPPreparedPage {
    std::string PageName;
    double Width = 0, Height = 0; // report units
    std::vector<THLRPDrawItem> Items;
};

struct THLRPPrepared {
    std::vector<THLRPPreparedPage> Pages;
    // Notes of the final pass for the user, for example a column that leaves the paper width.
    std::vector<std::string> Warnings;
    // The texts of the items in page order (what a PDF's text layer holds), for tests and search.
    std::string PlainText() const;
};

class THLReport {
public:
    explicit THLReport(THLRPTemplate report = {});

    THLRPTemplate& Template() { return fTemplate; }
    const THLRPTemplate& Template() const { return fTemplate; }

    // Pictures are looked up here by their base name only; nothing outside this folder is read.
    void SetReportFolder(std::string folder) { fReportFolder = std::move(folder); }
    const std::string& ReportFolder() const { return fReportFolder; }
    // The template's queries run on this connection (bound parameters only) when the report is prepared.
    void SetConnection(THLADConnection* connection) { fConnection = connection; }
    THLADConnection* Connection() const { return fConnection; }
    // The user the report is made for (not owned; it must outlive the preparation): the report functions decide by
    // the settings of his context and read on the report's connection.
    void SetUser(const THLUserContext* user) { fUser = user; }
    const THLUserContext* User() const { return fUser; }

    void AddDataset(std::shared_ptr<THLRPDataset> dataset);
    std::shared_ptr<THLRPDataset> FindDataset(std::string_view name) const;

    // A variable holding a value: whatever the text, it is printed as it is.
    void SetVariable(const std::string& name, Variant value);
    // A variable holding an expression, evaluated where it is used.
    void SetVariableExpression(const std::string& name, const std::string& expression);
    bool HasVariable(std::string_view name) const;
    // The value of a variable set by code or defined by the template, evaluated outside any band.
    Variant VariableValue(std::string_view name) const;

    // Lays the report out in two passes (one when the template switches the double pass off).
    THLRPPrepared Prepare();

private:
    friend class THLRPLayout;
    THLRPTemplate fTemplate;
    std::string fReportFolder;
    THLADConnection* fConnection = nullptr;
    const THLUserContext* fUser = nullptr;
    std::vector<std::shared_ptr<THLRPDataset>> fDatasets;
    struct Value {
        bool IsExpression = false;
        Variant Literal;
        std::string Expression;
    };
    std::map<std::string, Value> fVariables; // keys lower case
};

// The paper-width note of the final pass ("Die maximale Seitenbreite ... von 19.00cm wurde überschritten ...").
std::string HLRPPageWidthWarning(double paperWidthCm);

} // namespace hl
