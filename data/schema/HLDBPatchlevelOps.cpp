// The counting rules and the operations of the upgrade levels.
#include "data/schema/HLDBPatchlevelOps.h"

#include "core/HLFuncsLog.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsGUID.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "data/HLFuncsDBCoreSchema.h"
#include "data/schema/FormPatchlevelProgress.h"
#include "data/schema/HLDBRights.h"

#include <exception>

namespace hl {

namespace {
std::string S(std::string_view v) {
    return std::string(v);
}

// Installed at program start, before any schema run (main thread).
THLDBRecalcAllProjectTotalsFunc gRecalcAllProjectTotals;
THLDBWorktimeDefaultsFunc gWorktimeDefaults;
} // namespace

void HLDBSetRecalcAllProjectTotals(THLDBRecalcAllProjectTotalsFunc func) {
    gRecalcAllProjectTotals = std::move(func);
}
void HLDBSetWorktimeDefaults(THLDBWorktimeDefaultsFunc func) {
    gWorktimeDefaults = std::move(func);
}
THLDBRecalcAllProjectTotalsFunc HLDBRecalcAllProjectTotalsHook() {
    return gRecalcAllProjectTotals;
}
THLDBWorktimeDefaultsFunc HLDBWorktimeDefaultsHook() {
    return gWorktimeDefaults;
}

bool HLDBPatchRun(THLDBPatchLevelResult& result, THLDBPatchRule rule, const std::function<bool()>& operation) {
    const bool ok = result.Ok();
    const bool mayContinue = result.MayContinue();
    switch (rule) {
    case THLDBPatchRule::G: {
        const bool r = mayContinue && operation();
        result.Set(r);
        return r;
    }
    case THLDBPatchRule::A: {
        const bool r = operation();
        result.Set(r && mayContinue);
        return r;
    }
    case THLDBPatchRule::S: {
        const bool r = operation();
        result.Set(r && result.Ok());
        return r;
    }
    case THLDBPatchRule::H: {
        const bool r = mayContinue && operation();
        result.Set(r && result.Ok());
        return r;
    }
    case THLDBPatchRule::R: {
        const bool r = ok && operation();
        result.Set(r);
        return r;
    }
    case THLDBPatchRule::N:
        return operation();
    case THLDBPatchRule::T:
        try {
            return operation();
        } catch (...) {
            return false;
        }
    }
    return false;
}

THLDBPatchLevelOps::THLDBPatchLevelOps(THLADConnection* connection, THLDBLogList& errors, THLDBPatchLevelResult& result)
    : fConnection(connection), fErrors(errors), fResult(result), fKind(connection->GetDatabaseType()),
      fTypes(HLDBColumnTypesForKind(fKind)) {}

bool THLDBPatchLevelOps::Run(THLDBPatchRule rule, const std::function<bool()>& operation) const {
    return HLDBPatchRun(fResult, rule, operation);
}

std::string THLDBPatchLevelOps::Type(THLDBColumnRole role, int length) const {
    return fTypes.TypeOf(role, length);
}

bool THLDBPatchLevelOps::Add(const THLDBAddColumnDef& column, bool indexed, bool showErrors) const {
    fAddedColumns.emplace_back(S(column.Table), S(column.Column));
    return PatchDBAddField(fConnection, S(column.Table), S(column.Column), Type(column.Role, column.Length),
                           S(column.Default), false, indexed, &fErrors, showErrors);
}

void THLDBPatchLevelOps::AddAll(std::span<const THLDBAddColumnDef> columns, THLDBPatchRule rule, bool indexed) const {
    for (const THLDBAddColumnDef& column : columns) Run(rule, [&] { return Add(column, indexed); });
}

bool THLDBPatchLevelOps::AddIfMissing(const THLDBAddColumnDef& column) const {
    return fConnection->FieldExists(S(column.Table), S(column.Column)) || Add(column);
}

bool THLDBPatchLevelOps::Rename(std::string_view table, std::string_view oldColumn, std::string_view newColumn,
                                THLDBColumnRole role, int length) const {
    ForgetColumn(table, oldColumn);
    return PatchDBRenameField(fConnection, S(table), S(oldColumn), S(newColumn), Type(role, length), std::string(),
                              false, &fErrors);
}

bool THLDBPatchLevelOps::Retype(std::string_view table, std::string_view column, THLDBColumnRole role, int length,
                                std::string_view defaultValue) const {
    return PatchDBChangeFieldType(fConnection, S(table), S(column), Type(role, length), S(defaultValue), false,
                                  &fErrors);
}

bool THLDBPatchLevelOps::DropColumn(std::string_view table, std::string_view column) const {
    ForgetColumn(table, column);
    return PatchDBDropField(fConnection, S(table), S(column), &fErrors);
}

bool THLDBPatchLevelOps::CreateTable(const THLDBTableDef& table, bool showErrors) const {
    fMadeTables.push_back(&table);
    if (HLDBTableComplete(fConnection, table)) {
        HLLog("Patchlevel " + IntToStr(fResult.Level()) + ": table " + S(table.Name) + " is there already.");
        return true;
    }
    return HLDBExecSql(fConnection, HLDBCreateTableSQL(table, fKind, fTypes), THLDBParams(), showErrors, &fErrors);
}

void THLDBPatchLevelOps::CreateIndexes(const THLDBTableDef& table, THLDBPatchRule rule) const {
    const std::vector<std::string> statements = HLDBCreateIndexesSQL(table);
    for (std::size_t i = 0; i < statements.size() && i < table.Indexes.size(); ++i) {
        const std::string name = HLDBIndexName(table.Name, table.Indexes[i]);
        Run(rule, [&] { return PatchDBIndexExists(fConnection, name) || Loud(statements[i]); });
    }
}

bool THLDBPatchLevelOps::CreateIndex(std::string_view table, std::string_view fields) const {
    return PatchDBCreateIndex(fConnection, S(table), S(fields), &fErrors);
}

bool THLDBPatchLevelOps::IndexStatement(std::string_view sql, bool loud) const {
    constexpr std::string_view kCreate = "CREATE INDEX ";
    const std::string_view rest = sql.substr(sql.starts_with(kCreate) ? kCreate.size() : sql.size());
    const std::string name = S(rest.substr(0, rest.find(' ')));
    if (!name.empty() && PatchDBIndexExists(fConnection, name)) return true;
    return loud ? Loud(S(sql)) : Listed(S(sql));
}

bool THLDBPatchLevelOps::PrimaryKey(std::string_view table, std::string_view key) const {
    return PatchDBCreatePrimaryKey(fConnection, S(table), S(key));
}

bool THLDBPatchLevelOps::DropTableQuiet(std::string_view table) const {
    std::erase_if(fMadeTables, [&](const THLDBTableDef* t) { return SameText(t->Name, table); });
    std::erase_if(fAddedColumns, [&](const auto& added) { return SameText(added.first, table); });
    return Quiet("drop table " + S(table) + " ");
}

THLDBKeptRows THLDBPatchLevelOps::ReadRowsToKeep(std::string_view table) const {
    THLDBKeptRows kept;
    try {
        if (!fConnection->Probe("select * from " + S(table) + " where 1 = 0")) return kept;
        THLDBQueryPtr q = HLDBOpenSql(fConnection, "select * from " + S(table), false);
        if (!q) return kept;
        for (q->First(); !q->Eof(); q->Next()) {
            THLDBKeptRow row;
            for (int i = 0; i < q->FieldCount(); ++i) row[LowerCase(q->Fields(i).FieldName())] = q->Fields(i).Value();
            kept.push_back(std::move(row));
        }
    } catch (const std::exception& e) {
        fErrors.push_back(std::string("FEHLER: ") + e.what());
        kept.clear();
    }
    return kept;
}

bool THLDBPatchLevelOps::WriteKeptRows(const THLDBTableDef& table, const THLDBKeptRows& rows, bool showErrors) const {
    if (rows.empty()) return true;
    PatchlevelProgressCommitSchemaChanges(fConnection);
    bool all = true;
    for (const THLDBKeptRow& row : rows) {
        std::string columns, values;
        THLDBParams p;
        int n = 0;
        for (const THLDBColumnDef& col : table.Columns) {
            const auto it = row.find(LowerCase(S(col.Name)));
            Variant value;
            if (it != row.end() && !it->second.IsNull())
                value = it->second;
            else if (col.IsPrimaryKey())
                value = Variant(CreateGUIDString());
            else
                continue;
            if (col.Role == THLDBColumnRole::crString && col.Length > 0 && Utf8Length(value.AsString()) > col.Length)
                value = Variant(Utf8Copy(value.AsString(), 1, col.Length));
            const std::string param = "p" + IntToStr(++n);
            columns +=
                (columns.empty() ? "" : ",") + (col.IsEscapedOn(fKind) ? "{id " + S(col.Name) + "}" : S(col.Name));
            values += (values.empty() ? ":" : ",:") + param;
            p.Add(param, value);
        }
        const std::string sql = "insert into " + S(table.Name) + " (" + columns + ") values (" + values + ")";
        all = (showErrors ? Loud(sql, p) : Listed(sql, p)) && all;
    }
    return all;
}

void THLDBPatchLevelOps::DeriveRights(std::span<const THLDBDerivedRightDef> lines) const {
    struct TGrant {
        std::string Group, Right;
    };
    std::vector<TGrant> grants;
    THLDBQueryPtr q = HLDBOpenSql(fConnection, "select * from usergrouprights where storniert is null", true);
    if (q)
        for (q->First(); !q->Eof(); q->Next()) {
            const std::string right = q->FieldByName("Right_Nr").AsString();
            for (const THLDBDerivedRightDef& d : lines)
                if (SameText(right, S(d.Source)))
                    grants.push_back({q->FieldByName("UserGroup_nr").AsString(), S(d.Target)});
        }
    for (const TGrant& g : grants)
        Quiet("INSERT INTO usergrouprights (UserGroupRight_Nr,UserGroup_nr,Right_Nr,LastChange) "
              "values(:nr,:usergroup,:right,:utcnow)",
              P({{"nr", Variant(CreateGUIDString())}, {"usergroup", Variant(g.Group)}, {"right", Variant(g.Right)}}));
}

bool THLDBPatchLevelOps::Quiet(const std::string& sql, const THLDBParams& params) const {
    return HLDBExecSql(fConnection, sql, params, false, nullptr);
}

bool THLDBPatchLevelOps::Listed(const std::string& sql, const THLDBParams& params) const {
    return HLDBExecSql(fConnection, sql, params, false, &fErrors);
}

bool THLDBPatchLevelOps::Loud(const std::string& sql, const THLDBParams& params) const {
    return HLDBExecSql(fConnection, sql, params, true, &fErrors);
}

bool THLDBPatchLevelOps::Rights() const {
    return HLUpdateUserrights(fConnection);
}

THLDBParams THLDBPatchLevelOps::P(std::initializer_list<std::pair<const char*, Variant>> values) {
    THLDBParams p;
    for (const auto& [name, value] : values) p.Add(name, value);
    return p;
}

void THLDBPatchLevelOps::ForgetColumn(std::string_view table, std::string_view column) const {
    std::erase_if(fAddedColumns, [&](const auto& added) {
        return SameText(added.first, S(table)) && SameText(added.second, S(column));
    });
}

bool THLDBPatchLevelOps::VerifyMade() const {
    bool all = true;
    for (const THLDBTableDef* table : fMadeTables)
        if (!HLDBTableComplete(fConnection, *table)) {
            fErrors.push_back("FEHLER: Tabelle " + S(table->Name) + " fehlt oder ist unvollständig.");
            all = false;
        }
    for (const auto& [table, column] : fAddedColumns)
        if (!fConnection->FieldExists(table, column)) {
            fErrors.push_back("FEHLER: Feld " + table + "." + column + " fehlt.");
            all = false;
        }
    return all;
}

bool HLDBRunPatchLevelOps(THLADConnection* connection, THLDBProgress*& progress, THLDBLogList& errors, int level,
                          int steps, bool ignoreErrors, const std::function<void(THLDBPatchLevelOps&)>& body) {
    THLADConnection* c = HLDBConnectionOrMain(connection);
    THLDBPatchLevelFrame frame;
    frame.Level = level;
    frame.Steps = steps;
    frame.IgnoreErrors = ignoreErrors;
    return HLDBRunPatchLevel(c, progress, errors, frame, [&](THLDBPatchLevelResult& result) {
        THLDBPatchLevelOps ops(c, errors, result);
        body(ops);
        // a level whose statements all ran may still lack what a cut-off run had left out: it is not recorded
        if (result.Ok() && !ops.VerifyMade() && !result.IgnoreErrors()) result.Set(false);
    });
}

} // namespace hl
