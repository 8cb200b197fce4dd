// The absence day list without database: rows from a fixture table (texts, styles, hints, the comparison), the
// groups by employee and by absence type, the ranges of the view modes, the statement's bound values and order,
// the menus and toolbars, the date-filter command, and the printed list (rows, table order, report, title, new
// page per group, the print run through its outputs). The clock stands at Saturday 31 January 2026.
#include "screens/worktime/HLWTAbsenceDayList.h"
#include "screens/worktime/HLWTAbsencesPrint.h"

#include "core/HLClock.h"
#include "core/HLFuncsDurationTexts.h"
#include "core/qdFuncsMemIni.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreMemTable.h"
#include "funcs/HLFuncsUserContext.h"
#include "reporting/engine/HLRPDataset.h"
#include "reporting/engine/tests/HLRPTextBoxes.h"
#include "worktime/WTAbsencetypes.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace hl::test::wtabsencedays {
namespace {

const std::string kAnna = "{00000000-0000-4000-8000-000000000001}", kAnne = "{00000000-0000-4000-8000-000000000002}",
                  kBert = "{00000000-0000-4000-8000-000000000003}";
const std::string kVacation = "{3BA9E55A-04F6-41FC-9304-6EFBD6362904}",
                  kVacationHalf = "{811B6F7B-0F61-46D5-BD37-0757B074158D}",
                  kSick = "{D90A7B19-FD16-4941-8288-0D52EA1CA149}";
const std::string kBlock = "{00000000-0000-4000-9000-000000000001}";

struct TRow {
    const char* Key;
    std::string User;
    const char* Name;
    TDateTime Day;
    std::string Type;
    std::string Block;
};
const std::vector<TRow> kRows = {
    {"{A1}", kAnna, "Anna Berg", EncodeDate(2026, 1, 30), kVacation, kBlock},
    {"{A2}", kAnne, "Anna Berg", EncodeDate(2026, 1, 30) + 0.5, kSick, ""},
    {"{A3}", kBert, "Bert Ohne", EncodeDate(2026, 1, 12), kVacationHalf, kBlock},
    {"{A4}", "", "", EncodeDate(2026, 1, 20), kSick, ""},
};

class WTAbsenceDayList : public ::testing::Test {
protected:
    void SetUp() override {
        fClock = std::make_unique<ScopedFixedClock>(LocalDateTimeToTimePoint(EncodeDate(2026, 1, 31) + 0.4));
        std::map<std::string, TWTAbsencetypeRec> types;
        for (const auto& [nr, name, half] :
             {std::tuple{kVacation, "Urlaub", false}, std::tuple{kVacationHalf, "Urlaub ½", true},
              std::tuple{kSick, "Krank", false}}) {
            TWTAbsencetypeRec& t = types[nr];
            t.absencetype_nr = nr;
            t.absencetypename = name;
            t.halfday = half;
            t.active = true;
        }
        gWTAbsencetypeCache.Replace(std::move(types));
        fUser.UserNr = kAnna;
        fUser.SetRights(
            {hlrights::ViewAbsences, hlrights::NewAbsence, hlrights::EditAbsences, hlrights::DeleteAbsences});
        fList.DisplayDataWithoutMaster = true;
        fList.ColumnsAvailable = {hlalcDate, hlalcAbsencename, hlalcUsername, hlalcHalfDay};
        fList.Username = [](const std::string& nr) {
            return nr == kBert ? std::string("Bert Ohne") : nr.empty() ? std::string() : std::string("Anna Berg");
        };
        fList.HasEmployment = [](THLADConnection*, const std::string& nr, TDateTime) { return nr != kBert; };
        fStore.SetText("[Start]\nx=1\n");
        fCore.Store = &fStore;
        fCore.Services.VisibilityFacts = [] { return THLVisibilityFacts{}; };
        fCore.SetTreeGUID("{6F2D1C3B-8E47-4A5D-9B21-3C4E5F607182}");
        fCore.KeyField = "absenceday_nr";
        fCore.SetDefinition(&fList);
        fCommands = std::make_unique<THLWTAbsenceDayCommands>(fCore, fList, fUser, fConnection);
        fCommands->Broadcast = [](THLItemType, THLItemChangedState, const std::string&) {};
        fCommands->Register();
        fCore.Initialize();
    }
    void TearDown() override { gWTAbsencetypeCache.Replace({}); }

