/*
 * Moves the fields of a record between memory and its outer forms: column lists and rows of the
 * database, JSON members and HTTP parameters. The work is driven by the field table of the record
 * type, with the form chosen by field kind and REST encoding. JSON reading tries a one-pass reader
 * for flat objects first and falls back to the full parser; both paths end in the same setter and
 * touch the record only after the text has parsed as a whole. A text must be read with the
 * encoding it was written with, since the encoding is not part of the output.
 */
#include "model/HLObjectMapping.h"

#include "core/HLBase64.h"
#include "core/HLException.h"
#include "core/HLJSONParse.h"
#include "core/HLRunTime.h"
#include "core/HLStageTimes.h"
#include "core/datefuncZone.h"
#include "core/qdFuncsNumbers.h"
#include "core/qdFuncsScramble.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "model/HLObjectRows.h"

#include <boost/json.hpp>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace hl {

namespace {

// Local and read-only fields are left out, and with listOnly also those outside the list. If
// nothing remains the result is "*", so a select built from it still names columns.
std::string Joined(const THLRecordType& type, bool listOnly) {
    std::string out;
    for (const THLFieldDef& f : type.Fields) {
        if (f.IsLocal() || f.IsReadOnly() || (listOnly && !f.InList())) continue;
        if (!out.empty()) out += ',';
        out += f.ColumnName();
    }
    return out.empty() ? std::string("*") : out;
}

// Under the other encodings a date-time travels as its plain day number.
bool DateTimesAsText(int encoding) {
    return encoding == 0 || encoding == 2;
}

// --- JSON members ------------------------------------------------------------------------------------------------

void AppendInteger(std::string& out, std::int64_t value) {
    // The longest 64-bit value, -9223372036854775808, has 20 characters, so 24 are enough and no
    // terminator is needed.
    char buffer[24];
    const auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, ec == std::errc() ? ptr : buffer);
}

constexpr bool PlainInJSON(std::string_view symbols) {
    for (const char c : symbols)
        if (c == '"' || c == '\\' || c < ' ' || c > '~') return false;
    return true;
}
// AppendValue relies on this when it puts encoded text between quotes without escaping; an
// alphabet holding a quote or a backslash stops the build here.
static_assert(PlainInJSON(Base64Alphabet), "the REST text encoding writes JSON literals without escapes");

// A member that the encoding has no form for: a text other than a binary one in an encoding outside 0 to 2.
bool LeftOut(bool text, bool binary, int encoding) {
    return text && !binary && encoding != 0 && encoding != 1 && encoding != 2;
}

// The member's name as it opens the member: "name":
void AppendKey(std::string& out, const THLFieldDef& f) {
    // The name is copied as it is only when its whole length needs no escape; otherwise it takes
    // the quoting path.
    if (HLJSONPlainLength(f.Name.data(), f.Name.data() + f.Name.size(), false) == f.Name.size()) {
        // the names of the records: letters, digits and "_"
        out += '"';
        out.append(f.Name.data(), f.Name.size());
        out.append("\":", 2);
    } else {
        HLJSONQuoteTo(out, f.Name);
        out += ':';
    }
}

// The member's value written straight into out.
void AppendValue(std::string& out, const THLFieldDef& f, bool binary, const void* record, int encoding) {
    if (f.Kind == THLFieldKind::Text) {
        // A binary text is written quoted but not encoded, whatever the encoding; SetFromJSON
        // takes it back in the same way, without decoding.
        if (encoding == 0 || binary) {
            HLJSONQuoteTo(out, f.TextOf(record));
        } else {
            // both encodings write only symbols that stand for themselves in a JSON literal
            out += '"';
            if (encoding == 1)
                Encode64To(out, f.TextOf(record));
            else
                HLBase64EncodeTo(out, f.TextOf(record));
            out += '"';
        }
    } else if (f.Kind == THLFieldKind::Integer || f.Kind == THLFieldKind::LargeInt) {
        // Large integers are cut to 32 bits here as well: 4294967297 goes out as 1. ParameterText,
        // by contrast, writes the full value.
        AppendInteger(out, static_cast<std::int32_t>(f.OrdinalOf(record)));
    } else if (f.IsOrdinal()) {
        AppendInteger(out, f.OrdinalOf(record));
    } else if (f.Kind == THLFieldKind::DateTime && DateTimesAsText(encoding)) {
        const double v = f.FloatOf(record);
        // The text has milliseconds: a value that rounds to none of them reads back as 0, which is null.
        if (!(std::fabs(v) * MSecsPerDay >= 0.5)) {
            // The condition is written as a negation so that a NaN, for which each comparison is
            // false, also ends up as null.
            out += "null";
        } else {
            out += '"';
            HLAppendDateTimeISOUTC(out, v);
            out += '"';
        }
    } else {
        // Floating and currency values, and date-times under an encoding that keeps them as
        // numbers.
        HLJSONNumberTo(out, f.FloatOf(record));
    }
}

