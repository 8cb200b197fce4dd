#pragma once
// Inside the database core only: the steps every statement passes before it reaches the engine (macro
// replacement, the Firebird 3 identifier mapping, parameters turned into the engine's placeholders) and the
// mapping of column names back.
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreEngine.h"

#include <memory>
#include <string>
#include <vector>

namespace hl::dbdetail {

// The macros and escapes replaced for the connection's kind and context.
std::string PrepareStatementText(const THLADConnection& connection, const std::string& sql);

struct TBoundText {
    // The statement with the engine's placeholders: the kept text of its shape, or a text of its own.
    std::shared_ptr<const std::string> Shape;
    std::string Own;
    std::vector<dbengine::TBound> Values; // in order of the placeholders, the parameters' own values
    const std::string& Text() const { return Shape ? *Shape : Own; }
};
// Maps long identifiers on Firebird 3 and turns every ":name" outside quoted literals and comments into the
// engine's placeholder with the parameter's value. Raises "Parameter 'name' not found" for a name without value.
TBoundText BindParameters(const THLADConnection& connection, const std::string& sql, const THLDBParams& params);
// True when the connection maps long identifiers (Firebird 3 and below).
bool MapsIdentifiers(const THLADConnection& connection);
std::string MapIdentifier(const THLADConnection& connection, const std::string& name);
std::string MapIdentifierBack(const THLADConnection& connection, const std::string& name);
void MapColumnNamesBack(const THLADConnection& connection, dbengine::TResult& result);

// Runs a query that has passed PrepareStatementText; column names mapped back.
void QueryDirect(THLADConnection& connection, const std::string& sql, const THLDBParams& params, int skip, int max,
                 dbengine::TResult& result);
// The parameter text of the program's configuration in a settings file (the installed hook; empty without).
std::string ConnectionParamsFromSettings(const std::string& iniFileName);
// The reconnect dialog (main thread with an installed handler only); false elsewhere.
bool OfferReconnect(const THLDBReconnectRequest& request);

} // namespace hl::dbdetail
