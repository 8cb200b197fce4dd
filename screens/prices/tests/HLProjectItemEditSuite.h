/*
 * Runs the presenter behind the project item dialog against a database with two users, a project
 * with a subproject, the flat-rate template and five time entries. Each test opens a presenter
 * with arguments that decide its mode: empty for a new item, a key for a stored one, a project
 * with a date range for a billing period. It then sets fields, saves, and reads the rows back by
 * SQL. The current day is fixed, and questions are answered by a scripted dialog that the teardown
 * removes. Some tests change projects or time entries directly, so a presenter also meets data
 * altered after it was opened.
 */
#pragma once
// The project item dialog's rules on a database at the program's level: the proposals of a new item, the flat-rate
// template taking the project's flat-rate price, the percentage totals, the currency check, the refusal of new items
// on a billed project, the booking archive and other users' items read-only, and the assignment of the billing
// period's time entries (open ones only, or all but those not to be billed; marked billed when asked). One test
// file per kind instantiates the suite.
#include "data/HLDBRightNames.h"
#include "screens/prices/HLProjectItemEdit.h"
#include "screens/prices/HLTreeCatalogItems.h"

#include "core/HLDateTime.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsUserContext.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDataBuilder.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestUserRights.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace hl::test::prices {

using patchlevel::Id;

class ProjectItemEditDB : public patchlevel::PatchlevelDatabase {
protected:
    const std::string kMe = Id(1), kOther = Id(2), kClient = Id(5), kProject = Id(7), kSub = Id(8);
    // A fixed day instead of the clock; the time entries and date ranges of the tests lie around
    // it.
    const TDateTime kToday = EncodeDate(2026, 3, 10);

    void SetUp() override {
        SetUpAtProgramLevel();
        // Without a usable database the inserts below must not run; the tests ask for the skip
        // again themselves.
        if (IsSkipped() || HasFatalFailure()) return;
        TDataBuilder data(C());
        data.User().Key(kMe).FirstName("Anna").LastName("Alt").Insert();
        data.User().Key(kOther).FirstName("Bert").LastName("Berg").Insert();
        data.Client().Key(kClient).Name("Kunde").Number(7).Insert();
        data.Project(kClient).Key(kProject).Name("Wartung").Main().Insert();
        data.Project(kClient).Key(kSub).Name("Teil").Parent(kProject).Insert();
        // The project's flat-rate price of 1500 differs from the 10 of the template below, so a
        // test can tell which of the two was taken.
        THLDBParams fr = THLDBParams::Texts({{"p", kProject}});
        fr.Add("price", Variant(Currency::FromInt(1500)));
        Exec("update projects set flatrateprice = :price where project_nr = :p", fr);
        THLDBParams flat;
        flat.Add("nr", Variant(std::string(kHLCatalogFlatRateItem)));
        // The program's own data may already hold this template; inserting it again would then
        // collide with its key.
        if (Count("select count(*) from catalogitems where catalogitem_nr = :nr", flat) == 0)
            Exec("insert into catalogitems (catalogitem_nr, itemname, itemnumber, quantity, price_accountable, "
                 "accountable, active) values (:nr, 'PROJEKTPAUSCHALPREIS', 900, 1, 10, 1, 1)",
                 flat);
        // time entries: number, project, day, state
        const struct {
            int N;
            std::string Project;
            int Day, State;
        } times[] = {{41, kProject, 9, 0},
                     {42, kSub, 10, 0},
                     {43, kProject, 10, 1},
                     {44, kProject, 10, 2},
                     {45, kProject, 12, 0}};
        // Each entry lasts from 9 to 10 o'clock, 60 minutes. The tests use periods within 9 to 10
        // March: 41 and 42 are open there, 42 in the subproject, 43 is not to be billed, 44 is
        // billed already, and 45 on the 12th lies outside.
        for (const auto& t : times) {
            THLDBParams p = THLDBParams::Texts({{"nr", Id(t.N)}, {"p", t.Project}, {"u", kMe}});
            p.SetDateTime("f", EncodeDateTime(2026, 3, t.Day, 9, 0, 0));
            p.SetDateTime("t", EncodeDateTime(2026, 3, t.Day, 10, 0, 0));
            p.Add("s", Variant(t.State));
            Exec("insert into times (times_nr, project_nr, user_nr, fromtime, tilltime, minutesneeded, state, "
                 "creator_nr) values (:nr, :p, :u, :f, :t, 60, :s, :u)",
                 p);
        }
        Commit();
        C()->HLUserNr = kMe;
        // The right to edit other users' items is left out here, because one test first needs the
        // locked state and grants it later.
        fUser = LoginWithOwnRights(*C(), kMe,
                                   {hlrights::ViewProjectItems, hlrights::EditProjectItem, hlrights::NewProjectItem});
    }
    void TearDown() override {
        HLSetDialogInteraction(nullptr);
        PatchlevelDatabase::TearDown();
    }
    // Each call gives an independent presenter with the fixed day, 19 as the proposed tax rate and
    // 1031 as the currency without a project. The day is read through the fixture, so a presenter
    // must not outlive it.
    std::unique_ptr<THLProjectItemEditPresenter> Presenter() {
        return std::make_unique<THLProjectItemEditPresenter>(
            *C(), fUser, [this] { return kToday; }, 19, 1031);
    }
    std::shared_ptr<TScriptedDialogs> Answer(int answer) {
        auto d = std::make_shared<TScriptedDialogs>(answer);
        HLSetDialogInteraction(d);
        return d;
    }
    // Lists the entries that belong to the item in the given state, ascending and each followed by
    // a blank, such as "41 42 ". Just the five entries of the setup are looked at; a sixth would
    // need a longer loop.
    std::string TimesOf(const std::string& item, int state) {
        THLDBParams p = THLDBParams::Texts({{"i", item}});
        p.Add("s", Variant(state));
        std::string out;
        for (int n = 41; n <= 45; ++n) {
            p.Add("nr", Variant(Id(n)));
            if (Count("select count(*) from times where times_nr = :nr and projectitem_nr = :i and state = :s", p))
                out += std::to_string(n) + " ";
        }
        return out;
    }
    THLUserContext fUser;
};

