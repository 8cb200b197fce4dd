#pragma once
// The desktop's outputs of the print runs: the report options dialog, the preview, the direct print on the remembered
// printer, the print dialog, the PDF save dialog and the e-mail report dialog. The report designer has no counterpart
// here: the templates are files of our own format, edited as text.
#include "reporting/HLFRDocumentPrint.h"

namespace hl {

class THLQtDocumentPrintOutputs : public THLDocumentPrintOutputs {
public:
    bool Design(THLReport& report, const std::string& templateFile) override;
    bool Preview(const THLRPPrepared& pages, const THLDocumentPrintInfo& info) override;
    bool DirectPrint(const THLRPPrepared& pages, const THLDocumentPrintInfo& info) override;
    bool PrintDialog(const THLRPPrepared& pages, const THLDocumentPrintInfo& info) override;
    std::optional<std::string> ChoosePDFFile(const std::string& proposedFile) override;
    bool Email(const THLDesktopContext* context, const std::vector<std::string>& attachments,
               const std::string& recipient, const std::string& subject, bool showDialog, const std::string& contactNr,
               const std::string& section) override;
    // The report options dialog (ShowReportOptions).
    bool ReportOptions(THLReportOptions& options, const THLDesktopContext* context) override;
};

} // namespace hl
