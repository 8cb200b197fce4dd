#pragma once
// What the time entries of the model need of the price tables: the rate of a price group at a moment, the rounding
// rule of a project's rate, the price table of a hierarchy and the split of an entry at the day factors, answered
// from the global cache of the price model.
namespace hl {

// Installs them as the model's time-entry price services (HLSetTimestampPriceServices). Start-up and tests.
void HLInstallTimestampPriceServices();

} // namespace hl