TEST_P(ProjectItemEditDB, ANewItemItsTemplatesAndTotals) {
    if (IsSkipped()) GTEST_SKIP();
    auto p = Presenter();
    THLProjectItemEditArgs args;
    ASSERT_TRUE(p->Open(args));
    // Open writes the key of the new item back into the arguments; other tests use it to find the
    // saved row.
    EXPECT_FALSE(args.ProjectItem_Nr.empty());
    EXPECT_EQ(p->Title(), "Leistung erfassen");
    EXPECT_EQ(p->Date, kToday);
    EXPECT_EQ(p->Quantity, 1);
    EXPECT_EQ(p->Vat, 19);
    EXPECT_EQ(p->CurrencyLcid, 1031) << "the system currency without project";
    // A name alone does not allow saving; the project is the second condition.
    p->Name = "Montage";
    EXPECT_FALSE(p->SaveEnabled()) << "no project";
    p->ProjectNr = kProject;
    p->ProjectChanged();
    EXPECT_TRUE(p->SaveEnabled());

    // The project has to be set before the template, since this template takes its price from the
    // project: 1500 instead of its own 10.
    p->ApplyTemplate(kHLCatalogFlatRateItem);
    EXPECT_EQ(p->Accountable, Currency::FromInt(1500)) << "the project's flat-rate price";
    EXPECT_EQ(p->Vat, 19);
    // With the percent unit the quantity is a share of the price: 50 percent of 200 gives 100, not
    // 50 times 200.
    p->Quantity = 50;
    p->UnitNr = kHLItemUnitPercent;
    p->Accountable = Currency::FromInt(200);
    EXPECT_EQ(p->TotalAccountable(), Currency::FromInt(100));

    // A project together with a start and an end date makes the new item a billing-period item,
    // which is counted in hours.
    THLProjectItemEditArgs period;
    period.Project_Nr = kProject;
    period.RangeFrom = EncodeDate(2026, 3, 9);
    period.RangeTill = EncodeDate(2026, 3, 10);
    auto b = Presenter();
    ASSERT_TRUE(b->Open(period));
    EXPECT_TRUE(b->IsBillingPeriod());
    EXPECT_EQ(b->UnitNr, kHLItemUnitHours);
    THLProjectItemPeriodSums sums;
    // 90 minutes are 1.5 hours, so a total of 150 gives a unit price of 100.
    sums.Minutes = 90;
    sums.TotalExtern = Currency::FromInt(150);
    b->TakePeriodSums(sums);
    EXPECT_EQ(b->UnitAccountable(), Currency::FromInt(100)) << "the total divided by the hours";
}