    void Load(const std::vector<TRow>& rows, int groupBy = hlgbalNone) {
        fCommands->GroupBy = groupBy;
        THLMemTable t;
        for (const char* f : {"absenceday_nr", "user_nr", "absenceblock_nr", "absencetype_nr", "username"})
            t.AddFieldDef(f, TFieldType::ftString, 200);
        t.AddFieldDef("itemdate", TFieldType::ftDateTime);
        t.AddFieldDef("hours", TFieldType::ftFloat);
        t.CreateDataSet();
        for (const TRow& r : rows) {
            t.Append();
            t.FieldByName("absenceday_nr").SetValue(Variant(std::string(r.Key)));
            t.FieldByName("user_nr").SetValue(Variant(r.User));
            t.FieldByName("absenceblock_nr").SetValue(Variant(r.Block));
            t.FieldByName("absencetype_nr").SetValue(Variant(r.Type));
            t.FieldByName("username").SetValue(Variant(std::string(r.Name)));
            t.FieldByName("itemdate").SetAsDateTime(r.Day);
            t.FieldByName("hours").SetAsFloat(8);
            t.Post();
        }
        ASSERT_TRUE(fCore.ReadRows(t));
    }
    const THLTreeNode& Node(const char* key) const { return *fCore.Nodes().Find(key); }
    std::vector<std::string> TopTexts() const {
        std::vector<std::string> texts;
        for (const auto& n : fCore.Nodes().Root().Children) texts.push_back(n->Value(0) + n->StaticText(0));
        return texts;
    }

    std::unique_ptr<ScopedFixedClock> fClock;
    THLUserContext fUser;
    THLADConnection fConnection; // never opened: the rows are the fixture's
    TqdMemIniFile fStore;
    TqdHLListCore fCore;
    THLWTAbsenceDayList fList;
    std::unique_ptr<THLWTAbsenceDayCommands> fCommands;
};

TEST_F(WTAbsenceDayList, RowTextsStylesAndOrder) {
    Load(kRows);
    EXPECT_EQ(fCommands->RecordCount(), 4);
    EXPECT_EQ(Node("{A3}").Values, (std::vector<std::string>{"Mo. 12.01.2026", "Urlaub ½", "Bert Ohne", "J"}));
    EXPECT_EQ(Node("{A1}").Value(3), "N");
    // A day without employment: grey over silver, and its hint says so.
    const std::optional<THLCellStyle> grey = fList.CellStyle(fCore, Node("{A3}"), 1);
    ASSERT_TRUE(grey);
    EXPECT_EQ(grey->FontColor, 0x808080);
    EXPECT_TRUE(grey->HasBackground());
    EXPECT_FALSE(fList.CellStyle(fCore, Node("{A1}"), 1));
    EXPECT_EQ(*fList.Hint(fCore, Node("{A3}"), 1), "Urlaub ½\nKeine Beschäftigung vorhanden");
    EXPECT_EQ(*fList.Hint(fCore, Node("{A1}"), 1), "Urlaub");
    // The date compares whole days; names and employees by text.
    EXPECT_EQ(fList.CompareNodes(Node("{A1}"), Node("{A2}"), vtcDate), 0);
    EXPECT_LT(fList.CompareNodes(Node("{A3}"), Node("{A1}"), vtcDate), 0);
    EXPECT_LT(fList.CompareNodes(Node("{A2}"), Node("{A1}"), vtcAbsencename), 0);
    EXPECT_GT(fList.CompareNodes(Node("{A3}"), Node("{A1}"), vtcUsername), 0);
}

TEST_F(WTAbsenceDayList, GroupsByEmployeeAndByType) {
    Load(kRows, hlgbalUser);
    // Two employees of one display name share a group; a row without employee has its own.
    EXPECT_EQ(TopTexts(), (std::vector<std::string>{"Anna Berg(2)", "Bert Ohne(1)", "< ohne Mitarbeiter >(1)"}));
    const THLTreeNode& group = *fCore.Nodes().Root().Children.front();
    EXPECT_EQ(group.Kind, ntablUser);
    EXPECT_EQ(fList.CellStyle(fCore, group, 0)->FontColor, 0x800000);
    EXPECT_FALSE(group.Expanded) << "three groups stay collapsed";
    Load(kRows, hlgbalAbsencetype);
    std::vector<std::string> texts = TopTexts();
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<std::string>{"Krank(2)", "Urlaub ½(1)", "Urlaub(1)"}));
    Load({kRows[0], kRows[1]}, hlgbalUser);
    ASSERT_EQ(fCore.Nodes().Root().Children.size(), 1u);
    EXPECT_TRUE(fCore.Nodes().Root().Children.front()->Expanded) << "at most two groups: expanded";
}

