/*
 * Drives the presenter behind the price table dialog without a window and checks the result in the
 * database. The fixture stores one user and two price tables, one valid today and one expired, and
 * the tests then open, fill and save a presenter as that user. Messages and questions go to a
 * scripted dialog that Answer installs and the tests read afterwards. That dialog and the price
 * cache are set through free functions and outlive a test, so the teardown resets both.
 */
#pragma once
// The price table dialog's rules on a database at the program's level: a new price table saved receives exactly
// one rate of the default price group, the name checks with their messages, the question before the pages of a
// new price table, and the price cache read again when the dialog closes. One test file per kind instantiates the
// suite.
#include "screens/prices/HLPricetableEdit.h"

#include "core/HLDateTime.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "funcs/HLFuncsUserContext.h"
#include "model/prices/HLPrices.h"
#include "tests/support/HLDBPatchlevelFixture.h"
#include "tests/support/HLTestDataBuilder.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestUserRights.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace hl::test::prices {

using patchlevel::Id;

class PricetableEditDB : public patchlevel::PatchlevelDatabase {
protected:
    // kOther and kOld are the keys of single versions (pricetable_nr); kOtherId and kOldId
    // identify the price table that a version belongs to (pricetable_id_nr).
    const std::string kMe = Id(1), kOther = Id(60), kOtherId = Id(61), kOld = Id(62), kOldId = Id(63);

    void SetUp() override {
        SetUpAtProgramLevel();
        // A skip or fatal failure inside the call above leaves just that function, so it has to be
        // asked for here before anything is inserted.
        if (IsSkipped() || HasFatalFailure()) return;
        TDataBuilder(C()).User().Key(kMe).FirstName("Anna").LastName("Alt").Insert();
        const TDateTime today = Date();
        // The validity is counted from the current day, so the rows do not age: "Stammkunden" runs
        // from 30 days ago to 30 days ahead, "Altpreise" ended two days ago. The name checks
        // depend on this difference.
        const struct {
            std::string Nr, Id, Name;
            TDateTime From, To;
        } tables[] = {{kOther, kOtherId, "Stammkunden", today - 30, today + 30},
                      {kOld, kOldId, "Altpreise", today - 60, today - 2}};
        for (const auto& t : tables) {
            THLDBParams p = THLDBParams::Texts({{"nr", t.Nr}, {"id", t.Id}, {"n", t.Name}, {"u", kMe}});
            p.SetDateTime("f", t.From);
            p.SetDateTime("t", t.To);
            Exec("insert into pricetables (pricetable_nr, pricetable_id_nr, pricetablename, active, date_valid_from, "
                 "date_valid_to, creator_nr, lastchange) values (:nr, :id, :n, 1, :f, :t, :u, :f)",
                 p);
        }
        Commit();
        C()->HLUserNr = kMe;
        // The view and edit rights are enough for what the tests do, including saving a new price
        // table; the right for new ones is not granted.
        fUser = LoginWithOwnRights(*C(), kMe, {hlrights::ViewPricetables, hlrights::EditPricetables});
    }
    // Dialog and cache are reset while the fixture still stands; otherwise the next test could
    // find price tables of this one in the cache.
    void TearDown() override {
        HLSetDialogInteraction(nullptr);
        HLClearPricetables();
        PatchlevelDatabase::TearDown();
    }
    int Rates(const std::string& version) {
        THLDBParams p;
        p.Add("v", Variant(version));
        return Count("select count(*) from pricegrouprates where pricetable_nr = :v and storniert is null", p);
    }
    // Installs a new scripted dialog that gives this answer and returns the same object, so a test
    // can read what was shown. Each call starts with empty texts, and an object returned earlier
    // receives nothing more.
    std::shared_ptr<TScriptedDialogs> Answer(int answer) {
        auto dialogs = std::make_shared<TScriptedDialogs>(answer);
        HLSetDialogInteraction(dialogs);
        return dialogs;
    }
    THLUserContext fUser;
};

TEST_P(PricetableEditDB, ANewPriceTableReceivesOneDefaultRate) {
    if (IsSkipped()) GTEST_SKIP();
    THLPricetableEditPresenter p(*C(), fUser);
    std::string nr;
    // An empty key asks for a new price table, and Open writes the new key back into nr. The
    // queries below rely on that.
    ASSERT_TRUE(p.Open(nr));
    ASSERT_FALSE(nr.empty());
    EXPECT_TRUE(p.IsNew());
    EXPECT_EQ(p.Caption(), "Preisliste anlegen");
    EXPECT_TRUE(p.Active);
    EXPECT_FALSE(p.DayFactorsPageEnabled());
    EXPECT_NE(p.Record().pricetable_id_nr, nr) << "two new identifiers";
    p.Name = "Projektpreise";
    ASSERT_TRUE(p.Save());
    EXPECT_FALSE(p.IsNew());
    ASSERT_EQ(Rates(nr), 1);
    THLDBParams v;
    v.Add("v", Variant(nr));
    v.Add("g", Variant(std::string(kHLDefaultPricegroupNr)));
    // The default rate starts without prices, at 0 per unit and 0 per day, with a billing unit of
    // 60.
    EXPECT_EQ(Count("select count(*) from pricegrouprates where pricetable_nr = :v and pricegroup_nr = :g and "
                    "priceperunit = 0 and billingunit = 60 and priceperday = 0",
                    v),
              1);
    p.Comment = "neu";
    ASSERT_TRUE(p.Save());
    EXPECT_EQ(Rates(nr), 1) << "saving again inserts nothing more";
    EXPECT_EQ(Text("select lastchangeby_nr from pricetables where pricetable_nr = :v", v), kMe) << "the change is mine";

    // A second presenter reads the row from the database, so these checks see what was stored and
    // not what the first one still holds.
    THLPricetableEditPresenter again(*C(), fUser);
    ASSERT_TRUE(again.Open(nr));
    EXPECT_EQ(again.Caption(), "Preisliste bearbeiten");
    EXPECT_EQ(again.Name, "Projektpreise");
    EXPECT_FALSE(again.Changed());
    EXPECT_EQ(again.CancelCaption(), "Schließen");
    // One edited field is enough to turn the caption from closing into cancelling. It also opens
    // the day factors page before anything is saved.
    again.DayFactorsActive = true;
    EXPECT_TRUE(again.Changed());
    EXPECT_EQ(again.CancelCaption(), "Abbruch");
    EXPECT_TRUE(again.DayFactorsPageEnabled());
    std::string missing = Id(99);
    EXPECT_FALSE(THLPricetableEditPresenter(*C(), fUser).Open(missing)) << "a version that cannot be read";
}

