/*
 * Reads the text phrases open to a user from the database and works out how a typed shortcut is
 * replaced by its phrase. Both readers share one statement and differ in order and in the rows
 * they drop. For a completion the word at the caret is cut out and compared with the shortcuts
 * regardless of case; the result names the range, the new text and the caret, and the field's text
 * is not changed here.
 */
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
    // ß has no capital in this mapping and stays as it is, so the word test has to name it
    // separately.
    if (c == U'ü') return U'Ü';
    return c;
}

std::u32string UpperWord(const std::u32string& word) {
    std::u32string upper;
    for (const char32_t c : word) upper += Upper(c);
    return upper;
}

} // namespace

namespace {

// The statement of the phrases offered in the group to the user.
std::string PhrasesSQL(int groupId, const std::string& userNr, THLDBParams& params) {
    params.Add("u", Variant(userNr));
    std::string sql = "select shortcut, textphrase from textphrases where storniert is null and (active <> 0 or active "
                      "is null) and (creator_nr is null or creator_nr = :u or isglobal <> 0)";
    // Group 0 sets no group condition, so phrases of all groups come back. The value for :g is
    // added only together with its condition, which keeps parameters and statement in step.
    if (groupId != 0) {
        sql += " and (groupid = :g or groupid is null or groupid = 0)";
        params.Add("g", Variant(static_cast<std::int64_t>(groupId)));
    }
    return sql;
}

} // namespace

std::vector<THLTextphraseShortcut> HLReadTextphraseShortcuts(int groupId, const std::string& userNr,
                                                             THLADConnection* connection) {
    THLDBParams params;
    const std::string sql = PhrasesSQL(groupId, userNr, params);
    THLDBQueryPtr q = HLDBOpenSql(connection, sql + " order by shortcut", params, false);
    std::vector<THLTextphraseShortcut> phrases;
    for (q->First(); !q->Eof(); q->Next()) {
        const std::string shortcut = Trim(q->Fields(0).AsString());
        // A phrase without a shortcut cannot be typed, so it is dropped; the menu reader keeps it
        // and drops phrases without text instead.
        if (!shortcut.empty()) phrases.push_back({shortcut, q->Fields(1).AsString()});
    }
    return phrases;
}

std::vector<THLTextphraseShortcut> HLReadTextphraseMenu(int groupId, const std::string& userNr,
                                                        THLADConnection* connection) {
    THLDBParams params;
    const std::string sql = PhrasesSQL(groupId, userNr, params);
    THLDBQueryPtr q = HLDBOpenSql(connection, sql + " order by {fn SUBSTRING({fn CONVERT(textphrase, CHAR)}, 1, 250)}",
                                  params, false);
    std::vector<THLTextphraseShortcut> phrases;
    for (q->First(); !q->Eof(); q->Next()) {
        const std::string text = q->Fields(1).IsNull() ? std::string() : q->Fields(1).AsString();
        if (!text.empty())
            phrases.push_back({Trim(q->Fields(0).IsNull() ? std::string() : q->Fields(0).AsString()), text});
    }
    return phrases;
}

std::string HLTextphraseMenuCaption(int index, const THLTextphraseShortcut& phrase) {
    // Line breaks vanish without a space: index 3, text "Guten\r\nTag" and shortcut "gt" give "3.
    // GutenTag [GT]". A text of 80 characters stays whole, one of 81 gets the dots.
    const std::string flat = StringReplaceAll(phrase.Text, "\r\n", "");
    std::string caption = std::to_string(index) + ". " + Utf8Copy(flat, 1, 80);
    if (Utf8Length(flat) > 80) caption += "...";
    if (!phrase.Shortcut.empty()) caption += " [" + UpperCase(phrase.Shortcut) + "]";
    return caption;
}

bool HLIsTextphraseWordChar(char32_t c) {
    const char32_t u = Upper(c);
    return (u >= U'A' && u <= U'Z') || (u >= U'0' && u <= U'9') || u == U'_' || u == U'ß' || u == U'Ä' || u == U'Ö' ||
           u == U'Ü';
}

THLTextphraseWord HLCurrentTextphraseWord(const std::u32string& text, int caret, int selectionLength) {
    THLTextphraseWord word;
    const int n = static_cast<int>(text.size());
    if (n == 0) return word;
    const auto isWord = [&text](int i) { return HLIsTextphraseWordChar(text[static_cast<std::size_t>(i)]); };
    // The caret may stand behind the last character, which is no valid index: "ab" with caret 2
    // gives p = 1.
    int p = std::clamp(caret + selectionLength, 0, n - 1);
    // From a separator the search goes left to the nearest word; with none there, p stays and the
    // word is taken from the character after it.
    int back = p;
    while (back >= 0 && !isWord(back)) --back;
    if (back >= 0) p = back;
    int start = p;
    while (start >= 0 && isWord(start)) --start;
    ++start; // after the last non-word character at or before p
    if (start >= n) {
        word.Start = n;
        return word;
    }
    int end = start + 1;
    while (end < n && isWord(end)) ++end;
    if (end >= n) end = n - 1; // no separator: up to the last character
    word.Start = start;
    // The separator that ended the scan counts in Length: "ab cd" with caret 2 gives start 0, end
    // 2 and Length 3, and Trim then leaves "ab" as the word.
    word.Length = end - start + 1;
    word.Word = DecodeCodePoints(
        Trim(EncodeCodePoints(text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(word.Length)))));
    return word;
}

THLTextphraseCompletion HLCompleteTextphrase(const std::u32string& text, int caret, int selectionLength,
                                             const std::vector<THLTextphraseShortcut>& phrases, bool space) {
    THLTextphraseCompletion completion;
    const THLTextphraseWord current = HLCurrentTextphraseWord(text, caret, selectionLength);
    const std::u32string word = UpperWord(current.Word);
    // Without this return an empty word would match a phrase with an empty shortcut.
    if (word.empty()) return completion;
    for (const THLTextphraseShortcut& p : phrases)
        if (UpperWord(DecodeCodePoints(Trim(p.Shortcut))) == word) {
            completion.Start = current.Start;
            completion.Length = current.Length;
            completion.Text = p.Text + (space ? " " : "");
            const int inserted = static_cast<int>(DecodeCodePoints(completion.Text).size());
            const int length = static_cast<int>(text.size()) - current.Length + inserted;
            // One past the inserted text, but not past the end: "ab" replaced by "Hello " gives
            // min(0 + 6 + 1, 6) = 6.
            completion.Caret = std::min(current.Start + inserted + 1, length);
            return completion;
        }
    return completion;
}

} // namespace hl