TEST_F(WTAbsenceDayList, RangesOfTheViewModes) {
    struct TCase {
        TqdHLTreeAbsencesListViewMode Mode;
        unsigned Year, Month, Week;
        TDateTime From, Till;
    };
    const TCase cases[] = {
        {hlablvmMonth, 2026, 2, 0, EncodeDate(2026, 2, 1), EncodeDate(2026, 2, 28)},
        {hlablvmMonth, 2028, 2, 0, EncodeDate(2028, 2, 1), EncodeDate(2028, 2, 29)},
        {hlablvmYear, 2026, 5, 0, EncodeDate(2026, 1, 1), EncodeDate(2026, 12, 31)},
        {hlablvmWeek, 2026, 0, 2, HLWeekFirstDay(2026, 2), HLWeekLastDay(2026, 2)},
    };
    for (const TCase& c : cases) {
        THLWTAbsenceDayList l;
        l.ViewMode = c.Mode;
        l.SetFilterMonth(c.Month);
        l.SetFilterWeek(c.Week);
        l.SetFilterYear(c.Year);
        EXPECT_EQ(l.FilterDateFrom(), c.From) << c.Mode;
        EXPECT_EQ(l.FilterDateTill(), c.Till) << c.Mode;
    }
    // In year mode the month only stores its number; a named filter takes its range, the user-defined one keeps it.
    THLWTAbsenceDayList l;
    l.ViewMode = hlablvmYear;
    l.SetFilterYear(2026);
    l.SetFilterMonth(3);
    EXPECT_EQ(l.FilterDateFrom(), EncodeDate(2026, 1, 1));
    l.SetFilterDate(hlfdDateUserdefined);
    EXPECT_EQ(l.FilterDateTill(), EncodeDate(2026, 12, 31));
    l.SetFilterDate(hlfdDateThisMonth);
    EXPECT_EQ(l.FilterDateFrom(), EncodeDate(2026, 1, 1));
    EXPECT_EQ(l.FilterDateTill(), EncodeDate(2026, 1, 31));
    EXPECT_TRUE(l.HasFilter());
    l.SetFilterDate(hlfdDateAll);
    EXPECT_FALSE(l.HasFilter());
}

