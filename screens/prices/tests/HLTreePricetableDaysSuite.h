/*
 * Runs the day entries through their binding, their commands and their report on rows that SetUp
 * inserts. A read turns the rows of the version into tree nodes that carry the cell texts and a
 * TPricetableDayRec with the overlap flag; Rows joins both into one line for the comparisons.
 * Edits and deletes reach the tree as well as the table, so the tests look at both, with Rows or
 * Find for the one and Stored or Count for the other. Within a test the steps depend on one
 * another: the times set by one edit decide the marking after the next.
 */
#pragma once
// The day entry list on a database at the program's level: the entries of the version (not deleted, with their
// creator, by the status filter) in weekday order with their cells and the overlap marking, an edit in place that
// is written at once and one that is refused, a new entry and a delete. One test file per kind instantiates the
// suite.
#include "data/HLConfigSys.h"
#include "screens/prices/HLPricesPrint.h"
#include "screens/prices/HLPricetableDaysCommands.h"
#include "screens/prices/HLTreePricetableDays.h"

#include "core/HLDateTime.h"
#include "data/HLDBRightNames.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "reporting/engine/HLRPRender.h"
#include "reporting/engine/tests/HLRPTestTools.h"
#include "screens/prices/tests/HLPricesListFixture.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace hl::test::prices {

using patchlevel::Id;

class PricetableDaysDB : public PricetableRowsDB<THLPricetableDaysBinding> {
protected:
    const std::string kOtherVersion = Id(41);
    // kOld is deleted and kElsewhere belongs to another version; they would show up in a list that
    // left out one of its conditions. Weekday 0 stands for holidays and 1 to 7 for Monday to
    // Sunday. The times of kHoliday, from 0 to 0, are the whole day.
    const std::string kEvening = Id(51), kWednesday = Id(52), kDay = Id(53), kHoliday = Id(54), kOld = Id(55),
                      kElsewhere = Id(56);

    PricetableDaysDB() : PricetableRowsDB("pricetabledays", "pricetableday_nr") {}
    void SetUp() override {
        if (!SetUpWithCreator()) return;
        const struct {
            std::string Nr, Version;
            int From, Till;
            double FromHour, TillHour, Factor;
            int Active;
            bool Deleted;
        } days[] = {
            {kEvening, kVersion, 1, 5, 18, 22, 1.5, 1, false}, {kWednesday, kVersion, 3, 3, 20, 23, 2, 1, false},
            {kDay, kVersion, 1, 5, 6, 18, 1, 1, false},        {kHoliday, kVersion, 0, 0, 0, 0, 2, 0, false},
            {kOld, kVersion, 6, 7, 0, 0, 3, 1, true},          {kElsewhere, kOtherVersion, 1, 7, 0, 0, 1, 1, false},
        };
        for (const auto& d : days) {
            THLDBParams p;
            p.Add("nr", Variant(d.Nr));
            p.Add("v", Variant(d.Version));
            p.Add("f", Variant(d.From));
            p.Add("t", Variant(d.Till));
            // Times are stored as fractions of a day, so 18 hours become 0.75 and 6 hours 0.25.
            p.SetDateTime("ft", d.FromHour / 24.0);
            p.SetDateTime("tt", d.TillHour / 24.0);
            p.Add("x", Variant(d.Factor));
            p.Add("a", Variant(d.Active));
            p.Add("u", Variant(kMe));
            if (d.Deleted)
                p.SetDateTime("st", EncodeDate(2026, 1, 2));
            else
                p.Add("st", Variant());
            p.SetDateTime("c", EncodeDate(2026, 1, 5));
            Exec("insert into pricetabledays (pricetableday_nr, pricetable_nr, weekday_start, weekday_end, "
                 "date_fromtime, date_tilltime, factor, active, creator_nr, date_created, storniert) values (:nr, :v, "
                 ":f, :t, :ft, :tt, :x, :a, :u, :c, :st)",
                 p);
        }
        Commit();
        AttachList();
    }
    // The rows: the cells joined by "|", "!" after an overlapping row.
    std::vector<std::string> Rows() {
        std::vector<std::string> out;
        for (const auto& child : fCore.Nodes().Root().Children) {
            std::string line;
            for (const std::string& v : child->Values) line += (line.empty() ? "" : "|") + v;
            // any_cast on a pointer gives null instead of throwing when the node holds another
            // type; such a row is listed without the mark.
            const auto* r = std::any_cast<TPricetableDayRec>(&child->Record);
            out.push_back(line + (r && r->isoverlapping ? " !" : ""));
        }
        return out;
    }
};

