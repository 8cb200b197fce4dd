#pragma once
// The database of the load benchmark: a new database raised to the program's level (on SQLite a file, on
// PostgreSQL a database of its own in the instance named by HL_TEST_PG_*), filled with clients and their
// contacts, projects, time entries and users who can log in. Identifiers follow a fixed pattern per table, so
// the load scripts can name any row. The database is removed again with the fixture.
#include "data/HLFuncsDBKind.h"

#include <memory>
#include <string>
#include <vector>

namespace hl {
class THLADConnection;
}

namespace hl::loadbench {

struct THLLoadFixtureSize {
    int Clients = 10000; // each with one contact
    int Projects = 1000;
    int TimeEntries = 200000;
    int Users = 50;
};

class THLLoadFixture {
public:
    // Creates and fills the database; folder holds the SQLite file. Raises std::runtime_error on failure.
    THLLoadFixture(THLDBKind kind, const std::string& folder, const THLLoadFixtureSize& size);
    ~THLLoadFixture();
    THLLoadFixture(const THLLoadFixture&) = delete;
    THLLoadFixture& operator=(const THLLoadFixture&) = delete;

    THLDBKind Kind() const { return fKind; }
    const char* KindName() const;
    const THLLoadFixtureSize& Size() const { return fSize; }
    // The connection parameter text for the program's settings file.
    const std::string& ServerParams() const { return fServerParams; }
    // A new connection of its own to the database (for the direct reads).
    std::unique_ptr<THLADConnection> Connect() const;
    double CreateSeconds() const { return fCreateSeconds; }
    double FillSeconds() const { return fFillSeconds; }

    // The identifiers (braced form) of the n-th row of each table, 0-based: "{TTTTTTTT-0000-4000-8000-NNNNNNNNNNNN}"
    // with the table's tag T and the row number N in hexadecimal digits.
    static constexpr unsigned kClientTag = 0xC0000000u;
    static constexpr unsigned kContactTag = 0xC1000000u;
    static constexpr unsigned kProjectTag = 0xA0000000u;
    static constexpr unsigned kTimeEntryTag = 0x70000000u;
    static constexpr unsigned kUserTag = 0x50000000u;
    static std::string ClientId(int n);
    static std::string ContactId(int n);
    static std::string ProjectId(int n);
    static std::string TimeEntryId(int n);
    static std::string UserId(int n);
    static std::string UserName(int n);
    static const char* UserPassword() { return "Bench-Secret-1"; }
    // The first day of the time entries (days since 1899-12-30) and the day count they spread over.
    static double FirstDay() { return 46023.0; } // 2026-01-01
    int Days() const;
    // The first day (0-based, of Days()) of the time-entry list of the load cases: the last fifth of the days.
    int EntryListFromDay() const;

private:
    void Fill(THLADConnection& c);
    THLDBKind fKind;
    THLLoadFixtureSize fSize;
    std::string fFile;
    std::string fPgDatabase;
    std::string fServerParams;
    std::string fConnectParams;
    double fCreateSeconds = 0;
    double fFillSeconds = 0;
};

} // namespace hl::loadbench
