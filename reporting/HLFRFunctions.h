#pragma once
// The report-script function library ("HLFuncs"): the system's names, texts, time and money formats and the
// payment data, callable by name (case-insensitively) from every report expression. A function reads the database on
// the report's connection, names users as the report's user sees them and decides by the settings he acts in.
#include <string>
#include <vector>

namespace hl {

struct THLFRFunctionInfo {
    std::string Name;
    std::string Declaration;
    std::string Description;
};

// Registers the library with the expression evaluator (once; later calls do nothing).
void HLFRRegisterFunctions();
// The registered functions with their declarations and descriptions, category "HLFuncs", in the order of the
// designer's list.
const std::vector<THLFRFunctionInfo>& HLFRFunctionList();

} // namespace hl