TEST_P(ProjectItemEditDB, SavingChecksTheCurrencyAndTheBilledProject) {
    if (IsSkipped()) GTEST_SKIP();
    auto p = Presenter();
    THLProjectItemEditArgs args;
    args.Project_Nr = kProject;
    ASSERT_TRUE(p->Open(args));
    p->Name = "Montage";
    // Any currency other than the project's serves here. Answering No keeps the item unsaved and
    // asks for the focus on the currency field.
    p->CurrencyLcid = 2057;
    auto no = Answer(HLDialogIdNo);
    EXPECT_FALSE(p->Save());
    EXPECT_TRUE(p->FocusCurrency);
    ASSERT_EQ(no->Texts.size(), 1u);
    EXPECT_EQ(no->Texts.front().rfind("Die ausgewählte Währung", 0), 0u) << no->Texts.front();

    // Back to the project's currency, so the next refusal can only come from the state of the
    // project.
    p->CurrencyLcid = p->ProjectCurrency();
    THLDBParams billed = THLDBParams::Texts({{"p", kProject}});
    // The presenter is already open when the project becomes billed. The refusal therefore shows
    // that saving looks at the current state and not at the one found on opening.
    Exec("update projects set state = 5 where project_nr = :p", billed);
    Commit();
    auto info = Answer(HLDialogIdOK);
    EXPECT_FALSE(p->Save());
    ASSERT_EQ(info->Texts.size(), 1u);
    EXPECT_EQ(info->Texts.front(), "Sie können keine neuen Leistungen für bereits abgerechnete Projekte erstellen.");
    Exec("update projects set state = 0 where project_nr = :p", billed);
    Commit();
    // The same presenter saves after two refusals, so a refused save must leave it usable and the
    // item still new.
    ASSERT_TRUE(p->Save());
    EXPECT_FALSE(p->IsNew());
    EXPECT_EQ(p->Title(), "Leistung bearbeiten");

    // Someone else's item, and an archived one, stay read-only.
    THLDBParams other = THLDBParams::Texts({{"i", args.ProjectItem_Nr}, {"u", kOther}});
    // The creator is changed directly in the table, which turns the item just saved into one of
    // the other user.
    Exec("update projectitems set creator_nr = :u where projectitem_nr = :i", other);
    Commit();
    auto q = Presenter();
    THLProjectItemEditArgs again;
    again.ProjectItem_Nr = args.ProjectItem_Nr;
    ASSERT_TRUE(q->Open(again));
    EXPECT_TRUE(q->OthersItemLocked());
    EXPECT_FALSE(q->Editable());
    // The presenter is not opened again before it becomes editable: the right is looked up when
    // asked for, not fixed on opening.
    GrantAndLogIn(*C(), fUser, {hlrights::EditOtherUsersProjectItems});
    EXPECT_TRUE(q->Editable());
    // The other user's key is used merely as a value that is not null. The right granted above
    // still holds, so the archive must outweigh it.
    Exec("update projectitems set bookingarchive_nr = :u where projectitem_nr = :i", other);
    Commit();
    ASSERT_TRUE(q->Open(again));
    EXPECT_TRUE(q->IsArchived());
    EXPECT_FALSE(q->Editable()) << "fixed in a booking archive";
}

