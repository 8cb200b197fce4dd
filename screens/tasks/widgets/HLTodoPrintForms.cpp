/*
 * Prints one task, one note or the task list. The record printouts share one path: an empty number
 * is refused, the arguments and dataset are read through the environment's connection, a report is
 * built, and PrintReport shows it. The rich-text printout instead composes a document in a hidden
 * editor, cuts it into pages and opens the preview. The list printout asks for its options first
 * and fills its header from the list's filters. The wait cursor covers only the reading and
 * building, and is restored before a print dialog, preview or message opens.
 */
#include "screens/tasks/widgets/HLTodoPrintForms.h"

#include "core/HLDateTime.h"
#include "core/HLFormatSettings.h"
#include "core/HLFuncsDurationTexts.h"
#include "core/HLFuncsEnumTexts.h"
#include "core/HLFuncsPassword.h"
#include "core/qdFuncsErrors.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLConfigSys.h"
#include "data/HLConfigUser.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsStateTexts.h"
#include "reporting/HLFRDocumentPrint.h"
#include "reporting/HLFRLayoutBuilder.h"
#include "reporting/engine/HLRPDataset.h"
#include "reporting/widgets/FormPrint.h"
#include "reporting/widgets/FormReportOptions.h"
#include "screens/documents/widgets/HLRichTextPages.h"
#include "screens/documents/widgets/qdHLRichViewEdit.h"
#include "screens/tasks/HLTodoExport.h"
#include "screens/tasks/HLTodoListPrint.h"
#include "screens/tasks/HLTodoPrint.h"
#include "ui/lists/HLFuncsTreeList.h"

#include <QApplication>
#include <QCursor>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

