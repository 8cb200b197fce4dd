// The gallery pages of the company structure on a fixture database at the program's level: the department list by
// site with its employees, the site list, the workplace list by site, and the department, site and workplace
// dialogs on stored records.
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreConfig.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "data/schema/HLDBCreateDatabase.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "gallery/HLGallery.h"
#include "screens/worktimemaster/widgets/FormWTOrgEdit.h"
#include "screens/worktimemaster/widgets/qdWTTreeAbsencetypes.h"
#include "screens/worktimemaster/widgets/qdWTTreeOrgLists.h"
#include "screens/worktimemaster/widgets/qdWTTreeStampcards.h"
#include "ui/lists/widgets/qdHLCustomTree.h"
#include "worktime/records/WTDefaultData.h"

#include <QDir>
#include <QLabel>
#include <QTemporaryDir>

#include <cstdio>
#include <tuple>
#include <type_traits>

namespace hl {

namespace {

std::string G(int n) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "{00000000-0000-4000-8000-%012d}", n);
    return buf;
}

struct TWTOrgDemo {
    QTemporaryDir Dir;
    THLADConnection Connection;
    bool Ok = false;
};

void Exec(THLADConnection& c, const std::string& sql, const THLDBParams& p) {
    std::int64_t rows = 0;
    if (!HLDBExecuteParams(sql, rows, &c, p)) std::fprintf(stderr, "hl_gallery: failed: %s\n", sql.c_str());
}

void FillDemo(THLADConnection& c) {
    const std::string none(HLEmptyGuid);
    WTCreateDefaultAbsencetypes(&c);
    for (const auto& [n, id, number, name, active, comment] :
         {std::tuple{51, 1, "0004711", "Karte Berger", 1, "Hauptkarte"},
          {52, 2, "0004712", "Karte Lindner", 1, ""},
          {53, 3, "0004713", "Ersatzkarte", 0, "im Tresor"}}) {
        THLDBParams p = THLDBParams::Texts({{"nr", G(n)}, {"number", number}, {"name", name}, {"c", comment}});
        p.Add("id", Variant(static_cast<std::int64_t>(id)));
        p.Add("a", Variant(static_cast<std::int64_t>(active)));
        Exec(c,
             "insert into stampcards (stampcard_nr, cardid, cardnumber, stampcardname, active, comment) values (:nr, "
             ":id, :number, :name, :a, :c)",
             p);
    }
    Exec(c, "insert into holidaycalendars (holidaycalendar_nr, calendarname, active) values (:nr, :n, 1)",
         THLDBParams::Texts({{"nr", G(9)}, {"n", "Bayern"}}));
    for (const auto& [n, name, calendar] : {std::tuple{1, "Augsburg", G(9)}, {2, "München", G(9)}, {3, "Ulm", none}})
        Exec(c,
             "insert into companysites (companysite_nr, sitename, active, holidaycalendar_nr, comment) values (:nr, "
             ":n, 1, :cal, '')",
             THLDBParams::Texts({{"nr", G(n)}, {"n", name}, {"cal", calendar}}));
    for (const auto& [n, first, last] : {std::tuple{21, "Anna", "Berger"},
                                         {22, "Carla", "Lindner"},
                                         {23, "Elif", "Pfeiffer"},
                                         {24, "Jonas", "Keller"}})
        Exec(c, "insert into users (user_nr, shortcut, firstname, lastname, active) values (:nr, :l, :f, :l, 1)",
             THLDBParams::Texts({{"nr", G(n)}, {"f", first}, {"l", last}}));
    const struct {
        int Nr;
        const char* Name;
        std::string Site, Supervisor, Supervisor2;
        const char* Comment;
    } departments[] = {{11, "Einkauf", G(1), G(21), none, "Lieferanten und Rahmenverträge"},
                       {12, "Lager", G(1), G(22), G(23), ""},
                       {13, "Montage", G(2), G(24), none, "Baustellentrupps"},
                       {14, "Verwaltung", none, none, none, ""}};
    for (const auto& d : departments)
        Exec(c,
             "insert into departments (department_nr, departmentname, companysite_nr, supervisor_nr, supervisor2_nr, "
             "active, comment) values (:nr, :n, :s, :a, :b, 1, :c)",
             THLDBParams::Texts({{"nr", G(d.Nr)},
                                 {"n", d.Name},
                                 {"s", d.Site},
                                 {"a", d.Supervisor},
                                 {"b", d.Supervisor2},
                                 {"c", d.Comment}}));
    for (const auto& [n, user, department] : {std::tuple{31, 21, 11}, {32, 22, 12}, {33, 23, 12}, {34, 24, 13}}) {
        THLDBParams p = THLDBParams::Texts({{"nr", G(n)}, {"u", G(user)}, {"d", G(department)}});
        p.SetDateTime("start", EncodeDate(2020, 1, 1));
        Exec(c,
             "insert into employments (employment_nr, user_nr, department_nr, date_start) values (:nr, :u, :d, "
             ":start)",
             p);
    }
    for (const auto& [n, name, site, department] : {std::tuple{41, "Wareneingang", G(1), G(12)},
                                                    {42, "Kommissionierung", G(1), G(12)},
                                                    {43, "Werkstatt", G(2), G(13)},
                                                    {44, "Empfang", none, none}})
        Exec(c,
             "insert into workplaces (workplace_nr, workplacename, companysite_nr, department_nr, active, comment) "
             "values (:nr, :n, :s, :d, 1, '')",
             THLDBParams::Texts({{"nr", G(n)}, {"n", name}, {"s", site}, {"d", department}}));
}