TEST_P(PricetableDaysDB, TheEntriesOfTheVersionByTheFilter) {
    if (IsSkipped()) GTEST_SKIP();
    // Sorted by the first weekday, then the from-time: the holiday with 0, two rows from Monday at
    // 06:00 and 18:00, then Wednesday. Wednesday from 20:00 to 23:00 cuts into the evening entry,
    // which ends at 22:00, and only the Wednesday row is marked. Day and evening meet at 18:00
    // without overlapping.
    const struct {
        const char* Name;
        THLPricetableDaysFilterStatus Status;
        std::vector<std::string> Rows;
    } cases[] = {
        {"all, by weekday and from-time, a range inside another marked",
         hlfspgAll,
         {"Feiertag|Feiertag|00:00|24:00|2,00|N|05.01.2026", "Mo.|Fr.|06:00|18:00|1,00|J|05.01.2026",
          "Mo.|Fr.|18:00|22:00|1,50|J|05.01.2026", "Mi.|Mi.|20:00|23:00|2,00|J|05.01.2026 !"}},
        {"active only",
         hlfspgActiveOnly,
         {"Mo.|Fr.|06:00|18:00|1,00|J|05.01.2026", "Mo.|Fr.|18:00|22:00|1,50|J|05.01.2026",
          "Mi.|Mi.|20:00|23:00|2,00|J|05.01.2026 !"}},
        {"inactive only", hlfspgInactiveOnly, {"Feiertag|Feiertag|00:00|24:00|2,00|N|05.01.2026"}},
    };
    for (const auto& c : cases) {
        fBinding.FilterStatus = c.Status;
        ASSERT_TRUE(fCore.Read()) << c.Name;
        EXPECT_EQ(Rows(), c.Rows) << c.Name;
    }
}

