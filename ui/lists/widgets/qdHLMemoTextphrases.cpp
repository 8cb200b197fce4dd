#include "ui/lists/widgets/qdHLMemoTextphrases.h"

#include "core/HLDateTime.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsGUID.h"
#include "data/HLFuncsDBCore.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "model/HLObjectsActivities.h"

#include <algorithm>

namespace hl {

namespace {

char32_t Upper(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 32;
    if (c == U'ä') return U'Ä';
    if (c == U'ö') return U'Ö';
    if (c == U'ü') return U'Ü';
    return c;
}

std::u32string UpperWord(const std::u32string& word) {
    std::u32string upper;
    for (const char32_t c : word) upper += Upper(c);
    return upper;
}

} // namespace

std::vector<THLTextphraseShortcut> HLReadTextphraseShortcuts(int groupId, const std::string& userNr,
                                                             THLADConnection* connection) {
    THLDBParams params;
    params.Add("g", Variant(static_cast<std::int64_t>(groupId)));
    params.Add("u", Variant(userNr));
    THLDBQueryPtr q =
        HLDBOpenSql(HLDBConnectionOrMain(connection),
                    "select shortcut, textphrase from textphrases where storniert is null and active <> 0 "
                    "and (groupid = :g or groupid is null or groupid = 0) and (creator_nr = :u or "
                    "isglobal <> 0) order by shortcut",
                    params, false);
    std::vector<THLTextphraseShortcut> phrases;
    for (q->First(); !q->Eof(); q->Next()) {
        const std::string shortcut = Trim(q->Fields(0).AsString());
        if (!shortcut.empty()) phrases.push_back({shortcut, q->Fields(1).AsString()});
    }
    return phrases;
}

bool HLIsTextphraseWordChar(char32_t c) {
    const char32_t u = Upper(c);
    return (u >= U'A' && u <= U'Z') || (u >= U'0' && u <= U'9') || u == U'_' || u == U'ß' || u == U'Ä' || u == U'Ö' ||
           u == U'Ü';
}

THLTextphraseCompletion HLCompleteTextphrase(const std::u32string& text, int caret,
                                             const std::vector<THLTextphraseShortcut>& phrases) {
    THLTextphraseCompletion completion;
    const int end = std::clamp(caret, 0, static_cast<int>(text.size()));
    int start = end;
    while (start > 0 && HLIsTextphraseWordChar(text[static_cast<std::size_t>(start - 1)])) --start;
    if (start == end) return completion;
    const std::u32string word = UpperWord(text.substr(static_cast<std::size_t>(start), end - start));
    for (const THLTextphraseShortcut& p : phrases)
        if (UpperWord(DecodeCodePoints(p.Shortcut)) == word) {
            completion.Start = start;
            completion.Length = end - start;
            completion.Text = p.Text;
            return completion;
        }
    return completion;
}

} // namespace hl
