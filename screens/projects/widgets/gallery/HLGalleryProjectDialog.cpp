// The gallery pages of the project dialog, on a fixture database at the program's level: a client with a main
// project, two sub-projects, three assigned users and the latest tasks.
#include "core/HLFuncsPassword.h"
#include "data/HLConfigSys.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreConfig.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "data/schema/HLDBCreateDatabase.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsUserContext.h"
#include "funcs/HLFuncsUserFields.h"
#include "gallery/HLGallery.h"
#include "model/documents/HLFuncsDMS.h"
#include "screens/documents/widgets/qdHLDocumentsList.h"
#include "screens/prices/widgets/qdHLTreeProjectItems.h"
#include "screens/projects/HLProjectUsers.h"
#include "screens/projects/widgets/HLProjectDialogForm.h"
#include "ui/lists/widgets/qdHLCustomTree.h"
#include "ui/lists/widgets/qdHLTreeModel.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeView>

#include <cstdio>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace hl {

namespace {

// Fixed numbers keep the pictures the same from run to run. The rows added in FillDemo continue
// the scheme with their own last digits, such as 41 to 44 for tasks; a new row needs digits that
// are free in its table.
const std::string kAnna = "{00000000-0000-4000-8000-000000000001}", kBert = "{00000000-0000-4000-8000-000000000002}",
                  kCarl = "{00000000-0000-4000-8000-000000000003}";
const std::string kClient = "{00000000-0000-4000-8000-000000000005}";
const std::string kMain = "{00000000-0000-4000-8000-000000000021}", kRoof = "{00000000-0000-4000-8000-000000000022}",
                  kCellar = "{00000000-0000-4000-8000-000000000023}";
const std::string kContact = "{00000000-0000-4000-8000-000000000009}";

// Everything the pages share: the temporary folder with the database file, the open connection and
// the logins. One object serves all entries, so what one page changes in the database is there for
// the next.
struct TProjectDemo {
    QTemporaryDir Dir;
    THLADConnection Connection;
    // Anna logged in for the entry being drawn (the contexts of the entries before it kept for their windows)
    std::vector<std::shared_ptr<const THLDesktopContext>> Contexts;
    std::string Plan; // the document of the preview
    // Set as the last step of the setup. It stays false when the database file could not be
    // created, and then no context exists and the pages show a label instead of the dialog.
    bool Ok = false;
};

// Runs one statement with bound parameters. A failure is printed with its SQL and the filling goes
// on, so a broken insert shows up as a missing row on a page and not as an abort. The row count is
// required by the call but not used.
void Exec(THLADConnection& c, const std::string& sql, const THLDBParams& p) {
    std::int64_t rows = 0;
    if (!HLDBExecuteParams(sql, rows, &c, p)) std::fprintf(stderr, "hl_gallery: failed: %s\n", sql.c_str());
}

// Fills the empty database with parents first: users, client and contact, then the projects that
// name them, then the rows that hang on the projects. Keep this order when adding rows. All dates
// are fixed values in 2024, which go with the clock that Project sets.
void FillDemo(THLADConnection& c) {
    int persnr = 101;
    for (const auto& [nr, first, last] : {std::tuple{kAnna, "Anna", "Berger"}, std::tuple{kBert, "Bert", "Krämer"},
                                          std::tuple{kCarl, "Carla", "Neumann"}}) {
        // Texts are bound through Texts, numbers through Add and dates through SetDateTime. A name
        // may occur several times in the statement: :f fills the shortcut, the first name and the
        // start of the mail address. The personnel numbers run 101, 102, 103.
        THLDBParams p = THLDBParams::Texts({{"nr", nr}, {"f", first}, {"l", last}});
        p.Add("pn", Variant(persnr++));
        Exec(c,
             "insert into users (user_nr, shortcut, firstname, lastname, active, persnr, email) values (:nr, :f, :f, "
             ":l, 1, :pn, :f || '@lindner-bau.de')",
             p);
    }
    Exec(c,
         "insert into clients (client_nr, clientname, billingunit, priceperbillingunit) values (:nr, 'Familie "
         "Lindner', 15, 85)",
         THLDBParams::Texts({{"nr", kClient}}));
    Exec(c, "insert into contacts (contact_nr, client_nr, name, firstname) values (:nr, :c, 'Lindner', 'Petra')",
         THLDBParams::Texts({{"nr", kContact}, {"c", kClient}}));
    // The main project is its own parent, which is how it is told from the sub-projects below. Its
    // needed minutes are the sum of theirs: 1500 + 1380 = 2880. Change one of the three and the
    // others have to follow.
    const struct {
        std::string Nr, Parent;
        const char* Name;
        int Estimated, Needed, Progress;
    } projects[] = {{kMain, kMain, "Neubau Haus", 0, 2880, 35},
                    {kRoof, kMain, "Dachstuhl", 2400, 1500, 60},
                    {kCellar, kMain, "Keller & Abdichtung", 1200, 1380, 80}};
    for (const auto& p : projects) {
        THLDBParams v = THLDBParams::Texts({{"nr", p.Nr},
                                            {"parent", p.Parent},
                                            {"name", p.Name},
                                            {"client", kClient},
                                            {"leader", kAnna},
                                            {"type", std::string(HLEmptyGuid)},
                                            {"second", kBert},
                                            {"contact", kContact}});
        v.Add("est", Variant(p.Estimated));
        v.Add("need", Variant(p.Needed));
        v.Add("prog", Variant(p.Progress));
        // Number equal to parent means main project and gives order 0; both sub-projects get 1, so
        // the order alone does not tell them apart.
        v.Add("ord", Variant(p.Nr == p.Parent ? 0 : 1));
        v.SetDateTime("lc", EncodeDateTime(2024, 3, 1, 8, 0, 0));
        v.SetDateTime("start", EncodeDate(2024, 3, 1));
        v.SetDateTime("end", EncodeDate(2024, 9, 30));
        Exec(c,
             "insert into projects (project_nr, parent_project_nr, projectname, projectnumber, client_nr, state, "
             "teamproject, accountmode, timeaccount, getpricefrom, billingunit, priceperbillingunit, user_nr, "
             "secondincharge_nr, projecttype_nr, minutesestimated, minutesneeded, progress, startdate, enddate, "
             "comment, lastchange, priority, subprojectorder, maincontact_nr, addtimestampmode) values (:nr, :parent, "
             ":name, '2024-07', :client, 0, 1, "
             "2, 1, 0, 15, "
             "85, :leader, :second, :type, :est, :need, :prog, :start, :end, 'Einfamilienhaus mit Keller', :lc, 3, "
             ":ord, :contact, 2)",
             v);
    }
    // One entry for each user, all on the sub-projects and none on the main project itself,
    // although the history page is opened for the main project.
    const struct {
        int N;
        std::string Project, User;
        const char* Text;
        int Day;
    } entries[] = {{30, kRoof, kAnna, "Statik mit dem Zimmerer besprochen", 4},
                   {31, kRoof, kBert, "Holz für den Dachstuhl bestellt", 6},
                   {32, kCellar, kCarl, "Abdichtung abgenommen", 11}};
    for (const auto& e : entries) {
        // The fixed part ends in ten zeros of the last group, so the appended number must have
        // exactly two digits: 30 gives 000000000030. A number of one or three digits would break
        // the length of the GUID.
        THLDBParams v = THLDBParams::Texts({{"nr", "{00000000-0000-4000-8000-0000000000" + std::to_string(e.N) + "}"},
                                            {"u", e.User},
                                            {"p", e.Project},
                                            {"t", e.Text}});
        v.SetDateTime("d", EncodeDateTime(2024, 3, e.Day, 10, 0, 0));
        Exec(c, "insert into history (history_nr, user_nr, project_nr, itemdate, text) values (:nr, :u, :p, :d, :t)",
             v);
    }
    // Two calls of the client's contact, one on each sub-project, with different call types. The
    // length is given once in minutes, and both the end time and the duration come from it.
    const struct {
        int N;
        std::string Project, User;
        const char *Number, *Comment;
        int Type, Day, Minutes;
    } calls[] = {{50, kRoof, kAnna, "0711 45 66 12", "Termin Zimmerer", 0, 5, 12},
                 {51, kCellar, kBert, "0711 45 66 30", "Rückruf wegen Abdichtung", 1, 8, 4}};
    for (const auto& k : calls) {
        THLDBParams v = THLDBParams::Texts({{"nr", "{00000000-0000-4000-8000-0000000000" + std::to_string(k.N) + "}"},
                                            {"u", k.User},
                                            {"n", k.Number},
                                            {"c", kClient},
                                            {"ct", kContact},
                                            {"p", k.Project},
                                            {"cm", k.Comment}});
        const TDateTime from = EncodeDateTime(2024, 3, k.Day, 9, 30, 0);
        v.Add("t", Variant(k.Type));
        v.SetDateTime("f", from);
        // A TDateTime counts in days, so minutes are divided by the 1440 of a day: the call of 12
        // minutes from 9:30 ends at 9:42. The .0 keeps the division from being a whole-number one,
        // which would give 0.
        v.SetDateTime("ti", from + k.Minutes / 1440.0);
        v.Add("d", Variant(k.Minutes));
        Exec(c,
             "insert into ctilog (ctilog_nr, creator_nr, phonenumber, phonenumber_user, client_nr, contact_nr, "
             "project_nr, calltype, fromtime, tilltime, duration, comment) values (:nr, :u, :n, '21', :c, :ct, :p, "
             ":t, :f, :ti, :d, :cm)",
             v);
    }
    Exec(c, "update projects set cti_phonenumber = '0711 45 66 0' where project_nr = :p",
         THLDBParams::Texts({{"p", kMain}}));
    // The captions of the user-defined fields are stored before the values. Only the roof project
    // gets values, for the first two of the three fields, and it is the project that the
    // userfields page opens.
    HLWriteUserdefFields({"Bauantrag", "Statiker", "_Intern"}, "userfields_projects", c);
    Exec(c,
         "update projects set userdefined1 = 'BA-2024-118', userdefined2 = 'Ing.-Büro Hartmann' where project_nr = :p",
         THLDBParams::Texts({{"p", kRoof}}));
    // Assigns every user to every project, nine rows numbered 60 to 68: the main project takes 60
    // to 62, the roof 63 to 65, the cellar 66 to 68. A fourth project or user would still fit into
    // two digits.
    int n = 60;
    for (const std::string& project : {kMain, kRoof, kCellar})
        for (const std::string& user : {kAnna, kBert, kCarl}) {
            THLDBParams v =
                THLDBParams::Texts({{"nr", "{00000000-0000-4000-8000-0000000000" + std::to_string(n++) + "}"},
                                    {"p", project},
                                    {"u", user}});
            // The values depend on the user alone and repeat on each project: Anna has 600 minutes
            // estimated and 240 needed, Bert 300 and 240 with progress 50, Carl 300 and nothing
            // needed yet.
            v.Add("est", Variant(user == kAnna ? 600 : 300));
            v.Add("need", Variant(user == kCarl ? 0 : 240));
            v.Add("prog", Variant(user == kBert ? 50 : 0));
            Exec(c,
                 "insert into userprojects (userproject_nr, project_nr, user_nr, minutesestimated, minutesneeded, "
                 "progress) values (:nr, :p, :u, :est, :need, :prog)",
                 v);
        }
    // The four tasks cover the states 0, 1 and 2 and all three projects. The needed time lies
    // above the estimate in one case (150 against 120) and below it in the others.
    const struct {
        int N;
        std::string Project;
        const char* Text;
        int State, Estimated, Needed;
    } tasks[] = {{41, kRoof, "Dachstuhl aufmessen", 2, 120, 150},
                 {42, kRoof, "Sparren bestellen", 1, 60, 30},
                 {43, kCellar, "Abdichtung prüfen", 0, 90, 0},
                 {44, kMain, "Bauantrag einreichen", 2, 240, 180}};
    for (const auto& t : tasks) {
        THLDBParams v = THLDBParams::Texts({{"nr", "{00000000-0000-4000-8000-0000000000" + std::to_string(t.N) + "}"},
                                            {"p", t.Project},
                                            {"u", kBert},
                                            {"text", t.Text},
                                            {"none", std::string(HLEmptyGuid)}});
        v.Add("s", Variant(t.State));
        v.Add("est", Variant(t.Estimated));
        v.Add("need", Variant(t.Needed));
        // The day follows from the number: task 41 was changed on 11 March, 44 on 14 March. Each
        // task so has a day of its own, which gives the latest tasks a definite order. Numbers
        // above 61 would leave the month.
        v.SetDateTime("lc", EncodeDateTime(2024, 3, 10 + t.N - 40, 9, 0, 0));
        Exec(c,
             "insert into todo (todo_nr, project_nr, user_nr, creator_nr, text, taskstate, minutesestimated, "
             "minutesneeded, lastchange, todocategory_nr) values (:nr, :p, :u, :u, :text, :s, :est, :need, :lc, "
             ":none)",
             v);
    }
    // the project items and two invoices of the main project (the rows the item list joins for empty references)
    const THLDBParams empty = THLDBParams::Texts({{"nr", std::string(HLEmptyGuid)}});
    // A row is added only when its empty number is not found, so one that the new database already
    // holds is not inserted twice. Table and key are joined into the SQL because names cannot be
    // bound as parameters; both are literals from this list.
    for (const auto& [table, key, insert] :
         {std::tuple{"itemunits", "itemunit_nr", "insert into itemunits (itemunit_nr, itemunitname) values (:nr, '')"},
          std::tuple{"itemcategory", "itemcategory_nr",
                     "insert into itemcategory (itemcategory_nr, itemcategoryname) values (:nr, '')"},
          std::tuple{"catalogitems", "catalogitem_nr",
                     "insert into catalogitems (catalogitem_nr, itemname, itemnumber) values (:nr, '', 0)"}})
        if (HLDBOpenSQLFieldValue<int>(&c, std::string("select count(*) from ") + table + " where " + key + " = :nr",
                                       empty, std::string(), 0) == 0)
            Exec(c, insert, empty);
    // The project is held by reference here, which works because the constants live as long as the
    // program. The numbers 61 to 64 also occur among the project assignments, but in another
    // table, so they do not collide.
    const struct {
        int N;
        const char* Name;
        const std::string& Project;
        int Quantity, Price, Day;
    } items[] = {{61, "Dachziegel Ton, naturrot", kRoof, 420, 2, 12},
                 {62, "Kranstellung", kRoof, 1, 380, 14},
                 {63, "Abdichtung Bodenplatte", kCellar, 1, 1250, 6},
                 {64, "Anfahrt Baustelle", kMain, 3, 45, 4}};
    for (const auto& i : items) {
        // References without a target get the empty GUID rather than null. Unit, category and
        // catalogue item of these rows therefore meet the rows ensured just above, which is why
        // that loop has to run first.
        THLDBParams v = THLDBParams::Texts({{"nr", "{00000000-0000-4000-8000-0000000000" + std::to_string(i.N) + "}"},
                                            {"n", i.Name},
                                            {"p", i.Project},
                                            {"u", kAnna},
                                            {"e", std::string(HLEmptyGuid)}});
        v.Add("q", Variant(i.Quantity));
        v.Add("vk", Variant(Currency::FromInt(i.Price)));
        v.SetDateTime("d", EncodeDate(2024, 3, i.Day));
        Exec(c,
             "insert into projectitems (projectitem_nr, projectitemname, project_nr, user_nr, quantity, "
             "price_payable, price_accountable, currency_lcid, accountable, itemdate, creator_nr, vatpercentage, "
             "itemunit_nr, itemcategory_nr, catalogitem_nr) values (:nr, :n, :p, :u, :q, 0, :vk, 1031, 1, :d, :u, "
             "19, :e, :e, :e)",
             v);
    }
    // One paid and one open invoice. The first is dated 5 March, paid on the 12th and due on the
    // 19th; the second is dated 18 March and due on 1 April, so it is still open but not overdue
    // on the gallery's 20 March.
    for (const auto& [invoice, number, name, day, paid] :
         {std::tuple{71, 2024031, "Abschlagsrechnung 1 Rohbau", 5, true},
          std::tuple{72, 2024037, "Abschlagsrechnung 2 Dach", 18, false}}) {
        THLDBParams v =
            THLDBParams::Texts({{"nr", "{00000000-0000-4000-8000-0000000000" + std::to_string(invoice) + "}"},
                                {"c", kClient},
                                {"ct", kContact},
                                {"p", invoice == 71 ? kCellar : kRoof},
                                {"name", name}});
        v.Add("number", Variant(number));
        v.SetDateTime("d", EncodeDate(2024, 3, day));
        v.SetDateTime("due", EncodeDate(2024, 3, day) + 14);
        // The open invoice binds an empty Variant, so the :paid named in the statement has a
        // parameter in both cases.
        if (paid)
            v.SetDateTime("paid", EncodeDate(2024, 3, day) + 7);
        else
            v.Add("paid", Variant());
        Exec(c,
             "insert into invoices (invoice_nr, client_nr, contact_nr, project_nr, invoicenumber, invoicename, "
             "invoicedate, date_due, date_printed, date_payed, total, totalbeforediscount, hasvat, vat, "
             "payment_received, currency_lcid) values (:nr, :c, :ct, :p, :number, :name, :d, :due, :d, :paid, 11900, "
             "11900, 1, 19, 0, 1031)",
             v);
    }
    // two notes and a quote of the main project's work, a reminder of the roof's planned start
    for (const auto& [note, project, subject, day] :
         {std::tuple{75, kMain, "Baubesprechung vor Ort", 7}, std::tuple{76, kRoof, "Ziegelmuster freigegeben", 13}}) {
        // The notes belong to no task and no category, so both columns share the one empty GUID
        // under :e. Creation and last change are the same moment.
        THLDBParams v = THLDBParams::Texts({{"nr", "{00000000-0000-4000-8000-0000000000" + std::to_string(note) + "}"},
                                            {"c", kClient},
                                            {"p", project},
                                            {"u", kAnna},
                                            {"s", subject},
                                            {"e", std::string(HLEmptyGuid)}});
        v.SetDateTime("d", EncodeDateTime(2024, 3, day, 11, 0, 0));
        Exec(c,
             "insert into notes (note_nr, client_nr, project_nr, todo_nr, creator_nr, notecategory_nr, subject, "
             "contactname, date_created, lastchange) values (:nr, :c, :p, :e, :u, :e, :s, 'Eva Meier', :d, :d)",
             v);
    }
    {
        // The quote is dated 20 February, before the projects start on 1 March, and hangs on the
        // roof project.
        THLDBParams v = THLDBParams::Texts(
            {{"nr", "{00000000-0000-4000-8000-000000000077}"}, {"c", kClient}, {"ct", kContact}, {"p", kRoof}});
        v.SetDateTime("d", EncodeDate(2024, 2, 20));
        Exec(c,
             "insert into quotes (quote_nr, client_nr, contact_nr, project_nr, quotenumber, quotename, quotedate, "
             "total, totalbeforediscount, hasvat, vat, state, currency_lcid) values (:nr, :c, :ct, :p, 118, "
             "'Angebot Dacheindeckung', :d, 23800, 23800, 1, 19, 1, 1031)",
             v);
    }
    {
        // A reminder finds its object through the table name and the object's number, here
        // 'projects' and the roof. The lead time is a span in days, not a date: 1.0 is one day, so
        // due on 2 April means reminding on 1 April.
        THLDBParams v =
            THLDBParams::Texts({{"nr", "{00000000-0000-4000-8000-000000000078}"}, {"p", kRoof}, {"u", kAnna}});
        v.SetDateTime("due", EncodeDate(2024, 4, 2));
        v.SetDateTime("lead", 1.0);
        v.SetDateTime("again", EncodeDate(2024, 4, 1));
        Exec(c,
             "insert into reminders (reminder_nr, tablename, object_nr, id, user_nr, comment, date_due, leadtime, "
             "date_remind_again, action) values (:nr, 'projects', :p, 1, :u, 'Projekt beginnt', :due, :lead, :again, "
             "1)",
             v);
    }
    // Anna's hours on the roof and the cellar over three months, the main project's progress (the charts tab)
    int entry = 80;
    // Two entries in each month: 840 minutes in January, 720 in February and 420 in March, with
    // 1020 on the cellar and 960 on the roof in all. Every entry belongs to Anna and starts at
    // 8:00.
    for (const auto& [project, month, day, minutes] :
         {std::tuple{kCellar, 1, 15, 480}, std::tuple{kCellar, 1, 22, 360}, std::tuple{kRoof, 2, 6, 300},
          std::tuple{kRoof, 2, 20, 420}, std::tuple{kRoof, 3, 5, 240}, std::tuple{kCellar, 3, 12, 180}}) {
        // This prefix ends in 1 instead of 0, so the numbers run from 180 to 185 in the last
        // digits and stay apart from the two-digit ones above.
        THLDBParams v =
            THLDBParams::Texts({{"nr", "{00000000-0000-4000-8000-0000000001" + std::to_string(entry++) + "}"},
                                {"u", kAnna},
                                {"p", project}});
        v.SetDateTime("d", EncodeDate(2024, month, day));
        v.SetDateTime("f", EncodeDateTime(2024, month, day, 8, 0, 0));
        // The end is worked out from the minutes so that it cannot disagree with them: 480 minutes
        // from 8:00 end at 16:00.
        v.SetDateTime("t", EncodeDateTime(2024, month, day, 8, 0, 0) + minutes / 1440.0);
        v.Add("m", Variant(minutes));
        Exec(c,
             "insert into times (times_nr, user_nr, project_nr, itemdate, fromtime, tilltime, minutesneeded, state) "
             "values (:nr, :u, :p, :d, :f, :t, :m, 0)",
             v);
    }
    for (const auto& [month, day, progress] :
         {std::tuple{1, 10, 10}, std::tuple{1, 31, 25}, std::tuple{2, 20, 40}, std::tuple{3, 15, 60}}) {
        THLDBParams v = THLDBParams::Texts(
            {{"nr", "{00000000-0000-4000-8000-0000000002" + std::to_string(month) + std::to_string(day) + "}"},
             {"p", kMain}});
        v.SetDateTime("d", EncodeDate(2024, month, day));
        v.Add("g", Variant(progress));
        Exec(
            c,
            "insert into projectprogress (projectprogress_nr, project_nr, itemdate, progress) values (:nr, :p, :d, :g)",
            v);
    }
    // The inserts may have left a transaction open; it is closed here so that the setup goes on
    // with stored data.
    if (c.InTransaction()) c.Commit();
}

// Builds the database on the first call and keeps it for the rest. Each call, however, logs Anna
// in again and appends a context, so calling it is not a plain read: Contexts grows, and its last
// element is the newest login.
TProjectDemo& Demo() {
    static TProjectDemo* demo = [] {
        auto* d = new TProjectDemo; // lives as long as the gallery
        std::string file = QDir(d->Dir.path()).filePath("projects.sqlite").toStdString();
        // A failure still returns the object, never null, with Ok left false for the callers to
        // test.
        if (!CreateSQLiteDatabase(nullptr, file, std::string(), std::string())) return d;
        d->Connection.SetCheckCreateRightsAfterConnect(false);
        d->Connection.SetParamsText(HLDBParamsSQLite(file, "", "", "", true));
        d->Connection.Open();
        FillDemo(d->Connection);
        // a floor plan kept in the database, for the documents tab's preview
        QImage plan(320, 220, QImage::Format_RGB32);
        // A new QImage has undefined pixels, so the background is filled before anything is drawn.
        plan.fill(QColor(250, 248, 240));
        {
            // The inner block ends the painter before the image is saved.
            QPainter p(&plan);
            p.setPen(QPen(QColor(40, 60, 120), 4));
            p.drawRect(20, 20, 280, 180);
            p.drawLine(160, 20, 160, 120);
            p.drawLine(20, 120, 230, 120);
            p.drawText(40, 70, "Wohnen");
            p.drawText(190, 70, "Küche");
            p.drawText(60, 165, "Schlafen");
        }
        const QString planFile = QDir(d->Dir.path()).filePath("grundriss.png");
        plan.save(planFile);
        // the file's date is the fixture's, not the day the gallery runs
        if (QFile saved(planFile); saved.open(QIODevice::ReadWrite))
            saved.setFileTime(QDateTime(QDate(2024, 3, 1), QTime(9, 0)), QFileDevice::FileModificationTime);
        // Added only after the file's time is set, so the document cannot pick up today's date
        // from it. The returned number is kept, since the documents page needs it to find the row
        // and show its preview.
        d->Plan = AddDocumentFromFile(planFile.toStdString(), "Grundriss Erdgeschoss", kClient, kMain, std::string(),
                                      std::string(), kAnna, dtDatabase, nullptr, std::string(), std::string(),
                                      &d->Connection);
        // the modules the dialog's pages belong to, switched on as the settings dialog stores them
        TSysConfiguration settings;
        // Reading comes first, so that the switches are changed on top of the settings the
        // database already holds and the others are written back as they were.
        settings.ReadConfig(true, &d->Connection);
        settings.ModuleActiveDMS = true;
        settings.ModuleActiveTodo = true;
        settings.ModuleActiveClients = true;
        settings.ModuleActiveHistory = true;
        settings.ModuleActiveCTI = true;
        settings.ModuleActiveProjectItems = true;
        settings.ModuleActiveInvoice = true;
        settings.ModuleActiveNotes = true;
        settings.ModuleActiveReminders = true;
        // A failure is only reported; the demo still becomes usable, though pages may then lack
        // their modules.
        if (!settings.WriteConfig(true, &d->Connection))
            std::fprintf(stderr, "hl_gallery: the project modules were not stored\n");
        if (d->Connection.InTransaction()) d->Connection.Commit();
        d->Connection.HLUserNr = kAnna;
        d->Ok = true;
        return d;
    }();
    if (demo->Ok) {
        // Anna's rights group holds every right: the lists of other areas on the pages ask hers
        std::vector<std::string> rights;
        // Taken from the full list of named rights, so a right added there reaches Anna without a
        // change here.
        for (const THLNamedRight& right : HLNamedRights) rights.emplace_back(right.RightNr);
        demo->Contexts.push_back(HLGalleryLogIn(demo->Connection, kAnna, rights));
    }
    return *demo;
}

// The dialog works as Anna, who holds every right.
THLProjectDialogEnv DemoEnv() {
    // Demo() has just logged in, so the last context is this dialog's own. The caller must have
    // checked Ok: without a database the list of contexts is empty and back() has nothing to
    // return.
    TProjectDemo& d = Demo();
    THLProjectDialogEnv env;
    env.Connection = &d.Connection;
    env.Context = d.Contexts.back(); // opened as the project opener opens it, in her context
    // Workgroups are answered with no whatever the settings say, so the dialogs do not depend on
    // that setting.
    env.WorkgroupsActive = [](const TSysConfiguration*) { return false; };
    return env;
}

// The dialog of the project on the tab of that caption (and the tab of "Weiteres" of the second caption).
QWidget* Project(const std::string& nr, const char* tab, const char* detail = nullptr) {
    // The test also triggers the setup on the first page drawn. Without a database the page is a
    // label with a message, which is why callers may not assume that they get a dialog.
    if (!Demo().Ok) return new QLabel("Die Beispieldatenbank konnte nicht angelegt werden.");
    // The clock is set before the dialog is built, so that what it works out from the current time
    // is the same in every run. 20 March lies after the fixture's tasks and invoices and before
    // the reminder.
    HLGallerySetClock(EncodeDateTime(2024, 3, 20, 12, 0, 0));
    auto* form = new TfrmProjectEdit(nullptr, DemoEnv());
    if (!form->Open(nr)) return new QLabel("Das Projekt fehlt.");
    // Finds a tab by its visible caption. The & that marks a shortcut key is removed first, so a
    // tab "&Zeiten" matches "Zeiten". The captions are UTF-8 because of umlauts. When none
    // matches, the current tab stays, without a message.
    const auto select = [](QTabWidget* pages, const char* caption) {
        for (int i = 0; i < pages->count(); ++i)
            if (pages->tabText(i).remove('&') == QString::fromUtf8(caption)) pages->setCurrentIndex(i);
    };
    // The inner tab is chosen before the outer one, so the page "Weiteres" already stands on the
    // right detail when it comes to the front.
    if (detail) select(form->pcDetails, detail);
    select(form->pcMain, tab);
    form->setModal(true);
    return form;
}

QWidget* NewSubProject() {
    if (!Demo().Ok) return new QLabel("Die Beispieldatenbank konnte nicht angelegt werden.");
    auto* form = new TfrmProjectEdit(nullptr, DemoEnv());
    // An empty number asks for a new project; the client and the main project are given as its
    // surroundings. Nothing is saved here, so the entry leaves the three projects of the database
    // as they are.
    form->Open(std::string(), kClient, kMain);
    form->setModal(true);
    return form;
}

// Each entry is a name, a size and a function that builds the window, so the list itself creates
// no dialog and does not touch the database. Captions must match the dialog's German tab texts, or
// the page shows whatever tab was open.
std::vector<THLGalleryEntry> ProjectDialogEntries() {
    return {
        {"dialog_project_general", QSize(1060, 840), [] { return Project(kRoof, "Allgemein"); }},
        {"dialog_project_main_general", QSize(1060, 840), [] { return Project(kMain, "Allgemein"); }},
        {"dialog_project_charges", QSize(1060, 840), [] { return Project(kRoof, "Abrechnung"); }},
        {"dialog_project_users", QSize(1060, 840), [] { return Project(kMain, "Mitarbeiter"); }},
        {"dialog_project_notifications", QSize(1060, 840),
         [] { return Project(kMain, "Weiteres", "Benachrichtigungen"); }},
        {"dialog_project_userfields", QSize(1060, 840),
         [] { return Project(kRoof, "Weiteres", "Benutzerdefinierte Felder"); }},
        {"dialog_project_telephony", QSize(1060, 840), [] { return Project(kMain, "Weiteres", "Telefonie"); }},
        {"dialog_project_subprojects", QSize(1060, 840), [] { return Project(kMain, "Unterprojekte"); }},
        {"dialog_project_todos", QSize(1060, 840), [] { return Project(kMain, "Aufgaben"); }},
        {"dialog_project_times", QSize(1060, 840), [] { return Project(kMain, "Zeiten"); }},
        {"dialog_project_history", QSize(1060, 840), [] { return Project(kMain, "Historie"); }},
        {"dialog_project_projectitems", QSize(1060, 840),
         [] {
             QWidget* page = Project(kMain, "Leistungen");
             // The cast gives null when Project returned its message label, and the list may be
             // missing too; in both cases the page is shown as it is.
             if (auto* form = qobject_cast<TfrmProjectEdit*>(page); form && form->vtvProjectItems)
                 form->vtvProjectItems->Tree().View()->expandAll();
             return page;
         }},
        {"dialog_project_notes", QSize(1060, 840), [] { return Project(kMain, "Notizen"); }},
        {"dialog_project_documents", QSize(1060, 840),
         [] {
             QWidget* page = Project(kMain, "Dokumente");
             auto* form = qobject_cast<TfrmProjectEdit*>(page);
             if (!form || !form->vtvDocuments) return page;
             // Switches the preview on first and then makes the floor plan the current row, so
             // that there is a document to preview. When the row is not in the list, the selection
             // stays as it was.
             form->vtvDocuments->Commands().ExecutePopupmenuCommand(pmcdPreviewOn, Demo().Plan);
             if (const THLTreeNode* row = form->vtvDocuments->Core().Nodes().Find(Demo().Plan))
                 form->vtvDocuments->Tree().View()->setCurrentIndex(form->vtvDocuments->Tree().Model().IndexOf(row));
             return page;
         }},
        {"dialog_project_invoices", QSize(1060, 840), [] { return Project(kMain, "Rechnungen"); }},
        {"dialog_project_quotes", QSize(1060, 840), [] { return Project(kMain, "Angebote"); }},
        {"dialog_project_charts", QSize(1060, 840), [] { return Project(kMain, "Charts"); }},
        {"dialog_project_overview", QSize(1060, 840), [] { return Project(kMain, "Übersicht"); }},
        {"dialog_project_new_subproject", QSize(1060, 840), NewSubProject},
    };
}

// Registers the entries while the program starts. It stands last so that the constants above,
// which the entries use, are initialised before it.
const THLGalleryPages pages(&ProjectDialogEntries);

} // namespace

} // namespace hl
