#pragma once

#include <functional>

namespace hl {

// A notice to whoever listens (a command about to run, a changed filter, a step of a read): left empty, nothing the
// user sees changes. Every other std::function member a window or list offers does part of its work and carries its
// sound default where it is declared, or is a THLHook (core/HLHook.h); cmake/HLCheckHooks.py holds the build to it.
template <class TSignature> using THLEvent = std::function<TSignature>;

} // namespace hl
