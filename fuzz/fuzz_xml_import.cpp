// links: hl_exchange
// The XML data files of the table import as the import reads them: the input is the file; every record it finds
// goes to the import's record callback, which here declines it, so that nothing reaches a database. No file
// crashes or hangs the reader, and each record comes with one name per value.
#include "data/HLFuncsDBCoreConnection.h"
#include "exchange/qdXMLTables.h"
#include "fuzz/HLFuzzCheck.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

using namespace hl;
namespace fs = std::filesystem;

namespace {

fs::path gFile;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    gFile = fuzz::TempFolder() / "daten.xml";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::WriteFile(gFile, data, size);
    THLADConnection connection; // never opened: the callback declines every record
    const auto decline = [](const std::string& table, std::vector<std::string>& values,
                            std::vector<std::string>& names) {
        HL_FUZZ_CHECK(!table.empty());
        HL_FUZZ_CHECK(values.size() == names.size());
        return false;
    };
    for (const bool base64 : {false, true})
        (void)ImportXMLFile(connection, gFile.string(), decline, true, base64, THLXMLImportRights{});
    return 0;
}
