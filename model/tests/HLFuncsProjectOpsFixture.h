/*
 * Puts project and quote rows straight into the tables and reads single columns back, so tests
 * judge the project operations by what is stored as well as by what they return.
 */
#pragma once
// The time-measurement database with the project-creating and -deleting rights, the operations' context and rows
// for the project operations (sub-projects, quote items).
#include "data/HLDBRightNames.h"
#include "model/HLFuncsProjectOps.h"
#include "model/tests/HLFuncsTimeMeasureFixture.h"
#include "tests/support/HLTestDataBuilder.h"

namespace hl::test::timemeasure {

const std::string kMain2 = Id(60), kQuote = Id(70), kInvoice = Id(71);

class ProjectOps : public TimeMeasure {
protected:
    void SetUp() override {
        TimeMeasure::SetUp();
        // A skip or a fatal failure in the base set-up merely returns from that function, so it
        // has to be asked for here before the database is used.
        if (IsSkipped() || HasFatalFailure()) return;
        Grant({hlrights::CreateProject, hlrights::DeleteProject});
    }
    // Built anew at each use, so Sys() is asked again after a test has changed the settings.
    THLOpsContext Ops() { return THLOpsContext{*C(), fMe, Sys(), nullptr}; }
    // Table and column go into the SQL text as they stand, the number is bound. A cancelled row
    // and a missing one both count 0.
    int Live(const std::string& table, const std::string& column, const std::string& nr) {
        return Count("select count(*) from " + table + " where " + column + " = :n and storniert is null",
                     P({{"n", Variant(nr)}}));
    }
    std::string ProjectText(const std::string& column, const std::string& nr) {
        return Text("select " + column + " from projects where project_nr = :n", P({{"n", Variant(nr)}}));
    }
    int ProjectInt(const std::string& column, const std::string& nr) {
        return Count("select " + column + " from projects where project_nr = :n", P({{"n", Variant(nr)}}));
    }
    // Writes the order directly, so gaps and repeated numbers such as 0, 0 can be set up.
    void AddSub(const std::string& nr, const std::string& main, int order, const std::string& name = "Unter") {
        AddProject(nr, main, name);
        Exec("update projects set subprojectorder = :o, timeaccount = 1 where project_nr = :n",
             P({{"o", Variant(order)}, {"n", Variant(nr)}}));
    }
    // n gives both key and position: 3 becomes Id(703) at position 3, so it must not repeat within
    // a test.
    void AddQuoteItem(int n, int itemtype, const std::string& text, double total) {
        TDataBuilder(C())
            .Row("quoteitems", "quoteitem_nr")
            .Key(Id(700 + n))
            .Set({{"quote_nr", kQuote},
                  {"itemtext", text},
                  {"itemtype", itemtype},
                  {"total", Currency::FromDouble(total)},
                  {"orderpos", n},
                  {"comment", "Posten"}})
            .Insert();
    }
};

} // namespace hl::test::timemeasure
