/*
 * Turns the notes tree into a printed list. HLNotesPrint catches exceptions around
 * HLNotesPrintRun, which copies the note rows into a dataset, lets the user confirm the options,
 * reads the header texts, builds the report and hands it to the print dialog. The report's
 * expressions refer to the dataset by the name "sqlquery" and to its columns by name, so both have
 * to change together with the column list in HLNotesPrintDataset. Group and category captions work
 * with the empty GUID as the mark for "none".
 */
#include "screens/documents/HLNotesPrint.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "screens/documents/HLDocumentsPrint.h"

#include "core/HLFuncsPassword.h"
#include "core/HLFuncsTranslate.h"
#include "core/qdHLDialogsExt.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsUserContext.h"
#include "reporting/HLFRDocumentPrint.h"
#include "reporting/HLFRLayoutBuilder.h"
#include "reporting/engine/HLRPDataset.h"
#include "reporting/engine/HLRPExpression.h"

namespace hl {

// Declared ahead because HLNotesPrint calls it before its definition.
bool HLNotesPrintRun(const THLNotesPrintArgs& args, const THLTreeNodes& nodes, const THLUserContext& user,
                     const THLDesktopContext* context, THLADConnection& connection);

namespace {

// Field("subject") gives <sqlquery."subject">, an expression without brackets, so it can be nested
// in iif or in a function call; a caption needs the surrounding [ ] added.
std::string Field(const char* name) {
    return std::string("<sqlquery.\"") + name + "\">";
}

// A null value counts as switched off. The slot is used as an index without a range check.
bool Option(const THLReportOptions& o, int slot) {
    const Variant& v = o.arrOptionalParameterValue[static_cast<std::size_t>(slot)];
    return !v.IsNull() && v.AsBoolean();
}

// Returns a finished caption in [ ]. The parameter otherwise is therefore an expression without
// brackets, while none is plain text that is quoted here.
std::string OrEmpty(const char* field, const char* none, const std::string& otherwise) {
    return "[iif(" + Field(field) + " = ''," + HLRPQuote(none) + "," + otherwise + ")]";
}

// A row's text unless it equals what the header already names.
std::string UnlessHeader(const char* field, const std::string& header) {
    // Has no brackets because it is used as an argument of HLBuildProjectname in the project
    // caption.
    return "iif((" + Field(field) + " = " + HLRPQuote(header) + "),''," + Field(field) + ")";
}

// The group condition and caption of the grouping.
std::pair<std::string, std::string> GroupOf(TqdHLTreeNotesGroupBy groupBy, const THLNotesPrintHeader& header,
                                            bool anonymised) {
    // The first part of each pair is the bare condition that separates groups, the second the
    // caption in brackets. Client, project and task are separated by number and only captioned by
    // name, so two clients of the same name stay two groups.
    switch (groupBy) {
    case hlgbnCreator:
        // The condition stays the real name even when anonymised; only the caption is replaced.
        return {
            Field("creatorname"),
            "[iif(" + Field("creator_nr") + " = " + HLRPQuote(std::string(HLEmptyGuid)) + ",'< ohne Mitarbeiter >'," +
                (anonymised ? std::string("HLGetAnonymousUsername('Mitarbeiter',-1)") : Field("creatorname")) + ")]"};
    case hlgbnContactname:
        return {Field("contactname"), OrEmpty("contactname", "< Ohne Gesprächspartner >", Field("contactname"))};
    case hlgbnDate:
        // trunc drops the time of day, so notes from 9:00 and 17:00 of one day share a group.
        return {"trunc(" + Field("date_created") + ")", "[formatdatetime('dd.mm.yyyy'," + Field("date_created") + ")]"};
    case hlgbnClient:
        return {Field("client_nr"),
                OrEmpty("clientname", "< ohne Kunde >", "HLBuildClientname(" + Field("clientname") + ",0)")};
    case hlgbnProject:
        return {Field("project_nr"),
                OrEmpty("projectname", "< Ohne Projekt >",
                        "HLBuildProjectname(" + UnlessHeader("clientname", header.PlainClientNames) + "," +
                            UnlessHeader("mainprojectname", header.ProjectText) + "," + Field("projectname") +
                            ",'',0,'')")};
    case hlgbnTodo:
        return {Field("todo_nr"), OrEmpty("todosubject", "< Ohne Aufgabe >", Field("todosubject"))};
    case hlgbnMonth:
        // Year and month form one number: March 2024 gives 2024 * 100 + 3 = 202403, so the same
        // month of another year is a different group.
        return {"yearof(" + Field("date_created") + ") * 100 + monthof(" + Field("date_created") + ")",
                "[formatdatetime('mmmm yyyy'," + Field("date_created") + ")]"};
    default:
        return {"true", ""};
    }
}

// A red-framed square in the category's colour (none: no fill, grey frame).
THLRPObject* CategoryShape(THLRPBand& band, const std::string& name, double left, double top, double width,
                           double height) {
    THLRPObject* shape = AddReportShape(band, 15, left, top, width, height);
    shape->Name = name;
    shape->Align = 0;
    shape->Frame.Color = kHLFRGray;
    THLRPRule fill;
    // A colour value of 0 or less counts as no colour and leaves the shape unfilled.
    fill.When = Field("categorycolor") + " > 0";
    fill.FillFrom = Field("categorycolor");
    shape->Rules.push_back(fill);
    return shape;
}

// Empty text is stored as null, not as an empty string.
Variant Text(const std::string& s) {
    return s.empty() ? Variant() : Variant(s);
}
Variant Color(TColor c) {
    return Variant(static_cast<std::int64_t>(c));
}

} // namespace

// The caption and value arrays are parallel and share the npo slots. HLNotesBuildReport reads the
// values back from the same slots after the options dialog has had its chance to change them.
THLReportOptions HLNotesReportOptions(const THLNotesPrintArgs& args) {
    THLReportOptions o;
    InitReportOptions(o);
    o.reportname = "Notes";
    o.reporttitle = TranslateBusinessTerms("Notizen");
    o.templatename = args.TemplateName;
    // Without grouping the caption stays empty, as there are no groups to start a page for; the
    // value is still set, so the slot is never null.
    o.arrOptionalParameter[npoNewPagePerGroup] =
        args.Filter.GroupBy == hlgbnNone ? std::string() : std::string("Neue Seite pro Gruppe anfangen");
    o.arrOptionalParameterValue[npoNewPagePerGroup] = Variant(false);
    o.arrOptionalParameter[npoPrintColors] = "Kunden-/Projektfarben drucken";
    o.arrOptionalParameterValue[npoPrintColors] = Variant(true);
    return o;
}

// Texts whose filter is not set stay empty; the date range text is built in any case.
THLNotesPrintHeader HLNotesPrintHeaderOf(const THLNotesFilter& f, const THLUserContext& user,
                                         THLADConnection* connection) {
    THLNotesPrintHeader h;
    if (!f.MasterClient_Nr.empty()) {
        // The client names are read in two forms: ClientNames goes into the report header,
        // PlainClientNames is compared with a row's clientname to avoid repeating the client in
        // project captions.
        h.ClientNames = HLGetClientname(f.MasterClient_Nr, true, connection);
        h.PlainClientNames = HLGetClientname(f.MasterClient_Nr, false, connection);
    }
    // The parent project wins over the project. The reference points into the filter, nothing is
    // copied.
    const std::string& project =
        !HLCheckGuidEmpty(f.MasterParentProject_Nr) ? f.MasterParentProject_Nr : f.MasterProject_Nr;
    if (!HLCheckGuidEmpty(project)) h.ProjectText = HLGetProjectname(project, true, true, connection);
    if (!HLCheckGuidEmpty(f.MasterTodo_Nr)) h.TodoText = HLGetTodoname(f.MasterTodo_Nr, true, connection);
    if (!f.FilterUser_Nr.empty()) h.UserNames = HLGetUsername(user, f.FilterUser_Nr, false, false, true, connection);
    h.DateRange = BuildDaterangeText(false, drdmStandard, true, f.FilterDateFrom, f.FilterDateTill);
    return h;
}

std::shared_ptr<THLRPDataset> HLNotesPrintDataset(const THLTreeNodes& nodes, TqdHLTreeNotesGroupBy groupBy,
                                                  const std::string& firstUserName) {
    // The column order here is the contract for AddRow below, which fills the values by position;
    // a new column has to be inserted at the same place in both lists.
    auto d = std::make_shared<THLRPDataset>(
        "sqlquery",
        std::vector<std::string>{
            "note_nr",      "subject",       "text",       "categoryname",    "notecategory_nr",   "categorycolor",
            "creatorname",  "contactname",   "objectname", "client_nr",       "parent_project_nr", "project_nr",
            "todo_nr",      "creator_nr",    "clientname", "mainprojectname", "projectname",       "todosubject",
            "client_color", "project_color", "color",      "date_created"});
    std::vector<const THLTreeNode*> notes, selected;
    for (const THLTreeNode* node : nodes.All())
        if (const TNoteRec* r = HLNoteRecord(*node); r && r->Nodetype == ntnNote) {
            notes.push_back(node);
            if (node->Selected) selected.push_back(node);
        }
    // One selected note is not taken as a choice. With five notes listed, one selected prints all
    // five, two selected print just those two.
    if (selected.size() >= 2) notes = selected;
    for (const THLTreeNode* node : notes) {
        const TNoteRec& r = *HLNoteRecord(*node);
        std::string creator_nr = r.creator_nr, creatorname = r.creatorname;
        // The nearest creator group above the note supplies number and name, so that the printed
        // group matches the one the note stands under in the tree, even if the note's own creator
        // fields differ.
        for (const THLTreeNode* up = node->Parent.get(); up; up = up->Parent.get())
            if (const TNoteRec* g = HLNoteRecord(*up); g && g->Nodetype == ntnCreator) {
                creator_nr = g->creator_nr;
                creatorname = g->groupbytext;
                break;
            }
        // A note that stands directly at the top level, not under another notes row, and has no
        // creator name takes the first user of the filter. Its creator number is left unchanged.
        if (!node->Parent.get() || !HLNoteRecord(*node->Parent.get()))
            if (creatorname.empty()) creatorname = firstUserName;
        d->AddRow({Text(r.note_nr),
                   Text(r.subject),
                   Text(r.text),
                   Text(r.categoryname),
                   Text(r.notecategory_nr),
                   Color(r.categorycolor),
                   Text(creatorname),
                   Text(r.contactname),
                   Text(r.objectname),
                   Text(r.client_nr),
                   Text(r.parent_project_nr),
                   Text(r.project_nr),
                   Text(r.todo_nr),
                   Text(creator_nr),
                   Text(r.clientname),
                   Variant(),
                   Text(r.projectname),
                   Text(r.todosubject),
                   Color(r.client_color),
                   Color(r.project_color),
                   Color(r.nodecolor),
                   r.date_created == 0 ? Variant() : Variant::FromDateTime(r.date_created)});
    }
    // Without grouping or grouped by day the rows are put in order by date; for the other
    // groupings they keep the order in which the tree lists them.
    if (groupBy == hlgbnNone || groupBy == hlgbnDate) {
        d->AddIndex("idxDate_created", {{"date_created", false}});
        d->SetIndex("idxDate_created");
    }
    return d;
}

// Returns null for a missing or empty dataset, which the caller reports as not printed. The bands
// are added from the outside in: group, category, column header, then data rows.
std::unique_ptr<THLReport> HLNotesBuildReport(const THLNotesPrintArgs& a, std::shared_ptr<THLRPDataset> dataset,
                                              const THLReportOptions& options, const THLNotesPrintHeader& header,
                                              const THLFRCreateSettings& create) {
    if (!dataset || dataset->RowCount() == 0) return nullptr;
    std::unique_ptr<THLReport> report = CreateReport(
        HLListPrintReportArgs(
            options, {header.ClientNames, header.ProjectText, header.UserNames, header.TodoText, header.DateRange},
            dataset),
        create);
    THLRPPage* page = GetReportPage(*report);
    const TqdHLTreeNotesGroupBy groupBy = a.Filter.GroupBy;
    const bool grouped = groupBy != hlgbnNone;
    const bool byCategory = a.Filter.GroupByCategory;
    // This option governs only the group header's client and project colours; the category squares
    // are printed regardless of it.
    const bool colors = Option(options, npoPrintColors);

    const auto [condition, caption] = GroupOf(groupBy, header, a.Anonymised);
    // The band is created without grouping too, then with an empty condition and switched off, so
    // the settings below need no special case.
    THLRPBand* group = AddReportGroupHeader(*page, grouped ? condition : "", grouped, 0.8, 6);
    group->Name = "GroupHeader1";
    // Grouping is checked again because the option value alone says nothing about whether there
    // are groups.
    group->StartNewPage = grouped && Option(options, npoNewPagePerGroup);
    THLRPObject* groupMemo = AddReportGroupHeaderMemo(*group, caption, 0, true, 0);
    groupMemo->Name = "memGroup";
    // Client groups take the client's colour, project and task groups the project's colour; other
    // groupings stay uncoloured.
    if (colors && groupBy == hlgbnClient) AddReportFieldColorRules(*groupMemo, Field("client_color"), kHLFRShade);
    if (colors && (groupBy == hlgbnProject || groupBy == hlgbnTodo))
        AddReportFieldColorRules(*groupMemo, Field("project_color"), kHLFRShade);
    // Added after the first group header, the category forms the inner level: categories repeat
    // within each client, day or other group.
    if (byCategory) {
        THLRPBand* category = AddReportGroupHeader(*page, Field("categoryname"), true, 0.8, 6);
        category->Name = "GroupHeader2";
        category->OutlineText = Field("categoryname");
        THLRPObject* memo =
            AddReportMemo(*category,
                          "[iif(" + Field("notecategory_nr") + " = " + HLRPQuote(std::string(HLEmptyGuid)) +
                              ",'< ohne Kategorie >'," + Field("categoryname") + ")]",
                          0, 0, 0.2, 0.8, 0, 0, "", 1, 9, false);
        memo->Name = "memGHCategory";
        memo->Style = "subgroupheader";
        memo->Height = HLRPcm(0.6);
        memo->VAlign = 1;
        CategoryShape(*category, "shapeCategoryGroup", 0, 0.2, 0.6, 0.6);
    }

    const THLFRFontSizes sizes = GetReportFontSizes(report->Template(), options.fontsize);
    THLRPBand* columnHeader = AddReportColumnHeader(*page, sizes.HeaderFontSize, 1.4 * sizes.RowHeightFactor);
    // The name has to be the one that Field puts into the expressions.
    THLRPBand* master = AddReportMasterData(*report, *page, "sqlquery", "MasterData", dataset, 0.55, 7, "");
    master->Stretch = true;
    master->AlternateRowColor = GetReportAlternateRowColor(report->Template());

    struct TColumn {
        const char* Caption;
        const char* Field;
        double Width;
        const char* Name;
    };
    // Columns follow the order of the visible columns in the list. The category column is dropped
    // when grouping by category, since its group header already names it.
    std::vector<TColumn> columns;
    for (int c : a.VisibleColumns) {
        switch (c) {
        case hlncDate:
            columns.push_back({"Datum", "date_created", 2.5, "memDate"});
            break;
        case hlncSubject:
            columns.push_back({"Betreff", "subject", 5.5, "memSubject"});
            break;
        case hlncCreator:
            columns.push_back({"Ersteller", "creatorname", 3, "memCreator"});
            break;
        case hlncContactname:
            columns.push_back({"Gesprächspartner", "contactname", 4, "memContactname"});
            break;
        case hlncCategory:
            if (!byCategory) columns.push_back({"Kategorie", "categoryname", 4, "memCategory"});
            break;
        case hlncObjectname:
            columns.push_back({"Verknüpfung", "objectname", 6, "memObjectname"});
            break;
        default:
            break; // the text is printed below the row
        }
    }
    // left is the running edge of the next column. With date, subject and creator shown the
    // columns start at 0, 2.5 and 8, and textLeft becomes 2.5, so the note's text lines up under
    // the subject. Without a subject column the text starts at 0.
    double left = 0, textLeft = 0;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const TColumn& c = columns[i];
        const bool subject = std::string(c.Field) == "subject";
        // The label takes its left edge converted by HLRPcm, whereas the data memo below takes the
        // plain value.
        THLRPObject* label =
            AddReportColumnHeaderMemoGap2(*columnHeader, c.Caption, 0, c.Width, HLRPcm(left), 0, left == 0);
        // The last column gets the closing style; a single column keeps the style it was created
        // with.
        if (i + 1 == columns.size() && i > 0) label->Style = "colheaderright";
        const bool category = std::string(c.Field) == "categoryname";
        // The category memo gives up 0.2 at its left for the colour square: it starts 0.2 later
        // and is 3.8 instead of 4 wide, so its right edge stays where the next column begins.
        const double width = category ? c.Width - 0.2 : c.Width;
        const double memoLeft = category ? left + 0.2 : left;
        THLRPObject* memo =
            AddReportDataMemo(*master, "[" + Field(c.Field) + "]", 0, width, memoLeft, 0, 2,
                              std::string(c.Field) == "date_created" ? "dd.mm.yyyy" : "", 0, false, sizes.DataFontSize);
        memo->Name = c.Name;
        if (category) {
            // The square fills the strip kept free beside the category text. Unlike the one in the
            // group header it disappears completely for a category without colour.
            THLRPObject* shape = CategoryShape(*master, "shapeCategory", left, 0, 0.2, 0.45);
            shape->Frame.Color = 0x000080; // maroon
            shape->VisibleWhen = Field("categorycolor") + " > 0";
        }
        if (subject) textLeft = left;
        left += c.Width;
    }