TEST_P(ProjectItemEditDB, TheBillingPeriodsTimeEntries) {
    if (IsSkipped()) GTEST_SKIP();
    // The two columns show the same entries before and after marking: answering Yes moves 41 and
    // 42 from state 0 to state 2. In the last case the billed entry 44 is assigned as well and
    // keeps its state, so it appears under state 2 although the answer is No. Entry 42 shows that
    // the subproject is included.
    const struct {
        const char* Name;
        bool OpenOnly;
        int Answer;
        const char* Assigned0; // state 0 afterwards
        const char* Assigned2; // state 2 afterwards
    } cases[] = {
        {"open ones, not marked", true, HLDialogIdNo, "41 42 ", ""},
        {"open ones, marked billed", true, HLDialogIdYes, "", "41 42 "},
        {"all but those not to be billed", false, HLDialogIdNo, "41 42 ", "44 "},
    };
    for (const auto& c : cases) {
        // Undoes the previous case, which left entries assigned and perhaps billed. 43 and 44 are
        // spared because their states are part of the setup.
        Exec("update times set projectitem_nr = null, state = 0 where times_nr <> :a and times_nr <> :b",
             THLDBParams::Texts({{"a", Id(43)}, {"b", Id(44)}}));
        // 44 has its own reset, since it must return to billed but without an item.
        Exec("update times set state = 2, projectitem_nr = null where times_nr = :b",
             THLDBParams::Texts({{"b", Id(44)}}));
        Commit();
        auto p = Presenter();
        THLProjectItemEditArgs args;
        args.Project_Nr = kProject;
        args.RangeFrom = EncodeDate(2026, 3, 9);
        args.RangeTill = EncodeDate(2026, 3, 10);
        ASSERT_TRUE(p->Open(args));
        p->Name = "Abrechnung März";
        p->OpenOnly = c.OpenOnly;
        auto dialogs = Answer(c.Answer);
        ASSERT_TRUE(p->Save()) << c.Name;
        EXPECT_EQ(TimesOf(args.ProjectItem_Nr, 0), c.Assigned0) << c.Name;
        EXPECT_EQ(TimesOf(args.ProjectItem_Nr, 2), c.Assigned2) << c.Name;
        EXPECT_EQ(TimesOf(args.ProjectItem_Nr, 1), "") << "never those not to be billed";
    }
}

TEST_P(ProjectItemEditDB, AnItemAddedToTheCatalogue) {
    if (IsSkipped()) GTEST_SKIP();
    // The condition is put into the statement as text, so it has to be a piece of SQL written in
    // the test.
    const auto templates = [this](const char* where) {
        return Count(std::string("select count(*) from catalogitems where itemname = 'Montage' and ") + where);
    };
    // The order matters, because each case finds what the earlier ones left: the first writes the
    // template, the second replaces it, and the third keeps it. Exactly one with storniert null
    // remains each time.
    const struct {
        const char* Name;
        int Answer;
        bool Written;
        int Active; // templates named so afterwards
    } cases[] = {
        {"a new name", HLDialogIdYes, true, 1},
        {"the name exists, replaced", HLDialogIdYes, true, 1},
        {"the name exists, kept", HLDialogIdNo, false, 1},
    };
    for (const auto& c : cases) {
        auto p = Presenter();
        THLProjectItemEditArgs args;
        args.Project_Nr = kProject;
        ASSERT_TRUE(p->Open(args));
        // The blanks around the name must be gone in the catalogue, as the count looks for the
        // bare name.
        p->Name = " Montage ";
        p->Quantity = 50;
        p->UnitNr = kHLItemUnitPercent;
        p->Payable = Currency::FromInt(100);
        p->Accountable = Currency::FromInt(200);
        auto dialogs = Answer(c.Answer);
        const std::string nr = p->AddToCatalog();
        EXPECT_EQ(!nr.empty(), c.Written) << c.Name;
        EXPECT_EQ(templates("storniert is null"), c.Active) << c.Name;
        if (!nr.empty()) {
            THLDBParams n = THLDBParams::Texts({{"nr", nr}});
            n.Add("vk", Variant(Currency::FromInt(200)));
            // The total of this item is 50 percent of 200, thus 100, but the template has to keep
            // the unit price of 200 with the quantity of 50.
            EXPECT_EQ(Count("select count(*) from catalogitems where catalogitem_nr = :nr and quantity = 50 and "
                            "price_accountable = :vk and itemnumber > 0",
                            n),
                      1)
                << "the unit prices, the next number";
        }
    }
}

