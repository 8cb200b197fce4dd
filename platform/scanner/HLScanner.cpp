/*
 * Holds one process-wide scanner pointer and falls back to a system scanner, built on first use,
 * while it is null.
 */
#include "platform/scanner/HLScanner.h"

namespace hl {

namespace {
IHLScanner*& Installed() {
    static IHLScanner* scanner = nullptr;
    return scanner;
}
} // namespace

IHLScanner& HLScanner() {
    static THLSaneScanner system;
    return Installed() ? *Installed() : system;
}

void HLSetScanner(IHLScanner* scanner) {
    Installed() = scanner;
}

} // namespace hl
