// The gallery pages of the price area on a fixture database at the program's level: a price-table version with
// its rates (one of an inactive group) and its day entries (an evening rate, a Wednesday rate inside it, a weekend
// and a holiday entry), and the price table dialog on each of its pages.
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "data/schema/HLDBCreateDatabase.h"
#include "funcs/HLFuncsUserContext.h"
#include "gallery/HLGallery.h"
#include "screens/prices/widgets/FormPricetableEdit.h"
#include "screens/prices/widgets/qdHLTreePricegroupRates.h"
#include "screens/prices/widgets/qdHLTreePricetableDays.h"
#include "ui/lists/widgets/qdHLCustomTree.h"

#include <QDir>
#include <QLabel>
#include <QTemporaryDir>

#include <cstdio>

namespace hl {

namespace {

const std::string kAnna = "{00000000-0000-4000-8000-000000000001}";
const std::string kVersion = "{00000000-0000-4000-8000-000000000040}";

struct TPriceDemo {
    QTemporaryDir Dir;
    THLADConnection Connection;
    THLUserContext Anna;
    bool Ok = false;
};

void Exec(THLADConnection& c, const std::string& sql, const THLDBParams& p) {
    std::int64_t rows = 0;
    if (!HLDBExecuteParams(sql, rows, &c, p)) std::fprintf(stderr, "hl_gallery: failed: %s\n", sql.c_str());
}

void FillDemo(THLADConnection& c) {
    Exec(c, "insert into users (user_nr, shortcut, firstname, lastname) values (:nr, 'AB', 'Anna', 'Berger')",
         THLDBParams::Texts({{"nr", kAnna}}));
    {
        THLDBParams p = THLDBParams::Texts({{"v", kVersion}, {"u", kAnna}});
        p.SetDateTime("f", EncodeDate(2024, 1, 1));
        p.SetDateTime("t", EncodeDate(2024, 12, 31));
        p.SetDateTime("c", EncodeDate(2024, 3, 1));
        Exec(c,
             "insert into pricetables (pricetable_nr, pricetable_id_nr, pricetablename, active, dayfactorsactive, "
             "comment, currency_lcid, discountpercentage, date_valid_from, date_valid_to, creator_nr, date_created, "
             "lastchange) values (:v, :v, 'Stammkunden 2024', 1, 1, 'Preise für Wartungsverträge', 1031, 5, :f, :t, "
             ":u, :c, :c)",
             p);
    }
    const struct {
        int N;
        const char* Name;
        int Active;
        std::int64_t Price;
        int Unit, Mode, Threshold;
    } groups[] = {{61, "Beratung", 1, 955000, 60, 1, 5},
                  {62, "Montage", 1, 720000, 15, 4, 0},
                  {63, "Programmierung", 1, 1100000, 30, 0, 0},
                  {64, "Altgruppe", 0, 500000, 60, 0, 0}};
    for (const auto& g : groups) {
        char group[40], rate[40];
        std::snprintf(group, sizeof group, "{00000000-0000-4000-8000-0000000000%02d}", g.N);
        std::snprintf(rate, sizeof rate, "{00000000-0000-4000-8000-0000000001%02d}", g.N);
        THLDBParams p = THLDBParams::Texts({{"g", group}, {"r", rate}, {"n", g.Name}, {"v", kVersion}, {"u", kAnna}});
        p.Add("a", Variant(g.Active));
        p.Add("price", Variant(Currency::FromRaw(g.Price)));
        p.Add("unit", Variant(g.Unit));
        p.Add("mode", Variant(g.Mode));
        p.Add("th", Variant(g.Threshold));
        p.SetDateTime("c", EncodeDate(2024, 3, 1));
        Exec(c, "insert into pricegroups (pricegroup_nr, pricegroupname, active) values (:g, :n, :a)", p);
        Exec(c,
             "insert into pricegrouprates (pricegrouprate_nr, pricetable_nr, pricegroup_nr, priceperunit, billingunit, "
             "priceperday, fulltimestampmode, fulltimestampthreshold, priceperdaythreshold, creator_nr, date_created) "
             "values (:r, :v, :g, :price, :unit, 0, :mode, :th, 0, :u, :c)",
             p);
    }
    const struct {
        int N, From, Till;
        double FromHour, TillHour, Factor;
        int Active;
    } days[] = {{51, 1, 5, 6, 18, 1, 1},  {52, 1, 5, 18, 22, 1.5, 1}, {53, 3, 3, 20, 23, 2, 1},
                {54, 6, 7, 0, 0, 1.5, 1}, {55, 0, 0, 0, 0, 2, 1},     {56, 1, 5, 22, 0, 1.25, 0}};
    for (const auto& d : days) {
        char nr[40];
        std::snprintf(nr, sizeof nr, "{00000000-0000-4000-8000-0000000000%02d}", d.N);
        THLDBParams p = THLDBParams::Texts({{"nr", nr}, {"v", kVersion}, {"u", kAnna}});
        p.Add("f", Variant(d.From));
        p.Add("t", Variant(d.Till));
        p.SetDateTime("ft", d.FromHour / 24.0);
        p.SetDateTime("tt", d.TillHour / 24.0);
        p.Add("x", Variant(d.Factor));
        p.Add("a", Variant(d.Active));
        p.SetDateTime("c", EncodeDate(2024, 3, 1));
        Exec(c,
             "insert into pricetabledays (pricetableday_nr, pricetable_nr, weekday_start, weekday_end, date_fromtime, "
             "date_tilltime, factor, active, creator_nr, date_created) values (:nr, :v, :f, :t, :ft, :tt, :x, :a, :u, "
             ":c)",
             p);
    }
    if (c.InTransaction()) c.Commit();
}

TPriceDemo& Demo() {
    static TPriceDemo* demo = [] {
        auto* d = new TPriceDemo; // lives as long as the gallery
        std::string file = QDir(d->Dir.path()).filePath("prices.sqlite").toStdString();
        if (!CreateSQLiteDatabase(nullptr, file, std::string(), std::string())) return d;
        d->Connection.SetCheckCreateRightsAfterConnect(false);
        d->Connection.SetParamsText(HLDBParamsSQLite(file, "", "", "", true));
        d->Connection.Open();
        d->Connection.HLUserNr = kAnna;
        FillDemo(d->Connection);
        d->Anna.UserNr = kAnna;
        d->Anna.Username = "Anna Berger";
        d->Anna.Rights = {hlrights::ViewPricetables, hlrights::NewPricetables, hlrights::EditPricetables,
                          hlrights::DeletePricetables};
        d->Ok = true;
        return d;
    }();
    return *demo;
}

QWidget* Missing(const char* why) {
    std::fprintf(stderr, "hl_gallery: prices: %s\n", why);
    return new QLabel("Die Beispieldatenbank konnte nicht angelegt werden.");
}

QWidget* DayList() {
    TPriceDemo& d = Demo();
    if (!d.Ok) return Missing("no database");
    auto* list = new TqdHLTreePricetableDays;
    list->BeforeRead = [list] { list->Binding().MasterPricetable_Nr = kVersion; };
    list->Connect(d.Anna, d.Connection);
    if (!list->Read()) return Missing("no day entries");
    return list;
}

QWidget* RateList() {
    TPriceDemo& d = Demo();
    if (!d.Ok) return Missing("no database");
    auto* list = new TqdHLTreePricegroupRates;
    list->BeforeRead = [list] { list->Binding().MasterPricetable_Nr = kVersion; };
    list->Connect(d.Anna, d.Connection);
    if (!list->Read()) return Missing("no rates");
    return list;
}

// The dialog on the page; a price table of its own for the new one.
QWidget* Dialog(int page, bool isNew) {
    TPriceDemo& d = Demo();
    if (!d.Ok) return Missing("no database");
    auto* form = new TfrmPricetableEdit(nullptr, d.Connection, d.Anna);
    std::string nr = isNew ? std::string() : kVersion;
    if (!form->Open(nr)) return Missing("no price table");
    form->show();
    if (page > 0) form->pcMain->setCurrentIndex(page);
    if (page == 1) form->vtvPricegroupRates->Binding().Message = "Sie können hier keinen negativen Preis eingeben.";
    if (page == 1) emit form->vtvPricegroupRates->InputMessageChanged();
    form->setModal(true);
    return form;
}

std::vector<THLGalleryEntry> PriceEntries() {
    return {
        {"list_pricetabledays", QSize(620, 260), [] { return DayList(); }},
        {"list_pricegrouprates", QSize(900, 220), [] { return RateList(); }},
        {"dialog_pricetable_new", QSize(), [] { return Dialog(0, true); }},
        {"dialog_pricetable_details", QSize(), [] { return Dialog(0, false); }},
        {"dialog_pricetable_rates", QSize(900, 520), [] { return Dialog(1, false); }},
        {"dialog_pricetable_days", QSize(760, 520), [] { return Dialog(2, false); }},
    };
}

const THLGalleryPages pages(&PriceEntries);

} // namespace

} // namespace hl
