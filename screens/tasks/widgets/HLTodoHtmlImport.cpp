#include "screens/tasks/widgets/HLTodoHtmlImport.h"

#include "reporting/engine/HLRPTextDocument.h"

#include <QString>

namespace hl {

std::string HLTodoHtmlImportText(const std::string& html, const std::string& /*folder*/) {
    // The file comes from anywhere: the document loads nothing it refers to (style sheets, images), so no file or
    // device it names is read.
    THLRPTextDocument document;
    document.setHtml(QString::fromStdString(html));
    return document.toPlainText().toStdString();
}

} // namespace hl