// "Speichern && Neu": the saved item stays, the next one is new, of the same project, user and date, preset with the
// template just used; the user fields are saved with the item.
TEST_P(ProjectItemEditDB, SaveAndNewStartsTheNextItemWithTheTemplate) {
    if (IsSkipped()) GTEST_SKIP();
    auto p = Presenter();
    THLProjectItemEditArgs args;
    args.Project_Nr = kProject;
    args.User_Nr = kMe;
    args.ItemDate = EncodeDate(2026, 3, 9);
    ASSERT_TRUE(p->Open(args));
    p->ApplyTemplate(kHLCatalogFlatRateItem);
    p->Name = "Pauschale";
    // The array counts from 0 and the columns from 1, so index 1 is stored in userdefined2.
    p->Userdefined[1] = "A-17";
    ASSERT_TRUE(p->Save());
    // Taken before StartNew, which replaces the record and its key.
    const std::string first = p->Record().projectitem_nr;
    THLDBParams f = THLDBParams::Texts({{"nr", first}});
    EXPECT_EQ(Count("select count(*) from projectitems where projectitem_nr = :nr and userdefined2 = 'A-17'", f), 1);
    p->StartNew();
    EXPECT_TRUE(p->IsNew());
    EXPECT_NE(p->Record().projectitem_nr, first);
    EXPECT_EQ(p->ProjectNr, kProject);
    EXPECT_EQ(p->UserNr, kMe);
    EXPECT_EQ(p->Date, EncodeDate(2026, 3, 9));
    EXPECT_EQ(p->TemplateNr, kHLCatalogFlatRateItem);
    // The price is the project's again, so the new item already had its project when the template
    // was applied.
    EXPECT_EQ(p->Accountable, Currency::FromInt(1500)) << "the template applied again";
    EXPECT_EQ(p->Userdefined[1], "");
    p->Name = "Pauschale 2";
    ASSERT_TRUE(p->Save());
    // The second save must add a row under its own key instead of overwriting the first.
    EXPECT_EQ(Count("select count(*) from projectitems where projectitem_nr = :nr", f), 1) << "the first one kept";
}

// A new billing-period item sums the open time entries of its project with the subproject in the period, priced by
// the project, and proposes the name of the period and the project.
TEST_P(ProjectItemEditDB, ANewBillingPeriodItemSumsItsTimeEntries) {
    if (IsSkipped()) GTEST_SKIP();
    THLDBParams rate = THLDBParams::Texts({{"m", kProject}, {"s", kSub}});
    rate.Add("rate", Variant(Currency::FromInt(90)));
    Exec("update projects set accountmode = 2, getpricefrom = 0, billingunit = 60, priceperbillingunit = :rate where "
         "project_nr = :m or project_nr = :s",
         rate);
    // The setup leaves itemdate empty, so it is filled from the start time before the period is
    // summed.
    Exec("update times set itemdate = fromtime", THLDBParams());
    Commit();
    // The main project bills a flat rate (its entries count no price); the subproject by the hour.
    const struct {
        // The 10th alone holds just the open entry 42, 60 minutes; from the 9th on, 41 joins it
        // for 120. A period of one day is named by a single date, a longer one by both.
        int FromDay, TillDay, Minutes;
        std::string Name;
    } cases[] = {
        {10, 10, 60, DateToStr(EncodeDate(2026, 3, 10)) + " | Wartung"},
        {9, 10, 120, DateToStr(EncodeDate(2026, 3, 9)) + " - " + DateToStr(EncodeDate(2026, 3, 10)) + " | Wartung"},
    };
    for (const auto& c : cases) {
        auto p = Presenter();
        THLProjectItemEditArgs args;
        args.Project_Nr = kProject;
        args.RangeFrom = EncodeDate(2026, 3, c.FromDay);
        args.RangeTill = EncodeDate(2026, 3, c.TillDay);
        args.FromDateRange = true;
        ASSERT_TRUE(p->Open(args));
        ASSERT_TRUE(p->IsBillingPeriod());
        // The sums have to be taken before the minutes, the name and the prices are compared.
        p->SumPeriod();
        EXPECT_EQ(p->Minutes, c.Minutes)
            << "the subproject's entry with; not the one not to be billed nor the billed one";
        EXPECT_EQ(p->Name, c.Name);
        EXPECT_EQ(p->TotalAccountable(), Currency::FromInt(90)) << "the subproject's hour";
        // The total stays at 90 in both cases, so the hourly price falls with the minutes: 90 × 60
        // / 60 = 90 and 90 × 60 / 120 = 45. The division is in whole numbers, so a new case needs
        // minutes that divide 5400 evenly.
        EXPECT_EQ(p->PricePerHourExtern, Currency::FromInt(90 * 60 / c.Minutes));
    }
}

} // namespace hl::test::prices
