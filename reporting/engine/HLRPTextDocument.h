#pragma once
// The text documents of the report engine's HTML memos and rich texts. Their texts come partly from records that
// other users write (an invoice item's comment), so that a document of the engine loads no resource at all (no file,
// no network address, no Qt resource), and its markup is first reduced to the text markup that the templates use
// (HLRPPrepareTextDocument does both).
#include <QTextDocument>

#include <string>
#include <string_view>

namespace hl {

class THLRPTextDocument : public QTextDocument {
public:
    using QTextDocument::QTextDocument;

protected:
    QVariant loadResource(int type, const QUrl& name) override;
};

// The markup of an HTML text with only b, strong, i, em, u, s, strike, sub, sup, br and p (without attributes) and
// font (with color, size and face of plain values) kept; other tags are dropped with their attributes, their text
// stays; the content of script, style, head and title goes, as do comments; a "<" or ">" that is not part of a tag
// is written as "&lt;" or "&gt;". Character references stay as they are.
std::string HLRPMemoHtml(std::string_view html);

} // namespace hl
