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

// The text form of a JSON value: a string's content, a number's digits, "true", "false" or "null".
std::string TextForm(const boost::json::value& v) {
    switch (v.kind()) {
    case boost::json::kind::string:
        return std::string(v.get_string().c_str(), v.get_string().size());
    case boost::json::kind::int64:
        return std::to_string(v.get_int64());
    case boost::json::kind::uint64:
        return std::to_string(v.get_uint64());
    case boost::json::kind::double_:
        return HLJSONNumber(v.get_double());
    case boost::json::kind::bool_:
        return v.get_bool() ? "true" : "false";
    case boost::json::kind::null:
        return "null";
    default:
        return boost::json::serialize(v);
    }
}

double JSONNumber(const std::string& text) {
    double value = 0;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    return ec == std::errc() && ptr == end ? value : 0;
}

void SetFromJSON(const THLFieldDef& f, void* record, const boost::json::value& v, int encoding) {
    const std::string text = TextForm(v);
    if (f.IsBinary() && f.Kind == THLFieldKind::Text) {
        f.TextOf(record) = v.is_null() ? std::string() : text;
    } else if (f.Kind == THLFieldKind::Text) {
        // A JSON null is an empty text (peers write texts as strings).
        const std::string t = v.is_null() ? std::string() : text;
        if (encoding == 1)
            f.TextOf(record) = DecodeRESTParameters(t, encoding);
        else if (encoding == 2)
            f.TextOf(record) = WithLineBreaks(DecodeRESTParameters(t, encoding));
        else if (encoding == 0)
            f.TextOf(record) = WithLineBreaks(t);
    } else if (f.IsOrdinal()) {
        f.SetOrdinal(record, StrToInt64Def(text, 0));
    } else if (f.Kind == THLFieldKind::DateTime && DateTimesAsText(encoding) && !v.is_number()) {
        TDateTime value = 0;
        if (!v.is_null() && !TryParseISO8601(text, true, value)) value = 0;
        f.SetFloat(record, value);
    } else {
        f.SetFloat(record, v.is_number() ? v.to_number<double>() : JSONNumber(text));
    }
}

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

int RttiReadFieldsFromJSON(const std::string& json, const THLRecordType& type, void* record, int encoding) {
    boost::json::value parsed;
    if (!ParseObject(json, parsed)) return 5;
    if (!parsed.is_object()) throw Exception("RttiReadFieldsFromJSON: the JSON text is no object");
    const boost::json::object& object = parsed.get_object();
    for (const THLFieldDef& f : type.Fields) {
        const boost::json::value* member = object.if_contains(boost::json::string_view(f.Name.data(), f.Name.size()));
        if (!member) {
            if (f.IsLocal()) continue;
            throw Exception("RttiSetValue(JSON->RTTI): Field not found: \"" + std::string(f.Name) + "\"");
        }
        SetFromJSON(f, record, *member, encoding);
    }
    return 0;
}

int RttiReadListFieldsFromJSON(const std::string& json, const THLRecordType& type, void* record, int encoding) {
    boost::json::value parsed;
    if (!ParseObject(json, parsed) || !parsed.is_object()) return 5;
    const boost::json::object& object = parsed.get_object();
    bool any = false;
    for (const THLFieldDef& f : type.Fields) {
        if (!f.InList()) continue;
        const boost::json::value* member = object.if_contains(boost::json::string_view(f.Name.data(), f.Name.size()));
        if (!member) continue;
        SetFromJSON(f, record, *member, encoding);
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
