#pragma once
// The database core: the connection class THLADConnection with the global connection adcMain and the pooled
// definitions (HLFuncsDBCoreConnection.h), the query class THLADQuery with typed fields and editable one-table
// results (HLFuncsDBCoreQuery.h, HLFuncsDBCoreTypes.h) and the SQL helpers (HLFuncsDBCoreSQL.h).
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "data/HLFuncsDBCoreTypes.h"