// One member written straight into out, which holds the object from its "{" at start.
void AppendMember(std::string& out, std::size_t start, const THLFieldDef& f, const void* record, int encoding) {
    const bool text = f.Kind == THLFieldKind::Text;
    const bool binary = text && f.IsBinary();
    if (LeftOut(text, binary, encoding)) return;
    // Measured from start because out may hold earlier text: with "[" before the object start is
    // 1, the size after "{" is 2, and 2 > 2 gives no comma. After "id":1 the size is 8 and the
    // next member gets one. Testing the size, not the field index, stays right when members are
    // left out.
    if (out.size() > start + 1) out += ',';
    AppendKey(out, f);
    AppendValue(out, f, binary, record, encoding);
}

// A member's value from the parsed value; the text of an object or an array is written into owned.
THLJSONScalar ScalarOf(const boost::json::value& v, std::string& owned) {
    THLJSONScalar scalar;
    scalar.Kind = v.kind();
    switch (v.kind()) {
    case boost::json::kind::string:
        // A view into the parsed value, which must therefore outlive the scalar.
        scalar.Text = std::string_view(v.get_string().data(), v.get_string().size());
        break;
    case boost::json::kind::int64:
        scalar.Int = v.get_int64();
        break;
    case boost::json::kind::uint64:
        scalar.UInt = v.get_uint64();
        break;
    case boost::json::kind::double_:
        scalar.Double = v.get_double();
        break;
    case boost::json::kind::bool_:
        scalar.Bool = v.get_bool();
        break;
    case boost::json::kind::null:
        break;
    default:
        // The next object or array overwrites owned, so the scalar has to be used before ScalarOf
        // is called again with the same buffer.
        owned = boost::json::serialize(v);
        scalar.Text = owned;
        break;
    }
    return scalar;
}

// The kinds for which Text is filled, so that it can be used directly without building a string.
bool HoldsText(const THLJSONScalar& v) {
    return v.Kind == boost::json::kind::string || v.Kind == boost::json::kind::object ||
           v.Kind == boost::json::kind::array;
}

// The text form of a JSON value: a string's content, a number's digits, "true", "false" or "null".
std::string TextForm(const THLJSONScalar& v) {
    switch (v.Kind) {
    case boost::json::kind::int64:
        return std::to_string(v.Int);
    case boost::json::kind::uint64:
        return std::to_string(v.UInt);
    case boost::json::kind::double_:
        return HLJSONNumber(v.Double);
    case boost::json::kind::bool_:
        return v.Bool ? "true" : "false";
    case boost::json::kind::null:
        return "null";
    default:
        return std::string(v.Text);
    }
}

double JSONNumber(std::string_view text) {
    double value = 0;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    // The whole text must be the number: "12abc", " 12", an empty text and a value out of range
    // all give 0.
    return ec == std::errc() && ptr == end ? value : 0;
}

// The four characters backslash, "r", backslash, "n" made a real line break, in place.
void WithLineBreaks(std::string& text) {
    std::size_t to = text.find("\\r\\n");
    if (to == std::string::npos) return;
    // Four characters become two, so the write position never passes the read position and nothing
    // unread is overwritten. With one such group between "a" and "b", 6 characters shrink to 4.
    for (std::size_t from = to; from < text.size();) {
        if (text.compare(from, 4, "\\r\\n") == 0) {
            text[to++] = '\r';
            text[to++] = '\n';
            from += 4;
        } else {
            text[to++] = text[from++];
        }
    }
    text.resize(to);
}

