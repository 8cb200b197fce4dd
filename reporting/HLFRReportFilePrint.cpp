/*
 * Prints a template chosen by file name with the current selection as its parameters.
 * PrintReportFile loads the template, fills the variables it declares, and stops with a message
 * and a result code of its own at the first required selection that is missing. Values are set
 * before the report is prepared, since its queries read them. The finished pages then go to the
 * outputs of the desktop context, either through the print dialog or directly.
 */
#include "reporting/HLFRReportFilePrint.h"

#include "core/HLFuncsPassword.h"
#include "core/HLRunTime.h"
#include "core/datefuncCalendar.h"
#include "core/qdFuncsGUID.h"
#include "core/qdFuncsText.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "reporting/HLFRDocumentPrint.h"
#include "reporting/HLFRReportCreation.h"
#include "reporting/engine/HLRPTemplate.h"

#include <algorithm>

namespace hl {

namespace {

// Variable names are compared without regard to case. The print run asks this first for most
// parameters, so a template receives just those it declares.
bool Defines(const THLReport& report, const std::string& name) {
    const auto& vars = report.Template().Variables;
    return std::any_of(vars.begin(), vars.end(),
                       [&](const THLRPVariable& v) { return AnsiLowerCase(v.Name) == AnsiLowerCase(name); });
}

// The names of "MustFill" (its expression without the enclosing quotes), lower-cased.
std::vector<std::string> MustFill(const THLReport& report) {
    // The text "'client_nr; Project_Nr'" gives "client_nr" and "project_nr". Quotes are stripped
    // only as a pair, and the length test keeps a lone quote from being taken for both ends.
    std::vector<std::string> names;
    for (const THLRPVariable& v : report.Template().Variables) {
        if (AnsiLowerCase(v.Name) != "mustfill") continue;
        std::string text = Trim(v.Expression);
        if (text.size() >= 2 && text.front() == '\'' && text.back() == '\'') text = text.substr(1, text.size() - 2);
        std::size_t start = 0;
        while (start <= text.size()) {
            // Without a further semicolon find returns npos, which is cut to the text length;
            // start then becomes length + 1 and ends the loop. Empty pieces, as from ";;" or an
            // empty expression, are dropped.
            const std::size_t end = std::min(text.find(';', start), text.size());
            const std::string name = Trim(text.substr(start, end - start));
            if (!name.empty()) names.push_back(AnsiLowerCase(name));
            start = end + 1;
        }
    }
    return names;
}

} // namespace

int PrintReportFile(const THLDesktopContext& context, const std::string& fileName, bool withDialog,
                    const std::string& user_nr, const std::string& client_nr, const std::string& parent_project_nr,
                    const std::string& project_nr, TDateTime dateFrom, TDateTime dateTill, int doneState,
                    int projectStatus, THLADConnection& connection) {
    const THLFRCreateSettings settings = HLFRSettingsOf(context.Settings.System);
    // Only the file's name counts: a template runs its queries on the program's database, so none is read from
    // outside the report folders.
    const std::string file = HLFRFindTemplate(settings, ExtractFileName(fileName));
    if (file.empty()) {
        HLShowErrorMessage("Report nicht gefunden.\r\n\r\n" + fileName, "Reportdruck");
        return rfrNotFound;
    }
    if (dateFrom == 1.0) dateFrom = Date();
    std::unique_ptr<THLReport> report = HLFRLoadDocumentTemplate(file, settings);
    // Connection and user have to be in place before Prepare below, which works with them.
    report->SetConnection(&connection);
    report->SetUser(&context.User.Context());
    const std::vector<std::string> mustFill = MustFill(*report);
    report->SetVariable("addressline", Variant(HLFRAddressLine(settings)));
    report->SetVariable("addressblock", Variant(settings.AddressBlock));

    struct Selection {
        const char* name;
        // References to the arguments of the call, which outlive this local table; nothing is
        // copied.
        const std::string& value;
        const char* message;
        int result;
        bool nullGuid;
    };
    // The order decides which message comes first when several selections are missing: user,
    // client, main project, subproject. The names must be lower case, as they are compared with
    // the lower-cased list of MustFill.
    const Selection selection[] = {
        {"user_nr", user_nr, "Bitte wählen Sie erst einen Mitarbeiter aus.", rfrUserMissing, true},
        {"client_nr", client_nr, "Bitte wählen Sie erst einen Kunden aus.", rfrClientMissing, false},
        {"parent_project_nr", parent_project_nr, "Bitte wählen Sie erst ein Hauptprojekt aus.", rfrMainProjectMissing,
         false},
        {"project_nr", project_nr, "Bitte wählen Sie erst ein Unterprojekt aus.", rfrSubprojectMissing, false},
    };
    for (const Selection& s : selection) {
        // A variable the template does not declare is passed over entirely, so naming it in
        // "MustFill" alone demands nothing.
        if (!Defines(*report, s.name)) continue;
        if (!s.value.empty()) {
            report->SetVariable(s.name, Variant(s.value));
            continue;
        }
        // A missing selection still sets the variable, so no value saved in the template slips
        // into the queries. The user gets a different placeholder from the other three, which
        // queries have to take into account.
        report->SetVariable(s.name, Variant(s.nullGuid ? std::string(HLAllZeroGuid) : std::string(HLEmptyGuid)));
        if (std::find(mustFill.begin(), mustFill.end(), s.name) != mustFill.end()) {
            HLShowInfoMessage(s.message, "Pflichteingabe");
            return s.result;
        }
    }
    if (Defines(*report, "projecttype_nr")) report->SetVariable("projecttype_nr", Variant(std::string(HLEmptyGuid)));
    // Set in any case, unlike its neighbours: a template that does not declare it gets "0" and not
    // the status passed in.
    report->SetVariable("projectstatus",
                        Variant(Defines(*report, "projectstatus") ? std::to_string(projectStatus) : std::string("0")));
    const bool hasFrom = dateFrom > 0, hasTill = dateTill > 0;
    // The parts come from the start date alone: 15 March 2024 gives "2024", "3" and "11", without
    // leading zeros. With no start date the three variables keep what the template gives them.
    if (hasFrom) {
        int y = 0, m = 0, d = 0;
        DecodeDate(dateFrom, y, m, d);
        if (Defines(*report, "year")) report->SetVariable("year", Variant(std::to_string(y)));
        if (Defines(*report, "month")) report->SetVariable("month", Variant(std::to_string(m)));
        if (Defines(*report, "week")) report->SetVariable("week", Variant(std::to_string(CalcISOWeekNumber(dateFrom))));
    }
    if (Defines(*report, "donestate")) report->SetVariable("donestate", Variant(std::to_string(doneState)));
    // The period as date values for the queries (bound as parameters) and as texts for printing.
    report->SetVariable("date_start", Variant::FromDateTime(hasFrom ? DateOf(dateFrom) : EncodeDate(1900, 1, 1)));
    // An open side becomes a far date, 1900 or 2099, so a query can compare with both limits
    // without a special case.
    report->SetVariable("date_end", Variant::FromDateTime(hasTill ? DateOf(dateTill) : EncodeDate(2099, 12, 31)));
    // Open sides stay empty in the texts, so the substitute dates never appear in print.
    report->SetVariable("date_start_text", Variant(hasFrom ? DateToStr(dateFrom) : std::string()));
    report->SetVariable("date_end_text", Variant(hasTill ? DateToStr(dateTill) : std::string()));

    THLDocumentPrintInfo info;
    info.Context = &context;
    info.Title = report->Template().Name.empty() ? ChangeFileExt(ExtractFileName(file), "") : report->Template().Name;
    info.FileName = info.Title;
    info.ClientNr = client_nr;
    // The subproject is the more exact choice and wins; the main project is used only without one.
    info.ProjectNr = project_nr.empty() ? parent_project_nr : project_nr;
    THLDocumentPrintOutputs& out = HLDocumentPrintOutputsOf(&context);
    // Direct printing reports no outcome here, so it counts as printed once the call returns; only
    // the dialog can yield rfrDialogFalse.
    if (!withDialog) {
        out.DirectPrint(report->Prepare(), info);
        return rfrPrinted;
    }
    return out.PrintDialog(report->Prepare(), info) ? rfrPrinted : rfrDialogFalse;
}

} // namespace hl