TEST_F(WTAbsenceDayList, StatementBindsEveryValue) {
    THLWTAbsenceDayList l;
    l.MasterUser_nr = kAnna + ";x' or '1'='1;" + kBert;
    l.FilterUsername = "o'ne";
    l.FilterAbsencetype_Nr = kVacation + ";' or 1=1 --";
    l.FilterAbsencetypeCategory = wtatcSick;
    l.SetFilterDate(hlfdDateThisMonth);
    const THLListSQL q = HLWTAbsenceDaysBuildSQL(l, hldbSQLite, vtcDate, 0, hlgbalNone, "{K'}");
    EXPECT_EQ(q.SQL.find('\'', q.SQL.find(" from absencedays")), std::string::npos) << q.SQL;
    std::vector<std::string> values;
    for (const THLDBParam& p : q.Params.Items()) values.push_back(p.Name + "=" + p.Value.AsString());
    EXPECT_EQ(values.size(), 8u);
    for (const std::string& v : {"almu1=" + kAnna, "almu2=" + kBert, std::string("alname=%o'ne%"), "alat1=" + kVacation,
                                 std::string("alcat=2"), std::string("alkey={K'}")})
        EXPECT_NE(std::find(values.begin(), values.end(), v), values.end()) << v;
    EXPECT_NE(q.SQL.find("ad.itemdate < :altill"), std::string::npos);
    EXPECT_NE(q.SQL.find("u.active = 1"), std::string::npos);
    EXPECT_NE(q.SQL.find("ad.storniert is null"), std::string::npos);
    l.IgnoreUserMaster = true;
    EXPECT_EQ(HLWTAbsenceDaysBuildSQL(l, hldbSQLite, 0, 0, 0).SQL.find("almu"), std::string::npos);

    struct TOrder {
        int Column, Direction, GroupBy;
        std::string Order;
    };
    for (const TOrder& o :
         {TOrder{vtcDate, 0, hlgbalNone, "ad.itemdate asc "},
          TOrder{vtcAbsencename, 1, hlgbalUser, "ad.user_nr, ad.absencetype_nr desc "},
          TOrder{vtcUsername, 0, hlgbalAbsencetype, "ad.absencetype_nr, u.lastname asc , u.firstname asc "},
          TOrder{vtcHalfDay, 1, hlgbalNone, "ad.itemdate desc "}})
        EXPECT_EQ(HLWTAbsenceDaysSortOrder(o.Column, o.Direction, o.GroupBy), o.Order);
}

TEST_F(WTAbsenceDayList, MenusToolbarsAndTheDateFilter) {
    Load(kRows);
    const auto captions = [](const THLMenuItems& items) {
        std::vector<std::string> out;
        for (const THLMenuItem& i : items) out.push_back(i.Caption + (i.Checked ? "*" : ""));
        return out;
    };
    EXPECT_EQ(captions(fCommands->DateFilterMenu()),
              (std::vector<std::string>{"Alle anzeigen*", "-", "Dieser Monat", "Letzter Monat", "-", "Dieses Jahr",
                                        "Letztes Jahr"}));
    EXPECT_EQ(captions(fCommands->GroupByMenu()),
              (std::vector<std::string>{"&Keine*", "-", "Mitarbeiter", "Abwesenheitsart"}));
    std::vector<std::string> main, filter;
    for (const THLListCommand& c : fCore.Commands) {
        if (c.Style == hlcsSeparator) continue;
        if (c.Places == hlcpMainToolbar) main.push_back(c.Text);
        if (c.Places == hlcpFilterToolbar) filter.push_back(c.Text);
    }
    EXPECT_EQ(main, (std::vector<std::string>{"&Neu", "&Löschen", "&Bearbeiten", "Liste &drucken", "Aktualisieren",
                                              "Auf", "Zu"}));
    EXPECT_EQ(filter, std::vector<std::string>{"&Gruppierung"}) << "no date filter without the option";
    EXPECT_FALSE(fCore.VisibleButtons.at(pmcalEdit)) << "the Edit button starts hidden";
    fCore.SetFocusedKey("{A1}");
    EXPECT_TRUE(fCommands->CheckEnabled(pmcalEdit));
    fCore.SetFocusedKey("{A2}");
    EXPECT_FALSE(fCommands->CheckEnabled(pmcalEdit)) << "a day without block";

    // The date filter: shown with the option, "Dieser Monat" on 31 January is the whole of January.
    fList.OptionsExt = {hloealShowGroupBy, hloealShowDateFilter};
    fCommands->Register();
    filter.clear();
    for (const THLListCommand& c : fCore.Commands)
        if (c.Places == hlcpFilterToolbar && c.Style != hlcsSeparator) filter.push_back(c.Text);
    EXPECT_EQ(filter, (std::vector<std::string>{"&Gruppierung", "Datumsfilter"}));
    int changed = 0;
    fCommands->OnFilterDateChanged = [&] { ++changed; };
    fUser.UserNr.clear(); // the list reads nothing without a user
    fCommands->ExecutePopupmenuCommand(pmcalFilterDateThisMonth);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(fList.FilterDateFrom(), EncodeDate(2026, 1, 1));
    EXPECT_EQ(fList.FilterDateTill(), EncodeDate(2026, 1, 31));
    EXPECT_EQ(fStore.ReadInteger(HLTreeBaseSection(fCore.TreeGUID()), "FilterDate", -1), hlfdDateThisMonth);

    // Without the edit right the context menu opens the row.
    fUser.SetRights({hlrights::ViewAbsences});
    fCommands->Register();
    const THLMenuItems menu = fCore.BuildContextMenu();
    ASSERT_FALSE(menu.empty());
    EXPECT_EQ(menu.front().Caption, "&Öffnen");
}

