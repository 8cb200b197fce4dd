#pragma once
// The program-wide receiver of the broadcast as installed now, for a receiver that answers some broadcasts itself and
// passes the others on to the one before it.
#include "model/HLItemChanged.h"

namespace hl {

// The program-wide receiver installed now (empty: none).
THLItemChangedFunc HLItemChangedHandler();

} // namespace hl
