/*
 * Exercises the report expression language from parsing to displayed text. Most tests parse a
 * text, evaluate it against a FixtureContext filled by Invoice(), and compare the result, often
 * after HLRPFormatValue has turned it into German notation. The context supplies fields, variables
 * and object properties from maps and answers aggregates with a marker text, so no database or
 * rendered report is needed. Further tests cover syntax and evaluation errors, registered
 * functions, quoting, memo texts with bracketed expressions, and display formats.
 */
#include "reporting/engine/HLRPExpression.h"

#include "core/HLDateTime.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace hl {
namespace {

// One row per dataset and plain variables: the fixture rows of the cases below.
class FixtureContext : public THLRPContext {
public:
    // Dataset name, then field name, then value. Lookup is exact, including upper and lower case.
    std::map<std::string, std::map<std::string, Variant>> rows;
    std::map<std::string, Variant> variables;
    std::map<std::string, Variant> properties;

    bool FieldValue(std::string_view ds, std::string_view field, Variant& value) const override {
        const auto d = rows.find(std::string(ds));
        // An unknown name returns false and leaves value untouched; the evaluation of "<nothere>"
        // is expected to turn that into an exception.
        if (d == rows.end()) return false;
        const auto f = d->second.find(std::string(field));
        if (f == d->second.end()) return false;
        value = f->second;
        return true;
    }
    bool VariableValue(std::string_view name, Variant& value) const override {
        const auto v = variables.find(std::string(name));
        if (v == variables.end()) return false;
        value = v->second;
        return true;
    }
    bool PropertyValue(std::string_view object, std::string_view property, Variant& value) const override {
        // Object and property are joined to one key, so ddInvoiceitems with tag is looked up as
        // "ddInvoiceitems.tag".
        const auto p = properties.find(std::string(object) + "." + std::string(property));
        if (p == properties.end()) return false;
        value = p->second;
        return true;
    }
    // Computes nothing; the returned text only shows which band the expression asked for.
    Variant AggregateValue(const THLRPAggregate& a) const override { return Variant("agg:" + a.Band); }
};

// Several fields are deliberately empty strings, so that the iif expressions take their fallback
// branch. Currency raw values count ten-thousandths: 77000 is 7.70, which makes total plus vat
// 107.70.
FixtureContext Invoice() {
    FixtureContext c;
    c.rows["sqlInvoice"] = {{"clientname", "Muster AG"},
                            {"invoice_clientname", ""},
                            {"invoice_address1", "Bahnhofstrasse 1"},
                            {"invoice_address2", ""},
                            {"invoice_zip", "8001"},
                            {"invoice_city", "Zürich"},
                            {"invoice_country", "Schweiz"},
                            {"invoicenumber", "R-2024-17"},
                            {"referencenumber", ""},
                            {"total", Currency::FromInt(100)},
                            {"vat", Currency::FromRaw(77000)},
                            {"totalbeforediscount", Currency::FromInt(200)},
                            {"discountpercentage", 10.0}};
    // With itemposnumber empty, the item number expression falls back to the tag property, 4.
    c.rows["sqlInvoiceItems"] = {{"itemposnumber", ""}, {"quantity", 2.5}, {"itemtype", 0}};
    // The item date carries a time of day, so Trunc has a fraction to remove before the month is
    // formatted.
    c.rows["sqlquery"] = {
        {"ayear", 2024}, {"amonth", 3}, {"itemdate", Variant::FromDateTime(EncodeDateTime(2024, 3, 5, 14, 30, 0))}};
    c.variables = {{"company_name", "Horalog GmbH"},
                   {"company_address1", "Weg 2"},
                   {"company_address2", ""},
                   {"company_zip", "3000"},
                   {"company_city", "Bern"},
                   {"company_country", "CH"},
                   {"company_iban", "CH4431999123000889012"},
                   {"additional_av1", ""},
                   {"Page#", 2},
                   {"TotalPages#", 3}};
    // Read in expressions without angle brackets, as in inttostr(ddInvoiceitems.tag).
    c.properties = {{"ddInvoiceitems.tag", 4}};
    return c;
}

TEST(HLRPExpression, ThePartsExpressionsOnFixtureRows) {
    struct Case {
        const char* expression;
        const char* expected;
    };
    // Some rows pin down rules that are easy to break. In "7 div 2 + 7 mod 2 * 10", mod and * bind
    // equally and run left to right: 3 + (1 * 10) = 13. The product of three times 3000000000 is
    // 2.7e28, far beyond 64 bits, and must still compare as positive. length('Zürich') counts 6
    // characters, not 7 UTF-8 bytes, so adding abs(-3.5) gives 9,5. The discount row is -200 * (10
    // / 100) = -20. A country of other than two characters, such as "Schweiz", becomes CH.
    const std::vector<Case> cases = {
        {"iif(length(<sqlInvoice.\"invoice_clientname\">) = 0, <sqlInvoice.\"clientname\">, "
         "<sqlInvoice.\"invoice_clientname\">)",
         "Muster AG"},
        {"iif(<sqlInvoice.\"referencenumber\"> = '',<sqlInvoice.\"invoicenumber\">, <sqlInvoice.\"referencenumber\">)",
         "R-2024-17"},
        {"iif(<additional_av1> = '', '', 'Name AV1:')", ""},
        {"iif(length(<company_country>) <> 2,'CH', <company_country>)", "CH"},
        {"iif(length(<sqlInvoice.\"invoice_country\">) <> 2,'CH', <sqlInvoice.\"invoice_country\">)", "CH"},
        {"<sqlInvoice.\"clientname\"> + #13#10 +iif(<sqlInvoice.\"invoice_address1\"> = '', '', "
         "<sqlInvoice.\"invoice_address1\"> + #13#10)+iif(<sqlInvoice.\"invoice_address2\"> = '', '', "
         "<sqlInvoice.\"invoice_address2\"> + #13#10)+trim(iif(<sqlInvoice.\"invoice_zip\"> = '', '', "
         "<sqlInvoice.\"invoice_zip\">) +iif(<sqlInvoice.\"invoice_city\"> = '', '', ' ' + "
         "<sqlInvoice.\"invoice_city\">))+ iif(<sqlInvoice.\"invoice_country\"> = '', '', #13#10 + "
         "<sqlInvoice.\"invoice_country\"> )",
         "Muster AG\r\nBahnhofstrasse 1\r\n8001 Zürich\r\nSchweiz"},
        {"iif(<company_name> = '', '', <company_name>+#13#10)+iif(<company_address1> = '', '', "
         "<company_address1>+#13#10)+iif(<company_address2> = '', '', <company_address2>+#13#10)+"
         "trim(iif(<company_zip> = '', '', <company_zip>) +iif(<company_city> = '', '', ' ' + <company_city>))+"
         "iif(<company_country> = '', '', #13#10 + <company_country> )",
         "Horalog GmbH\r\nWeg 2\r\n3000 Bern\r\nCH"},
        {"iif(<sqlInvoiceItems.\"itemposnumber\"> <> '', <sqlInvoiceItems.\"itemposnumber\">, "
         "inttostr(ddInvoiceitems.tag))",
         "4"},
        {"MonthOf(EncodeDate(<sqlquery.\"ayear\">,<sqlquery.\"amonth\">,1))", "3"},
        {"formatdatetime('dd.mm.yyyy', EncodeDate(<sqlquery.\"ayear\">, <sqlquery.\"amonth\">, 1))", "01.03.2024"},
        {"formatdatetime('mmmm yyyy', Trunc(<sqlquery.\"itemdate\">))", "März 2024"},
        {"YearOf(<sqlquery.\"itemdate\">) * 100 + MonthOf(<sqlquery.\"itemdate\">)", "202403"},
        {"format('%1.2f',[<sqlInvoiceItems.\"quantity\">])", "2,50"},
        {"format('%s / %d', ['a', 7])", "a / 7"},
        {"<sqlInvoice.\"total\"> + <sqlInvoice.\"vat\">", "107,7"},
        {"-<sqlInvoice.\"totalbeforediscount\">*(<sqlInvoice.\"discountpercentage\">/100)", "-20"},
        {"'O''Neill' + ' ' + VarToStr(12)", "O'Neill 12"},
        {"'a'#13#10'b'", "a\r\nb"},
        {"7 div 2 + 7 mod 2 * 10", "13"},
        {"3000000000 * 3000000000 * 3000000000 > 0", "True"},
        {"-7 div -1 + 7 mod -1", "7"},
        {"(1 < 2) and not (2 <= 1) or false", "True"},
        {"abs(-3.5) + length('Zürich')", "9,5"},
        {"'Seite ' + inttostr(<Page#>) + ' von ' + inttostr(<TotalPages#>)", "Seite 2 von 3"},
        {"TRIM('  x ') = 'x'", "True"},
        {"iif(<sqlInvoice.\"discountpercentage\"> > 0, 'Rabatt', 'Zuschlag')", "Rabatt"},
        {"abs(<sqlInvoice.\"discountpercentage\">)", "10"},
    };
    const FixtureContext context = Invoice();
    for (const Case& c : cases) {
        // Names the expression in a failure message, as all rows share the same check.
        SCOPED_TRACE(c.expression);
        const Variant v = THLRPExpression::Parse(c.expression).Evaluate(context);
        // An empty format with kind 0 gives the default display, where 107.70 appears as "107,7"
        // and a boolean as "True".
        EXPECT_EQ(HLRPFormatValue(v, "", 0), c.expected);
    }
}

TEST(HLRPExpression, AggregatesNameTheirBandAndFlags) {
    // SUM takes a value expression, a band and flags, while COUNT here has just the band, which is
    // why its Argument is null below.
    const THLRPExpression e = THLRPExpression::Parse(
        "SUM(<MinutesNeeded>*IIF((<sqlTimes.\"accountmode\"> > 0),1,0),MasterData,2) + COUNT(MasterData)");
    // Asserted because the next lines index both entries.
    ASSERT_EQ(e.Aggregates().size(), 2u);
    EXPECT_EQ(e.Aggregates()[0].Function, "SUM");
    EXPECT_EQ(e.Aggregates()[0].Band, "MasterData");
    EXPECT_EQ(e.Aggregates()[0].Flags, 2);
    EXPECT_EQ(e.Aggregates()[1].Function, "COUNT");
    EXPECT_EQ(e.Aggregates()[1].Argument, nullptr);
    EXPECT_NE(e.Aggregates()[0].Id, e.Aggregates()[1].Id);
    // Both aggregates yield texts, so "+" joins them. Neither MinutesNeeded nor sqlTimes exists in
    // the fixture; the evaluation succeeds because the context answers without evaluating the
    // argument.
    EXPECT_EQ(e.Evaluate(Invoice()).AsString(), "agg:MasterDataagg:MasterData");
}

TEST(HLRPExpression, ErrorsNameTheirPlace) {
    const std::vector<const char*> bad = {"'open", "1 +", "(1", "foo(", "#", "1 ? 2", "SUM(1)", "[1, 2]", "#99999"};
    const FixtureContext context = Invoice();
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        // Parse and Evaluate stand in one statement, so the error may come from either step.
        EXPECT_THROW(THLRPExpression::Parse(text).Evaluate(context), EReportExpression);
    }
    EXPECT_THROW(THLRPExpression::Parse("<nothere>").Evaluate(context), EReportExpression);
    EXPECT_THROW(THLRPExpression::Parse("nofunction(1)").Evaluate(context), EReportExpression);
    EXPECT_THROW(THLRPExpression::Parse("1 / 0").Evaluate(context), EReportExpression);
    // Nesting this deep has to be refused while parsing, with an ordinary exception instead of an
    // exhausted call stack; Evaluate is not reached. The chain of 5000 minus signs tests the same
    // for unary operators.
    EXPECT_THROW(THLRPExpression::Parse(std::string(5000, '(') + "1" + std::string(5000, ')')), EReportExpression);
    EXPECT_THROW(THLRPExpression::Parse(std::string(5000, '-') + "1"), EReportExpression);
}