// --- printing ----------------------------------------------------------------------------------------------------

class TOutputs : public THLDocumentPrintOutputs {
public:
    bool ReportOptions(THLReportOptions& options) override {
        Asked.push_back(options.reportname + "|" + options.reporttitle + "|" + options.arrOptionalParameter[0]);
        if (NewPage) options.arrOptionalParameterValue[kWTAbsencesNewPagePerGroup] = Variant(true);
        return !Cancel;
    }
    bool PrintDialog(const THLRPPrepared& pages, const THLDocumentPrintInfo& info) override {
        Printed.push_back(info.Title + "|" + info.FileName + "|" + std::to_string(pages.Pages.size()));
        Text = pages.PlainText();
        return true;
    }
    bool Cancel = false, NewPage = false;
    std::vector<std::string> Asked, Printed;
    std::string Text;
};

TEST_F(WTAbsenceDayList, PrintRowsTableAndReport) {
    Load(kRows);
    EXPECT_EQ(HLWTAbsencesPrintRows(fCore).size(), 4u);
    fCore.SetNodeState(Node("{A1}"), true, true);
    EXPECT_EQ(HLWTAbsencesPrintRows(fCore).size(), 4u) << "one selected row: the whole list";
    fCore.SetNodeState(Node("{A3}"), true, false);
    EXPECT_EQ(HLWTAbsencesPrintRows(fCore).size(), 2u);
    fCore.ClearSelection(true);

    // Without grouping the table runs by date; a row without employee has the empty key.
    std::shared_ptr<THLRPDataset> d = HLWTAbsencesPrintDataset(HLWTAbsencesPrintRows(fCore), hlgbalNone);
    std::vector<std::string> order;
    for (int row = 0; row < d->RowCount(); ++row) order.push_back(d->Value(row, 0).AsString());
    EXPECT_EQ(order.front(), "{A3}");
    EXPECT_EQ(order.back().substr(0, 3), "{A2");

    EXPECT_EQ(HLWTAbsencesPrintTitle(kWTVacationAbsencetypeKeys), "Urlaubsliste");
    EXPECT_EQ(HLWTAbsencesPrintTitle(kVacation), "Abwesenheiten");
    THLReportOptions options = HLWTAbsencesReportOptions("Abwesenheiten", false, 0, 0);
    EXPECT_EQ(options.reportname, "absences");
    EXPECT_TRUE(options.arrOptionalParameter[0].empty()) << "no page option without grouping";

    THLWTAbsencesPrintArgs args;
    args.VisibleColumns = {vtcAbsencename, vtcDate, vtcUsername, vtcHalfDay};
    args.MasterSet = true;
    std::unique_ptr<THLReport> report = HLWTAbsencesBuildReport(args, d, options, THLFRCreateSettings{});
    ASSERT_TRUE(report);
    std::string text = report->Prepare().PlainText();
    EXPECT_LT(text.find("Bezeichnung"), text.find("Datum")) << "the list's column order";
    EXPECT_EQ(text.find("Mitarbeiter"), std::string::npos) << "no employee column with a master employee";
    EXPECT_EQ(text.find("Halber Tag"), std::string::npos);
    EXPECT_NE(text.find("12.01.2026"), std::string::npos) << text;
    args.MasterSet = false;
    text = HLWTAbsencesBuildReport(args, d, options, THLFRCreateSettings{})->Prepare().PlainText();
    EXPECT_NE(text.find("Mitarbeiter"), std::string::npos);
    EXPECT_FALSE(HLWTAbsencesBuildReport(args, HLWTAbsencesPrintDataset({}, 0), options, THLFRCreateSettings{}));
    // Names and types that wrap make their rows higher: every word inside its cell, no row over the next.
    {
        std::vector<TAbsenceRec> rows = HLWTAbsencesPrintRows(fCore);
        for (TAbsenceRec& r : rows) {
            r.username = "Jörg Ähnlich-Großmann von Hohenstein";
            r.absencetext = "Krankheit mit Arbeitsunfähigkeitsbescheinigung";
        }
        const THLRPPrepared pages =
            HLWTAbsencesBuildReport(args, HLWTAbsencesPrintDataset(rows, hlgbalNone), options, THLFRCreateSettings{})
                ->Prepare();
        EXPECT_EQ(RenderFaults(pages), std::vector<std::string>{});
    }

    // Grouped by employee: a page per group on request; the row without employee under its caption.
    args.GroupBy = hlgbalUser;
    Load(kRows, hlgbalUser);
    d = HLWTAbsencesPrintDataset(HLWTAbsencesPrintRows(fCore), hlgbalUser);
    options = HLWTAbsencesReportOptions("Abwesenheiten", true, 0, 0);
    EXPECT_EQ(options.arrOptionalParameter[0], "Neue Seite pro Gruppe anfangen");
    const THLRPPrepared together = HLWTAbsencesBuildReport(args, d, options, THLFRCreateSettings{})->Prepare();
    EXPECT_NE(together.PlainText().find("< ohne Mitarbeiter >"), std::string::npos) << together.PlainText();
    options.arrOptionalParameterValue[kWTAbsencesNewPagePerGroup] = Variant(true);
    const THLRPPrepared apart = HLWTAbsencesBuildReport(args, d, options, THLFRCreateSettings{})->Prepare();
    EXPECT_EQ(together.Pages.size(), 1u);
    EXPECT_EQ(apart.Pages.size(), 3u);
}