TEST_P(PricetableDaysDB, EditsInPlaceNewEntriesAndDeletes) {
    if (IsSkipped()) GTEST_SKIP();
    ASSERT_TRUE(fCore.Read());
    // A factor of 0 is refused too, not just one below it, and the stored 1 stays.
    EXPECT_FALSE(fBinding.AcceptCellText(fCore, kDay, hlptdcFactor, "0"));
    EXPECT_EQ(fBinding.Message, "Sie können hier keinen negativen Faktor eingeben.");
    EXPECT_EQ(Stored(kDay, "factor"), "1");
    EXPECT_FALSE(fBinding.AcceptCellText(fCore, kHoliday, hlptdcFactor, "3")) << "holiday rows are read-only";

    // The Wednesday entry moves to the morning: it no longer overlaps the evening.
    ASSERT_TRUE(fBinding.AcceptCellText(fCore, kWednesday, hlptdcFromTime, "08:00"));
    ASSERT_TRUE(fBinding.AcceptCellText(fCore, kWednesday, hlptdcTillTime, "10:00"));
    // The new times fall into the Monday to Friday entry from 06:00 to 18:00, so the mark is
    // worked out again after an edit and is not tied to the evening entry.
    EXPECT_EQ(Rows().back(), "Mi.|Mi.|08:00|10:00|2,00|J|05.01.2026 !") << "it lies inside the day entry now";
    // The row still ends on Mi. when its start goes to Sa., and that step has to be accepted;
    // otherwise a range could not be moved cell by cell.
    ASSERT_TRUE(fBinding.AcceptCellText(fCore, kWednesday, hlptdcWeekdayStart, "Sa."));
    ASSERT_TRUE(fBinding.AcceptCellText(fCore, kWednesday, hlptdcWeekdayEnd, "So."));
    // kOld covers the same weekend around the clock, but a deleted row does not count, nor does
    // kElsewhere, which runs through the whole week in another version.
    EXPECT_EQ(Rows().back(), "Sa.|So.|08:00|10:00|2,00|J|05.01.2026") << "a weekend entry overlaps nothing";
    EXPECT_EQ(Stored(kWednesday, "weekday_start"), "6");
    ASSERT_TRUE(fBinding.AcceptCellText(fCore, kEvening, hlptdcTillTime, "24:00"));
    THLDBParams zero;
    zero.Add("nr", Variant(kEvening));
    zero.SetDateTime("zero", 0);
    // 24:00 is stored as 0, just like 00:00. The column tells them apart, since a till time of 0
    // can only mean the end of the day.
    EXPECT_EQ(Count("select count(*) from pricetabledays where pricetableday_nr = :nr and date_tilltime = :zero", zero),
              1)
        << "the end of the day is kept as 0";
    // This read goes back to the table, so the stored 0 has to be turned into 24:00 again and is
    // not just the text typed before.
    ASSERT_TRUE(fCore.Read());
    EXPECT_EQ(Rows()[2], "Mo.|Fr.|18:00|24:00|1,50|J|05.01.2026") << "and read as 24:00";

    const std::string added = fBinding.NewEntry(fCore);
    ASSERT_FALSE(added.empty());
    EXPECT_EQ(fCore.FocusedKey(), added);
    const THLTreeNode* node = fCore.Nodes().Find(added);
    ASSERT_NE(node, nullptr);
    // The defaults of a new entry: Monday to Friday, the whole day, factor 1 and active. The
    // seventh cell, the creation date, is not compared.
    EXPECT_EQ(node->Values[0] + "|" + node->Values[1] + "|" + node->Values[2] + "|" + node->Values[3] + "|" +
                  node->Values[4] + "|" + node->Values[5],
              "Mo.|Fr.|00:00|24:00|1,00|J");
    EXPECT_EQ(Stored(added, "creator_nr"), kMe);

    ASSERT_TRUE(fBinding.DeleteEntry(fCore, added));
    EXPECT_EQ(fCore.Nodes().Find(added), nullptr);
    EXPECT_NE(Stored(added, "storniert"), "<null>");
    // The row exists in the table, but the delete goes by what the list holds and gives false.
    EXPECT_FALSE(fBinding.DeleteEntry(fCore, kElsewhere)) << "an entry of another version is not listed";
}

TEST_P(PricetableDaysDB, TheCommandsWithTheirRulesAndTheDeleteQuestion) {
    if (IsSkipped()) GTEST_SKIP();
    // The lambda captures rights by reference: the delete right inserted further down counts for
    // the commands already built.
    std::set<std::string> rights = {hlrights::NewPricetables};
    fCore.Commands = HLPricetableDaysCommands(fBinding, [&](const std::string& r) { return rights.count(r) != 0; });
    ASSERT_TRUE(fCore.Read());
    const THLListCommand* add = fCore.FindCommand(pmcptdNew);
    const THLListCommand* del = fCore.FindCommand(pmcptdDelete);
    ASSERT_TRUE(add && del);
    EXPECT_TRUE(fCore.CommandEnabled(*add));
    EXPECT_FALSE(fCore.CommandEnabled(*del)) << "no delete right";
    rights.insert(hlrights::DeletePricetables);
    // The delete works on the focused row, so the focus is set before the command is asked and
    // run.
    fCore.SetFocusedKey(kDay);
    EXPECT_TRUE(fCore.CommandEnabled(*del));
    // Both rights are granted at this point, so it is ReadOnly alone that takes the two commands
    // out of sight.
    fBinding.ReadOnly = true;
    EXPECT_FALSE(fCore.CommandVisible(*add) || fCore.CommandVisible(*del)) << "a read-only list";
    fBinding.ReadOnly = false;

    auto dialogs = std::make_shared<TScriptedDialogs>(HLDialogIdNo);
    HLSetDialogInteraction(dialogs);
    fCore.ExecuteCommand(pmcptdDelete);
    ASSERT_EQ(dialogs->Texts.size(), 1u);
    // Only the start of the question is compared, up to the quote before the description of the
    // entry.
    EXPECT_EQ(dialogs->Texts.front().rfind("Wollen Sie den Tagesfaktor\r\n\r\n\"", 0), 0u) << dialogs->Texts.front();
    EXPECT_NE(fCore.Nodes().Find(kDay), nullptr) << "No keeps the entry";
    HLSetDialogInteraction(std::make_shared<TScriptedDialogs>(HLDialogIdYes));
    fCore.ExecuteCommand(pmcptdDelete);
    HLSetDialogInteraction(nullptr);
    EXPECT_EQ(fCore.Nodes().Find(kDay), nullptr);
    EXPECT_NE(Stored(kDay, "storniert"), "<null>");

    fCore.ExecuteCommand(pmcptdFilterStatusInactiveOnly);
    EXPECT_EQ(Rows(), std::vector<std::string>{"Feiertag|Feiertag|00:00|24:00|2,00|N|05.01.2026"});
    EXPECT_TRUE(fCore.FindCommand(pmcptdFilterStatusInactiveOnly)->Checked(fCore));
    fCore.ExecuteCommand(pmcptdNew);
    THLDBParams version;
    version.Add("v", Variant(kVersion));
    // Evening, Wednesday and holiday are left, and the new entry makes four. The count goes to the
    // table, so the filter for inactive entries that is still set in the list has no part in it.
    EXPECT_EQ(Count("select count(*) from pricetabledays where pricetable_nr = :v and storniert is null", version), 4)
        << "three left after the delete and the new one";
}

