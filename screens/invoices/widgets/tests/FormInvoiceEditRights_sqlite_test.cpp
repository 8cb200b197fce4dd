// labels: sqlite ui
// The invoice dialog's output commands for users logged in as in the programs: the rights of their groups with the
// rights these imply, and the administrator flag that gives every right.
#include "screens/invoices/widgets/FormInvoiceEdit.h"

#include "data/HLConfigSys.h"
#include "data/HLDBRightNames.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestProgramStartFixture.h"

#include <QToolButton>

#include <gtest/gtest.h>

#include <string>

namespace hl::test::invoicerights {
namespace {

using patchlevel::Id;

class InvoiceEditRights : public ProgramStartDatabase {
protected:
    void Rows(TDataBuilder& data) override {
        data.Client().Key(Id(5)).Name("Kunde").Number(7).Insert();
        data.Contact(Id(5)).Key(Id(6)).Name("Kontakt").Set("contacttype", 1).Insert();
        data.Invoice(Id(5)).Key(Id(20)).Number("RE-20").Name("Wartung").Set("contact_nr", Id(6)).Insert();
        data.UserWithRights(Id(1), "anleger", {hlrights::NewInvoice});
        data.UserWithRights(Id(2), "leser", {hlrights::ViewInvoices});
        data.UserWithRights(Id(3), "chef", {}, true);
        data.UserWithRights(Id(4), "fremd", {hlrights::ViewQuotes});
    }
};

// "Rechnung anlegen" implies editing and viewing invoices, so its holder may preview the invoice; printing needs its
// own right, which the administrator flag gives as well. A user without any invoice right gets no dialog.
TEST_P(InvoiceEditRights, TheOutputCommandsFollowTheRightsRules) {
    TInstalledDialogs<TQueuedDialogs> dialogs;
    const struct {
        std::string User;
        bool Preview, Print;
    } cases[] = {
        {Id(1), true, false},
        {Id(2), true, false},
        {Id(3), true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.User);
        const THLDesktopContext context = fStart->Context(c.User);
        TfrmInvoiceEdit form(*C(), context.User.Context(), *context.Settings.System);
        ASSERT_TRUE(form.OpenInvoice(Id(20)));
        EXPECT_EQ(form.btnPreview->isVisibleTo(&form), c.Preview);
        EXPECT_EQ(form.btnPrint->isVisibleTo(&form), c.Print);
    }

    const THLDesktopContext stranger = fStart->Context(Id(4));
    std::string invoice = Id(20);
    EXPECT_FALSE(HLShowInvoiceEdit(nullptr, *C(), stranger.User.Context(), *stranger.Settings.System, invoice,
                                   std::string(), std::string()));
}

INSTANTIATE_TEST_SUITE_P(Kinds, InvoiceEditRights, ::testing::Values(hldbSQLite));

} // namespace
} // namespace hl::test::invoicerights
