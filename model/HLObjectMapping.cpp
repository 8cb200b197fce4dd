#include "model/HLObjectMapping.h"

#include "core/HLBase64.h"
#include "core/HLException.h"
#include "core/HLRunTime.h"
#include "core/datefuncZone.h"
#include "core/qdFuncsNumbers.h"
#include "core/qdFuncsScramble.h"
#include "data/HLFuncsDBCoreConnection.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "model/HLJSONParse.h"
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

std::string Joined(const THLRecordType& type, bool listOnly) {
    std::string out;
    for (const THLFieldDef& f : type.Fields) {
        if (f.IsLocal() || f.IsReadOnly() || (listOnly && !f.InList())) continue;
        if (!out.empty()) out += ',';
        out += f.ColumnName();
    }
    return out.empty() ? std::string("*") : out;
}

// The four characters backslash, "r", backslash, "n" as a real line break.
std::string WithLineBreaks(std::string text) {
    for (std::size_t pos = text.find("\\r\\n"); pos != std::string::npos; pos = text.find("\\r\\n", pos + 2))
        text.replace(pos, 4, "\r\n");
    return text;
}

bool DateTimesAsText(int encoding) {
    return encoding == 0 || encoding == 2;
}

// --- JSON members ------------------------------------------------------------------------------------------------

void AppendInteger(std::string& out, std::int64_t value) {
    char buffer[24];
    const auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, ec == std::errc() ? ptr : buffer);
}

// One member written straight into out, which holds the object from its "{" at start.
void AppendMember(std::string& out, std::size_t start, const THLFieldDef& f, const void* record, int encoding) {
    const bool text = f.Kind == THLFieldKind::Text;
    if (text && !f.IsBinary() && encoding != 0 && encoding != 1 && encoding != 2) return;
    if (out.size() > start + 1) out += ',';
    HLJSONQuoteTo(out, f.Name);
    out += ':';
    if (text) {
        if (f.IsBinary() || encoding == 0)
            HLJSONQuoteTo(out, f.TextOf(record));
        else
            HLJSONQuoteTo(out, EncodeRESTParameters(f.TextOf(record), encoding));
    } else if (f.Kind == THLFieldKind::Integer || f.Kind == THLFieldKind::LargeInt) {
        AppendInteger(out, static_cast<std::int32_t>(f.OrdinalOf(record)));
    } else if (f.IsOrdinal()) {
        AppendInteger(out, f.OrdinalOf(record));
    } else if (f.Kind == THLFieldKind::DateTime && DateTimesAsText(encoding)) {
        const double v = f.FloatOf(record);
        if (v == 0) {
            out += "null";
        } else {
            out += '"';
            HLAppendDateTimeISOUTC(out, v);
            out += '"';
        }
    } else {
        out += HLJSONNumber(f.FloatOf(record));
    }
}

// A member's value as the readers take it: a scalar, or the JSON text of an object or an array.
struct TJSONScalar {
    boost::json::kind Kind = boost::json::kind::null;
    std::int64_t Int = 0;
    std::uint64_t UInt = 0;
    double Double = 0;
    bool Bool = false;
    // A string's content; the text of an object or an array.
    std::string Text;

    bool IsNull() const { return Kind == boost::json::kind::null; }
    bool IsNumber() const {
        return Kind == boost::json::kind::int64 || Kind == boost::json::kind::uint64 ||
               Kind == boost::json::kind::double_;
    }
    double ToDouble() const {
        if (Kind == boost::json::kind::int64) return static_cast<double>(Int);
        if (Kind == boost::json::kind::uint64) return static_cast<double>(UInt);
        return Double;
    }
};

TJSONScalar ScalarOf(const boost::json::value& v) {
    TJSONScalar scalar;
    scalar.Kind = v.kind();
    switch (v.kind()) {
    case boost::json::kind::string:
        scalar.Text.assign(v.get_string().c_str(), v.get_string().size());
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
        scalar.Text = boost::json::serialize(v);
        break;
    }
    return scalar;
}

// The text form of a JSON value: a string's content, a number's digits, "true", "false" or "null".
std::string TextForm(const TJSONScalar& v) {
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
        return v.Text;
    }
}

double JSONNumber(const std::string& text) {
    double value = 0;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    return ec == std::errc() && ptr == end ? value : 0;
}