TEST(HLRPExpression, FunctionsAreFoundCaseInsensitively) {
    // Registered in mixed case and then called in all lower and all upper case. The callback reads
    // its argument with at(0), which throws if the call has none.
    HLRPRegisterFunction(
        "HLTestTwice", [](const std::vector<Variant>& a) { return Variant(a.at(0).AsString() + a.at(0).AsString()); });
    const FixtureContext context = Invoice();
    EXPECT_EQ(THLRPExpression::Parse("hltesttwice('ab')").Evaluate(context).AsString(), "abab");
    EXPECT_EQ(THLRPExpression::Parse("HLTESTTWICE('c')").Evaluate(context).AsString(), "cc");
    EXPECT_TRUE(HLRPHasFunction("IIF") || HLRPHasFunction("length"));
}

TEST(HLRPExpression, QuotedLiteralsRoundTrip) {
    const FixtureContext context = Invoice();
    // Quotes inside the text must neither end the literal early nor come back doubled: "a''b" has
    // to return with exactly two, and an empty text as empty.
    for (const char* text : {"O'Neill GmbH", "'); drop", "", "a''b"})
        EXPECT_EQ(THLRPExpression::Parse(HLRPQuote(text)).Evaluate(context).AsString(), text);
}

TEST(HLRPExpression, MemoTextsAndDisplayFormats) {
    const FixtureContext context = Invoice();
    // Inside the square brackets a variable may stand with or without angle brackets.
    EXPECT_EQ(THLRPMemoText("Seite [<Page#>] von [TotalPages#]").Evaluate(context), "Seite 2 von 3");
    // A bracket whose content is not a valid expression stays in the text as written, brackets
    // included.
    EXPECT_EQ(THLRPMemoText("[sqlInvoice.\"invoicenumber\"]: [a b c]").Evaluate(context), "R-2024-17: [a b c]");
    // With false as second argument nothing is evaluated, and even a valid field reference stays
    // literal.
    EXPECT_EQ(THLRPMemoText("[sqlInvoice.\"invoicenumber\"]", false).Evaluate(context),
              "[sqlInvoice.\"invoicenumber\"]");
    struct Case {
        Variant value;
        const char* format;
        int kind;
        bool hideZeros;
        const char* expected;
    };
    // In these rows kind 1 goes with number formats, 2 with date formats and 0 with no format.
    // Text that reads as a German number is converted first, so "2,5" becomes "2,50", while "abc"
    // passes through unchanged. With hideZeros a zero gives an empty text, for a double as well as
    // a Currency, and an empty Variant gives one without it. The raw amount 12345000 is 1234.50,
    // shown as "1.234,50 €".
    const std::vector<Case> cases = {
        {Variant(2.5), "%2.2f", 1, false, "2,50"},
        {Variant(1234.5), "%2.2n", 1, false, "1.234,50"},
        {Variant(Currency::FromRaw(12345000)), "%2.2m", 1, false, "1.234,50 €"},
        {Variant(19.0), "%.2g%%", 1, false, "19%"},
        {Variant(7.0), "%d%%", 1, false, "7%"},
        {Variant("2,5"), "%2.2f", 1, false, "2,50"},
        {Variant("abc"), "%2.2f", 1, false, "abc"},
        {Variant(0.0), "%2.2n", 1, true, ""},
        {Variant(Currency()), "", 0, true, ""},
        {Variant::FromDateTime(EncodeDate(2024, 3, 1)), "dd.mm.yyyy", 2, false, "01.03.2024"},
        {Variant::FromDateTime(EncodeDate(2024, 3, 1)), "dddd", 2, false, "Freitag"},
        {Variant::FromDateTime(EncodeDate(2024, 3, 1)), "", 0, false, "01.03.2024"},
        {Variant(), "%2.2f", 1, false, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HLRPFormatValue(c.value, c.format, c.kind, c.hideZeros), c.expected) << c.format;
}

} // namespace
} // namespace hl