// The field from the member's value.
void SetFromJSON(const THLFieldDef& f, void* record, const THLJSONScalar& v, int encoding) {
    if (f.Kind == THLFieldKind::Text) {
        // The field keeps its value, matching the writer, which leaves such a member out.
        if (encoding != 0 && encoding != 1 && encoding != 2 && !f.IsBinary()) return;
        // A JSON null is an empty text (peers write texts as strings).
        std::string form;
        // The view may point into form, which is why form is declared outside the expression and
        // lives as long as the view.
        const std::string_view t = v.IsNull() ? std::string_view() : HoldsText(v) ? v.Text : (form = TextForm(v));
        std::string& field = f.TextOf(record);
        if (f.IsBinary() || encoding == 0) {
            field.assign(t);
            // Binary texts are spared, since the four characters may be part of their data.
            if (!f.IsBinary()) WithLineBreaks(field);
        } else if (encoding == 1) {
            Decode64To(field, t);
        } else {
            // A text that is no valid Base64 is taken as plain text; the assignment also replaces
            // whatever the failed decoding left in the field.
            if (!HLBase64Decode(t, field)) field.assign(t);
            WithLineBreaks(field);
        }
        return;
    }
    if (f.IsOrdinal()) {
        // A string such as "12" is accepted too; a text that is no whole number gives 0.
        f.SetOrdinal(record, v.Kind == boost::json::kind::int64 ? v.Int : StrToInt64Def(TextForm(v), 0));
    } else if (f.Kind == THLFieldKind::DateTime && DateTimesAsText(encoding) && !v.IsNumber()) {
        TDateTime value = 0;
        // Null and unreadable text both store 0, which AppendValue writes as null again; the reset
        // drops anything a failed parse may have put into value.
        if (!v.IsNull() && !TryParseISO8601(v.Kind == boost::json::kind::string ? v.Text : TextForm(v), true, value))
            value = 0;
        f.SetFloat(record, value);
    } else {
        f.SetFloat(record, v.IsNumber() ? v.ToDouble() : JSONNumber(HoldsText(v) ? v.Text : TextForm(v)));
    }
}

// Whether two fields of the type share a name, found once per type.
bool HasSharedNames(const THLRecordType& type) {
    // The answer is kept by the address of the description, so descriptions must stay where they
    // are and keep their fields once they have been asked about. The lock guards the map, which
    // all threads share.
    static std::mutex lock;
    static std::unordered_map<const THLRecordType*, bool> known;
    std::lock_guard guard(lock);
    const auto it = known.find(&type);
    if (it != known.end()) return it->second;
    bool shared = false;
    for (std::size_t i = 0; i < type.Fields.size() && !shared; ++i)
        for (std::size_t j = i + 1; j < type.Fields.size() && !shared; ++j)
            shared = type.Fields[i].Name == type.Fields[j].Name;
    known.emplace(&type, shared);
    return shared;
}

// The members of a flat JSON object text taken for the fields of their names: the last of several members of one
// name counts, as in the parsed value. The values are views into the text or the reader's scratch.
class TRecordMembers final : public THLJSONMembers {
public:
    explicit TRecordMembers(const THLRecordType& type)
        : Values(type.Fields.size()), Has(type.Fields.size(), 0), fType(type), fShared(HasSharedNames(type)) {}

    // Values and Has run parallel to the type's fields. Has tells a missing member from one that
    // is null: the full reader raises for the first unless the field is local, and stores an empty
    // text or 0 for the second.
    std::vector<THLJSONScalar> Values;
    std::vector<char> Has;

    // The fields of the member's name (the next field first: the members mostly come in field order).
    void Member(std::string_view name, const THLJSONScalar& value) override {
        const std::size_t n = fType.Fields.size();
        // Not used when names are shared, because taking the next field alone would leave the
        // other fields of that name unset.
        if (!fShared && fNext < n && fType.Fields[fNext].Name == name) return Set(fNext++, value);
        // A member out of order is searched for, and the expected position moves behind the hit.
        // With fields a, b, c and members b, c, the search finds b at index 1, sets fNext to 2,
        // and c matches at once. A name that no field has is ignored.
        for (std::size_t i = 0; i < n; ++i) {
            if (fType.Fields[i].Name != name) continue;
            Set(i, value);
            fNext = i + 1;
            if (!fShared) return;
        }
    }

private:
    void Set(std::size_t i, const THLJSONScalar& value) {
        Values[i] = value;
        Has[i] = 1;
    }