namespace hl {

namespace {

// Gives an empty name when there is no context or no system configuration, so the callers assign
// the result without a test.
std::string TemplateName(const THLTodoDialogEnv& env) {
    const TSysConfiguration* sys = env.Context ? env.Context->Settings.System : nullptr;
    return sys ? sys->Printtemplate : std::string();
}

} // namespace

bool PrintTodo(QWidget* owner, const std::string& todo_nr, const THLTodoDialogEnv& env) {
    if (todo_nr.empty()) return false;
    // Asked before the wait cursor is set, and only on a developer workstation because && stops
    // earlier elsewhere. A yes hands the whole job over, and the caller then gets false even
    // though a preview may have been shown.
    if (IsDeveloperWorkstation() &&
        HLShowQuestionOnForm(owner, "Aufgabe in RTF drucken?\r\n\r\n(Dadurch können auch Bilder gedruckt werden)",
                             "BETAFUNKTION"))
        return PrintTodoRichText(owner, todo_nr, env);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const TConfiguration* user = env.Context ? env.Context->Settings.User : nullptr;
    // Without a user configuration the QR code flag is false.
    THLRecordPrintArgs args = HLTodoPrintArgs(env.C(), env.User(), todo_nr, user && user->TodoPrintQRCode);
    args.TemplateName = TemplateName(env);
    const std::unique_ptr<THLReport> report = HLTodoBuildPrintReport(
        args, HLTodoPrintDataset(env.C(), todo_nr), HLFRSettingsOf(HLContextSystemSettings(env.Context)));
    // Qt stacks override cursors, so each set needs exactly one restore. Standing before the null
    // test, this one serves both exits.
    QApplication::restoreOverrideCursor();
    if (!report) return false;
    return PrintReport(owner, env.Context.get(), *report, args.Title,
                       HLRecordPrintFileName({args.ClientName, args.ProjectName, args.UserName}, args.Title),
                       std::string(), true, std::string(), std::string(), std::string());
}

namespace {

// The texts of the rich-text print: 0 the values, 2 the title and the subject, 4 and 5 the header's labels.
QTextCharFormat TextStyle(int style) {
    QTextCharFormat f;
    f.setFontFamilies({QStringLiteral("Arial")});
    // Only style 2 is larger. The labels 4 and 5 have the size of the values and differ from them
    // by weight, since every style but 0 is bold.
    f.setFontPointSize(style == 2 ? 14 : 10);
    f.setFontWeight(style == 0 ? QFont::Normal : QFont::Bold);
    return f;
}

// A table of rows of (text, style) cells, with or without its borders; nothing without rows.
void AddTable(QTextCursor& cursor, const char* name, const std::vector<std::vector<std::pair<std::string, int>>>& rows,
              bool borders) {
    // The column count is read from the first row below, so there has to be one.
    if (rows.empty()) return;
    QTextTableFormat format;
    format.setBorder(borders ? 1 : 0);
    format.setBorderStyle(borders ? QTextFrameFormat::BorderStyle_Solid : QTextFrameFormat::BorderStyle_None);
    format.setBorderCollapse(true);
    format.setCellPadding(3);
    format.setCellSpacing(0);
    format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    // The name is stored with the table's format as a user property and is not drawn.
    format.setProperty(QTextFormat::UserProperty, QString::fromUtf8(name));
    // The first row sets the column count for the whole table. All rows must be as long as it is,
    // because the loop below indexes each of them up to this count.
    const int columns = static_cast<int>(rows.front().size());
    // Two columns are taken as a label and its value and share the full width 25 to 75. Other
    // counts, such as the single cell of the title, are left to Qt's layout.
    if (columns == 2)
        format.setColumnWidthConstraints(
            {QTextLength(QTextLength::PercentageLength, 25), QTextLength(QTextLength::PercentageLength, 75)});
    QTextTable* table = cursor.insertTable(static_cast<int>(rows.size()), columns, format);
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
        for (int c = 0; c < columns; ++c) {
            const auto& [text, style] = rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            QTextCursor cell = table->cellAt(r, c).firstCursorPosition();
            cell.insertText(QString::fromStdString(text), TextStyle(style));
        }
    // insertTable leaves the cursor inside the first cell. Without this move the caller's next
    // insertion would land in that cell instead of below the table.
    cursor.movePosition(QTextCursor::End);
}

// A silver line across the page.
void AddRule(QTextCursor& cursor) {
    QTextBlockFormat rule;
    // The line belongs to the block carrying this property, here one without text.
    rule.setProperty(QTextFormat::BlockTrailingHorizontalRulerWidth, QTextLength(QTextLength::PercentageLength, 100));
    cursor.insertBlock(rule);
    // A second block with a default format ends the ruled one, so that whatever follows starts in
    // a block without the line.
    cursor.insertBlock(QTextBlockFormat());
}

} // namespace

// Writes the document from top to bottom with one cursor, a rule after each table, then loads the
// stored description through the editor and pages the result. The order of the calls is the order
// on paper.
bool PrintTodoRichText(QWidget* owner, const std::string& todo_nr, const THLTodoDialogEnv& env) {
    if (todo_nr.empty()) return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const std::shared_ptr<THLRPDataset> row = HLTodoPrintDataset(env.C(), todo_nr);
    if (!row) {
        QApplication::restoreOverrideCursor();
        return false;
    }
    // The QR flag is false whatever the user has set, as the tables below have no place for such a
    // code.
    const THLRecordPrintArgs args = HLTodoPrintArgs(env.C(), env.User(), todo_nr, false);
    // Reads a field of row 0 by its name. The result may be null, so the fields with a default or
    // an optional row are tested before they are converted.
    const auto value = [&row](const char* field) {
        Variant v;
        row->Value(0, field, v);
        return v;
    };
    // A null date and one of zero or less both become an empty text, which stands for "not set".
    // The three optional dates are then left out, while the row "Erstellt:" stays with an empty
    // value.
    const auto date = [&value](const char* field) {
        const Variant v = value(field);
        const TDateTime d = v.IsNull() ? 0 : v.AsDateTime();
        return d > 0 ? FormatDateTime(FormatSettings().ShortDateFormat, d) : std::string();
    };
    TqdHLRichViewEdit editor; // never shown
    editor.SetTextformat(hlrvtfRVF);
    QTextCursor cursor(editor.document());
    AddTable(cursor, "tbTitle", {{{"Aufgabe", 2}}}, false);
    AddRule(cursor);
    // Only known names get a row. When all three are empty the table and its rule are both
    // skipped, otherwise two rules would follow each other below the title.
    std::vector<std::vector<std::pair<std::string, int>>> header;
    if (!args.ClientName.empty()) header.push_back({{"Kunde:", 4}, {args.ClientName, 0}});
    if (!args.ProjectName.empty()) header.push_back({{"Projekt:", 4}, {args.ProjectName, 0}});
    if (!args.UserName.empty()) header.push_back({{"Mitarbeiter:", 5}, {args.UserName, 0}});
    if (!header.empty()) {
        AddTable(cursor, "tbHeader", header, true);
        AddRule(cursor);
    }
    // For task 17 the left cell reads "[17] " and the right one holds the subject. Being two
    // cells, they get the 25 to 75 split of AddTable.
    AddTable(cursor, "tbSubject", {{{"[" + value("todonumber").AsString() + "] ", 2}, {value("text").AsString(), 2}}},
             false);
    AddRule(cursor);
    std::vector<std::vector<std::pair<std::string, int>>> data;
    data.push_back({{"Erstellt:", 0}, {date("date_created"), 0}});
    for (const auto& [label, field] : {std::pair{"Zu erledigen ab:", "tobedonefrom"},
                                       std::pair{"Fällig am:", "tobedonetill"}, std::pair{"Erledigt:", "donedate"}})
        if (!date(field).empty()) data.push_back({{label, 0}, {date(field), 0}});
    for (const auto& [label, field] :
         {std::pair{"Geschätzte Dauer:", "minutesestimated"}, std::pair{"Zeit benötigt:", "minutesneeded"}}) {
        const Variant minutes = value(field);
        // Null, zero and negative minutes leave the row out: with 240 minutes estimated and none
        // needed, only "Geschätzte Dauer:" is printed.
        if (!minutes.IsNull() && minutes.AsInteger() > 0)
            data.push_back({{label, 0}, {HLMinutesToTimeString(static_cast<int>(minutes.AsInteger()), true), 0}});
    }
    data.push_back({{"Kategorie:", 0}, {value("categoryname").AsString(), 0}});
    // This row is always present; a null priority is printed with the text for 3.
    data.push_back(
        {{"Priorität:", 0},
         {HLGetPrioritytext(static_cast<int>(value("priority").IsNull() ? 3 : value("priority").AsInteger())), 0}});
    // A progress of 40 gives "40%", while null or 0 gives no row.
    if (const Variant progress = value("progress"); !progress.IsNull() && progress.AsInteger() > 0)
        data.push_back({{"Fortschritt:", 0}, {std::to_string(progress.AsInteger()) + "%", 0}});
    // A null state is printed with the text for 0, so this row is never missing either.
    data.push_back(
        {{"Aufgabenstatus:", 0},
         {HLGetTaskstateText(static_cast<int>(value("taskstate").IsNull() ? 0 : value("taskstate").AsInteger()), true),
          0}});
    AddTable(cursor, "tbData", data, false);
    AddRule(cursor);
    // the description as it is stored: RTF, or plain text
    editor.FromStringAnsi(value("comment").IsNull() ? std::string() : value("comment").AsString(), true, false);
    // Qt deletes this directory and its contents when the function ends. It is declared ahead of
    // the pages and outlives them, which keeps whatever the paging stores there available during
    // the preview.
    const QTemporaryDir pictures;
    const THLRPPrepared pages = HLRichTextPages(*editor.document(), pictures.path().toStdString());
    QApplication::restoreOverrideCursor();
    if (pages.Pages.empty()) {
        HLShowInfoMessageOnForm(owner, "Es gibt nichts zu drucken", std::string(), std::string(), "icoInfo");
        return false;
    }
    THLDocumentPrintInfo info;
    info.Context = env.Context.get();
    info.Title = args.Title;
    info.FileName = HLRecordPrintFileName({args.ClientName, args.ProjectName, args.UserName}, args.Title);
    HLDocumentPrintOutputsOf(env.Context.get()).Preview(pages, info);
    return false;
}

bool ShowTodoBarcode(QWidget* owner, const std::string& text, const std::string& title, const THLTodoDialogEnv& env) {
    const std::unique_ptr<THLReport> report = CreateBarcodeLabel(text, title);
    if (!report) return false;
    // With an empty title the text names the file, for example "T 17".
    return PrintReport(owner, env.Context.get(), *report, title,
                       HLRecordPrintFileName({}, title.empty() ? text : title), std::string(), true, std::string(),
                       std::string(), std::string());
}

// Takes the same steps as PrintTodo, without the rich-text question and the QR flag.
bool PrintNote(QWidget* owner, const std::string& note_nr, const THLTodoDialogEnv& env) {
    if (note_nr.empty()) return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    THLRecordPrintArgs args = HLNotePrintArgs(env.C(), env.User(), note_nr);
    args.TemplateName = TemplateName(env);
    const std::unique_ptr<THLReport> report = HLNoteBuildPrintReport(
        args, HLNotePrintDataset(env.C(), note_nr), HLFRSettingsOf(HLContextSystemSettings(env.Context)));
    QApplication::restoreOverrideCursor();
    if (!report) return false;
    // The client is the only name in the list here, and UserName takes the place PrintTodo gives
    // to the title. The dialog itself gets an empty title.
    std::string fileName = HLRecordPrintFileName({args.ClientName}, args.UserName);
    return PrintReport(owner, env.Context.get(), *report, std::string(), fileName, std::string(), true, std::string(),
                       std::string(), std::string());
}

// Works in three stages: the list's nodes become a dataset, the user settles the options, then the
// header is looked up and the report built. An empty list ends before the options appear.
bool PrintTodoList(QWidget* owner, const TqdHLListCore& core, const TqdHLTreeTodoBase& list,
                   const THLTodoDialogEnv& env) {
    std::unique_ptr<THLMemTable> table = HLTodoTaskDataset(list, core.Nodes());
    if (!table || table->RecordCount() == 0) return false;
    std::shared_ptr<THLRPDataset> dataset = THLRPDataset::FromDataSet("sqlquery", *table);
    THLReportOptions o;
    // The defaults come first so that the assignments below are not overwritten.
    InitReportOptions(o);
    o.reportname = "todo";
    o.reporttitle = "Aufgaben";
    o.templatename = TemplateName(env);
    o.showheader = true;
    o.canchangefontsize = true;
    o.orientation = HLTodoListPrintOrientation(core.Columns());
    o.daterangedisplaymode = HLTodoListPrintDateRangeMode(list.FilterState);
    o.daterangedisplaymodecanchange = false;
    const bool clients = list.ModuleActive("Clients");
    // A caption and a value belong together by their index, and the values are read back by the
    // same index after the dialog. Slot 0 has no caption without the clients module and slot 2
    // none without grouping, but their values are still set because both are converted later.
    if (clients) o.arrOptionalParameter[0] = "Kundennummern anzeigen";
    o.arrOptionalParameterValue[0] = Variant(true);
    o.arrOptionalParameter[1] = "Projektnummern anzeigen";
    o.arrOptionalParameterValue[1] = Variant(true);
    if (list.GroupBy != hlgbtdNone) o.arrOptionalParameter[2] = "Neue Seite pro Gruppe anfangen";
    o.arrOptionalParameterValue[2] = Variant(false);
    o.arrOptionalParameter[3] = "Kunden-/Projektfarben drucken";
    o.arrOptionalParameterValue[3] = Variant(true);
    // The options go in with the presets and are read back afterwards. Cancelling ends here,
    // before any header query has run.
    if (!ShowReportOptions(owner, o, env.Context.get())) return false;
    THLTodoListPrintOptions options;
    options.Title = o.reporttitle;
    options.TemplateName = o.templatename;
    // Slot 0 is preset to true even without the clients module, so the module has to be tested
    // again here.
    options.ShowClientNumbers = clients && o.arrOptionalParameterValue[0].AsBoolean();
    options.ShowProjectNumbers = o.arrOptionalParameterValue[1].AsBoolean();
    options.NewPagePerGroup = o.arrOptionalParameterValue[2].AsBoolean();
    options.PrintColors = o.arrOptionalParameterValue[3].AsBoolean();
    options.FontSizeMode = static_cast<int>(o.fontsize);
    options.ShowHeader = o.showheader;
    options.ShowSignatureField = o.showsignaturefield;
    options.Orientation = o.orientation;

    QApplication::setOverrideCursor(Qt::WaitCursor);
    THLTodoListPrintHeader header;
    THLADConnection& c = env.C();
    // Filled from the project or client the list is limited to, and empty if it is limited to
    // neither. It serves the header and is passed on to PrintReport.
    std::string client;
    // A project goes before a client: if both are set, the client is read from the project's
    // record and MasterClient_Nr is not used.
    if (HLCheckGuidNotEmpty(list.MasterProject_Nr)) {
        THLDBParams p;
        p.Add("p", Variant(list.MasterProject_Nr));
        header.ProjectName = HLGetProjectname(list.MasterProject_Nr, true, true, &c);
        // Joins the project to its parent. A project stored as its own parent gets its own name
        // here.
        header.MainProjectName = HLDBOpenSQLFieldValue(
            &c,
            "select pp.projectname from projects p, projects pp where p.project_nr = :p and p.parent_project_nr = "
            "pp.project_nr",
            p, std::string(), std::string(), true);
        client = HLDBOpenSQLFieldValue(&c, "select client_nr from projects where project_nr = :p", p, std::string(),
                                       std::string(), true);
        header.ProjectNumber = HLDBOpenSQLFieldValue(&c, "select projectnumber from projects where project_nr = :p", p,
                                                     std::string(), std::string(), true);
    } else if (HLCheckGuidNotEmpty(list.MasterClient_Nr)) {
        client = list.MasterClient_Nr;
    }
    // ClientName follows the option for client numbers, while ClientPlainName is always requested
    // without the number. A project without a client leaves both empty.
    if (HLCheckGuidNotEmpty(client)) {
        header.ClientName = HLGetClientname(client, options.ShowClientNumbers, &c);
        header.ClientPlainName = HLGetClientname(client, false, &c);
    }
    if (!list.FilterUser_Nr.empty()) header.UserName = HLGetUsername(list.User(), list.FilterUser_Nr);
    const auto mode = static_cast<THLFRDateRangeDisplayMode>(o.daterangedisplaymode);
    // The header has room for one range, so the first one set wins in the order created, due,
    // start, done. One open end is enough: with a due date from 1 March and a complete done range,
    // the due range is shown.
    for (const auto& [from, till] : {std::pair{list.FilterDateCreatedFrom, list.FilterDateCreatedTill},
                                     std::pair{list.FilterDateDueFrom, list.FilterDateDueTill},
                                     std::pair{list.FilterDateStartFrom, list.FilterDateStartTill},
                                     std::pair{list.FilterDateDoneFrom, list.FilterDateDoneTill}})
        if (from > 0 || till > 0) {
            header.DateRange = BuildDaterangeText(false, mode, false, from, till);
            break;
        }
    header.FilterName = HLTodoListPrintFilterName(list.FilterState);
    const std::unique_ptr<THLReport> report = HLTodoBuildListReport(
        list, core.Columns(), dataset, options, header, HLFRSettingsOf(HLContextSystemSettings(env.Context)));
    QApplication::restoreOverrideCursor();
    if (!report) return false;
    // The file name gets the creation range separately from the header's range. If only a due
    // range is set, this text is empty although header.DateRange is filled.
    const std::string created =
        list.FilterDateCreatedFrom > 0 || list.FilterDateCreatedTill > 0
            ? BuildDaterangeText(true, mode, false, list.FilterDateCreatedFrom, list.FilterDateCreatedTill)
            : std::string();
    return PrintReport(owner, env.Context.get(), *report, options.Title, HLTodoListPrintFileName(header, created),
                       std::string(), true, client, list.MasterProject_Nr, std::string());
}

void HLTodoConnectListPrint(THLTodoListCommands& commands, const TqdHLListCore& core, const TqdHLTreeTodoBase& list,
                            QWidget* owner, THLTodoDialogEnv env) {
    // The list and its core are held by reference and must outlive the handler, while the
    // environment is copied. The former handler is captured before the assignment takes effect, so
    // the new one calls it and not itself. RunOther must already hold a handler at this point, as
    // the other commands go to it without a test.
    commands.RunOther = [&core, &list, owner, env, before = commands.RunOther](THLTodoCommandCall& call) {
        if (call.Command == pmctPrint) {
            PrintTodoList(owner, core, list, env);
            // The command counts as handled even if the list was empty or the user cancelled, so
            // it does not reach the former handler.
            return true;
        }
        return before(call);
    };
}

} // namespace hl