TEST_P(PricetableDaysDB, ThePrintedListInTheListsOrderWithoutTheCreationDate) {
    if (IsSkipped()) GTEST_SKIP();
    ASSERT_TRUE(fCore.Read());
    const std::vector<TPricetableDayRec> rows = HLPricetableDaysPrintRows(fCore);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows.front().Pricetableday_Nr, kHoliday);
    // The creation date is asked for here and still may not appear on paper: the report drops that
    // column itself.
    const std::vector<int> all = {hlptdcWeekdayStart, hlptdcWeekdayEnd, hlptdcFromTime,   hlptdcTillTime,
                                  hlptdcFactor,       hlptdcActive,     hlptdcDateCreated};
    std::unique_ptr<THLReport> report =
        HLPricetableDaysBuildReport(all, HLPricetableDaysPrintDataset(rows), HLFRSettingsOf(SysConfiguration));
    ASSERT_TRUE(report);
    EXPECT_EQ(report->Template().Name, "PricetableDays");
    test::TempDir dir("hlpricetabledaysprint");
    ASSERT_TRUE(HLRPExportPDF(report->Prepare(), dir / "days.pdf", {"Tagesfaktoren", " "}));
    const std::string pdf = test::Shell("pdftotext -layout '" + (dir / "days.pdf") + "' - 2>/dev/null");
    for (const char* expected :
         {"Tagesfaktoren", "Tag von", "Tag bis", "Faktor", "Aktiv", "Feiertag", "Mi.", "18:00", "24:00", "1,50", "N"})
        EXPECT_NE(pdf.find(expected), std::string::npos) << expected << "\n" << pdf;
    EXPECT_EQ(pdf.find("Erstellt am"), std::string::npos) << pdf;
    EXPECT_EQ(pdf.find("05.01.2026"), std::string::npos) << "the creation date is not printed";
    // Only the visible columns, in the list's order.
    const std::string text =
        HLPricetableDaysBuildReport({hlptdcFactor, hlptdcWeekdayStart}, HLPricetableDaysPrintDataset(rows),
                                    HLFRSettingsOf(SysConfiguration))
            ->Prepare()
            .PlainText();
    // Faktor was given first and must be printed first, though the list has it behind Tag von. A
    // title Tagesfaktoren would be no hit, as find tells upper from lower case.
    EXPECT_LT(text.find("Faktor"), text.find("Tag von")) << text;
    EXPECT_EQ(text.find("Tag bis"), std::string::npos) << text;
    // Without rows the result is null, so a caller has to test the report before preparing it.
    EXPECT_FALSE(HLPricetableDaysBuildReport(all, HLPricetableDaysPrintDataset({}), HLFRSettingsOf(SysConfiguration)))
        << "nothing to print";
}

} // namespace hl::test::prices
