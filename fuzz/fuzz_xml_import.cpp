// links: hl_exchange
// The XML data files of the table import as the import reads them: the input is the file; every record it finds
// goes to the import's record callback, which here declines it, so that nothing reaches a database. No file
// crashes or hangs the reader, and each record comes with one name per value.
#include "data/HLFuncsDBCoreConnection.h"
#include "exchange/qdXMLTables.h"
#include "fuzz/HLFuzzCheck.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace hl;
namespace fs = std::filesystem;

namespace {

fs::path gFile;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string folder = (fs::temp_directory_path() / "hlfuzz-xml-XXXXXX").string();
    if (!mkdtemp(folder.data())) std::abort();
    gFile = fs::path(folder) / "daten.xml";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        std::ofstream out(gFile, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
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
