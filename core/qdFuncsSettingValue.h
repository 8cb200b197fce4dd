#pragma once
// The value of a setting or a user parameter. A read is typed by its default: the kind of the default
// (integer, floating point, currency, date-time, Boolean, text) decides how the stored form is converted;
// a null default has no conversion and comes back unchanged, and writing a null value stores nothing.
#include "core/HLVariant.h"

namespace hl {

using TypedSettingValue = Variant;

} // namespace hl