// The field from the member's value, which it may take over.
void SetFromJSON(const THLFieldDef& f, void* record, TJSONScalar& v, int encoding) {
    if (f.Kind == THLFieldKind::Text) {
        // A JSON null is an empty text (peers write texts as strings).
        std::string t = v.IsNull() ? std::string()
                        : v.Kind == boost::json::kind::string || v.Kind == boost::json::kind::object ||
                                v.Kind == boost::json::kind::array
                            ? std::move(v.Text)
                            : TextForm(v);
        if (f.IsBinary())
            f.TextOf(record) = std::move(t);
        else if (encoding == 1)
            f.TextOf(record) = DecodeRESTParameters(t, encoding);
        else if (encoding == 2)
            f.TextOf(record) = WithLineBreaks(DecodeRESTParameters(t, encoding));
        else if (encoding == 0)
            f.TextOf(record) = WithLineBreaks(std::move(t));
        return;
    }
    if (f.IsOrdinal()) {
        f.SetOrdinal(record, v.Kind == boost::json::kind::int64 ? v.Int : StrToInt64Def(TextForm(v), 0));
    } else if (f.Kind == THLFieldKind::DateTime && DateTimesAsText(encoding) && !v.IsNumber()) {
        TDateTime value = 0;
        if (!v.IsNull() && !TryParseISO8601(TextForm(v), true, value)) value = 0;
        f.SetFloat(record, value);
    } else {
        f.SetFloat(record, v.IsNumber() ? v.ToDouble() : JSONNumber(TextForm(v)));
    }
}

// Whether two fields of the type share a name, found once per type.
bool HasSharedNames(const THLRecordType& type) {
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

// The members of a JSON object text taken for the fields of their names, as the parser finds them: the last of
// several members of one name counts, as in the parsed value. A member of a field that holds an object or an
// array is left to the parsed value (NeedsValue).
class TRecordMembers final : public THLJSONEvents {
public:
    explicit TRecordMembers(const THLRecordType& type)
        : Values(type.Fields.size()), Has(type.Fields.size(), 0), fType(type), fShared(HasSharedNames(type)) {}

    bool RootIsObject = false;
    bool NeedsValue = false;
    std::vector<TJSONScalar> Values;
    std::vector<char> Has;

    void ObjectBegin() override {
        if (fDepth == 0) RootIsObject = true;
        Container();
        ++fDepth;
    }
    void ObjectEnd() override { --fDepth; }
    void ArrayBegin() override {
        Container();
        ++fDepth;
    }
    void ArrayEnd() override { --fDepth; }
    void KeyPart(std::string_view part) override {
        if (fDepth == 1) fKey.append(part);
    }
    void Key(std::string_view last) override {
        if (fDepth != 1) return;
        if (fKey.empty()) {
            Match(last);
        } else {
            fKey.append(last);
            Match(fKey);
            fKey.clear();
        }
    }
    void StringPart(std::string_view part) override {
        if (TJSONScalar* v = Value(boost::json::kind::string)) v->Text.append(part);
    }
    void String(std::string_view last) override {
        if (TJSONScalar* v = Value(boost::json::kind::string)) {
            v->Text.append(last);
            Done();
        }
    }
    void Int64(std::int64_t value) override {
        if (TJSONScalar* v = Value(boost::json::kind::int64)) {
            v->Int = value;
            Done();
        }
    }
    void UInt64(std::uint64_t value) override {
        if (TJSONScalar* v = Value(boost::json::kind::uint64)) {
            v->UInt = value;
            Done();
        }
    }
    void Double(double value) override {
        if (TJSONScalar* v = Value(boost::json::kind::double_)) {
            v->Double = value;
            Done();
        }
    }
    void Bool(bool value) override {
        if (TJSONScalar* v = Value(boost::json::kind::bool_)) {
            v->Bool = value;
            Done();
        }
    }
    void Null() override {
        if (Value(boost::json::kind::null)) Done();
    }

private:
    // The fields of the member's name (the next field first: the members mostly come in field order).
    void Match(std::string_view name) {
        fMatched.clear();
        fStarted = false;
        const std::size_t n = fType.Fields.size();
        if (!fShared && fNext < n && fType.Fields[fNext].Name == name) {
            fMatched.push_back(fNext++);
            return;
        }
        for (std::size_t i = 0; i < n; ++i) {
            if (fType.Fields[i].Name != name) continue;
            fMatched.push_back(i);
            fNext = i + 1;
            if (!fShared) return;
        }
    }
    void Container() {
        if (fDepth == 1 && !fMatched.empty()) NeedsValue = true;
        if (fDepth == 1) fMatched.clear();
    }
    // The value of the member's first field, started afresh on the member's first piece; null for a value that
    // belongs to no field.
    TJSONScalar* Value(boost::json::kind kind) {
        if (fDepth != 1 || fMatched.empty()) return nullptr;
        TJSONScalar& v = Values[fMatched.front()];
        if (!fStarted) {
            fStarted = true;
            v.Kind = kind;
            v.Text.clear();
            Has[fMatched.front()] = 1;
        }
        return &v;
    }
    // The member's value is whole: its other fields get it too.
    void Done() {
        for (std::size_t k = 1; k < fMatched.size(); ++k) {
            Values[fMatched[k]] = Values[fMatched.front()];
            Has[fMatched[k]] = 1;
        }
        fMatched.clear();
    }

    const THLRecordType& fType;
    const bool fShared;
    int fDepth = 0;
    std::string fKey;
    std::vector<std::size_t> fMatched;
    bool fStarted = false;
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
        if (v >= 0 && v < static_cast<std::int64_t>(f.EnumNames.size()))
            return std::string(f.EnumNames[static_cast<std::size_t>(v)]);
        return std::to_string(v);
    }
    case THLFieldKind::Integer:
    case THLFieldKind::LargeInt:
        return std::to_string(f.OrdinalOf(record));
    default:
        return FloatToStr(f.FloatOf(record));
    }
}

