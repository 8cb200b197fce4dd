#pragma once
// Powering the computer off at program end: a program-wide flag that the program's final clean-up reads once.
//
// Design
// - Which user action sets the flag belongs to a program that offers it; none of these programs does, so the flag
//   has no setter, stays false and the program end never powers the computer off.
// - The clean-up runs at program end and may also be called earlier; it has nothing to do without the flag.
namespace hl {

// Whether the program powers the computer off when it ends: false in these programs.
bool HLPowerOffAtProgramEnd();
// The final clean-up of the module; true when it asked the system to power off (never here).
bool HLPowerOffFinalize();

} // namespace hl
