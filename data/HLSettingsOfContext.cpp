#include "data/HLSettingsOfContext.h"

namespace hl {

namespace {

// One object per settings class, made once with every setting of the catalogue its default, and kept for the
// program's life (the readers hold no reference past their read, but other threads may read at exit).
template <class C> const C& CatalogueDefaults(const std::vector<THLSettingDef<C>>& catalogue) {
    static const C* const defaults = [&catalogue] {
        auto* settings = new C();
        for (const THLSettingDef<C>& d : catalogue)
            if (d.Set && !d.Default.IsNull()) d.Set(*settings, d.Default);
        return settings;
    }();
    return *defaults;
}

} // namespace

const TSysConfiguration& HLSystemSettingsDefaults() {
    return CatalogueDefaults(HLSystemSettingsCatalog());
}

const TConfiguration& HLUserSettingsDefaults() {
    return CatalogueDefaults(HLUserSettingsCatalog());
}

} // namespace hl