void SetFromParameter(const THLFieldDef& f, void* record, const std::string& text, int encoding) {
    if (f.Kind == THLFieldKind::Text) {
        f.TextOf(record) = DecodeRESTParameters(text, encoding);
    } else if (f.Kind == THLFieldKind::Integer || f.Kind == THLFieldKind::LargeInt) {
        f.SetOrdinal(record, StrToInt64Def(text, 0));
    } else if (f.IsOrdinal()) {
        if (SameText(text, "true")) {
            f.SetOrdinal(record, 1);
        } else if (SameText(text, "false")) {
            f.SetOrdinal(record, 0);
        } else {
            // An enumeration's identifier, as ToHTTPParameters writes it, reads back as its value.
            for (std::size_t i = 0; i < f.EnumNames.size(); ++i)
                if (SameText(text, f.EnumNames[i])) return f.SetOrdinal(record, static_cast<std::int64_t>(i));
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
        return std::string(text);
    }
}

std::string DecodeRESTParameters(std::string_view text, int encoding) {
    switch (encoding) {
    case 1:
        return Decode64(text);
    case 2: {
        std::string bytes;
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
    if (!key) return std::string();
    if (key->Kind == THLFieldKind::Text) return key->TextOf(record);
    return std::to_string(key->OrdinalOf(record));
}

void RttiSetPrimaryKeyValue(const std::string& value, const THLRecordType& type, void* record) {
    const THLFieldDef* key = type.PrimaryKey();
    if (!key) return;
    if (key->Kind == THLFieldKind::Text)
        key->TextOf(record) = value;
    else
        key->SetOrdinal(record, StrToInt64Def(value, 0));
}

TDateTime RttiGetLastChange(const THLRecordType& type, const void* record) {
    const THLFieldDef* f = type.FindField("lastchange");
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
    if (q.Eof() || q.FieldCount() == 0 || q.Fields(0).IsNull()) return true;
    rows::ReadFields(q, type, record, false);
    return false;
}

int RttiWriteFieldsToDatabase(const std::string& sql, const THLDBParams& params, const THLRecordType& type,
                              const void* record, THLADConnection* connection) {
    THLADQuery q(HLDBConnectionOrMain(connection));
    q.SQL = sql;
    q.Params = params;
    q.Open();
    q.First();
    if (q.Eof())
        q.Append();
    else
        q.Edit();
    rows::WriteFields(q, type, record);
    q.Post();
    return 0;
}

// --- JSON --------------------------------------------------------------------------------------------------------
void RttiAppendFieldsToJSON(std::string& out, const THLRecordType& type, const void* record, int encoding,
                            bool listOnly) {
    const std::size_t start = out.size();
    out += '{';
    for (const THLFieldDef& f : type.Fields)
        if (!listOnly || f.InList()) AppendMember(out, start, f, record, encoding);
    out += '}';
}

std::string RttiFieldsToJSON(const THLRecordType& type, const void* record, int encoding) {
    std::string out;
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

// The readers on the parsed value, for texts whose fields' members hold objects or arrays.
int ReadFieldsFromValue(const std::string& json, const THLRecordType& type, void* record, int encoding) {
    boost::json::value parsed;
    if (!ParseObject(json, parsed)) return 5;
    const boost::json::object& object = parsed.get_object();
    for (const THLFieldDef& f : type.Fields) {
        const boost::json::value* member = object.if_contains(boost::json::string_view(f.Name.data(), f.Name.size()));
        if (!member) {
            if (f.IsLocal()) continue;
            throw Exception("RttiSetValue(JSON->RTTI): Field not found: \"" + std::string(f.Name) + "\"");
        }
        TJSONScalar value = ScalarOf(*member);
        SetFromJSON(f, record, value, encoding);
    }
    return 0;
}

int ReadListFieldsFromValue(const std::string& json, const THLRecordType& type, void* record, int encoding) {
    boost::json::value parsed;
    if (!ParseObject(json, parsed) || !parsed.is_object()) return 5;
    const boost::json::object& object = parsed.get_object();
    bool any = false;
    for (const THLFieldDef& f : type.Fields) {
        if (!f.InList()) continue;
        const boost::json::value* member = object.if_contains(boost::json::string_view(f.Name.data(), f.Name.size()));
        if (!member) continue;
        TJSONScalar value = ScalarOf(*member);
        SetFromJSON(f, record, value, encoding);
        any = true;
    }
    return any ? 0 : 5;
}

} // namespace

// The members are taken from the parser's events into one value per field; the record is set only once the whole
// text has proved to be JSON, field by field in field order as from the parsed value.
int RttiReadFieldsFromJSON(const std::string& json, const THLRecordType& type, void* record, int encoding) {
    TRecordMembers members(type);
    if (!HLParseJSONEvents(json, members)) return 5;
    if (!members.RootIsObject) throw Exception("RttiReadFieldsFromJSON: the JSON text is no object");
    if (members.NeedsValue) return ReadFieldsFromValue(json, type, record, encoding);
    for (std::size_t i = 0; i < type.Fields.size(); ++i) {
        const THLFieldDef& f = type.Fields[i];
        if (!members.Has[i]) {
            if (f.IsLocal()) continue;
            throw Exception("RttiSetValue(JSON->RTTI): Field not found: \"" + std::string(f.Name) + "\"");
        }
        SetFromJSON(f, record, members.Values[i], encoding);
    }
    return 0;
}

int RttiReadListFieldsFromJSON(const std::string& json, const THLRecordType& type, void* record, int encoding) {
    TRecordMembers members(type);
    if (!HLParseJSONEvents(json, members) || !members.RootIsObject) return 5;
    if (members.NeedsValue) return ReadListFieldsFromValue(json, type, record, encoding);
    bool any = false;
    for (std::size_t i = 0; i < type.Fields.size(); ++i) {
        const THLFieldDef& f = type.Fields[i];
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
    return any;
}

// --- JSON writing ------------------------------------------------------------------------------------------------
void HLAppendDateTimeISOUTC(std::string& out, TDateTime value) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, msec = 0;
    DecodeDateTime(value, year, month, day, hour, minute, second, msec);
    if (year < 0 || month < 0 || day < 0 || hour < 0 || minute < 0 || second < 0 || msec < 0) {
        char buffer[80];
        std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", year, month, day, hour, minute,
                      second, msec);
        out += buffer;
        return;
    }
    const int parts[] = {year, month, day, hour, minute, second, msec};
    const char after[] = {'-', '-', 'T', ':', ':', '.', 'Z'};
    for (int i = 0; i < 7; ++i) {
        AppendZeroPadded(out, parts[i], i == 0 ? 4 : i == 6 ? 3 : 2);
        out += after[i];
    }
}

std::string HLDateTimeToISOUTC(TDateTime value) {
    std::string out;
    out.reserve(24);
    HLAppendDateTimeISOUTC(out, value);
    return out;
}

} // namespace hl