TEST_P(PricetableEditDB, TheNameChecks) {
    if (IsSkipped()) GTEST_SKIP();
    // The cases share one database, and a saved name stays for those after it. "Stammkunden" is
    // refused for another price table but allowed within its own; "Altpreise" is free because its
    // only holder has expired.
    const struct {
        const char* Name;
        bool SameId;         // a version of the price table "Stammkunden"
        const char* Message; // empty: saved
    } cases[] = {
        {"   ", false, "Bitte geben Sie erst eine Bezeichnung ein."},
        {"Stammkunden", false, "Eine Preisliste mit dem Namen \"Stammkunden\" existiert bereits."},
        {"Stammkunden", true, ""},
        {"Altpreise", false, ""},
        {"Sonderpreise", false, ""},
    };
    for (const auto& c : cases) {
        auto dialogs = Answer(HLDialogIdOK);
        THLPricetableEditPresenter p(*C(), fUser);
        std::string nr;
        ASSERT_TRUE(p.Open(nr));
        if (c.SameId) {
            // a second version of the same price table is saved through the record's identifier
            std::string other = kOther;
            // Opening again replaces the new record in the presenter by the stored one, whose
            // identifier then matches that of the name's holder.
            ASSERT_TRUE(p.Open(other));
        }
        p.Name = c.Name;
        EXPECT_EQ(p.Save(), !*c.Message) << c.Name;
        EXPECT_EQ(p.NameRefused, *c.Message != 0) << c.Name;
        if (*c.Message) {
            ASSERT_EQ(dialogs->Texts.size(), 1u) << c.Name;
            EXPECT_EQ(dialogs->Texts.front(), c.Message);
            // A name of blanks counts as missing input and gets the caption for a required field;
            // a name already taken gets the one for a failed check.
            EXPECT_EQ(dialogs->Captions.front(), std::string(c.Name).find_first_not_of(' ') == std::string::npos
                                                     ? "Pflichteingabe"
                                                     : "Eingabeprüfung");
        } else {
            EXPECT_TRUE(dialogs->Texts.empty()) << c.Name;
        }
    }
}

TEST_P(PricetableEditDB, ThePagesOfANewPriceTableAskToSaveIt) {
    if (IsSkipped()) GTEST_SKIP();
    THLPricetableEditPresenter p(*C(), fUser);
    std::string nr;
    ASSERT_TRUE(p.Open(nr));
    auto dialogs = Answer(HLDialogIdOK);
    // Without a name the question about saving is not reached: the one text shown is the request
    // for the name.
    EXPECT_FALSE(p.MayChangePage()) << "no name yet";
    ASSERT_EQ(dialogs->Texts.size(), 1u);
    EXPECT_EQ(dialogs->Texts.front(), "Bitte geben Sie erst eine Bezeichnung ein.");
    p.Name = "Wochenendpreise";
    dialogs = Answer(HLDialogIdNo);
    EXPECT_FALSE(p.MayChangePage());
    ASSERT_EQ(dialogs->Texts.size(), 1u);
    // Finding the text at position 0 compares just the beginning, so the rest of the question may
    // change.
    EXPECT_EQ(dialogs->Texts.front().rfind("Sie müssen die Preisliste erst speichern", 0), 0u);
    EXPECT_TRUE(p.IsNew()) << "No saves nothing";
    EXPECT_EQ(Rates(nr), 0);
    Answer(HLDialogIdYes);
    EXPECT_TRUE(p.MayChangePage());
    EXPECT_FALSE(p.IsNew());
    // The answer is No on purpose: had a question been asked, the change of page would have been
    // refused.
    dialogs = Answer(HLDialogIdNo);
    EXPECT_TRUE(p.MayChangePage()) << "a stored price table changes pages without a question";
    EXPECT_TRUE(dialogs->Texts.empty());
}

TEST_P(PricetableEditDB, ClosingReadsThePriceCacheAgain) {
    if (IsSkipped()) GTEST_SKIP();
    HLClearPricetables();
    THLPricetableEditPresenter p(*C(), fUser);
    std::string nr;
    ASSERT_TRUE(p.Open(nr));
    p.Name = "Neu";
    ASSERT_TRUE(p.Save());
    THLPricetableRef found;
    // The lookup must still miss after the save, so that the hit further down can only come from
    // what Closed does.
    EXPECT_FALSE(HLFindPricetable(p.Record().pricetable_id_nr, found, Date(), *C()));
    p.Closed();
    EXPECT_TRUE(HLFindPricetable(p.Record().pricetable_id_nr, found, Date(), *C())) << "every list sees the new prices";
    EXPECT_FALSE(THLPricetableEditPresenter::MayOpen(THLUserContext())) << "without the view right";
}

} // namespace hl::test::prices
