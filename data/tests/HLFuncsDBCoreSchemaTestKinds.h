#pragma once
// Test connections of every database kind for the schema, server and handler tests: an SQLite file in a
// temporary folder, or the test-database servers named by HL_TEST_<KIND>_* (scripts/test-databases). A
// server whose variables are missing skips the test, unless HL_TEST_DATABASES_REQUIRED=1 makes that a failure.
// Tests make uniquely named tables (or schemas and databases) and drop them, so that they can run side by side
// against one server. A recording dialog backend answers the message dialogs.
#include "core/qdHLDialogsExtInteraction.h"
#include "data/HLFuncsDBCoreConfig.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "tests/support/HLDBTestServers.h"
#include "tests/support/HLTestDialogs.h"
#include "tests/support/HLTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <sys/file.h>
#include <unistd.h>
#include <vector>

namespace hl::test {

// Firebird applies schema changes when their transaction commits, and two sessions changing the schema at the
// same moment make one commit fail with a deadlock. The Firebird tests therefore take turns: each holds this
// lock file (below the temporary folder, shared by every test program) while it runs.
class TFirebirdSchemaLock {
public:
    TFirebirdSchemaLock() {
        const std::string file = (std::filesystem::temp_directory_path() / "hl-test-firebird-schema.lock").string();
        fFd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fFd >= 0) ::flock(fFd, LOCK_EX);
    }
    ~TFirebirdSchemaLock() {
        if (fFd >= 0) ::close(fFd);
    }
    TFirebirdSchemaLock(const TFirebirdSchemaLock&) = delete;
    TFirebirdSchemaLock& operator=(const TFirebirdSchemaLock&) = delete;

private:
    int fFd = -1;
};

// A test connection of one kind. Connect() skips (or fails) when the server is not configured.
class TKindConnection {
public:
    explicit TKindConnection(THLDBKind kind) : fKind(kind) {}

    // True when connected; otherwise the test has been skipped or failed and must return.
    bool Connect() {
        std::string params;
        if (fKind == hldbSQLite) {
            fDir = std::make_unique<TempDir>("hlschema");
            std::string file = *fDir / "test.sqlite";
            params = HLDBParamsSQLite(file, "", "", "", true);
        } else {
            fSettings = TestServerSettings(fKind);
            if (!fSettings) {
                if (DatabasesRequired()) {
                    ADD_FAILURE() << "HL_TEST_" << TestServerEnvKind(fKind) << "_* are not set";
                } else {
                    Skip();
                }
                return false;
            }
            params = TestServerParams(fKind, *fSettings);
            if (fKind == hldbFirebird) fLock = std::make_unique<TFirebirdSchemaLock>();
        }
        fConnection = Open(params);
        return fConnection != nullptr;
    }

    void Skip() { GTEST_SKIP() << "HL_TEST_" << TestServerEnvKind(fKind) << "_* are not set: no test server"; }

    static std::unique_ptr<THLADConnection> Open(const std::string& params) { return OpenTestConnection(params); }

    THLADConnection* Get() const { return fConnection.get(); }
    THLDBKind Kind() const { return fKind; }
    const TTestServerSettings& Settings() const { return *fSettings; }
    const std::string Folder() const { return fDir ? fDir->Path() : std::string(); }

    // Runs a statement of the test's own set-up; fails the test when it does not run.
    void Exec(const std::string& sql) {
        try {
            HLDBExecute(sql, fConnection.get());
        } catch (const std::exception& e) {
            ADD_FAILURE() << sql << ": " << e.what();
        }
    }
    // The first column of every row as text (null as "NULL").
    std::vector<std::string> Column(const std::string& sql) {
        std::vector<std::string> values;
        THLDBQueryPtr q = HLDBOpenSql(fConnection.get(), sql, false);
        for (q->First(); !q->Eof(); q->Next())
            values.push_back(q->Fields(0).IsNull() ? "NULL" : q->Fields(0).AsString());
        return values;
    }

private:
    THLDBKind fKind;
    std::unique_ptr<TFirebirdSchemaLock> fLock; // released after the connection (members end in reverse order)
    std::unique_ptr<TempDir> fDir;
    std::optional<TTestServerSettings> fSettings;
    std::unique_ptr<THLADConnection> fConnection;
};

// Drops the tables at the end of a test (quietly; missing ones are fine).
class TDropTables {
public:
    TDropTables(THLADConnection* c, std::vector<std::string> tables) : fC(c), fTables(std::move(tables)) {}
    ~TDropTables() {
        for (auto it = fTables.rbegin(); it != fTables.rend(); ++it)
            if (fC) fC->Probe("DROP TABLE {id " + *it + "}", false);
    }

private:
    THLADConnection* fC;
    std::vector<std::string> fTables;
};

// A dialog backend that records every dialog and answers with a queue of button identifiers (then with the
// default button).
class TRecordingDialogs : public THLDialogInteraction {
public:
    struct TShown {
        std::string Caption, Text, Footer;
        std::vector<std::string> Buttons;
        int DefaultButton = 0;
    };
    std::vector<TShown> Shown;
    std::vector<int> Answers;

    int ExecuteTaskDialog(TqdTaskDialog& d) override {
        TShown s{d.Instruction, d.Content, d.Footer, {}, d.DefaultButton};
        for (const auto& b : d.CustomButtons) s.Buttons.push_back(b.Caption);
        for (const auto& b : d.CommonButtons) s.Buttons.push_back(b.Caption);
        Shown.push_back(s);
        if (!Answers.empty()) {
            const int a = Answers.front();
            Answers.erase(Answers.begin());
            return a;
        }
        return d.DefaultButton;
    }
    bool ExecuteInputDialog(THLInputDialogRequest&) override { return true; }
    void CloseMessageDialogs(TqdTaskDialogFormType) override {}
    bool IsLeftShiftDown() const override { return false; }
    std::string ApplicationTitle() const override { return "Horalog"; }
};

// Installs a recording backend for the lifetime of the object.
using TScopedDialogs = TInstalledDialogs<TRecordingDialogs>;

} // namespace hl::test