    const THLRecordType& fType;
    const bool fShared;
    std::size_t fNext = 0;
};

bool ParseObject(const std::string& json, boost::json::value& parsed) {
    return HLParseJSON(json, parsed);
}

// --- HTTP parameters ----------------------------------------------------------------------------------------------

std::string ParameterText(const THLFieldDef& f, const void* record, int encoding) {
    switch (f.Kind) {
    case THLFieldKind::Text:
        return EncodeRESTParameters(f.TextOf(record), encoding);
    case THLFieldKind::Boolean:
        return f.OrdinalOf(record) ? "True" : "False";
    case THLFieldKind::Enum: {
        const std::int64_t v = f.OrdinalOf(record);
        // A value without an identifier goes out as its number, which SetFromParameter also
        // accepts.
        if (v >= 0 && v < static_cast<std::int64_t>(f.EnumNames.size()))
            return std::string(f.EnumNames[static_cast<std::size_t>(v)]);
        return std::to_string(v);
    }
    case THLFieldKind::Integer:
    case THLFieldKind::LargeInt:
        return std::to_string(f.OrdinalOf(record));
    default:
        // Date-times are written as numbers here under each encoding, unlike in JSON.
        return FloatToStr(f.FloatOf(record));
    }
}

// The counterpart of ParameterText. Binary texts are decoded like other texts here, because that
// function encodes them too.
void SetFromParameter(const THLFieldDef& f, void* record, const std::string& text, int encoding) {
    if (f.Kind == THLFieldKind::Text) {
        f.TextOf(record) = DecodeRESTParameters(text, encoding);
    } else if (f.Kind == THLFieldKind::Integer || f.Kind == THLFieldKind::LargeInt) {
        f.SetOrdinal(record, StrToInt64Def(text, 0));
    } else if (f.IsOrdinal()) {
        // Tested before the identifiers, so these two words always mean 1 and 0, even for an
        // enumeration.
        if (SameText(text, "true")) {
            f.SetOrdinal(record, 1);
        } else if (SameText(text, "false")) {
            f.SetOrdinal(record, 0);
        } else {
            // An enumeration's identifier, as ToHTTPParameters writes it, reads back as its value.
            for (std::size_t i = 0; i < f.EnumNames.size(); ++i)
                if (SameText(text, f.EnumNames[i])) return f.SetOrdinal(record, static_cast<std::int64_t>(i));
            // What is left is read as a number; an unknown identifier therefore becomes 0.
            f.SetOrdinal(record, StrToInt64Def(text, 0));
        }
    } else {
        f.SetFloat(record, StrToFloatAnySeparator(text, 0));
    }
}

} // namespace

// --- REST encoding -----------------------------------------------------------------------------------------------
std::string EncodeRESTParameters(std::string_view text, int encoding) {
    switch (encoding) {
    case 1:
        return Encode64(text);
    case 2:
        return HLBase64Encode(text);
    default:
        // Encodings other than 1 and 2 pass the text through, even those for which the JSON writer
        // drops the member.
        return std::string(text);
    }
}

std::string DecodeRESTParameters(std::string_view text, int encoding) {
    switch (encoding) {
    case 1:
        return Decode64(text);
    case 2: {
        std::string bytes;
        // A text that does not decode is returned unchanged, as SetFromJSON does.
        return HLBase64Decode(text, bytes) ? bytes : std::string(text);
    }
    default:
        return std::string(text);
    }
}

// --- column lists ------------------------------------------------------------------------------------------------
std::string RttiGetListFieldnames(const THLRecordType& type) {
    return Joined(type, true);
}
std::string RttiGetObjectFieldnames(const THLRecordType& type) {
    return Joined(type, false);
}

// --- key and change time -----------------------------------------------------------------------------------------
std::string RttiGetPrimaryKeyName(const THLRecordType& type) {
    const THLFieldDef* key = type.PrimaryKey();
    return key ? std::string(key->Name) : std::string();
}

