/*
 * Turns dataset rows into the text of a JSON array and reads such arrays back into an in-memory
 * table or into dictionaries. Both writers feed one row collector, which appends the text field by
 * field and enforces a byte limit; one writer walks an open dataset from its current row, the
 * other is driven by the query's row callback. The readers parse the whole text first and then
 * take the elements in order, passing over those that are no objects. The REST encoding decides
 * the form of texts and date-times in both directions, so a reader must be given the encoding the
 * writer used.
 */
#include "model/HLObjectJSONArrays.h"

#include "core/HLException.h"
#include "core/HLJSONParse.h"
#include "core/HLRunTime.h"
#include "core/datefuncZone.h"
#include "core/qdFuncsGUID.h"
#include "core/qdFuncsScramble.h"
#include "core/qdHLDialogsExt.h"
#include "data/HLFuncsDBCoreDataSet.h"
#include "data/HLFuncsDBCoreMemTable.h"
#include "data/HLFuncsDBCoreQuery.h"
#include "data/HLFuncsDBCoreSQL.h"
#include "model/HLObjectMapping.h"

#include <boost/json.hpp>

#include <exception>
#include <vector>

namespace hl {

namespace {

constexpr int kTextColumnSize = 1024;

// A NULL field is encoded as zero bytes, so NULL and an empty value give the same text.
std::string Bytes64(THLDBField& field) {
    const std::string bytes = field.IsNull() ? std::string() : field.AsBytes();
    return EncodeBytes64(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

std::string DateTimeMember(THLDBField& field, int encoding) {
    // The number form has no null: a NULL goes out as 0 and cannot be told from a stored 0, while
    // the text form keeps the two apart.
    if (encoding == 1) return HLJSONNumber(field.IsNull() ? 0 : field.AsDateTime());
    return field.IsNull() ? std::string("null") : HLJSONQuote(HLDateTimeToISOUTC(field.AsDateTime()));
}

// The name must already be in lower case, since the comparison with "datainfoext" is exact.
std::string Member(THLDBField& field, const std::string& name, int encoding) {
    switch (field.DataType()) {
    case TFieldType::ftString:
    case TFieldType::ftMemo:
        if (name == "datainfoext") return HLJSONQuote(Bytes64(field));
        return HLJSONQuote(EncodeRESTParameters(field.IsNull() ? std::string() : field.AsString(), encoding));
    case TFieldType::ftBlob:
        return HLJSONQuote(Bytes64(field));
    case TFieldType::ftInteger:
    case TFieldType::ftLargeint:
    case TFieldType::ftBoolean:
        // The cast keeps the low 32 bits, so 4294967297 goes out as 1; NULL goes out as 0.
        return std::to_string(field.IsNull() ? 0 : static_cast<std::int32_t>(field.AsLargeInt()));
    case TFieldType::ftFloat:
    case TFieldType::ftCurrency:
        return HLJSONNumber(field.IsNull() ? 0 : field.AsFloat());
    case TFieldType::ftDate:
    case TFieldType::ftTime:
    case TFieldType::ftDateTime:
        return DateTimeMember(field, encoding);
    case TFieldType::ftUnknown:
        // A column whose type the engine does not declare (an expression of an SQLite select): by its value.
        switch (field.Value().Kind()) {
        case VariantKind::Null:
            return "null";
        case VariantKind::Integer:
        case VariantKind::Boolean:
            return std::to_string(static_cast<std::int32_t>(field.AsLargeInt()));
        case VariantKind::Float:
        case VariantKind::Currency:
            return HLJSONNumber(field.AsFloat());
        case VariantKind::DateTime:
            return DateTimeMember(field, encoding);
        case VariantKind::Text:
            return HLJSONQuote(EncodeRESTParameters(field.AsString(), encoding));
        }
    }
    // Reached by a declared type without a case, and by an undeclared one whose value is of a kind
    // that the inner switch does not list.
    throw Exception(Format("Type not Supported: %d - %s", static_cast<int>(field.DataType()), name));
}

// Only a string loses its quotes here; a nested object or array is kept as its JSON text.
std::string TextOf(const boost::json::value& v) {
    if (v.is_string()) return std::string(v.get_string().c_str(), v.get_string().size());
    if (v.is_bool()) return v.get_bool() ? "true" : "false";
    if (v.is_null()) return "null";
    return boost::json::serialize(v);
}

// The extended ISO 8601 form of a date-time ("yyyy-mm-ddThh:nn..."), read as UTC.
bool ISODateTime(const std::string& text, TDateTime& value) {
    // The shortest text accepted is "yyyy-mm-ddThh:nn" with 16 characters; the size test comes
    // first because it guards the indexes up to 10. With a blank in place of the "T" the value
    // stays a text.
    if (text.size() < 16 || text[4] != '-' || text[7] != '-' || (text[10] != 'T' && text[10] != 't')) return false;
    return TryParseISO8601(text, true, value);
}

// False covers both broken JSON and a value of another type, so after true the callers may use
// get_array without a test.
bool ParseArray(const std::string& json, boost::json::value& parsed) {
    return HLParseJSON(json, parsed) && parsed.is_array();
}

} // namespace

namespace {

// The answers of rows as DatasetToJSONArray writes them, one row at a time.
class TRowsJSON {
public:
    TRowsJSON(int encoding, std::size_t maxBytes) : fEncoding(encoding), fMaxBytes(maxBytes) {}

    // The dataset's current row as the next object of the array.
    void Add(THLDataSet& dataset) {
        // The names are taken once, from the first row, and then used by column index. One
        // collector therefore serves one dataset whose columns stay the same.
        if (fNames.empty())
            for (int i = 0; i < dataset.FieldCount(); ++i) fNames.push_back(LowerCase(dataset.Fields(i).FieldName()));
        fOut += fRows++ == 0 ? "{" : ",{";
        for (int i = 0; i < dataset.FieldCount(); ++i) {
            if (i > 0) fOut += ',';
            const std::string& name = fNames[static_cast<std::size_t>(i)];
            fOut += HLJSONQuote(name) + ":" + Member(dataset.Fields(i), name, fEncoding);
            // Tested after each field, so a wide row stops in the middle, though a single value is
            // built in full before it counts. Names and punctuation count too. The shift turns
            // bytes into MiB: 8388608 >> 20 is 8.
            if (fMaxBytes > 0 && fOut.size() > fMaxBytes)
                throw Exception(Format("The answer of the statement is larger than %d MiB: ask for fewer rows "
                                       "(firstrec, reccount) or for shorter values",
                                       static_cast<std::int64_t>(fMaxBytes >> 20)));
        }
        fOut += '}';
    }
    // Moves the text out, so it is called once, after the last row; without any row the result is
    // "[]".
    std::string Take() { return std::move(fOut) + "]"; }

private:
    int fEncoding;
    std::size_t fMaxBytes;
    std::vector<std::string> fNames;
    std::string fOut = "[";
    std::size_t fRows = 0;
};

} // namespace

std::string DatasetToJSONArray(THLDataSet* dataset, int encoding, std::size_t maxBytes) {
    TRowsJSON rows(encoding, maxBytes);
    // A null or closed dataset gives "[]". An open one is left at its end, not put back on the row
    // it stood on.
    if (dataset && dataset->Active())
        for (; !dataset->Eof(); dataset->Next()) rows.Add(*dataset);
    return rows.Take();
}

std::string QueryToJSONArray(THLADQuery& query, int encoding, std::size_t maxBytes) {
    TRowsJSON rows(encoding, maxBytes);
    // A row that makes the answer too large raises after the reading has ended.
    std::exception_ptr failure;
    query.OpenEach([&] {
        try {
            rows.Add(query);
            return true;
        } catch (...) {
            // The exception is kept whole and false ends the reading; it is raised again with its
            // own type once OpenEach has returned.
            failure = std::current_exception();
            return false;
        }
    });
    if (failure) std::rethrow_exception(failure);
    return rows.Take();
}

THLMemTable* JSONArrayToDataset(const std::string& json, THLMemTable* dataset, int encoding) {
    if (!dataset) dataset = new THLMemTable();
    boost::json::value parsed;
    if (!ParseArray(json, parsed) || parsed.get_array().empty()) return dataset;
    const boost::json::array& rows = parsed.get_array();
    if (!rows[0].is_object()) return dataset;

    dataset->Close();
    // The first element alone decides the columns and their types: [{"a":1},{"a":2,"b":3}] makes
    // only the column a, and b is reported in the second row. A null in the first element makes a
    // text column.
    for (const auto& member : rows[0].get_object()) {
        const std::string name = LowerCase(std::string_view(member.key().data(), member.key().size()));
        bool defined = false;
        for (const THLMemFieldDef& def : dataset->FieldDefs()) defined = defined || SameText(def.Name, name);
        if (!defined)
            dataset->AddFieldDef(name, member.value().is_number() ? TFieldType::ftFloat : TFieldType::ftString,
                                 member.value().is_number() ? 0 : kTextColumnSize);
    }
    dataset->CreateDataSet();

    const bool dateTimesAsText = encoding == 0 || encoding == 2;
    for (const boost::json::value& row : rows) {
        // Such an element adds no row at all, not an empty one.
        if (!row.is_object()) continue;
        dataset->Append();
        for (const auto& member : row.get_object()) {
            const std::string name = LowerCase(std::string_view(member.key().data(), member.key().size()));
            // The guard is around one member, so a value that fails costs only its own field and
            // the row is still posted.
            try {
                THLDBField& field = dataset->FieldByName(name);
                const boost::json::value& v = member.value();
                TDateTime when = 0;
                if (v.is_null()) {
                    field.Clear();
                } else if (v.is_number()) {
                    field.SetAsFloat(v.to_number<double>());
                } else {
                    const std::string text = DecodeRESTParameters(TextOf(v), encoding);
                    if (dateTimesAsText && ISODateTime(text, when))
                        field.SetAsDateTime(when);
                    else
                        field.SetAsString(text);
                }
            } catch (const std::exception& e) {
                HLShowErrorMessage(std::string(e.what()) + ": " + name);
            }
        }
        dataset->Post();
    }
    dataset->First();
    return dataset;
}

std::optional<THLJSONDictionaries> JSONArrayToDictionaries(const std::string& json, const std::string& keyName,
                                                           int encoding) {
    boost::json::value parsed;
    if (!ParseArray(json, parsed)) return std::nullopt;
    THLJSONDictionaries result;
    for (const boost::json::value& element : parsed.get_array()) {
        if (!element.is_object()) continue;
        THLJSONDictionary inner;
        std::string key;
        // Kept apart from the key's text, because an empty key is a key too and must not be
        // replaced by a new identifier.
        bool keyed = false;
        for (const auto& member : element.get_object()) {
            const std::string_view name(member.key().data(), member.key().size());
            const boost::json::value& v = member.value();
            const Variant value =
                v.is_number() ? Variant(v.to_number<double>()) : Variant(DecodeRESTParameters(TextOf(v), encoding));
            if (name == keyName) {
                key = value.AsString();
                keyed = true;
            }
            // Names that differ only in case share one entry, and the later member wins.
            inner[LowerCase(name)] = value;
        }
        if (!keyed) key = CreateGUIDString();
        // emplace does not replace an existing entry, so its result serves as the test for
        // duplicates.
        if (!result.emplace(key, std::move(inner)).second) throw Exception("Duplicate key: " + key);
    }
    return result;
}

std::string GetSQLFilterFromJSON(const std::string& json) {
    boost::json::value parsed;
    if (!HLParseJSON(json, parsed) || !parsed.is_object()) return std::string();
    // The member name is matched with its case, and the text is returned as it stands, without
    // REST decoding.
    const boost::json::value* filter = parsed.get_object().if_contains("sqlfilter");
    if (!filter || !filter->is_string()) return std::string();
    return std::string(filter->get_string().c_str(), filter->get_string().size());
}

} // namespace hl