TWTOrgDemo& Demo() {
    static TWTOrgDemo* demo = [] {
        auto* d = new TWTOrgDemo; // lives as long as the gallery
        std::string file = QDir(d->Dir.path()).filePath("wtorg.sqlite").toStdString();
        if (!CreateSQLiteDatabase(nullptr, file, std::string(), std::string())) return d;
        d->Connection.SetCheckCreateRightsAfterConnect(false);
        d->Connection.SetParamsText(HLDBParamsSQLite(file, "", "", "", true));
        d->Connection.Open();
        FillDemo(d->Connection);
        d->Ok = true;
        return d;
    }();
    return *demo;
}

// The gallery's user with the rights of the company structure.
const THLUserContext& User() {
    static const THLUserContext user = [] {
        THLUserContext u = HLGalleryDesktopContext()->User.Context();
        namespace r = hlrights;
        namespace a = hlrights;
        u.SetRights({hlrights::NewStampcard, hlrights::EditStampcard, hlrights::DeleteStampcard, a::NewAbsencetype,
                     a::EditAbsencetype, a::DeleteAbsencetype, a::ViewAbsencetypes, r::NewCompanysite,
                     r::DeleteCompanysite, r::EditCompanysite, r::ViewCompanysite, r::NewDepartment,
                     r::DeleteDepartment, r::EditDepartment, r::ViewDepartment, r::NewWorkplace, r::DeleteWorkplace,
                     r::EditWorkplace, r::ViewWorkplace});
        return u;
    }();
    return user;
}

QWidget* Failed() {
    return new QLabel("Die Beispieldatenbank konnte nicht angelegt werden.");
}

void ExpandAll(TqdHLListCore& core) {
    for (const THLTreeNode* node : core.Nodes().All())
        if (!node->Children.empty()) core.SetNodeExpanded(*node, true);
}

QWidget* DepartmentsList() {
    TWTOrgDemo& d = Demo();
    if (!d.Ok) return Failed();
    auto* list = new TqdWTTreeDepartments(HLGalleryDesktopContext());
    list->List().DisplayDataWithoutMaster = true;
    list->List().ColumnsAvailable.Include(wtdpcUsercount);
    list->List().OptionsExt.Include(wtoedpShowUsers);
    list->Read(d.Connection, G(12));
    ExpandAll(list->Core());
    list->Tree().ShowState();
    return list;
}

QWidget* SitesList() {
    TWTOrgDemo& d = Demo();
    if (!d.Ok) return Failed();
    auto* list = new TqdWTTreeCompanysites(User());
    list->Read(d.Connection, G(2));
    return list;
}

QWidget* WorkplacesList() {
    TWTOrgDemo& d = Demo();
    if (!d.Ok) return Failed();
    auto* list = new TqdWTTreeWorkplaces(User());
    list->Kit().Kit.GroupBy = wtgbwpCompanysite;
    list->Read(d.Connection, G(42));
    ExpandAll(list->Core());
    list->Tree().ShowState();
    return list;
}

QWidget* AbsencetypesList() {
    TWTOrgDemo& d = Demo();
    if (!d.Ok) return Failed();
    auto* list = new TqdWTTreeAbsencetypes(User());
    list->Kit().GroupBy = wtgbabtCategory;
    list->Read(d.Connection);
    ExpandAll(list->Core());
    list->Tree().ShowState();
    return list;
}

QWidget* StampcardsList() {
    TWTOrgDemo& d = Demo();
    if (!d.Ok) return Failed();
    auto* list = new TqdWTTreeStampcards(User());
    list->Read(d.Connection, G(52));
    return list;
}

template <class TForm, class TCore> QWidget* Dialog(std::unique_ptr<TCore> core, const std::string& key) {
    TCore* owned = core.release();
    TForm* form = nullptr;
    if constexpr (std::is_constructible_v<TForm, QWidget*, TCore&, std::shared_ptr<const THLDesktopContext>>)
        form = new TForm(nullptr, *owned, HLGalleryDesktopContext());
    else
        form = new TForm(nullptr, *owned);
    QObject::connect(form, &QObject::destroyed, [owned] { delete owned; });
    form->OpenEdit(key);
    return form;
}

QWidget* DepartmentDialog() {
    TWTOrgDemo& d = Demo();
    if (!d.Ok) return Failed();
    return Dialog<TfrmDepartmentEditWT>(HLWTDepartmentDialogCore(d.Connection, User()), G(12));
}

QWidget* SiteDialog() {
    TWTOrgDemo& d = Demo();
    if (!d.Ok) return Failed();
    return Dialog<TfrmCompanysiteEditWT>(HLWTCompanysiteDialogCore(d.Connection, User()), G(1));
}

QWidget* WorkplaceDialog() {
    TWTOrgDemo& d = Demo();
    if (!d.Ok) return Failed();
    return Dialog<TfrmWorkplaceEditWT>(HLWTWorkplaceDialogCore(d.Connection, User()), G(43));
}

std::vector<THLGalleryEntry> WTOrgEntries() {
    return {{"list_wt_departments", QSize(900, 360), [] { return DepartmentsList(); }},
            {"list_wt_companysites", QSize(760, 220), [] { return SitesList(); }},
            {"list_wt_workplaces", QSize(900, 320), [] { return WorkplacesList(); }},
            {"list_wt_absencetypes", QSize(900, 480), [] { return AbsencetypesList(); }},
            {"list_wt_stampcards", QSize(760, 220), [] { return StampcardsList(); }},
            {"dialog_wt_departmentedit", QSize(), [] { return DepartmentDialog(); }},
            {"dialog_wt_companysiteedit", QSize(), [] { return SiteDialog(); }},
            {"dialog_wt_workplaceedit", QSize(), [] { return WorkplaceDialog(); }}};
}

const THLGalleryPages pages(&WTOrgEntries);

} // namespace

} // namespace hl
