#include "screens/openers/widgets/HLOpenDialogs.h"
#include "screens/timestamps/widgets/FormTimeEdit.h"

namespace hl {

bool HLOpenTimestampDialog(QWidget* owner, const std::string& nr) {
    return !nr.empty() && ShowTimeEdit(owner, nr);
}

} // namespace hl
