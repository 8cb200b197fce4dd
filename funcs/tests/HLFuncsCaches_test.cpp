// labels: unit
// The lookup caches without a database: snapshots replaced whole, freed caches, the report templates of a folder
// and the price-table reload.
#include "funcs/HLFuncsCaches.h"
#include "tests/support/HLTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

using namespace hl;

namespace {

using TNames = std::map<int, std::string>;

// The global caches outlive a test, so each one begins with created caches.
class CachesUnit : public ::testing::Test {
protected:
    void SetUp() override { HLCreateLookupCaches(); }
    void TearDown() override {
        // A test may have freed the caches, so they are created again. The two hooks are removed
        // because their lambdas refer to locals of the finished test.
        HLCreateLookupCaches();
        HLSetReportPathFunc({});
        HLSetPricetablesReader({});
    }
};

void Touch(const std::string& path) {
    std::ofstream(path) << "x";
}

TEST_F(CachesUnit, ASnapshotStaysAsItWasWhileTheCacheIsReplacedAndFreed) {
    // A cache of its own, so freeing it does not affect the global ones.
    THLLookupCache<int, std::string> cache;
    ASSERT_TRUE(cache.Exists());
    EXPECT_EQ(cache.Count(), 0u);
    ASSERT_TRUE(cache.Replace({{1, "eins"}, {2, "zwei"}}));
    // Taken between the two replacements: it must keep the first content through the second
    // Replace and through Free.
    const auto held = cache.Snapshot();
    ASSERT_TRUE(cache.Replace({{3, "drei"}}));
    EXPECT_EQ(*held, (TNames{{1, "eins"}, {2, "zwei"}}));
    EXPECT_EQ(*cache.Snapshot(), (TNames{{3, "drei"}}));

    cache.Free();
    EXPECT_FALSE(cache.Exists());
    EXPECT_FALSE(cache.Replace({{4, "vier"}})); // a freed cache takes no content
    // Find on a freed cache must report a miss and leave the caller's variable alone.
    std::string value = "vorher";
    EXPECT_FALSE(cache.Find(3, value));
    EXPECT_EQ(value, "vorher");
    EXPECT_EQ(cache.Count(), 0u);
    EXPECT_EQ(held->size(), 2u);

    // Creating the cache again gives an empty one; the content from before Free does not return.
    cache.Create();
    EXPECT_TRUE(cache.Exists());
    EXPECT_EQ(cache.Count(), 0u);
}

// Writers replace the content with whole maps of n entries (key i -> n); readers must never see a map whose
// entries disagree with its size.
TEST_F(CachesUnit, ConcurrentReplacesAndReadsNeverMixContents) {
    THLLookupCache<int, int> cache;
    std::atomic<bool> stop{false};
    std::atomic<int> broken{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 3; ++t)
        threads.emplace_back([&] {
            // Each reader checks at least once. A snapshot from before the first Replace is empty,
            // so the inner loop has nothing to check.
            do {
                const auto s = cache.Snapshot();
                for (const auto& [key, n] : *s)
                    if (n != static_cast<int>(s->size()) || key >= n) ++broken;
            } while (!stop.load());
        });
    std::vector<std::thread> writers;
    for (int w = 0; w < 2; ++w)
        writers.emplace_back([&cache, w] {
            for (int round = 0; round < 300; ++round) {
                // Gives sizes from 1 to 40 that change from round to round and differ between the
                // writers: in round 0 they are 1 and 2, in round 1 they are 8 and 9.
                const int n = 1 + (round * 7 + w) % 40;
                std::map<int, int> content;
                for (int i = 0; i < n; ++i) content[i] = n;
                cache.Replace(std::move(content));
            }
        });
    // The writers are joined before stop is set, so the readers keep checking until the last
    // replacement.
    for (std::thread& t : writers) t.join();
    stop = true;
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(broken.load(), 0);
}

TEST_F(CachesUnit, ReportTemplatesAreTheTemplateFilesOfTheFolder) {
    hl::test::TempDir dir("hlcaches");
    // The extension counts in either letter case and only at the end, so gamma.json.bak is left
    // out. Only the last extension is removed: two.dots.json becomes "two.dots". The keys are
    // positions in the sorted names, where the capital B comes before the small a.
    for (const char* name : {"alpha.json", "Beta.JSON", "gamma.json.bak", "notes.txt", "two.dots.json", "older.fr3"})
        Touch(dir / name);
    // A directory named like a template must not be listed.
    std::filesystem::create_directory(dir / "delta.json");
    std::filesystem::create_directory(dir / "sub");
    Touch(dir / "sub/eps.json");
    hl::test::TempDir empty("hlcaches");

    struct TCase {
        const char* Name;
        std::string Folder;
        TNames Expected;
    };
    const TCase cases[] = {
        {"templates by name, not recursive", dir.Path(), {{0, "Beta"}, {1, "alpha"}, {2, "two.dots"}}},
        {"folder with a trailing slash", dir.Path() + "/", {{0, "Beta"}, {1, "alpha"}, {2, "two.dots"}}},
        {"folder without templates", empty.Path(), {}},
        {"missing folder", dir / "missing", {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Puts in an old entry, so the cases with an empty result show that it was replaced. A
        // missing folder also counts as a successful load.
        HLReportTemplateCache().Replace({{9, "alt"}});
        EXPECT_TRUE(HLLoadReportTemplateCache(c.Folder));
        EXPECT_EQ(*HLReportTemplateCache().Snapshot(), c.Expected);
    }

    // Without an argument the folder comes from the installed function; here it is the subfolder
    // the earlier cases left out.
    HLSetReportPathFunc([&] { return dir.Path() + "/sub/"; });
    EXPECT_TRUE(HLLoadReportTemplateCache());
    EXPECT_EQ(*HLReportTemplateCache().Snapshot(), (TNames{{0, "eps"}}));

    HLFreeLookupCaches();
    // The folder still has templates, so the false comes from the freed cache.
    EXPECT_FALSE(HLLoadReportTemplateCache(dir.Path()));
    EXPECT_FALSE(HLReportTemplateCache().Exists());
}

TEST_F(CachesUnit, PriceTablesAreReadByTheInstalledReader) {
    EXPECT_FALSE(HLLoadPricetables(nullptr)); // no price layer installed
    // A marker that is never dereferenced: finding null after the first call shows that the reader
    // ran and received the caller's connection.
    THLADConnection* seen = reinterpret_cast<THLADConnection*>(1);
    for (bool result : {true, false}) {
        // Both answers are tried, since the loader has to pass on the reader's result unchanged.
        HLSetPricetablesReader([&, result](THLADConnection* c) {
            seen = c;
            return result;
        });
        EXPECT_EQ(HLLoadPricetables(nullptr), result);
        EXPECT_EQ(seen, nullptr);
    }
}

TEST_F(CachesUnit, TheTaskStateCacheExistsEmpty) {
    EXPECT_TRUE(HLTaskstateCache().Exists());
    THLTaskstateRec rec;
    EXPECT_FALSE(HLTaskstateCache().Find(100, rec));
}

} // namespace