std::string RttiGetPrimaryKeyValue(const THLRecordType& type, const void* record) {
    const THLFieldDef* key = type.PrimaryKey();
    // An empty result means either that the type has no key or that a text key is empty.
    if (!key) return std::string();
    if (key->Kind == THLFieldKind::Text) return key->TextOf(record);
    return std::to_string(key->OrdinalOf(record));
}

void RttiSetPrimaryKeyValue(const std::string& value, const THLRecordType& type, void* record) {
    const THLFieldDef* key = type.PrimaryKey();
    // Without a key nothing happens. An ordinal key receives 0 when the text is no whole number.
    if (!key) return;
    if (key->Kind == THLFieldKind::Text)
        key->TextOf(record) = value;
    else
        key->SetOrdinal(record, StrToInt64Def(value, 0));
}

TDateTime RttiGetLastChange(const THLRecordType& type, const void* record) {
    const THLFieldDef* f = type.FindField("lastchange");
    // 0 stands both for a type without such a floating field and for a record whose time was never
    // set.
    return f && f->IsFloating() ? f->FloatOf(record) : 0;
}

// --- database ----------------------------------------------------------------------------------------------------
bool RttiReadFieldsFromDatabase(const std::string& sql, const THLDBParams& params, const THLRecordType& type,
                                void* record, THLADConnection* connection) {
    THLADQuery q(HLDBConnectionOrMain(connection));
    q.SQL = sql;
    q.Params = params;
    q.Open();
    q.First();
    // The result is true when there was nothing to read and false when the record was filled. A
    // NULL in the first column counts as no row, so the statement should put a column first that
    // is never NULL. The record is untouched in that case.
    if (q.Eof() || q.FieldCount() == 0 || q.Fields(0).IsNull()) return true;
    rows::ReadFields(q, type, record, false);
    return false;
}

int RttiWriteFieldsToDatabase(const std::string& sql, const THLDBParams& params, const THLRecordType& type,
                              const void* record, THLADConnection* connection, bool newRowOnly) {
    THLADQuery q(HLDBConnectionOrMain(connection));
    q.SQL = sql;
    q.Params = params;
    if (newRowOnly)
        q.OpenForNewRow();
    else
        q.Open();
    q.First();
    // The statement decides between insert and update: no row found means append, a found row is
    // edited, or refused with 7 when only a new row is allowed.
    if (q.Eof())
        q.Append();
    else if (newRowOnly)
        return 7;
    else
        q.Edit();
    rows::WriteFields(q, type, record);
    // Set before Post, which has to know that an existing row must not be overwritten.
    q.InsertOnlyNew = newRowOnly;
    q.Post();
    // The second test for an existing row: a post that changed no row is answered with 7, just
    // like a row found on opening.
    return newRowOnly && q.RowsAffected() == 0 ? 7 : 0;
}

// --- JSON --------------------------------------------------------------------------------------------------------
void RttiAppendFieldsToJSON(std::string& out, const THLRecordType& type, const void* record, int encoding,
                            bool listOnly) {
    const THLStageClock json(THLStage::JSON);
    // The object is appended to what the caller already has in out; start marks where it begins.
    const std::size_t start = out.size();
    out += '{';
    for (const THLFieldDef& f : type.Fields)
        if (!listOnly || f.InList()) AppendMember(out, start, f, record, encoding);
    out += '}';
}

// Builds each member's quoted name once, so that Append only adds values for each record. The
// members point into the type's field table, which must outlive the writer and must not be moved.
THLRecordJSONWriter::THLRecordJSONWriter(const THLRecordType& type, bool listOnly) {
    fMembers.reserve(type.Fields.size());
    for (const THLFieldDef& f : type.Fields) {
        if (listOnly && !f.InList()) continue;
        const bool text = f.Kind == THLFieldKind::Text;
        TMember m{&f, std::string(), text, text && f.IsBinary()};
        AppendKey(m.Key, f);
        fMembers.push_back(std::move(m));
    }
}

void THLRecordJSONWriter::Append(std::string& out, const void* record, int encoding) const {
    const THLStageClock json(THLStage::JSON);
    AppendUntimed(out, record, encoding);
}

