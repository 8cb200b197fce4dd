#pragma once
// The printed text phrases list "Textbausteine": the listed phrases as the dataset "sqlquery" in the header's
// order, the list's visible columns in their screen order (text, active and public flags as "J" or "N", shortcut,
// group), built in code on the report engine. Building it needs no window.
#include "reporting/HLFRReportCreation.h"
#include "reporting/HLFRReportOptions.h"
#include "reporting/engine/HLRPReport.h"
#include "screens/history/HLTreeTextphrases.h"

#include <memory>
#include <string>
#include <vector>

namespace hl {

class THLRPDataset;
struct THLDesktopContext;

// Title "Textbausteine", report name "Textphrases", the template, portrait, no header choice, no signature field,
// the font size changeable.
THLReportOptions HLTextphrasesReportOptions(const std::string& templateName);
// The phrases of the list's rows, sorted as the header sorts (the text by default).
std::shared_ptr<THLRPDataset> HLTextphrasesPrintDataset(const TqdHLListCore& core);
// The visible columns in screen order, with their captions.
struct THLTextphrasesPrintColumn {
    int Column;
    std::string Caption;
};
std::vector<THLTextphrasesPrintColumn> HLTextphrasesPrintColumns(const TqdHLListCore& core);
// The report; null without rows.
std::unique_ptr<THLReport> HLTextphrasesBuildReport(const std::vector<THLTextphrasesPrintColumn>& columns,
                                                    std::shared_ptr<THLRPDataset> dataset,
                                                    const THLReportOptions& options,
                                                    const THLFRCreateSettings& settings);
// The whole print: nothing for no rows, the options dialog, then the print dialog of the program's outputs.
bool HLTextphrasesPrint(const TqdHLListCore& core, const std::string& templateName, const THLDesktopContext* context);

} // namespace hl
