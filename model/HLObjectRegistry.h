#pragma once
// The object names of the domain model's record pairs, registered with their SQL twins for the REST handlers.

namespace hl {

// Registers the twin of every record pair of the domain model (model/HLObjectDB.h). Program start-up, before the
// first request; a repeated call registers the same twins again.
void HLRegisterModelObjects();

} // namespace hl
