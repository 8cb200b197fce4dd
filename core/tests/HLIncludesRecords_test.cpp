/*
 * Checks the lookup texts, the starting state of the option and request records, and the two tree
 * colours that startup works out. One helper defines a fresh print options record and is applied
 * after construction and again after a used record is initialised. The colours are global
 * variables, so the test that changes them zeroes them before each row, which keeps one row's
 * result from passing for the next.
 */
#include "core/HLIncludesRecords.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace hl;

namespace {

// One index reads both tables, so their order must stay in step: 2 gives "Herr" in one and "Hr."
// in the other.
struct TSalutationRow {
    int index;
    std::string_view address;
    std::string_view shortForm;
};

TEST(HLIncludesRecords, SalutationTables) {
    const TSalutationRow rows[] = {
        {0, "", ""}, {1, "Firma", "Firma"}, {2, "Herr", "Hr."}, {3, "Frau", "Fr."}, {4, "Fräulein", "Frl."},
    };
    ASSERT_EQ(SalutationTexts.size(), 5u);
    ASSERT_EQ(SalutationShortTexts.size(), 5u);
    for (const TSalutationRow& row : rows) {
        EXPECT_EQ(SalutationTexts[row.index], row.address) << row.index;
        EXPECT_EQ(SalutationShortTexts[row.index], row.shortForm) << row.index;
    }
}

TEST(HLIncludesRecords, ContactAddressTypeTexts) {
    const std::string_view expected[] = {"Firmenanschrift", "Rechnungsadresse", "Lieferadresse", "Geschäftsleitung",
                                         "Ansprechpartner", "Sekretariat",      "Sonstiges",     "Leistungsempfänger"};
    ASSERT_EQ(ContactAddressTypeTexts.size(), 8u);
    for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(ContactAddressTypeTexts[i], expected[i]) << i;
}

// Preview is the one switch that starts on; new and reset records are held to the same rule.
void ExpectFresh(const THLInvoicePrintOptions& o) {
    EXPECT_TRUE(o.preview);
    const bool others[] = {o.Edit,      o.SaveToDMS, o.SendByEmail,        o.SendToDATEV,
                           o.PDFExport, o.IsZugferd, o.PrintTimestampList, o.DirectPrint};
    for (bool b : others) EXPECT_FALSE(b);
    EXPECT_TRUE(o.templatename.empty());
    EXPECT_TRUE(o.templatepath.empty());
    EXPECT_EQ(o.slParameters, nullptr);
}

TEST(HLIncludesRecords, InvoicePrintOptionsStartInitialised) {
    ExpectFresh(THLInvoicePrintOptions{});
    THLInvoicePrintOptions options;
    std::vector<std::string> parameters{"a=1"};
    options.preview = false;
    options.SendToDATEV = options.IsZugferd = options.DirectPrint = options.Edit = true;
    options.templatename = "Rechnung";
    options.templatepath = "/vorlagen";
    options.slParameters = &parameters;
    // By now switches, texts and the pointer differ from their defaults, so a changed member that
    // the reset forgets shows up.
    options.Initialize();
    ExpectFresh(options);
    EXPECT_EQ(parameters, (std::vector<std::string>{"a=1"})); // not the record's to free
}

TEST(HLIncludesRecords, InvoicePrintOptionsFinalizeReleasesOnlyTheTexts) {
    std::vector<std::string> parameters;
    THLInvoicePrintOptions options;
    options.templatename = "Rechnung";
    options.templatepath = "/vorlagen";
    options.slParameters = &parameters;
    options.PDFExport = true;
    options.Finalize();
    EXPECT_TRUE(options.templatename.empty());
    EXPECT_TRUE(options.templatepath.empty());
    // Finalize leaves the pointer and the switches as they were; only Initialize restores the
    // starting state.
    EXPECT_EQ(options.slParameters, &parameters);
    EXPECT_TRUE(options.PDFExport);
}

TEST(HLIncludesRecords, RequestRecordsStartEmpty) {
    // A const object without an initialiser compiles only if its type has a constructor or default
    // values for its plain members.
    const TAddDocumentRec document;
    EXPECT_EQ(document.parentform, nullptr);
    EXPECT_EQ(document.documenttype, dtDatabase);
    EXPECT_FALSE(document.fixtype || document.DeleteFileWhenFinished || document.res);
    const TAddTodoRec todo;
    EXPECT_EQ(todo.documenttype, dtDatabase);
    EXPECT_FALSE(todo.fixtype || todo.res);
    EXPECT_TRUE(todo.document_nr.empty());
    EXPECT_TRUE(THLPrintOptions{}.userconfigsection.empty());
}

struct TStyleRow {
    const char* what;
    bool hasStyle;
    THLVisualStyle style;
    TColor alternate;
};

TEST(HLIncludesRecords, StartupWorksOutTheTintColours) {
    // Darkening takes 8 from each colour byte separately, without borrowing: 0x405060 becomes
    // 0x384858, while 0x050A03 becomes 0x000200 because 5 and 3 stop at 0. The style name is
    // compared as a whole, ignoring case, so "Windows10" still counts as a real style.
    const TStyleRow rows[] = {
        {"no style manager", false, {}, 0x00FFF7F7},
        {"style not enabled", true, {false, "Carbon", 0x00404040}, 0x00FFF7F7},
        {"classic style", true, {true, "Windows", 0x00404040}, 0x00FFF7F7},
        {"classic style in other letter case", true, {true, "wINDOWS", 0x00404040}, 0x00FFF7F7},
        {"enabled style darkened by 8", true, {true, "Carbon", 0x00405060}, 0x00384858},
        {"channels below 8 stop at 0", true, {true, "Glow", 0x00050A03}, 0x00000200},
        {"top byte dropped", true, {true, "Glow", static_cast<TColor>(0x7F102030)}, 0x00081828},
        {"name only contains windows", true, {true, "Windows10", 0x00FFFFFF}, 0x00F7F7F7},
    };
    for (const TStyleRow& row : rows) {
        TreeHeaderColor = 0;
        TreeAlternateRowColor = 0;
        HLIncludesStartup(row.hasStyle ? &row.style : nullptr);
        EXPECT_EQ(TreeHeaderColor, 0x00FFF1F1) << row.what;
        EXPECT_EQ(TreeAlternateRowColor, row.alternate) << row.what;
    }
    // Leaves the shared colours at their values for no style, not at those of the last row.
    HLIncludesStartup(nullptr);
}

TEST(HLIncludesRecords, DefaultColoursBeforeStartup) {
    EXPECT_EQ(HLDefaultTreeHeaderColor & 0xFF, 241);         // red
    EXPECT_EQ((HLDefaultTreeHeaderColor >> 8) & 0xFF, 241);  // green
    EXPECT_EQ((HLDefaultTreeHeaderColor >> 16) & 0xFF, 255); // blue
    EXPECT_EQ(HLDefaultTreeAlternateRowColor & 0xFF, 247);
    EXPECT_EQ((HLDefaultTreeAlternateRowColor >> 16) & 0xFF, 255);
}

} // namespace
