#pragma once
// Random numbers for the whole program from the cryptographic generator of OpenSSL, which is safe to call from any
// thread: codes a user must type back, secrets and any other value that should not be guessed.
#include <cstddef>

namespace hl {

// Fills the buffer with random bytes; raises hl::Exception when the generator fails.
void HLRandomBytes(void* buffer, std::size_t size);
// A number drawn evenly from low to high (both included); low when high is not above it.
int HLRandomInt(int low, int high);

} // namespace hl
