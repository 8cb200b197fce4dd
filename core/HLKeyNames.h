#pragma once
// Key sequences as the German interface names them.
#include <string>

namespace hl {

// A key sequence in the portable form ("Ctrl+Shift+Del") with each key named as the German interface names it
// ("Strg+Umschalt+Entf"); a plus sign as the key ("Ctrl++") stays.
std::string HLGermanKeyText(const std::string& keys);

} // namespace hl
