// The gallery pages of the daily totals: two weeks of fixture days of two users in the list, grouped by user, with
// the days that show the list's looks (errors, warnings, a holiday, vacation, a confirmed and a closed month, an
// absence without break), and the first page of the printed list.
#include "core/datefuncCalendar.h"
#include "data/HLConfigSys.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsDesktopSettings.h"
#include "gallery/HLGallery.h"
#include "reporting/engine/HLRPRender.h"
#include "screens/worktime/HLWTDayTotalsBinding.h"
#include "screens/worktime/HLWTDayTotalsCommands.h"
#include "screens/worktime/HLWTDayTotalsKit.h"
#include "screens/worktime/HLWTDayTotalsPrint.h"
#include "screens/worktime/widgets/qdWTList.h"
#include "ui/lists/widgets/qdHLCustomTree.h"
#include "ui/qdHLConnect.h"

#include <QLabel>
#include <QPixmap>

#include <memory>

namespace hl {

namespace {

// Both ids are compared in TGalleryLookups and written to the records in FixtureDays, so a changed
// id reaches names and days together.
const std::string kAnna = "{00000000-0000-4000-8000-000000000101}", kBert = "{00000000-0000-4000-8000-000000000102}";
const std::string kVacationType = "{3BA9E55A-04F6-41FC-9304-6EFBD6362904}";

// Answers the list's and the print's lookups from constants and keeps no state, so it can live
// inside TDayTotalsDemo or on the stack of DayTotalsPrint.
class TGalleryLookups final : public IHLWTDayTotalsLookups {
public:
    std::string Username(const std::string& nr) const override {
        // An id other than these two gives an empty name.
        return nr == kAnna ? "Anna Berger" : nr == kBert ? "Bert Krämer" : "";
    }
    // A day without absence has an empty type and gets no name here and category 0 below.
    std::string AbsencetypeName(const std::string& nr) const override { return nr == kVacationType ? "Urlaub" : ""; }
    int AbsencetypeCategory(const std::string& nr) const override { return nr == kVacationType ? 1 : 0; }
    std::string WorkmodelName(const std::string&) const override { return "Vollzeit 40 h"; }
    bool HasEmployment(const std::string&, TDateTime) const override { return true; }
    std::string HolidayName(const std::string&, TDateTime day) const override {
        // DayOfWeek counts from Sunday = 1, so 6 is Friday, and a day of the month up to 7 makes
        // it the first Friday. Friday 6 March 2026 is the holiday, 13 March is not; two weeks
        // without a first Friday show none.
        return DayOfWeek(day) == 6 && DayOfDate(day) <= 7 ? "Gründungstag" : "";
    }
};

// Two weeks before today of both users, each day with its own look.
THLWTDayTotals FixtureDays(const IHLWTDayTotalsLookups& lookups, TDateTime today) {
    THLWTDayTotals model;
    model.Effective = wtgbwttUser;
    // With today on Thursday 19 March 2026 the week starts on the 16th and the days run from 2 to
    // 13 March.
    const TDateTime monday = GetWeekStart(today) - 14;
    int n = 0;
    for (const std::string& user : {kAnna, kBert}) {
        // The index counts calendar days, not working days: 5 and 6 are the skipped weekend and 7
        // is the second Monday. The conditions on i below rely on this.
        for (int i = 0; i < 12; ++i) {
            const TDateTime day = monday + i;
            if (IsWeekend(day)) continue;
            TWorktimetotalRec r;
            // The counter runs on across both users, which keeps the ids unique; starting from
            // 10000 keeps the number at five digits, as the last id group needs.
            r.worktimetotal_nr = "{00000000-0000-4000-8000-0000000" + std::to_string(10000 + ++n) + "}";
            r.user_nr = user;
            r.username = lookups.Username(user);
            r.lastname = user == kAnna ? "Berger" : "Krämer";
            // Gives 7.5, 8 and 8.5 hours in turn, hence overtime of -0.5, 0 and 0.5 against the
            // target of 8.
            const double actual = 7.5 + (i % 3) * 0.5;
            r.fromtime = day + 8.0 / 24;
            // Start at 8:00 plus half an hour of break plus the hours worked: 7.5 hours end at
            // 16:00.
            r.tilltime = day + (8.5 + actual) / 24;
            r.actualhours = actual;
            r.targethours = 8;
            r.overtimehours = actual - 8;
            r.breakhours = 0.5;
            r.timestampcount = 4;
            r.workmodelweek_nr = "x";
            r.monthtotalrequest_nr = std::string(HLEmptyGuid);
            if (user == kAnna && i == 1) r.warningtags = "15"; // not stamped out
            if (user == kAnna && i == 2) r.warningtags = "0", r.comment = "Arzttermin am Morgen";
            if (user == kAnna && i == 3) r.breakhours = 0, r.tilltime = day + 16.0 / 24, r.actualhours = 7;
            // Has to follow the general values, which it overwrites: on the first day
            // overtimehours would otherwise stay at -0.5 beside 8 hours of vacation. Equal from
            // and till times give the day no span.
            if (user == kBert && i < 3) {
                r.absencetype_nr = kVacationType, r.actualhours = 0, r.vacationhours = 8, r.overtimehours = 0;
                r.fromtime = day, r.tilltime = day;
            }
            // Index 7 and up is the second week, Monday to Friday, confirmed by the user himself
            // the day before today.
            if (user == kBert && i >= 7) {
                r.mtr_date_confirmedbyuser = today - 1, r.mtr_confirmedbyuser_nr = kBert;
                r.mtr_approvalstate = wtwtasConfirmed;
            }
            if (user == kAnna && i == 0) r.warningtags = "19", r.surchargehours = 1.5;
            r.hasmanualentries = i == 4;
            // Runs after the last override, so that it and AddDay work on the finished record.
            HLWTDayTotalsDerive(r, lookups, today);
            model.AddDay(r, lookups);
        }
    }
    // Footer and group sums come after the loop, when the days of both users are in the model.
    model.AddFooter();
    model.RecalcGroupSum(today);
    return model;
}

// Holds what binding and kit refer to for as long as the list exists. Members are destroyed in
// reverse order, so Kit goes first, while Binding and Sys, which its constructor was given, are
// still there; keep it last. Connection is a reference and is not owned.
struct TDayTotalsDemo {
    TGalleryLookups Lookups;
    THLWTDayTotalsListBinding Binding;
    THLADConnection& Connection = HLGalleryProgramConnection(); // the rows are the fixture's
    TSysConfiguration Sys;
    std::unique_ptr<THLWTDayTotalsKit> Kit;
};

QWidget* DayTotalsList(bool decimal) {
    auto* list = new TqdWTList("TqdWTTreeWorktimeTotals", "{6B1E5E52-4C39-4C5B-9E0F-8F3A5D0C2B11}", "Tagesummen");
    auto* demo = new TDayTotalsDemo;
    // QObject emits destroyed from its base destructor, after the list's own destructor has run,
    // so binding and kit outlast the list's own part.
    HLConnect(list, &QObject::destroyed, [demo] { delete demo; });
    const auto context = HLGalleryDesktopContext();
    // A raw pointer into the context, which therefore has to outlive the binding.
    demo->Binding.Args.User = &context->User.Context();
    demo->Binding.Args.Lookups = &demo->Lookups;
    if (decimal) demo->Binding.Args.Filter.OptionsExt |= HLWTOption(wtoewttDisplayTimesDecimal);
    demo->Binding.Model = FixtureDays(demo->Lookups, Date());
    list->Core().Context = context;
    const TSysConfiguration* sys = HLContextSystemSettings(context);
    // Without system settings in the context the default configuration in the demo is used; it
    // sits there and not on this stack because the kit outlives this function.
    demo->Kit = std::make_unique<THLWTDayTotalsKit>(list->Core(), demo->Binding, context->User.Context(),
                                                    demo->Connection, sys ? *sys : demo->Sys);
    demo->Kit->GroupBy = wtgbwttUser;
    // Dereferences the kit, so it has to be created before this line.
    list->Attach(demo->Binding, *demo->Kit);
    list->Tree().Initialize(0);
    demo->Binding.Show(list->Core());
    return list;
}

// Draws the report into a pixmap before it returns, so lookups, model and report can be locals. If
// no report or no page comes out, the label is returned without a picture.
QWidget* DayTotalsPrint() {
    auto* label = new QLabel;
    TGalleryLookups lookups;
    const THLWTDayTotals model = FixtureDays(lookups, Date());
    THLWTDayTotalsPrintArgs args;
    args.Effective = wtgbwttUser;
    // Walks the columns by index, so the visible ones are listed in ascending order.
    for (int c = 0; c < wtdtcColumnCount; ++c)
        if (HLWTDayTotalsColumnVisible(c, kWTDayTotalsDefaultColumns, false)) args.VisibleColumns.push_back(c);
    // The offsets -14 and -3 are the first and last index of FixtureDays (-14 + 11 = -3); change
    // them together with the loop there.
    args.DateRange = FormatDateTime("dd.mm.yyyy", GetWeekStart(Date()) - 14) + " - " +
                     FormatDateTime("dd.mm.yyyy", GetWeekStart(Date()) - 3);
    const auto report = HLWTDayTotalsBuildReport(
        args, HLWTDayTotalsPrintDataset(HLWTDayTotalsPrintRows(model, {}), wtgbwttUser, "", lookups),
        THLFRCreateSettings{});
    if (report) {
        const THLRPPrepared pages = report->Prepare();
        if (!pages.Pages.empty()) label->setPixmap(QPixmap::fromImage(HLRPRenderPage(pages.Pages[0], 80)));
    }
    return label;
}

// The lambdas capture nothing and build their widget when called, so making this list creates no
// widget. The report passes an invalid QSize instead of fixed measures.
std::vector<THLGalleryEntry> DayTotalsEntries() {
    return {{"list_wt_daytotals", QSize(1280, 520), [] { return DayTotalsList(false); }},
            {"list_wt_daytotals_decimal", QSize(1280, 520), [] { return DayTotalsList(true); }},
            {"report_wt_daytotals", QSize(), [] { return DayTotalsPrint(); }}};
}

// A static object that hands over the address of the function above during program start.
const THLGalleryPages pages(&DayTotalsEntries, kHLGalleryDay2026);

} // namespace

} // namespace hl
