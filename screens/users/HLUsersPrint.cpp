/*
 * Prints the user list as a report with the columns the user sees, in the order he sees them.
 * HLUsersPrint leads the way: it takes the list's own statement, opens it as the dataset, lets the
 * user change the options, builds the report, prepares the pages and passes them to the print
 * dialog. The small helpers supply the report expressions for cells and groups, which refer to the
 * dataset by the name "sqlquery". That name must therefore agree in the field expressions, the
 * master band and the dataset.
 */
#include "screens/users/HLUsersPrint.h"

#include "core/HLFormatSettings.h"
#include "core/HLFuncsTranslate.h"
#include "data/HLConfigSys.h"
#include "data/HLFuncsDBCoreInteraction.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "reporting/HLFRDocumentPrint.h"
#include "reporting/HLFRLayoutBuilder.h"
#include "reporting/engine/HLRPDataset.h"
#include "reporting/engine/HLRPExpression.h"

#include <algorithm>

namespace hl {

namespace {

// Gives the report's reference to a dataset field: "persnr" becomes <sqlquery."persnr">. The
// brackets that make it a printed expression are added by the callers, because group conditions
// use the bare form.
std::string Field(const char* name) {
    return std::string("<sqlquery.\"") + name + "\">";
}

// Width is in centimetres and serves as a fixed width, except for the last name, where it is the
// minimum. Memo must begin with the three letters "mem", which are cut off to form the name of the
// column's label.
struct TPrintable {
    int Column;
    const char* Memo;
    const char* Caption;
    double Width;
    int HAlign; // 0 left, 2 centre
};

// Decides which list columns can be printed at all; one without an entry here is left out even
// when visible. A new entry also needs its case in Data, or its cells stay empty.
const TPrintable kPrintable[] = {
    {vtcuPersNr, "memPersnr", "Pers.Nr.", 2, 0},
    {vtcuLastname, "memLastname", "Nachname", 3, 0},
    {vtcuFirstname, "memFirstname", "Vorname", 3, 0},
    {vtcuUsername, "memUsername", "Benutzername", 3, 0},
    {vtcuNickname, "memNickname", "Kurzname", 2, 0},
    {vtcuDateCreated, "memDateCreated", "Erstellt", 2.4, 0},
    {vtcuLastLogin, "memLastLogin", "Letzter Login", 3, 0},
    {vtcuSecurityLevel, "memSecuritylevel", "Sicherh.", 2, 0},
    {vtcuCostcenter, "memCostcenter", "Kostenstelle", 3, 0},
    {vtcuApplicationVersion, "memApplicationversion", "Programmversion", 3, 0},
    {vtcuActive, "memActive", "Aktiv", 2, 2},
    {vtcuAdmin, "memAdmin", "Admin", 2, 2},
};

const TPrintable* Printable(int column) {
    for (const TPrintable& p : kPrintable)
        if (p.Column == column) return &p;
    return nullptr;
}

std::string Name(THLADConnection& connection, const std::string& sql, const std::string& key) {
    THLDBParams p;
    p.Add("nr", Variant(key));
    // An exception from the lookup gives an empty name, so a group that cannot be read costs the
    // filter line its name and does not stop the printout.
    try {
        return HLDBOpenSQLFieldValue<std::string>(&connection, sql, p, "groupname", std::string(), false);
    } catch (const std::exception&) {
        return std::string();
    }
}

// The data of a column: the field, anonymised names and numbers under the user anonymisation.
std::string Data(int column, bool anonymised) {
    const auto anonymous = [](const char* what) { return "[HLGetAnonymousUsername('" + std::string(what) + "',-1)]"; };
    const std::string date = FormatSettings().ShortDateFormat;
    // The square brackets make the report evaluate the text for each row; "xxxx" has none and
    // prints as it stands. Anonymisation replaces the personnel number and the four name columns,
    // while dates, levels, cost centre, version and flags print unchanged.
    switch (column) {
    case vtcuPersNr:
        return anonymised ? "xxxx" : "[" + Field("persnr") + "]";
    case vtcuLastname:
        return anonymised ? anonymous("Nachname") : "[" + Field("lastname") + "]";
    case vtcuFirstname:
        return anonymised ? anonymous("Vorname") : "[" + Field("firstname") + "]";
    case vtcuUsername:
        return anonymised ? anonymous("Benutzer") : "[" + Field("shortcut") + "]";
    case vtcuNickname:
        return anonymised ? anonymous("Kurzname") : "[" + Field("nickname") + "]";
    case vtcuDateCreated:
        return "[" + Field("date_created") + "]";
    case vtcuLastLogin:
        return "[" + Field("lastlogin") + "]";
    case vtcuSecurityLevel:
        return "[HLGetSecuritytext(" + Field("securitylevel") + ",false)]";
    case vtcuCostcenter:
        return "[" + Field("costcenter") + "]";
    case vtcuApplicationVersion:
        return "[" + Field("applicationversion") + "]";
    case vtcuActive:
        return "[iif(" + Field("active") + " = 0,'(inaktiv)','J')]";
    case vtcuAdmin:
        return "[iif(" + Field("admin") + " = 0,'N','J')]";
    default:
        return std::string();
    }
}

// Condition is the expression whose value separates the groups, Caption the text printed in the
// group's header.
struct TGroup {
    std::string Condition, Caption;
};

TGroup GroupOf(TqdHLTreeUsersGroupBy group) {
    const std::string empty = HLRPQuote(HLEmptyGuid);
    // Groups by the number and not by the name, so two groups with the same name stay apart. The
    // empty GUID stands for rows without a group and gets a fixed caption in place of groupname.
    const auto named = [&](const char* key) {
        return TGroup{Field(key),
                      "[iif(" + Field(key) + " = " + empty + ",'< ohne Arbeitsgruppe >'," + Field("groupname") + ")]"};
    };
    switch (group) {
    case hlgbuAlphabet:
        return {"copy(" + Field("lastname") + ",1,1)", "[copy(" + Field("lastname") + ",1,1)]"};
    case hlgbuWorkgroup:
        return named("workgroup_nr");
    case hlgbuUsergroup:
        return named("usergroup_nr");
    case hlgbuLoginmode:
        return {"trunc(" + Field("loginmode") + ")", "[HLGetLoginmodetext(" + Field("loginmode") + ")]"};
    case hlgbuSecuritylevel:
        return {"trunc(" + Field("securitylevel") + ")", "[HLGetSecuritytext(" + Field("securitylevel") + ",false)]"};
    default:
        // A constant condition puts all rows into one group; HLUsersBuildReport additionally
        // passes false to the group header for hlgbuNone.
        return {"''", ""};
    }
}

} // namespace

THLListSQL HLUsersPrintSQL(const TqdHLTreeUsersBase& list, const std::vector<std::string>& selectedUsers) {
    THLListSQL sql = list.BuildSQL();
    // A selection counts from two users on; with none or one selected the whole list is printed.
    // Two users add the conditions u.user_nr = :uprint1 and u.user_nr = :uprint2, joined with OR,
    // so the list's statement must keep the alias u for the users table.
    if (selectedUsers.size() > 1) {
        std::string condition;
        for (std::size_t i = 0; i < selectedUsers.size(); ++i) {
            const std::string name = "uprint" + std::to_string(i + 1);
            sql.Params.Add(name, Variant(selectedUsers[i]));
            condition += (i ? " OR " : "") + std::string(" (u.user_nr = :") + name + ") ";
        }
        HLSQLAddCondition(sql, condition);
    }
    return sql;
}

THLReportOptions HLUsersReportOptions(const std::string& templateName) {
    THLReportOptions o;
    // Has to run before the assignments below, which set this report's values on top of the
    // initialised options.
    InitReportOptions(o);
    o.reportname = "users";
    o.reporttitle = TranslateBusinessTerms("Mitarbeiterliste");
    o.templatename = templateName;
    o.showheader = true;
    o.orientation = 1;
    o.canchangefontsize = true;
    return o;
}

// Collects one part per active filter and joins them: the filter text "Mei" with the inactive
// state gives "Name = Mei  |  Nur Inaktive". Without any of these filters the line is empty.
std::string HLUsersPrintFilterLine(const TqdHLTreeUsersBase& list, THLADConnection& connection) {
    std::vector<std::string> parts;
    if (!list.FilterText().empty()) parts.push_back("Name = " + list.FilterText());
    if (list.FilterState == hlfsuInactive) parts.emplace_back("Nur Inaktive");
    if (!list.FilterWorkgroup_Nr.empty())
        parts.push_back("Arbeitsgruppe = " +
                        Name(connection,
                             "select groupname from workgroups where workgroup_nr = :nr and storniert is null",
                             list.FilterWorkgroup_Nr));
    if (!list.FilterUsergroup_Nr.empty())
        parts.push_back("Rechtegruppe = " +
                        Name(connection,
                             "select groupname from usergroups where usergroup_nr = :nr and storniert is null",
                             list.FilterUsergroup_Nr));
    if (!list.FilterProject_Nr.empty())
        parts.push_back("Projekt = " + HLGetProjectname(list.FilterProject_Nr, true, true, &connection));
    std::string line;
    for (const std::string& part : parts) line += (line.empty() ? "" : "  |  ") + part;
    return line;
}

std::vector<int> HLUsersPrintColumns(const THLTreeColumns& columns) {
    std::vector<int> printed;
    // The result holds indexes into columns, ordered as the header shows them, which becomes the
    // order from left to right on paper. Each index passed the Printable test, so
    // HLUsersBuildReport can dereference Printable(c) without checking for null.
    for (int c : HLColumnsInHeaderOrder(columns))
        if (columns[static_cast<std::size_t>(c)].Visible && Printable(c)) printed.push_back(c);
    return printed;
}

std::unique_ptr<THLReport> HLUsersBuildReport(const TqdHLTreeUsersBase& list, const THLTreeColumns& columns,
                                              std::shared_ptr<THLRPDataset> dataset, const THLReportOptions& options,
                                              const std::string& filterLine, const THLFRCreateSettings& create) {
    if (!dataset) return nullptr;
    THLFRReportArgs args;
    args.ReportTitle = options.reporttitle;
    args.TemplateName = options.templatename;
    args.FilterName = filterLine;
    args.ShowHeader = options.showheader;
    args.Orientation = options.orientation;
    args.ShowSignatureField = options.showsignaturefield;
    args.Dataset = dataset;
    std::unique_ptr<THLReport> report = CreateReport(args, create);
    THLRPPage* page = GetReportPage(*report);
    page->Name = "Page1";

    const TqdHLTreeUsersGroupBy groupBy = list.GroupBy();
    const TGroup group = GroupOf(groupBy);
    THLRPBand* groupHeader = AddReportGroupHeader(*page, group.Condition, groupBy != hlgbuNone, 0.8, 6);
    groupHeader->Name = "GroupHeader";
    THLRPObject* caption = AddReportGroupHeaderMemo(*groupHeader, group.Caption, 0, true, 0);
    caption->Name = "memGroup";

    // The font sizes depend on the template the report was created with, so they can be asked for
    // only after CreateReport.
    const THLFRFontSizes sizes = GetReportFontSizes(report->Template(), options.fontsize);
    THLRPBand* columnHeader = AddReportColumnHeader(*page, sizes.HeaderFontSize, 1.1 * sizes.RowHeightFactor);
    THLRPBand* master = AddReportMasterData(*report, *page, "sqlquery", "MasterData", dataset, 0.55, 7, "");
    master->Stretch = true;
    master->AlternateRowColor = GetReportAlternateRowColor(report->Template());
    master->AlternateFromSecondRow = true;

    // The columns one after another from the left; the last name takes the width the others leave.
    const bool anonymised = list.Env.UserAnonymisation;
    const std::vector<int> printed = HLUsersPrintColumns(columns);
    // Page and margins are in millimetres, the column widths in centimetres: a page 297 wide with
    // margins of 10 on both sides leaves 27.7.
    const double pageWidth = (page->PageWidthMM() - page->LeftMargin - page->RightMargin) / 10.0;
    double total = 0;
    for (int c : printed) total += Printable(c)->Width;
    double left = 0;
    bool first = true;
    for (int c : printed) {
        const TPrintable& p = *Printable(c);
        // Personnel number, last name and first name add up to 8; on 27.7 the last name grows from
        // 3 to 22.7 and the row fills the page. When the total exceeds the page the difference is
        // negative and max keeps the 3. If the last name is hidden, the spare width stays empty at
        // the right.
        const double width = c == vtcuLastname ? std::max(p.Width, p.Width + pageWidth - total) : p.Width;
        // The label takes its left position converted by HLRPcm, whereas the data memo below takes
        // the plain centimetre value; both come from the same left, which keeps label and cells
        // aligned.
        THLRPObject* label =
            AddReportColumnHeaderMemoGap2(*columnHeader, p.Caption, p.HAlign, width, HLRPcm(left), 0, first);
        // Skips the "mem" prefix: memLastname gives memLabelLastname.
        label->Name = "memLabel" + std::string(p.Memo + 3);
        // The two date columns get the short date format, the others an empty one.
        const std::string format = c == vtcuDateCreated || c == vtcuLastLogin ? FormatSettings().ShortDateFormat : "";
        THLRPObject* memo =
            AddReportDataMemo(*master, Data(c, anonymised), p.HAlign, width, left, 0, 2, format, 0, false, 9);
        memo->Name = p.Memo;
        memo->Stretch = 2;
        left += width;
        first = false;
    }
    SetReportBandFrames(*report, options.fontsize, 1.0);
    return report;
}

bool HLUsersPrint(const TqdHLTreeUsersBase& list, const THLTreeColumns& columns,
                  const std::vector<std::string>& selectedUsers, const THLDesktopContext* context,
                  THLADConnection& connection) {
    const THLListSQL sql = HLUsersPrintSQL(list, selectedUsers);
    if (sql.SQL.empty()) {
        CheckPrintDataset(nullptr);
        return false;
    }
    std::vector<std::pair<std::string, Variant>> params;
    // Repacks the parameters as name and value pairs, the form FromQuery takes. The selection's
    // uprint values are among them.
    for (const THLDBParam& p : sql.Params.Items()) params.emplace_back(p.Name, p.Value);
    std::shared_ptr<THLRPDataset> dataset = THLRPDataset::FromQuery(connection, "sqlquery", sql.SQL, params);
    const TSysConfiguration* sys = HLContextSystemSettings(context);
    // Without system settings the template name is empty.
    THLReportOptions options = HLUsersReportOptions(sys ? sys->Printtemplate : "");

    THLDocumentPrintOutputs& outputs = HLDocumentPrintOutputsOf(context);
    // The dialog changes options in place, so it must come before the report is built, which reads
    // title, template, orientation and font size from them. Declining it ends the printout with
    // false.
    if (!outputs.ReportOptions(options, context)) return false;
    // The report is built under the wait cursor, which ends before the print dialog.
    THLDBWaitCursor wait(true);
    const std::unique_ptr<THLReport> report = HLUsersBuildReport(
        list, columns, dataset, options, HLUsersPrintFilterLine(list, connection), HLFRSettingsOf(sys));
    if (!report) return false;
    THLRPPrepared pages = report->Prepare();
    wait.End();
    THLDocumentPrintInfo info;
    info.Context = context;
    info.Title = options.reporttitle;
    // The suggested file name comes from the list's date filter. Underscores at its end are cut
    // off afterwards, and a text of nothing but underscores becomes empty.
    info.FileName = BuildDaterangeText(true, drdmStandard, true, list.FilterDateFrom, list.FilterDateTill);
    while (!info.FileName.empty() && info.FileName.back() == '_') info.FileName.pop_back();
    return outputs.PrintDialog(pages, info);
}

} // namespace hl
