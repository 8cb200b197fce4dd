#pragma once
// The firewall rule of the server on firewalld, over the system bus: the rule's port, TCP only, in its zone (the
// default zone when none is named), in the running firewall and in its permanent configuration.
#include "platform/HLFirewall.h"

#include <memory>

namespace hl {

// firewalld when it answers on the system bus; none otherwise.
std::unique_ptr<IHLFirewall> HLMakeFirewalldFirewall();
// Makes HLSystemFirewall use firewalld where it runs (the programs' start-up).
void HLUseFirewalld();

} // namespace hl