// Writes what Append writes but starts no stage clock.
void THLRecordJSONWriter::AppendUntimed(std::string& out, const void* record, int encoding) const {
    const std::size_t start = out.size();
    out += '{';
    for (const TMember& m : fMembers) {
        // Decided here and not in the constructor, because the encoding is known only per call.
        if (LeftOut(m.Text, m.Binary, encoding)) continue;
        if (out.size() > start + 1) out += ',';
        out += m.Key;
        AppendValue(out, *m.Field, m.Binary, record, encoding);
    }
    out += '}';
}

std::string RttiFieldsToJSON(const THLRecordType& type, const void* record, int encoding) {
    std::string out;
    // A starting size only, 304 bytes for 10 fields; longer values make the string grow.
    out.reserve(64 + type.Fields.size() * 24);
    RttiAppendFieldsToJSON(out, type, record, encoding, false);
    return out;
}

std::string RttiListFieldsToJSON(const THLRecordType& type, const void* record, int encoding) {
    std::string out;
    RttiAppendFieldsToJSON(out, type, record, encoding, true);
    return out;
}

namespace {

// The readers on the parsed value, for the texts that the flat reader leaves to the parser.
int ReadFieldsFromValue(const std::string& json, const THLRecordType& type, void* record, int encoding) {
    boost::json::value parsed;
    // Broken JSON is answered with 5, while valid JSON that is no object raises. The list reader
    // below answers 5 to both.
    if (!ParseObject(json, parsed)) return 5;
    if (!parsed.is_object()) throw Exception("RttiReadFieldsFromJSON: the JSON text is no object");
    const boost::json::object& object = parsed.get_object();
    std::string owned;
    for (const THLFieldDef& f : type.Fields) {
        const boost::json::value* member = object.if_contains(boost::json::string_view(f.Name.data(), f.Name.size()));
        if (!member) {
            // Only local fields may be missing from a full record.
            if (f.IsLocal()) continue;
            throw Exception("RttiSetValue(JSON->RTTI): Field not found: \"" + std::string(f.Name) + "\"");
        }
        SetFromJSON(f, record, ScalarOf(*member, owned), encoding);
    }
    return 0;
}

int ReadListFieldsFromValue(const std::string& json, const THLRecordType& type, void* record, int encoding) {
    boost::json::value parsed;
    if (!ParseObject(json, parsed) || !parsed.is_object()) return 5;
    const boost::json::object& object = parsed.get_object();
    std::string owned;
    bool any = false;
    for (const THLFieldDef& f : type.Fields) {
        if (!f.InList()) continue;
        const boost::json::value* member = object.if_contains(boost::json::string_view(f.Name.data(), f.Name.size()));
        if (!member) continue;
        SetFromJSON(f, record, ScalarOf(*member, owned), encoding);
        any = true;
    }
    return any ? 0 : 5;
}

} // namespace

// A flat object is read in one pass into one value per field; the record is set only once the whole text has
// proved to be JSON, field by field in field order as from the parsed value.
int RttiReadFieldsFromJSON(const std::string& json, const THLRecordType& type, void* record, int encoding) {
    // Values may be views into this buffer or into json, so both must stay unchanged until the
    // last field is set.
    std::string scratch;
    TRecordMembers members(type);
    // A refusal may mean nested values or broken text; the full parser settles which. Nothing has
    // been written to the record yet.
    if (!HLParseFlatJSONObject(json, members, scratch)) return ReadFieldsFromValue(json, type, record, encoding);
    for (std::size_t i = 0; i < type.Fields.size(); ++i) {
        const THLFieldDef& f = type.Fields[i];
        if (!members.Has[i]) {
            if (f.IsLocal()) continue;
            // The fields before the missing one are already set at this point, so after the
            // exception the record holds a mixture of old and new values.
            throw Exception("RttiSetValue(JSON->RTTI): Field not found: \"" + std::string(f.Name) + "\"");
        }
        SetFromJSON(f, record, members.Values[i], encoding);
    }
    return 0;
}

