// The gallery pages of the client list: fixture clients as the list query returns them, flat with the creation date
// and the main contact, and grouped by their first letter under an all-clients row with two clients checked.
#include "data/HLFuncsDBCoreMemTable.h"
#include "gallery/HLGallery.h"
#include "screens/clients/widgets/qdHLTreeClients.h"

#include <memory>
#include <vector>

namespace hl {

namespace {

struct TClientsDemo {
    TqdMemIniFile Store;
    THLMemTable Rows;
};

std::string Guid(int n) {
    return "{00000000-0000-4000-8000-0000000000" + std::to_string(10 + n) + "}";
}

void FillRows(THLMemTable& t) {
    using namespace readtypes;
    for (const THLReadColumn& c : std::vector<THLReadColumn>{{"client_nr", S},
                                                             {"clientname", S},
                                                             {"clientid", I},
                                                             {"info", S},
                                                             {"active", I},
                                                             {"securitylevel", I},
                                                             {"relationstate", I},
                                                             {"currency_lcid", I},
                                                             {"date_created", D},
                                                             {"maincontact_nr", S},
                                                             {"firstname_contact", S},
                                                             {"lastname_contact", S},
                                                             {"title_contact", S},
                                                             {"salutation_contact", I}})
        t.AddFieldDef(c.Name, c.Type);
    t.CreateDataSet();
    const struct {
        int Id;
        const char *Name, *Info;
        int Active, Level, Relation, Lcid, Day;
        const char *First, *Last, *Title;
        int Salutation;
    } rows[] = {
        {1001, "Bäckerei Sonnenschein", "Lieferung jeden Dienstag", 1, 0, 1, 1031, 3, "Clara", "Sonnenschein", "", 3},
        {1002, "Architekturbüro Lindner & Partner", "", 1, 1, 2, 1031, 12, "Jonas", "Lindner", "Dr.", 2},
        {1003, "Autohaus Berger", "Rahmenvertrag bis Ende 2025", 0, 0, 4, 1031, 20, "Anna", "Berger", "", 3},
        {1004, "Stadtwerke Bern", "", 1, 2, 3, 2055, 5, "Urs", "Keller", "", 2},
        {1005, "Lindner Immobilien GmbH", "Zweigstelle Hamburg", 1, 0, 5, 1031, 28, "", "Empfang", "", 1},
        {1006, "Café am Markt", "", 1, 0, 0, 0, 14, "Mia", "Wolf", "", 3},
    };
    for (const auto& r : rows) {
        t.Insert();
        const auto set = [&t](const char* f, const Variant& v) { t.FieldByName(f).SetValue(v); };
        set("client_nr", Variant(Guid(r.Id - 1000)));
        set("clientname", Variant(std::string(r.Name)));
        set("clientid", Variant(r.Id));
        set("info", Variant(std::string(r.Info)));
        set("active", Variant(r.Active));
        set("securitylevel", Variant(r.Level));
        set("relationstate", Variant(r.Relation));
        set("currency_lcid", Variant(r.Lcid));
        t.FieldByName("date_created").SetAsDateTime(EncodeDate(2024, 2, r.Day));
        set("maincontact_nr", Variant(Guid(r.Id - 980)));
        set("firstname_contact", Variant(std::string(r.First)));
        set("lastname_contact", Variant(std::string(r.Last)));
        set("title_contact", Variant(std::string(r.Title)));
        set("salutation_contact", Variant(r.Salutation));
        t.Post();
    }
}

std::vector<std::unique_ptr<TClientsDemo>>& Demos() {
    static std::vector<std::unique_ptr<TClientsDemo>> demos; // the rows live as long as the gallery
    return demos;
}

QWidget* ClientList(bool grouped) {
    auto& demos = Demos();
    demos.push_back(std::make_unique<TClientsDemo>());
    TClientsDemo& d = *demos.back();
    THLClientsEnvironment env;
    env.Context = HLGalleryDesktopContext();
    env.SystemCurrency = 1031;
    auto* widget = new TqdHLTreeClients(env);
    TqdHLTreeClientsBase& clients = widget->Clients();
    clients.ColumnsAvailable = {hlclClientId, hlclClientname,  hlclComment,    hlclSecuritylevel,
                                hlclCurrency, hlclDateCreated, hlclContactname};
    if (grouped) {
        clients.SetGroupBy(hlgbclAlphabet);
        clients.OptionsExt.Include(hloeclAddItemAllClients);
        clients.FilterGUIDS = {Guid(2), Guid(5)};
    }
    TqdHLListCore& core = widget->Core();
    core.SetTreeGUID("{3B7E9D21-64A8-4F0C-9E15-C2A7D84B6F30}");
    core.Store = &d.Store;
    FillRows(d.Rows);
    widget->Tree().Initialize(0);
    widget->Tree().Model().Change([&] {
        core.ReadRows(d.Rows);
        for (const THLTreeNode* node : core.Nodes().All()) core.SetNodeExpanded(*node, !node->Children.empty());
    });
    widget->Tree().ShowState();
    return widget;
}

std::vector<THLGalleryEntry> ClientEntries() {
    return {{"clients_list", QSize(1180, 360), [] { return ClientList(false); }},
            {"clients_list_alphabet", QSize(1180, 480), [] { return ClientList(true); }}};
}

const THLGalleryPages pages(&ClientEntries);

} // namespace

} // namespace hl
