// labels: unit
// The CSV client import without a database: the processing commands, the decoding of the file, the column names,
// the preview, the line filter with its count text, the values of a line and the stored mapping.
#include "exchange/HLClientsImportCSV.h"

#include "core/qdFuncsGUID.h"
#include "core/qdFuncsRegistry.h"
#include "platform/HLRegistryStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hl {
namespace {

// A command is three parts split by semicolons. Mode 0 returns the value unchanged, mode 1 cuts
// from a 1-based start for a length, and mode 2 takes the n-th word split at a character given by
// its code. "1;3;255" on "DE123456789" starts at the third character and simply stops at the end
// of the text. A start or word number past the end gives an empty string, not the whole value.
TEST(ClientsImportCSV, ProcessingCommands) {
    const struct {
        const char *Value, *Command, *Expected;
    } cases[] = {
        {"Musterstraße 5", "", "Musterstraße 5"},
        {"Musterstraße 5", "0;1;1", "Musterstraße 5"},
        {"DE123456789", "1;3;255", "123456789"},
        {"DE123456789", "1;1;2", "DE"},
        {"DE123", "1;9;2", ""},
        {"Müller-Lüdenscheidt", "1;2;2", "ül"}, // characters, not bytes
        {"Grüße", "1;4;9", "ße"},
        {"Max Muster", "2;2;32", "Muster"},
        {"Köln/Deutz", "2;1;47", "Köln"},
        {"a-b-c", "2;3;45", "c"},
        {"a-b-c", "2;4;45", ""},
        {"Max Muster", "2;x;y", "Max"}, // defaults: word 1, blank
    };
    for (const auto& c : cases)
        EXPECT_EQ(HLCSVImportApplyCommand(c.Value, c.Command), c.Expected) << c.Value << " " << c.Command;
}

// Without a mark the bytes are read as Windows-1252. The UTF-8 mark alone does not decide: \xF6
// followed by "l" is no valid UTF-8, so that line still comes out as "Köln". The UTF-16 cases pass
// their length (12 and 10 bytes), because a plain literal would end at its first zero byte. A line
// break at the end adds no empty line.
TEST(ClientsImportCSV, DecodingLines) {
    const struct {
        const char* Name;
        std::string Bytes;
        std::vector<std::string> Lines;
    } cases[] = {
        {"Windows-1252", "K\xF6ln;\x80\r\nZ\xFCrich", {"Köln;€", "Zürich"}},
        {"UTF-8 with mark", "\xEF\xBB\xBFK\xC3\xB6ln\nM\xC3\xBCnchen\n", {"Köln", "München"}},
        {"UTF-8 mark over Windows-1252", "\xEF\xBB\xBFK\xF6ln\n", {"Köln"}},
        {"UTF-16 LE", std::string("\xFF\xFEK\0\xF6\0\r\0\n\0x\0", 12), {"Kö", "x"}},
        {"UTF-16 BE", std::string("\xFE\xFF\0K\0\xF6\0\r\0y", 10), {"Kö", "y"}},
        {"CR only, empty lines kept", "a\r\rb", {"a", "", "b"}},
    };
    for (const auto& c : cases) EXPECT_EQ(HLCSVImportDecodeLines(c.Bytes), c.Lines) << c.Name;
}

TEST(ClientsImportCSV, ColumnsPreviewFilterAndValues) {
    THLClientsImportCSV csv;
    csv.SetBytes("Nr;Firma;Ort;;Rest\r\n1;\"Muster \"\"Bau\"\"\";K\xF6ln\r\n\r\n2;Beta;Berlin\r\n3;Gamma;k\xD6LN\r\n");
    // The names end at the first empty heading, so "Rest" is not offered although it has a text.
    EXPECT_EQ(csv.ColumnNames(), (std::vector<std::string>{"Nr", "Firma", "Ort"}));
    // The preview drops the outer quotes but keeps doubled ones; Value below also turns the
    // doubled ones into single ones.
    EXPECT_EQ(csv.Preview(), (std::vector<std::string>{"1", "Muster \"\"Bau\"\"", "Köln"}));
    EXPECT_EQ(csv.RecordCountText(), "Datensätze: 3 / 4"); // the empty line is not counted
    csv.Filtername = 2;
    csv.FilterText = "KÖLN";
    EXPECT_EQ(csv.CountedLines(), 2);
    EXPECT_EQ(csv.RecordCountText(), "Datensätze: 2 / 4");
    // Lines[0] holds the headings and the empty line keeps its place, so index 3 is the Berlin
    // line.
    EXPECT_FALSE(csv.LineAccepted(3));
    csv.Fields[hlciClientname].Column = 1;
    EXPECT_EQ(csv.Value(csv.Lines[1], hlciClientname), "Muster \"Bau\"");
    csv.Fields[hlciClientname].Command = "2;2;32";
    EXPECT_EQ(csv.Value(csv.Lines[1], hlciClientname), "Bau"); // the word loses its quotes too
    EXPECT_EQ(csv.Value(csv.Lines[1], hlciCity), "");          // unmapped
    // The heading line holds no comma, so with delimiter 1 it is a single column, named by its
    // number.
    csv.FieldnamesIncluded = false;
    csv.Delimiter = 1;
    EXPECT_EQ(csv.ColumnNames(), (std::vector<std::string>{"Spalte 01"}));
    EXPECT_TRUE(csv.CanImport());
    THLClientsImportCSV empty;
    EXPECT_FALSE(empty.CanImport());
}

TEST(ClientsImportCSV, StoredMapping) {
    THLFakeRegistryStore store;
    THLScopedRegistryStore scope(store);
    THLClientsImportCSV csv;
    csv.LoadSettings();
    EXPECT_TRUE(csv.FieldnamesIncluded);
    EXPECT_EQ(csv.Filtername, -1);
    EXPECT_EQ(csv.Fields[hlciCity].Column, -1);
    csv.FieldnamesIncluded = false;
    csv.Delimiter = 2;
    csv.Filename = "/tmp/kunden.csv";
    csv.FilterText = "Köln";
    csv.Filtername = 3;
    csv.DontDeleteExistingContacts = true;
    csv.Fields[hlciCity].Column = 4;
    csv.Fields[hlciCity].Command = "1;1;5";
    csv.SaveSettings();
    // Reads the entry by its stored name, "Field" plus the target's Id without braces. A changed
    // Id or prefix would orphan mappings that users have already saved, which a mere save and load
    // would not show.
    EXPECT_EQ(ReadRegistryValue("ImportClients", "Field" + StripGUIDBraces(csv.Fields[hlciCity].Id, true), Variant(-1))
                  .AsInteger(),
              4);
    // A second object, so the values can come only from the store.
    THLClientsImportCSV read;
    read.LoadSettings();
    EXPECT_FALSE(read.FieldnamesIncluded);
    EXPECT_EQ(read.Delimiter, 2);
    EXPECT_EQ(read.DelimiterChar(), '\t');
    EXPECT_EQ(read.Filename, "/tmp/kunden.csv");
    EXPECT_EQ(read.FilterText, "Köln");
    EXPECT_EQ(read.Filtername, 3);
    EXPECT_TRUE(read.DontDeleteExistingContacts);
    EXPECT_EQ(read.Fields[hlciCity].Column, 4);
    EXPECT_EQ(read.Fields[hlciCity].Command, "1;1;5");
    EXPECT_EQ(read.Fields[hlciZip].Column, -1);
    EXPECT_EQ(read.Fields.size(), static_cast<std::size_t>(kHLCSVImportTargetCount));
}

} // namespace
} // namespace hl