TEST_F(WTAbsenceDayList, ThePrintRunAsksThenPrints) {
    TOutputs outputs;
    EXPECT_FALSE(HLWTAbsencesPrint(fList, fCore, outputs)) << "an empty list prints nothing";
    EXPECT_TRUE(outputs.Asked.empty());
    Load(kRows, hlgbalUser);
    fList.FilterAbsencetype_Nr = kWTVacationAbsencetypeKeys;
    fList.MasterUser_nr = kAnna;
    fList.SetFilterDate(hlfdDateThisMonth);
    outputs.Cancel = true;
    EXPECT_FALSE(HLWTAbsencesPrint(fList, fCore, outputs));
    EXPECT_EQ(outputs.Asked, std::vector<std::string>{"absences|Urlaubsliste|Neue Seite pro Gruppe anfangen"});
    EXPECT_TRUE(outputs.Printed.empty());
    outputs.Cancel = false;
    outputs.NewPage = true;
    EXPECT_TRUE(HLWTAbsencesPrint(fList, fCore, outputs));
    ASSERT_EQ(outputs.Printed.size(), 1u);
    EXPECT_EQ(outputs.Printed[0],
              "Urlaubsliste|Anna Berg_" +
                  BuildDaterangeText(true, drdmStandard, true, EncodeDate(2026, 1, 1), EncodeDate(2026, 1, 31)) + "|3");
    EXPECT_NE(outputs.Text.find("Anna Berg"), std::string::npos);
}

} // namespace
} // namespace hl::test::wtabsencedays
