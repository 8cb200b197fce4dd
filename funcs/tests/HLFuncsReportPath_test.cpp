// labels: unit
// The folder of the report templates, with the program and documents folders in a temporary folder.
#include "data/HLConfigSys.h"
#include "funcs/HLFuncsReportPath.h"
#include "platform/HLFolders.h"
#include "tests/support/HLTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace hl;

namespace {

// The rows follow one order of choice: the configured folder if it exists and may be tried, then
// Reports beside the program, then horasync below the documents folder, and last the program's own
// folder. Each expected path ends in exactly one slash, whatever trailing slashes, backslashes or
// blanks were configured.
TEST(HLFuncsReportPath, FirstFolderThatExists) {
    struct Row {
        const char* Name;
        std::string ReportPath; // "<root>" stands for the temporary folder
        bool NotFound;
        bool ReportsBesideProgram;
        bool HasDocuments;
        std::string Expected;    // below the temporary folder
        bool NoSettings = false; // the caller has no settings: nothing is configured
    };
    const Row rows[] = {
        {"configured folder", "<root>/rep//", false, true, true, "/rep/"},
        {"configured folder with blanks", "  <root>/rep \\ ", false, false, true, "/rep/"},
        {"configured folder not to be tried", "<root>/rep", true, true, true, "/prog/Reports/"},
        {"configured folder missing", "<root>/missing", false, true, true, "/prog/Reports/"},
        {"nothing configured, no Reports folder", "", false, false, true, "/docs/horasync/"},
        {"blanks only, no documents folder", "   ", false, false, false, "/prog/"},
        {"no settings", "<root>/rep", false, true, true, "/prog/Reports/", true},
        {"no settings, no Reports folder", "<root>/rep", false, false, true, "/docs/horasync/", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        // A fresh folder per row, so that a Reports folder made for one row cannot satisfy the
        // next.
        hl::test::TempDir dir("hlreport");
        const std::string root = dir.Path();
        std::filesystem::create_directories(root + "/rep");
        std::filesystem::create_directories(root + "/prog");
        if (row.ReportsBesideProgram) std::filesystem::create_directories(root + "/prog/Reports");
        if (row.HasDocuments) std::filesystem::create_directories(root + "/docs");
        THLFakeFolders folders;
        folders.FHome = root;
        folders.FProgramFile = root + "/prog/horasync";
        folders.FDocuments = row.HasDocuments ? root + "/docs" : std::string();
        THLScopedFolders scoped(folders);
        TSysConfiguration settings;
        std::string configured = row.ReportPath;
        if (const auto pos = configured.find("<root>"); pos != std::string::npos) configured.replace(pos, 6, root);
        settings.ReportPath = configured;
        settings.ReportPathNotFound = row.NotFound;
        EXPECT_EQ(HLGetReportPath(row.NoSettings ? nullptr : &settings), root + row.Expected);
        // The test creates at most /docs, so finding horasync below it shows that the call itself
        // made the folder.
        if (row.Expected == "/docs/horasync/") {
            EXPECT_TRUE(std::filesystem::is_directory(root + row.Expected));
        }
    }
}

} // namespace
