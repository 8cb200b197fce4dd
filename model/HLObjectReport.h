#pragma once
// The objects behind the REST report and command routes. THLObjectReportDB answers report requests with JSON
// arrays of rows (the minute totals per user and project, and the rows of a SELECT statement that the peer sends)
// and runs statements that the peer sends: running the SQL of an authenticated peer is what these routes are for,
// and the server authenticates the peer before it calls them. THLObjectCommandDB starts, stops and pauses a user's
// time measurement and recounts the minute totals of a project or a task.
//
// Connections: an object works on the connection it is given (a request's own), or, without one, every operation
// makes a new connection of its own (HLDBCreateConnection) and frees it before it returns. The global connection is
// never used. Every identifier and value is a bound parameter.
#include "core/HLDateTime.h"

#include <cstdint>
#include <string>

namespace hl {

class THLADConnection;
class TSysConfiguration;
class THLRequestContext;

class THLObjectReportDB {
public:
    // The rows' texts in the encoding of the program's own REST calls (HLRESTEncoding()).
    explicit THLObjectReportDB(THLADConnection* connection = nullptr);
    // Works for the request: on its connection, in its REST encoding.
    explicit THLObjectReportDB(THLRequestContext& context);

    // No work: an empty text.
    std::string getProjectTotal(const std::string& client_nr, const std::string& project_nr, const std::string& user_nr,
                                TDateTime FromDate, TDateTime TillDate);
    std::string getUserTotal(const std::string& user_nr, TDateTime FromDate, TDateTime TillDate);
    std::string listProjectTotals(const std::string& client_nr, const std::string& parent_project_nr,
                                  const std::string& user_nr, TDateTime FromDate, TDateTime TillDate);
    // The booked minutes per user and project of the not deleted entries, users and projects, narrowed to the
    // client and the main project when given, and to the entries starting from FromDate (above 0) up to the end of
    // TillDate (above 0), to the one user when given and to the projects and clients that security level reaches
    // (above -1); a JSON array of objects with the members minutesneeded, user_nr, firstname, lastname, persnr,
    // project_nr, projectname, parentprojectname and clientname. Database errors are raised.
    std::string listUserTotals(const std::string& client_nr, const std::string& parentproject_nr, TDateTime FromDate,
                               TDateTime TillDate, const std::string& user_nr = std::string(), int securitylevel = -1);
    // The rows of the statement as a JSON array (member names the lower-case column names). ":now", ":today" and
    // ":utcnow" (any case) stand for the local now, today and the UTC now. FirstRec above 0: that many rows are
    // skipped and RecCount rows answered; FirstRec 0: every row. Database errors are raised, and so is an answer
    // larger than kHLDBOutsideMaxAnswer.
    std::string listSQLSELECT(const std::string& sql, std::int32_t FirstRec, std::int32_t RecCount);
    // Runs the statement (the same three replacements); false when it raised any error.
    bool executeSQL(const std::string& sql);

private:
    THLADConnection* fConnection;
    int fEncoding;
};

// ":now", ":today" and ":utcnow" (any case, everywhere in the text) replaced by the SQL literals of the local now,
// today's date and the UTC now.
std::string HLReportReplaceDateMacros(const std::string& sql, TDateTime now, TDateTime utcNow);

// Results: 0 done, 1 refused, 4 an identifier invalid.
class THLObjectCommandDB {
public:
    // Works on the connection (null: the global one) by the settings given (null: their defaults).
    explicit THLObjectCommandDB(THLADConnection* connection = nullptr, const TSysConfiguration* settings = nullptr)
        : fConnection(connection), fSettings(settings) {}
    // Works on the request's connection, by the request's settings.
    explicit THLObjectCommandDB(THLRequestContext& context);

    // The statements of HLCommandStartProject and HLCommandStopRunningProject (model/HLObjectCommandStatements.h).
    int StartProject(const std::string& user_nr, const std::string& project_nr, const std::string& comment);
    int StopRunningProject(const std::string& user_nr, const std::string& comment);
    // The stop of the running entry.
    int PauseRunningProject(const std::string& user_nr);
    // Recounts the project's minute total (its own entries and those of its sub-projects) and those of its user
    // assignments in one transaction, then the totals of its main project.
    int RecalcProjectTotals(const std::string& project_nr);
    // Recounts the task's minute total.
    int RecalcTaskTotals(const std::string& todo_nr);

private:
    int RecalcProjectTotals(const std::string& project_nr, int depth);
    THLADConnection* fConnection;
    const TSysConfiguration* fSettings;
};

} // namespace hl
