// labels: sqlite ui
// The quote dialog's output commands for users logged in as in the programs: the rights of their groups with the
// rights these imply, and the administrator flag that gives every right.
#include "screens/invoices/widgets/FormQuoteEdit.h"

#include "data/HLConfigSys.h"
#include "data/HLDBRightNames.h"
#include "model/invoices/HLInvoiceItemRows.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestProgramStartFixture.h"

#include <QToolButton>

#include <gtest/gtest.h>

#include <string>

namespace hl::test::quoterights {
namespace {

using patchlevel::Id;

class QuoteEditRights : public ProgramStartDatabase {
protected:
    void Rows(TDataBuilder& data) override {
        data.Client().Key(Id(5)).Name("Kunde").Number(7).Insert();
        data.Contact(Id(5)).Key(Id(6)).Name("Kontakt").Set("contacttype", 1).Insert();
        data.Quote(Id(5)).Key(Id(30)).Name("Dach").Set({{"contact_nr", Id(6)}, {"quotenumber", "AN-30"}}).Insert();
        data.Quote(Id(5)).Key(Id(31)).Name("Leer").Set({{"contact_nr", Id(6)}, {"quotenumber", "AN-31"}}).Insert();
        data.Row("quoteitems", "quoteitem_nr")
            .Key(Id(40))
            .Set({{"quote_nr", Id(30)},
                  {"itemtext", "Ziegel"},
                  {"itemtype", 0},
                  {"orderpos", 1},
                  {"itemunit_nr", kHLItemUnitHoursNr},
                  {"itemcategory_nr", kHLItemCategoryTimesNr}})
            .Insert();
        data.UserWithRights(Id(1), "leser", {hlrights::ViewQuotes});
        data.UserWithRights(Id(2), "drucker", {hlrights::ViewQuotes, hlrights::PrintQuotes});
        data.UserWithRights(Id(3), "chef", {}, true);
    }
};

// Preview, mail and PDF come with seeing quotes; printing on paper needs "Angebote drucken" (which the administrator
// flag gives as well); every output needs lines to print.
TEST_P(QuoteEditRights, TheOutputCommandsFollowTheRightsAndTheLines) {
    TInstalledDialogs<TQueuedDialogs> dialogs;
    const struct {
        std::string User;
        bool Print;
    } cases[] = {
        {Id(1), false},
        {Id(2), true},
        {Id(3), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.User);
        const THLDesktopContext context = fStart->Context(c.User);
        TfrmQuoteEdit form(*C(), context.User.Context(), *context.Settings.System);
        ASSERT_TRUE(form.OpenQuote(Id(30)));
        EXPECT_EQ(form.Presenter().Items.Count(), 1);
        EXPECT_EQ(form.btnPrint->isVisibleTo(&form), c.Print);
        for (QToolButton* b : {form.btnPreview, form.btnEmail, form.btnPDFExport}) {
            EXPECT_TRUE(b->isVisibleTo(&form)) << b->objectName().toStdString();
            EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
        }
        EXPECT_EQ(form.btnPDFExport->toolTip().toStdString(), "PDF-Export");
        EXPECT_EQ(form.btnPrint->text().toStdString(), "Drucken") << "no hot key";

        TfrmQuoteEdit empty(*C(), context.User.Context(), *context.Settings.System);
        ASSERT_TRUE(empty.OpenQuote(Id(31)));
        for (QToolButton* b : {empty.btnPrint, empty.btnPreview, empty.btnEmail, empty.btnPDFExport})
            EXPECT_FALSE(b->isEnabled()) << "no lines: " << b->objectName().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, QuoteEditRights, ::testing::Values(hldbSQLite));

} // namespace
} // namespace hl::test::quoterights