int RttiReadListFieldsFromJSON(const std::string& json, const THLRecordType& type, void* record, int encoding) {
    std::string scratch;
    TRecordMembers members(type);
    if (!HLParseFlatJSONObject(json, members, scratch)) return ReadListFieldsFromValue(json, type, record, encoding);
    bool any = false;
    for (std::size_t i = 0; i < type.Fields.size(); ++i) {
        const THLFieldDef& f = type.Fields[i];
        // A missing list member is no error here; its field keeps its value, and 5 is returned
        // only when no list field was found at all.
        if (!f.InList() || !members.Has[i]) continue;
        SetFromJSON(f, record, members.Values[i], encoding);
        any = true;
    }
    return any ? 0 : 5;
}

// --- HTTP parameters ---------------------------------------------------------------------------------------------
bool ToHTTPParameters(const THLRecordType& type, const void* record, THLHTTPParams& params, int encoding) {
    for (const THLFieldDef& f : type.Fields) {
        std::string text = ParameterText(f, record, encoding);
        // An empty text removes the parameter, so a value left from an earlier use of params does
        // not remain. FromHTTPParameters leaves a field without a parameter as it is.
        if (text.empty())
            params.erase(std::string(f.Name));
        else
            params[std::string(f.Name)] = std::move(text);
    }
    return true;
}

bool FromHTTPParameters(const THLRecordType& type, void* record, const THLHTTPParams& params, int encoding) {
    bool any = false;
    for (const THLFieldDef& f : type.Fields) {
        const auto it = params.find(std::string(f.Name));
        if (it == params.end()) continue;
        SetFromParameter(f, record, it->second, encoding);
        any = true;
    }
    // False tells the caller that no parameter belonged to the record, which is then unchanged.
    return any;
}

std::string HLParameterPastRange(const THLRecordType& type, const THLHTTPParams& params) {
    for (const THLFieldDef& f : type.Fields) {
        if (f.Kind != THLFieldKind::Enum) continue;
        const auto it = params.find(std::string(f.Name));
        std::int64_t value = 0;
        // Only numbers are judged: an identifier does not parse as one and passes. The name of the
        // first field out of range is returned, empty if there is none. SetFromParameter makes no
        // such test of its own.
        if (it != params.end() && TryStrToInt64(it->second, value) && !f.FitsOrdinal(value)) return std::string(f.Name);
    }
    return {};
}

// --- JSON writing ------------------------------------------------------------------------------------------------
void HLAppendDateTimeISOUTC(std::string& out, TDateTime value) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, msec = 0;
    // The value is taken to be UTC already: the "Z" is added without any shift of the time.
    DecodeDateTime(value, year, month, day, hour, minute, second, msec);
    // The digit loop below cannot show a sign, as the remainder of a negative part is negative, so
    // such values go through snprintf.
    if (year < 0 || month < 0 || day < 0 || hour < 0 || minute < 0 || second < 0 || msec < 0) {
        char buffer[80];
        std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", year, month, day, hour, minute,
                      second, msec);
        out += buffer;
        return;
    }
    // The fixed template would lose leading digits: the year 12024 would come out as "2024".
    if (year > 9999 || month > 99 || day > 99 || hour > 99 || minute > 99 || second > 99 || msec > 999) {
        // a part wider than its digits (no date of the records) is written whole
        const int parts[] = {year, month, day, hour, minute, second, msec};
        const char after[] = {'-', '-', 'T', ':', ':', '.', 'Z'};
        for (int i = 0; i < 7; ++i) {
            AppendZeroPadded(out, parts[i], i == 0 ? 4 : i == 6 ? 3 : 2);
            out += after[i];
        }
        return;
    }
    char text[] = "0000-00-00T00:00:00.000Z";
    // Fills the digits from right to left, ending just before end: put(7, 5, 2) writes '5' at
    // index 6 and '0' at index 5, which gives the month "05".
    const auto put = [&text](std::size_t end, int part, int digits) {
        for (; digits > 0; --digits, part /= 10) text[--end] = static_cast<char>('0' + part % 10);
    };
    put(4, year, 4);
    put(7, month, 2);
    put(10, day, 2);
    put(13, hour, 2);
    put(16, minute, 2);
    put(19, second, 2);
    put(23, msec, 3);
    // The terminating zero is left out, so exactly 24 characters are added.
    out.append(text, sizeof text - 1);
}

std::string HLDateTimeToISOUTC(TDateTime value) {
    std::string out;
    out.reserve(24);
    HLAppendDateTimeISOUTC(out, value);
    return out;
}

} // namespace hl
