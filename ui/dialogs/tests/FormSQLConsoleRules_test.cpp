// The console's text rules: tidying keeps quoted texts as typed and adds its empty lines once; which texts run
// as queries and when the execute button is enabled; a typed cell text as the column's value.
#include "ui/dialogs/FormSQLConsoleRules.h"

#include "core/HLException.h"

#include <gtest/gtest.h>

namespace hl {
namespace {

// Only text outside quotes is reshaped: the comma in a,b gains a space, while 'Berg,Söhne  KG'
// keeps its comma and both blanks. A quoted "order by" or 'where from' starts no new paragraph,
// and the doubled quote in 'it''s, here' does not end the text early.
TEST(SQLConsoleText, Tidy) {
    const struct {
        const char *In, *Out;
    } cases[] = {
        {"select a,b from t where x = 'Berg,Söhne  KG' order by a",
         "SELECT a, b\n\nFROM t\n\nWHERE x = 'Berg,Söhne  KG'\n\nORDER BY a"},
        {"select * from t where x in (select y from u)", "SELECT *\n\nFROM t\n\nWHERE x in\n\n(SELECT y\n\nFROM u)"},
        {"select ''{A}'' as g'#$D'", "SELECT '{A}' AS g"},
        {"update t set a = 'where from' where b = \"order by\"",
         "UPDATE t SET a = 'where from'\n\nWHERE b = \"order by\""},
        {"select 'it''s, here' from t", "SELECT 'it''s, here'\n\nFROM t"},
    };
    for (const auto& c : cases) {
        const std::string once = HLSQLConsoleTidy(c.In);
        EXPECT_EQ(once, c.Out) << c.In;
        // The console window puts the tidied text back into the memo when a query runs, so without
        // this each further F5 would spread the statement more.
        EXPECT_EQ(HLSQLConsoleTidy(once), once) << c.In; // a second run adds nothing
    }
}

TEST(SQLConsoleText, QueryOrCommandAndTheExecuteButton) {
    const struct {
        const char* Text;
        // The three answers are independent. SHOW TABLES is a query but stays disabled in
        // read-only mode, whereas a DELETE holding a sub-select is a command and is still enabled
        // there. The button is therefore only a first check, and refusing the change is left to
        // the run itself.
        bool Query, ReadOnlyRuns, WritableRuns;
    } cases[] = {
        {"select * from users", true, true, true},
        {"SHOW TABLES", true, false, true},
        {"delete from users where user_nr in (select user_nr from users)", false, true, true},
        {"  DELETE from t", false, false, true},
        {"update t set a = 1", false, false, true},
        {"   \r\n ", false, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HLSQLConsoleIsQuery(c.Text), c.Query) << c.Text;
        EXPECT_EQ(HLSQLConsoleCanExecute(c.Text, true), c.ReadOnlyRuns) << c.Text;
        EXPECT_EQ(HLSQLConsoleCanExecute(c.Text, false), c.WritableRuns) << c.Text;
    }
    EXPECT_EQ(HLSQLConsoleTableNamesSQL(hldbSQLite), "SELECT * FROM sqlite_master where type='table' ");
    EXPECT_EQ(HLSQLConsoleTableNamesSQL(hldbPostgreSQL),
              "SELECT table_name FROM information_schema.tables WHERE table_schema = current_schema() AND "
              "table_type = 'BASE TABLE' ORDER BY table_name");
    EXPECT_EQ(HLSQLConsoleTableNamesSQL(hldbFirebird), "");
}

TEST(SQLConsoleEdit, TypedTextAsTheColumnsValue) {
    const struct {
        TFieldType Type;
        const char* Text;
        // The column's type decides how the text is read: " 42 " becomes the number 42 for an
        // integer column but keeps its blanks in a string column. In numbers the comma is the
        // decimal sign and the dot groups thousands, so "1.200,50" gives 1200.5.
        Variant Value;
    } cases[] = {
        {TFieldType::ftInteger, " 42 ", Variant(std::int64_t{42})},
        {TFieldType::ftLargeint, "9000000000", Variant(std::int64_t{9000000000})},
        {TFieldType::ftFloat, "2,5", Variant(2.5)},
        {TFieldType::ftFloat, "1.200,50", Variant(1200.5)},
        {TFieldType::ftDateTime, "02.03.2027 08:15:00", Variant::FromDateTime(EncodeDateTime(2027, 3, 2, 8, 15, 0))},
        {TFieldType::ftDate, "29.02.2024", Variant::FromDateTime(EncodeDate(2024, 2, 29))},
        {TFieldType::ftString, " 42 ", Variant(std::string(" 42 "))},
        {TFieldType::ftString, "", Variant(std::string())},
    };
    for (const auto& c : cases) {
        const Variant v = HLSQLConsoleFieldValue(c.Type, c.Text);
        // Compared besides the text, because the string "42" and the integer 42 would look alike
        // through AsString alone.
        EXPECT_EQ(v.Kind(), c.Value.Kind()) << c.Text;
        EXPECT_EQ(v.AsString(), c.Value.AsString()) << c.Text;
    }
    // A text that does not read is answered, nothing written.
    const struct {
        TFieldType Type;
        const char* Text;
        // The message quotes the input as typed, and its wording follows the column's type:
        // number, date or time. "12.5" is refused instead of being taken as 125, and 31.04.
        // because April has 30 days.
        const char* Answer;
    } refused[] = {
        {TFieldType::ftInteger, "zwölf", "\"zwölf\" ist keine gültige Zahl."},
        {TFieldType::ftInteger, "12,5", "\"12,5\" ist keine gültige Zahl."},
        {TFieldType::ftFloat, "12.5", "\"12.5\" ist keine gültige Zahl."},
        {TFieldType::ftDateTime, "31.04.2024 08:00", "\"31.04.2024 08:00\" ist kein gültiges Datum."},
        {TFieldType::ftTime, "25:70", "\"25:70\" ist keine gültige Uhrzeit."},
    };
    for (const auto& c : refused) {
        try {
            HLSQLConsoleFieldValue(c.Type, c.Text);
            ADD_FAILURE() << c.Text << " was taken";
        } catch (const Exception& e) {
            EXPECT_EQ(std::string(e.what()), c.Answer);
        }
    }
    // A null query is a permitted argument and yields the default button state.
    EXPECT_EQ(HLSQLConsoleNavigatorState(nullptr), THLSQLConsoleNavigatorState{});
}

} // namespace
} // namespace hl
