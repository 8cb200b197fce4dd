// links: hl_exchange hl_screens_worktimemaster
// The delimited text files a user imports: the CSV client import (the file's bytes decoded to lines, the column
// names, the preview, the line filter, the record count and every mapped value after its processing command) and
// the stamp-card import (the same decoding, each line split into its quoted fields). The first byte sets the
// import's options (delimiter, field names in the first line, the filter column, the processing commands); the rest
// is the file. No input crashes or hangs them; the values and names they give are valid UTF-8.
#include "core/HLRunTime.h"
#include "exchange/HLClientsImportCSV.h"
#include "fuzz/HLFuzzCheck.h"
#include "screens/worktimemaster/HLWTStampcardList.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

using namespace hl;

namespace {

// Processing commands as the field list offers them: none, characters cut out, a word at a separator.
const char* const kCommands[] = {"", "1;2;3", "1;1;255", "2;1;32", "2;2;44", "2;3;59"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string bytes(fuzz::Text(data + 1, size - 1));
    const unsigned options = data[0];

    THLClientsImportCSV import;
    import.Delimiter = static_cast<int>(options % 3);
    import.FieldnamesIncluded = (options & 4) != 0;
    import.Filtername = (options & 8) != 0 ? static_cast<int>(options >> 5) : -1;
    import.FilterText = "Berlin";
    // every target mapped, to a column of its own or to one that several share
    for (std::size_t i = 0; i < import.Fields.size(); ++i) {
        import.Fields[i].Column = static_cast<int>((i * (options >> 4 | 1)) % 12);
        import.Fields[i].Command = kCommands[(i + options) % std::size(kCommands)];
    }
    import.SetBytes(bytes);
    for (const std::string& line : import.Lines) HL_FUZZ_CHECK(IsValidUtf8(line));
    for (const std::string& name : import.ColumnNames()) HL_FUZZ_CHECK(IsValidUtf8(name));
    (void)import.Preview();
    (void)import.CanImport();
    (void)import.RecordCountText();
    for (std::size_t line = 0; line < import.Lines.size(); ++line) {
        if (!import.LineAccepted(line)) continue;
        for (int target = 0; target < kHLCSVImportTargetCount; ++target)
            HL_FUZZ_CHECK(IsValidUtf8(import.Value(import.Lines[line], target)));
    }

    // the stamp cards: "ID;Kartennummer;Name;Personalnummer"
    for (const std::string& line : HLCSVImportDecodeLines(bytes)) {
        const std::vector<std::string> fields = HLWTSplitStampcardLine(line);
        HL_FUZZ_CHECK(!fields.empty());
        for (const std::string& field : fields) HL_FUZZ_CHECK(IsValidUtf8(field));
    }
    return 0;
}
