#pragma once
// The figures of a load benchmark run: one table on standard output and a JSON file of the same rows with the
// run's settings.
#include "bench/load/HLLoadProcess.h"
#include "bench/load/HLLoadWrk.h"
#include "core/HLStageTimes.h"

#include <map>
#include <string>
#include <vector>

namespace hl::loadbench {

struct THLLoadRow {
    std::string Case;
    std::string Database; // "sqlite", "postgresql", or "-" for the static baseline
    int Connections = 0;
    THLLoadFigures Figures;
    double RatioStatic = 0;   // requests/s as a multiple of the static baseline's at the same connection count
    std::string Baseline;     // the database baseline row of the same database and connection count
    double RatioDatabase = 0; // requests/s as a multiple of that row's
    // The statements one request sent to the database, as the database core counted them; negative: not counted.
    double Statements = -1;
    // What the server's stage clocks added during the run (zero for rows that are not served by it).
    THLStageSums Stages;
    // What the server process used during the run (invalid for rows that are not served by it).
    THLLoadProcessUse Use;
    // What the database server's processes used during the run (PostgreSQL; invalid for the other kinds).
    THLLoadProcessUse DatabaseUse;
    // p50 and p99 as a multiple of the sum of the static baseline's and the database baseline's at the same
    // connection count (the least two hops in a row can take); 0 without both baselines.
    double LimitP50 = 0;
    double LimitP99 = 0;
};

// The microseconds one request spent in the stage, on average over the requests the handler clock counted.
double HLLoadStageMicroseconds(const THLStageSums& sums, THLStage stage);
// The handler's time outside the stages it holds (authentication, session, statements, JSON), per request.
double HLLoadOtherMicroseconds(const THLStageSums& sums);
// The median of the stage's times per request in microseconds (0 when it has none).
double HLLoadStageP50Microseconds(const THLStageSums& sums, THLStage stage);
// The end-to-end median less the medians of the server's request stage (first byte to reply written) and of the wait
// before it (a request's bytes in the socket to the server reading them), in microseconds: the time of the client and
// the network around the server, which the static baseline has too.
double HLLoadOutsideP50Microseconds(const THLLoadRow& row);
// The median of the request stage less those of the reading, the handler and the writing, in microseconds: the time
// within the server's hold of a request that none of its stages holds.
double HLLoadBetweenP50Microseconds(const THLStageSums& sums);
// The calling threads' CPU microseconds in the stage, on average over the requests the handler clock counted
// (from the sampled clocks); negative when the stage's clock does not know its CPU time.
double HLLoadStageCpuMicroseconds(const THLStageSums& sums, THLStage stage);

// The statements per request as the table and the file show them: two decimals, "-" when not counted.
std::string HLLoadStatementsText(double statements);

class THLLoadReport {
public:
    void Add(const THLLoadRow& row) { fRows.push_back(row); }
    // A setting of the run (text) for the JSON file and the table's head.
    void Set(const std::string& name, const std::string& value) { fSettings[name] = value; }
    // Fills the ratio columns: against the static rows of the same connection count, and against each row's
    // baseline of the same database and connection count.
    void ComputeRatios(const std::string& staticCase);
    void PrintTable() const;
    // Writes latest.json and a copy named by the date and time into folder; the name of the copy.
    std::string WriteJSON(const std::string& folder) const;
    // The rows of a results file as far as RatioTable needs them (case, database, connections, the ratios).
    static THLLoadReport ReadJSON(const std::string& file);
    // The ratios of the run as the README shows them: a Markdown table of the served cases, p50 at 16 connections
    // and p99 at 64, each against its goal, headed by the name of the results file.
    std::string RatioTable(const std::string& resultsFile) const;
    // Replaces the README's table (the lines between its two load benchmark markers) with RatioTable; false, with
    // the file unchanged, when the README has no such markers.
    bool WriteReadmeTable(const std::string& readme, const std::string& resultsFile) const;

private:
    std::vector<THLLoadRow> fRows;
    std::map<std::string, std::string> fSettings;
};

} // namespace hl::loadbench
