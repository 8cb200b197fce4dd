// The statement cache of the rewriting: a statement text is rewritten for its kind once, with its macros left as
// marked places; every later call writes the macros' values into those places. A text whose macros cannot be
// handled that way (a macro that the kind's rewriting takes apart, a text holding the mark itself) is kept as
// "rewrite every time", so that the result is always what HLDBPrepareSQL gives.
#include "data/HLFuncsDBCoreMacros.h"

#include <memory>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>

namespace hl {

namespace {

struct TTemplate {
    // Text pieces with a macro between each two of them: Pieces.size() == Macros.size() + 1.
    std::vector<std::string> Pieces;
    std::vector<std::string_view> Macros;
    std::size_t Length = 0;
    // Rewritten on every call.
    bool Uncached = false;
};

// Beyond this many texts the cache starts over (texts built from outside values would otherwise grow it).
constexpr std::size_t kMaxTemplates = 4096;

struct TTextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
};

// One table per kind and identifier mapping, looked up by the statement text without a copy of it.
class TTemplateCache {
public:
    std::shared_ptr<const TTemplate> Find(std::size_t table, std::string_view sql) const {
        std::shared_lock lock(fLock);
        const auto found = fItems[table].find(sql);
        return found == fItems[table].end() ? nullptr : found->second;
    }
    void Add(std::size_t table, std::string_view sql, std::shared_ptr<const TTemplate> item) {
        std::unique_lock lock(fLock);
        if (fItems[table].size() >= kMaxTemplates) fItems[table].clear();
        fItems[table].emplace(std::string(sql), std::move(item));
    }
    std::size_t Size() const {
        std::shared_lock lock(fLock);
        std::size_t size = 0;
        for (const auto& items : fItems) size += items.size();
        return size;
    }
    static constexpr std::size_t kTables = 512;

private:
    mutable std::shared_mutex fLock;
    std::unordered_map<std::string, std::shared_ptr<const TTemplate>, TTextHash, std::equal_to<>> fItems[kTables];
};

TTemplateCache& Cache() {
    static TTemplateCache cache;
    return cache;
}

// The value of one macro as the kind writes it. The kind's form of the last values is kept per thread: the value
// of the moment changes once a second, the user's with the request.
std::string MacroText(std::string_view macro, THLDBKind kind, const THLSQLMacroContext& context) {
    THLSQLMacroContext plain;
    plain.UserNr = context.UserNr;
    std::string value = HLDBMacroValue(macro, plain);
    thread_local std::unordered_map<std::string, std::string> written;
    value.insert(value.begin(), static_cast<char>(kind));
    const auto found = written.find(value);
    if (found != written.end()) return found->second;
    std::string text = HLDBPrepareSQL(std::string_view(value).substr(1), kind, plain);
    if (written.size() >= 64) written.clear();
    written.emplace(std::move(value), text);
    return text;
}

std::string Fill(const TTemplate& item, THLDBKind kind, const THLSQLMacroContext& context) {
    std::string out;
    out.reserve(item.Length + item.Macros.size() * 40);
    out += item.Pieces[0];
    for (std::size_t i = 0; i < item.Macros.size(); ++i) {
        out += MacroText(item.Macros[i], kind, context);
        out += item.Pieces[i + 1];
    }
    return out;
}

// Splits the rewritten marked text at its marks; false when the marks did not come through in order.
bool Split(const std::string& rewritten, TTemplate& item) {
    std::size_t from = 0;
    for (std::size_t i = 0; i < item.Macros.size(); ++i) {
        const std::string mark = kSQLMacroMark + std::to_string(i) + kSQLMacroMark;
        const std::size_t at = rewritten.find(mark, from);
        if (at == std::string::npos) return false;
        item.Pieces.push_back(rewritten.substr(from, at - from));
        from = at + mark.size();
    }
    item.Pieces.push_back(rewritten.substr(from));
    for (const std::string& piece : item.Pieces) {
        if (piece.find(kSQLMacroMark) != std::string::npos) return false;
        item.Length += piece.size();
    }
    return true;
}

std::shared_ptr<const TTemplate> Build(std::string_view sql, THLDBKind kind, const THLSQLMacroContext& context) {
    auto item = std::make_shared<TTemplate>();
    if (sql.find(kSQLMacroMark) != std::string_view::npos) {
        item->Uncached = true;
        return item;
    }
    const std::string rewritten = HLDBPrepareSQLMarked(sql, kind, context, item->Macros);
    if (!Split(rewritten, *item)) {
        item->Uncached = true;
        return item;
    }
    // The filled text must be what the whole rewriting gives; a clock that moved on between the two gets a
    // second try.
    for (int attempt = 0; attempt < 2; ++attempt)
        if (Fill(*item, kind, context) == HLDBPrepareSQL(sql, kind, context)) return item;
    item->Uncached = true;
    return item;
}

} // namespace

std::string HLDBPrepareSQLCached(std::string_view sql, THLDBKind kind, const THLSQLMacroContext& context) {
    const std::size_t table = static_cast<std::size_t>(kind) * 2 + (context.Firebird3IdentifierMapping ? 1 : 0);
    // The thread's last statement is compared with the text instead of hashing it for the table: a record's
    // statement is long, and the same one comes again and again.
    thread_local struct {
        std::size_t Table = 0;
        std::string Text;
        std::shared_ptr<const TTemplate> Item;
    } last;
    if (!last.Item || last.Table != table || last.Text != sql) {
        std::shared_ptr<const TTemplate> found = Cache().Find(table, sql);
        if (!found) {
            found = Build(sql, kind, context);
            Cache().Add(table, sql, found);
        }
        last.Table = table;
        last.Text.assign(sql);
        last.Item = std::move(found);
    }
    // Held here: a macro's value may run a statement of its own, which takes the thread's last place.
    const std::shared_ptr<const TTemplate> item = last.Item;
    if (item->Uncached) return HLDBPrepareSQL(sql, kind, context);
    if (item->Macros.empty()) return item->Pieces[0];
    return Fill(*item, kind, context);
}

std::size_t HLDBPreparedSQLCacheSize() {
    return Cache().Size();
}

} // namespace hl
