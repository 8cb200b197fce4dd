#include "screens/prices/widgets/FormPricetableEdit.h"
#include "screens/projects/widgets/HLProjectsAreaOpeners.h"

namespace hl {

bool HLProjectsOpenPricetable(QWidget* owner, const std::string& pricetable_nr) {
    std::string nr = pricetable_nr;
    return ShowPricetableEdit(owner, nr);
}

} // namespace hl
