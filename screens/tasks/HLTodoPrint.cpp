/*
 * Reads one task or note from the database and lays it out as a report. A caller fetches the row
 * with the dataset function and the header texts with the args function, then hands both to the
 * matching build function, which returns null for a missing or empty dataset. The memos carry
 * bracketed expressions over the dataset "sqlquery", so the field names in the SQL and in the
 * layout have to agree. The task layout also needs the two duration texts that its dataset
 * function appends to the queried fields.
 */
#include "screens/tasks/HLTodoPrint.h"

#include "core/HLFuncsPassword.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsText.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreMacros.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "funcs/HLFuncsUserContext.h"
#include "reporting/HLFRLayoutBuilder.h"
#include "reporting/engine/HLRPDataset.h"

namespace hl {

namespace {

// Gives the field in the expression syntax of the report, <sqlquery."text"> for "text". Memo texts
// put it in square brackets, while conditions and colour rules use it bare. The dataset name is
// fixed here and must match the one used for the queries and the master band.
std::string Field(const char* name) {
    return std::string("<sqlquery.\"") + name + "\">";
}

// The alias goes into the SQL as it stands, so pass fixed table aliases here and bind values as
// parameters.
std::string UserName(THLADConnection& c, const char* alias) {
    const std::string a = alias;
    return SQLUserNameExpressionForKind(c.GetDatabaseType(), a + ".firstname", a + ".lastname", a + ".title",
                                        a + ".nickname", false);
}

// The name is given without the colon that marks it in the SQL: "t" fills ":t".
THLDBParams One(const char* name, const std::string& value) {
    THLDBParams p;
    p.Add(name, Variant(value));
    return p;
}

// The rows of the query with the duration texts appended.
std::shared_ptr<THLRPDataset> WithDurations(const std::shared_ptr<THLRPDataset>& rows) {
    // The two new names go to the end of the field list, and the loop appends the two texts to
    // every row in the same order; values and names are matched by position.
    std::vector<std::string> fields = rows->Fields();
    fields.push_back("estimatedtext");
    fields.push_back("neededtext");
    auto out = std::make_shared<THLRPDataset>("sqlquery", fields);
    for (int r = 0; r < rows->RowCount(); ++r) {
        std::vector<Variant> values;
        for (std::size_t f = 0; f < rows->Fields().size(); ++f) values.push_back(rows->Value(r, static_cast<int>(f)));
        Variant v;
        // The value is fetched into v before IsNull looks at it, which the order of && guarantees.
        // A missing field or a null counts as 0 minutes and so becomes an empty text.
        values.push_back(Variant(HLTodoPrintDuration(
            rows->Value(r, "minutesestimated", v) && !v.IsNull() ? static_cast<int>(v.AsInteger()) : 0)));
        values.push_back(Variant(HLTodoPrintDuration(
            rows->Value(r, "minutesneeded", v) && !v.IsNull() ? static_cast<int>(v.AsInteger()) : 0)));
        out->AddRow(std::move(values));
    }
    return out;
}

// Top, left and width are in centimetres and the line height is 0.55, the step the layouts use to
// move down. The memo may stretch, and the display kind is derived from the same format string
// that the memo gets.
THLRPObject* Memo(THLRPBand& band, const char* name, const std::string& text, double top, double left, double width,
                  int align, const std::string& format = std::string()) {
    THLRPObject* m = AddReportNamedMemo(band, name, text, top, left, 0.55, width, align, 0, -1, false, true, format);
    m->FormatKind = HLFRDisplayFormatKind(format, true);
    m->Stretch = 1;
    return m;
}

// One pixel is about 0.0265 cm, so the frequent gap of 8 * kPx is about 0.21 cm.
constexpr double kPx = 1 / 37.7953; // one report pixel in centimetres
constexpr int kAlignRight = 2, kAlignWidth = 4;
constexpr std::uint32_t kRed = 0xFF0000;

// Sets up what both printouts share. The band for the record's fields comes back through master,
// and the dataset is moved into it. The heading is the fixed title passed in; args.Title is not
// used here.
std::unique_ptr<THLReport> Create(const std::string& title, const THLRecordPrintArgs& args,
                                  std::shared_ptr<THLRPDataset> dataset, const THLFRCreateSettings& settings,
                                  THLRPBand*& master) {
    THLFRReportArgs r;
    r.ReportTitle = title;
    r.TemplateName = args.TemplateName;
    r.ClientName = args.ClientName;
    r.ProjectName = args.ProjectName;
    r.UserName = args.UserName;
    r.QRCodeText = args.QRCodeText;
    std::unique_ptr<THLReport> report = CreateReport(r, settings);
    THLRPPage* page = GetReportPage(*report);
    master = AddReportMasterData(*report, *page, "sqlquery", "MasterData", std::move(dataset), 5.2, 7, "");
    master->Stretch = true;
    return report;
}

// The rich text of the field in a child band of its own, shown only when the field holds more than blanks.
void AddCommentBand(THLReport& report, THLRPBand& master, const char* field) {
    THLRPPage* page = GetReportPage(report);
    // The bands are chained by name: master, then the spacer, then the comment. The names must
    // therefore stay unique in the report, and a second call for the same master would replace its
    // link to the first spacer.
    THLRPBand* spacer = AddReportChildBand(*page, false, 0, 0.6, 6);
    spacer->Name = "ChildCommentSpacer";
    THLRPBand* comment = AddReportChildBand(*page, false, 0, 0.6, 6);
    comment->Name = "ChildComment";
    comment->Stretch = true;
    comment->VisibleWhen = "trim(" + Field(field) + ") <> ''";
    THLRPObject* text = AddReportRichText(*comment, "sqlquery", field, 18, 0.5, kAlignWidth, 0, 10, false);
    text->Stretch = 1;
    master.Child = spacer->Name;
    spacer->Child = comment->Name;
}

} // namespace

// Splits by whole hours: 150 gives 150 / 60 = 2 and 150 % 60 = 30, so "2 h 30 min". For 180 the
// text is first "3 h " and Trim removes the blank. Hours are not turned into days, so 1500 gives
// "25 h"; a negative number gives an empty text like 0.
std::string HLTodoPrintDuration(int minutes) {
    if (minutes <= 0) return std::string();
    std::string text;
    if (minutes / 60 > 0) text = std::to_string(minutes / 60) + " h ";
    if (minutes % 60 > 0) text += std::to_string(minutes % 60) + " min";
    return Trim(text);
}

// The parts "A", "" and "B" with the last part "C" give "A_B_C". The last part is added even when
// empty, which leaves the underscore at the end. The joined name is cleaned once, as a whole.
std::string HLRecordPrintFileName(std::initializer_list<std::string> parts, const std::string& last) {
    std::string name;
    for (const std::string& part : parts)
        if (!part.empty()) name += part + "_";
    name += last;
    return MakeValidFileName(name, false, false);
}

// The users table is joined twice, as u1 for the creator and u2 for the assignee, and projects
// twice, as p for the task's project and mp for its parent. t.* supplies the plain task fields the
// layout names. A row with storniert set is treated like a missing one.
std::shared_ptr<THLRPDataset> HLTodoPrintDataset(THLADConnection& connection, const std::string& todo_nr) {
    const std::string sql =
        "select t.*, c.clientname, p.projectname, mp.projectname as mainprojectname, pt.icon, p.parent_project_nr "
        "as myparent_project_nr, tdc.categoryname, tdc.color as categorycolor, " +
        UserName(connection, "u1") + " as creatorname, " + UserName(connection, "u2") +
        " as username from todo t left join users u1 on u1.user_nr = t.creator_nr left join users u2 on u2.user_nr = "
        "t.user_nr left join projects p on p.project_nr = t.project_nr left join projects mp on mp.project_nr = "
        "p.parent_project_nr left join clients c on c.client_nr = p.client_nr left join projecttypes pt on "
        "pt.projecttype_nr = p.projecttype_nr left join todocategory tdc on tdc.todocategory_nr = t.todocategory_nr "
        "where t.todo_nr = :todo_nr and t.storniert is null";
    auto rows = THLRPDataset::FromQuery(connection, "sqlquery", sql, {{"todo_nr", Variant(todo_nr)}});
    if (!rows || rows->RowCount() == 0) return nullptr;
    return WithDurations(rows);
}

// TemplateName stays empty here and is left to the caller.
THLRecordPrintArgs HLTodoPrintArgs(THLADConnection& connection, const THLUserContext& viewer,
                                   const std::string& todo_nr, bool qrCode) {
    THLRecordPrintArgs a;
    const THLDBParams p = One("t", todo_nr);
    const std::string project = HLDBOpenSQLFieldValue(&connection, "select project_nr from todo where todo_nr = :t", p,
                                                      std::string(), std::string(), true);
    const std::string user = HLDBOpenSQLFieldValue(&connection, "select user_nr from todo where todo_nr = :t", p,
                                                   std::string(), std::string(), true);
    // Without a project the client lookup is skipped too, since the client is reached only through
    // the project; both names then stay empty.
    if (HLCheckGuidNotEmpty(project)) {
        a.ProjectName = HLGetProjectname(project, true, true, &connection);
        const std::string client = HLDBOpenSQLFieldValue(
            &connection,
            "select c.client_nr from clients c, projects p where p.project_nr = :p and c.client_nr = "
            "p.client_nr",
            One("p", project), std::string(), std::string(), true);
        if (!client.empty()) a.ClientName = HLGetClientname(client, true, &connection);
    }
    if (HLCheckGuidNotEmpty(user)) a.UserName = HLGetUsername(viewer, user, false, false, true, &connection);
    a.Title = HLGetTodoname(todo_nr, true, &connection);
    if (qrCode) a.QRCodeText = todo_nr;
    return a;
}

// y is the running top in centimetres. Memos placed before y moves on share a row, so a new row
// needs its own step, and the ones below shift with it.
std::unique_ptr<THLReport> HLTodoBuildPrintReport(const THLRecordPrintArgs& args, std::shared_ptr<THLRPDataset> dataset,
                                                  const THLFRCreateSettings& settings) {
    if (!dataset || dataset->RowCount() == 0) return nullptr;
    THLRPBand* master = nullptr;
    std::unique_ptr<THLReport> report = Create("Aufgabe", args, std::move(dataset), settings, master);
    THLRPBand& b = *master;
    const double memo = 0.55;
    // The number takes the 2 cm to the right of the 16 cm wide subject, so the two share the first
    // row without overlapping.
    THLRPObject* number = Memo(b, "memTodoNumber", "#[" + Field("todonumber") + "]", 0, 16, 2, kAlignRight);
    number->HAlign = 1;
    number->Font.Color = kHLFRGray;
    THLRPObject* subject = Memo(b, "memText", "[" + Field("text") + "]", 0, 0, 16, 0);
    subject->Font.Style = 1;
    subject->Font.Size = 10;
    // One and a half lines, cut to whole pixels: 0.825 cm is 31.18 pixels, which becomes 31 pixels
    // or about 0.82 cm.
    const double subjectHeight = static_cast<int>(memo * 1.5 / kPx) * kPx;
    subject->Height = HLRPcm(subjectHeight);
    double y = subjectHeight + 4 * kPx;
    AddReportLine(b, 0, y);
    y += 8 * kPx;
    Memo(b, "memDateCreated", "Erstellt: [" + Field("date_created") + "] ([trim(" + Field("creatorname") + ")])", y, 0,
         8, 0, "dd.mm.yyyy");
    THLRPObject* done = Memo(b, "memDonedate", "Erledigt: [" + Field("donedate") + "]", y, 8, 5, 0, "dd.mm.yyyy");
    // The condition hides the whole memo, so the caption does not stand there without a date.
    done->VisibleWhen = Field("donedate") + " <> 0";
    THLRPObject* estimated =
        Memo(b, "memMinutesEstimated", "Geschätzte Dauer: [" + Field("estimatedtext") + "]", y, 13.3, 4.7, 0);
    estimated->VisibleWhen = Field("minutesestimated") + " <> 0";
    // Sits one line below the estimate in the same column, which is why y moves by two lines
    // afterwards. The condition tests the number field, not the text built from it.
    THLRPObject* needed =
        Memo(b, "memMinutesNeeded", "Benötigt: [" + Field("neededtext") + "]", y + memo, 13.3, 4.7, 0);
    needed->VisibleWhen = Field("minutesneeded") + " <> 0";
    y += 2 * memo;
    // y is captured by reference, so both dates land on the row that is current when the lambda is
    // called. The colour rule repeats the test for 0, as an empty date would otherwise count as
    // earlier than today.
    const auto date = [&](const char* name, const char* caption, const char* field, double left, double width) {
        THLRPObject* m =
            Memo(b, name, std::string(caption) + " [" + Field(field) + "]", y, left, width, 0, "dd.mm.yyyy");
        m->VisibleWhen = Field(field) + " <> 0";
        AddReportFontColorRule(*m, "(" + Field(field) + " <> 0) and (" + Field(field) + " < date)", kRed);
    };
    date("memFrom", "Zu erledigen ab:", "tobedonefrom", 0, 5.1);
    date("memTill", "Fällig am:", "tobedonetill", 5.1, 4.7);
    y += memo;
    Memo(b, "memPriority", "Priorität: [HLGetPrioritytext(" + Field("priority") + ")]", y, 0, 3.8, 0);
    y += memo;
    Memo(b, "lbCategory", "Kategorie:", y, 0, 2, 0);
    THLRPObject* shape = AddReportShape(b, 15, 2, y + 2 * kPx, (memo - 0.1) / 2, memo - 0.1);
    shape->Name = "shapeCategory";
    shape->Align = 0;
    shape->VisibleWhen = Field("categorycolor") + " > 0";
    // The rule's condition always holds, so the fill comes from the row's category colour when the
    // report runs and not from a colour fixed at build time. A colour of 0 hides the shape through
    // the condition above.
    THLRPRule fill;
    fill.When = "true";
    fill.FillFrom = Field("categorycolor");
    shape->Rules.push_back(fill);
    Memo(b, "memCategory", "[" + Field("categoryname") + "]", y, 2.4, 12, 0);
    y += memo;
    THLRPObject* progress = Memo(b, "memProgress", "Fortschritt: [" + Field("progress") + "]%", y, 0, 3.8, 0);
    progress->VisibleWhen = Field("progress") + " <> 0";
    Memo(b, "memTaskstate", "Status: [HLGetTaskstateText(" + Field("taskstate") + ")]", y, 3.8, 6, 0);
    y += memo + 8 * kPx;
    AddReportLine(b, 0, y);
    // The height can be set only now that y has reached the closing line; it leaves 2 pixels below
    // it.
    b.Height = HLRPcm(y + 2 * kPx);
    AddCommentBand(*report, b, "comment");
    return report;
}

std::shared_ptr<THLRPDataset> HLNotePrintDataset(THLADConnection& connection, const std::string& note_nr) {
    const std::string sql = "select cn.*, c.clientname, " + UserName(connection, "u") +
                            " as creatorname from notes cn left join users u on u.user_nr = cn.creator_nr left join "
                            "clients c on c.client_nr = cn.client_nr where cn.note_nr = :note_nr and cn.storniert is "
                            "null";
    auto rows = THLRPDataset::FromQuery(connection, "sqlquery", sql, {{"note_nr", Variant(note_nr)}});
    if (!rows || rows->RowCount() == 0) return nullptr;
    return rows;
}

// UserName holds the note's creator here, where the task's args hold the assignee. Title,
// TemplateName and QRCodeText stay empty.
THLRecordPrintArgs HLNotePrintArgs(THLADConnection& connection, const THLUserContext& viewer,
                                   const std::string& note_nr) {
    THLRecordPrintArgs a;
    const THLDBParams p = One("n", note_nr);
    const std::string client = HLDBOpenSQLFieldValue(&connection, "select client_nr from notes where note_nr = :n", p,
                                                     std::string(), std::string(), true);
    const std::string creator = HLDBOpenSQLFieldValue(&connection, "select creator_nr from notes where note_nr = :n", p,
                                                      std::string(), std::string(), true);
    if (HLCheckGuidNotEmpty(client)) a.ClientName = HLGetClientname(client, true, &connection);
    if (HLCheckGuidNotEmpty(creator)) a.UserName = HLGetUsername(viewer, creator, false, false, true, &connection);
    return a;
}

std::unique_ptr<THLReport> HLNoteBuildPrintReport(const THLRecordPrintArgs& args, std::shared_ptr<THLRPDataset> dataset,
                                                  const THLFRCreateSettings& settings) {
    if (!dataset || dataset->RowCount() == 0) return nullptr;
    THLRPBand* master = nullptr;
    std::unique_ptr<THLReport> report = Create("Notiz", args, std::move(dataset), settings, master);
    THLRPBand& b = *master;
    THLRPObject* subject = Memo(b, "memSubject", "[" + Field("subject") + "]", 0, 0, 18, kAlignWidth);
    subject->Font.Style = 1;
    subject->Font.Size = 11;
    double y = 0.55 + 8 * kPx;
    AddReportLine(b, 0, y);
    y += 8 * kPx;
    // In this format nn stands for the minutes, as mm is the month.
    Memo(b, "memDateCreated", "Erstellt: [" + Field("date_created") + "]", y, 0, 18, kAlignWidth, "dd.mm.yyyy hh:nn");
    y += 0.55 + 8 * kPx;
    THLRPObject* contact =
        Memo(b, "memContact", "Gesprächspartner: [" + Field("contactname") + "]", y, 0, 18, kAlignWidth);
    // A blank contact hides the memo, but y moves on regardless, so the closing line keeps its
    // place.
    contact->VisibleWhen = "trim(" + Field("contactname") + ") <> ''";
    y += 0.55 + 8 * kPx;
    AddReportLine(b, 0, y);
    b.Height = HLRPcm(y + 2 * kPx);
    AddCommentBand(*report, b, "text");
    return report;
}

// Only an empty number falls back to the GUID; the text "0" would give "T 0".
std::string HLTodoBarcodeText(const std::string& number, const std::string& todo_nr) {
    return "T " + (number.empty() ? todo_nr : number);
}

} // namespace hl
