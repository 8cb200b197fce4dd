#include "screens/tasks/widgets/HLTodoHtmlImport.h"

#include <QString>
#include <QTextDocument>
#include <QUrl>

namespace hl {

std::string HLTodoHtmlImportText(const std::string& html, const std::string& folder) {
    QTextDocument document;
    document.setBaseUrl(QUrl::fromLocalFile(QString::fromStdString(folder) + "/"));
    document.setHtml(QString::fromStdString(html));
    return document.toPlainText().toStdString();
}

} // namespace hl