    // The note's text below a note that has one, then a gap.
    HLAddTextBelowRow(*page, *master, "text", "memText", textLeft, 0.3);
    SetReportBandFrames(*report, options.fontsize, 1.0);
    return report;
}

// Joins the filled parts with underscores: client "A" and date range "2024" with no project or
// user give "A_2024_", then "A_2024". The task text is not part of the name, and with no part
// filled the name is empty.
std::string HLNotesPrintFileName(const THLNotesPrintHeader& header) {
    std::string name;
    for (const std::string* part : {&header.ClientNames, &header.ProjectText, &header.UserNames, &header.DateRange})
        if (!part->empty()) name += *part + "_";
    while (!name.empty() && name.back() == '_') name.pop_back();
    return name;
}

// False covers nothing to print, a cancelled dialog and an error alike; only the error shows a
// message.
bool HLNotesPrint(const THLNotesPrintArgs& args, const THLTreeNodes& nodes, const THLUserContext& user,
                  const THLDesktopContext* context, THLADConnection& connection) {
    try {
        return HLNotesPrintRun(args, nodes, user, context, connection);
    } catch (const std::exception& e) {
        HLShowErrorMessage(e.what()); // a failed read or report: nothing printed
        return false;
    }
}

bool HLNotesPrintRun(const THLNotesPrintArgs& args, const THLTreeNodes& nodes, const THLUserContext& user,
                     const THLDesktopContext* context, THLADConnection& connection) {
    const THLNotesFilter& f = args.Filter;
    std::string firstUser;
    if (!f.FilterUser_Nr.empty()) {
        // The user filter is a list separated by semicolons: "12;15" gives "12". Without a
        // semicolon find returns npos and substr takes the whole text.
        const std::string first = f.FilterUser_Nr.substr(0, f.FilterUser_Nr.find(';'));
        firstUser = HLGetUsername(user, first, false, false, true, &connection);
    }
    std::shared_ptr<THLRPDataset> dataset = HLNotesPrintDataset(nodes, f.GroupBy, firstUser);
    // Checked before the dialog, so that an empty list does not ask for options first.
    if (dataset->RowCount() == 0) return false;
    THLDocumentPrintOutputs& outputs = HLDocumentPrintOutputsOf(context);
    THLReportOptions options = HLNotesReportOptions(args);
    // The options are passed by reference and may come back changed; everything below uses the
    // confirmed values. The header is read from the database only after this point, so cancelling
    // saves those reads.
    if (!outputs.ReportOptions(options, context)) return false;
    const THLNotesPrintHeader header = HLNotesPrintHeaderOf(f, user, &connection);
    const std::unique_ptr<THLReport> report =
        HLNotesBuildReport(args, dataset, options, header, HLFRSettingsOf(HLContextSystemSettings(context)));
    if (!report) return false;
    THLDocumentPrintInfo info;
    info.Context = context;
    info.Title = options.reporttitle;
    info.FileName = HLNotesPrintFileName(header);
    info.ClientNr = f.MasterClient_Nr;
    // The project itself comes first here and its parent is the fallback, the reverse of the order
    // used for the header text.
    info.ProjectNr = !f.MasterProject_Nr.empty() ? f.MasterProject_Nr : f.MasterParentProject_Nr;
    return outputs.PrintDialog(report->Prepare(), info);
}

} // namespace hl
