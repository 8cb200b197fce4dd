#pragma once
// Upgrade levels 75 to 82, the oldest levels that are still applied: they take a database from level 74 to 82.
//   75     the German column names of old databases become their English names (on SQLite, which cannot rename a
//          column, the renames are only noted and the old names stay), a few obsolete columns are dropped;
//   76     the tables of invoicing, the item catalogue, client categories, client selections, document folders and
//          reminders;
//   77     columns of invoicing, client relations, tasks and users; 78 changes nothing; 79 the text phrases and the
//          database language; 80 date ranges of project and invoice items; 81 the rights catalogue;
//   82     task and document numbers, task states, the task categories, the logbook, messaging and update-log
//          tables and their default rows.
// Each level is gated and recorded on its own. A counted operation keeps the level's result only while it and
// every counted operation before it succeeded; a failure does not stop the later operations of the level, but a
// failed level ends its step unless errors are ignored, so that the next start repeats it. These
// levels run without the progress frame of the later ones (no transaction), and only on a database whose stored
// level is above 0: a new database gets level 82 from the base schema.
//
// Main thread only, like every schema run.
#include "data/schema/HLDBPatchlevel.h"
#include "data/schema/HLDBPatchlevelOps.h"

#include <span>

namespace hl {

// Levels 75 and 76; the AND of the results of the levels that ran (true for a level that did not need to run).
bool HLDBPatchLevel75(THLADConnection* connection, THLDBProgress*& progress, THLDBLogList& errors, bool ignoreErrors);
// Levels 77 to 81.
bool HLDBPatchLevel77(THLADConnection* connection, THLDBProgress*& progress, THLDBLogList& errors, bool ignoreErrors);
// Level 82.
bool HLDBPatchLevel82(THLADConnection* connection, THLDBProgress*& progress, THLDBLogList& errors, bool ignoreErrors);

// The tables the levels create, in the order of creation (76: eleven tables; 79: text phrases; 82: task
// categories, logbook, messaging, update log).
std::span<const THLDBTableDef> HLDBPatchLevel76Tables();
std::span<const THLDBTableDef> HLDBPatchLevel79Tables();
std::span<const THLDBTableDef> HLDBPatchLevel82Tables();

// The task and document numbers of level 82: open tasks without a number (neither deleted nor done) and
// documents without a number (not deleted) are numbered on from the highest number, in the order the database
// returns them. The numbers of tasks and of documents written.
struct THLDBNumbering {
    int Tasks = 0;
    int Documents = 0;
};
THLDBNumbering HLDBPatchLevel82Numbering(THLADConnection* connection, THLDBLogList& errors);

} // namespace hl
