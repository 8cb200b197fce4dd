/*
 * Gives record objects their common behaviour by passing a record type and a pointer to the fields
 * to generic routines for keys, JSON and HTTP parameters. The encoding comes from the request
 * context when one is set, otherwise from the REST default. Changes are found by comparing the
 * current JSON text with the one in UnmodifiedData. The database methods here are neutral
 * defaults, and AppendListJSON builds its output on GetList.
 */
#include "model/HLObject.h"

#include "core/HLException.h"
#include "core/HLFuncsTranslate.h"
#include "core/HLRunTime.h"
#include "core/qdFuncsGUID.h"
#include "core/qdHLDialogsExt.h"

#include <algorithm>

namespace hl {

// --- THLObjectList -----------------------------------------------------------------------------------------------
THLObject& THLObjectList::Add(const std::string& key, std::unique_ptr<THLObject> object) {
    // On a duplicate key the list keeps its old entry, and the rejected object is destroyed as the
    // exception leaves.
    const auto [it, inserted] = fItems.emplace(key, std::move(object));
    if (!inserted) throw Exception("Duplicate key: " + key);
    return *it->second;
}

void THLObjectList::Remove(const std::string& key) {
    fItems.erase(key);
}

// The list keeps ownership; the pointer is valid only until the entry is removed.
THLObject* THLObjectList::Find(const std::string& key) const {
    const auto it = fItems.find(key);
    return it == fItems.end() ? nullptr : it->second.get();
}

// --- THLObject ---------------------------------------------------------------------------------------------------
std::string THLObject::UUID() const {
    return RttiGetPrimaryKeyValue(*fType, fFields);
}
void THLObject::SetUUID(const std::string& value) {
    RttiSetPrimaryKeyValue(value, *fType, fFields);
}
std::string THLObject::PrimaryKey() const {
    return RttiGetPrimaryKeyName(*fType);
}
TDateTime THLObject::LastChange() const {
    return RttiGetLastChange(*fType, fFields);
}
// Without a context an empty static user is returned, so the reference stays valid.
const THLUserContext& THLObject::ActingUser() const {
    static const THLUserContext nobody;
    return context ? context->User() : nobody;
}
int THLObject::Encoding() const {
    return context ? context->Encoding() : HLRESTEncoding();
}
// Only the address is kept, so the context must outlive its use by this object. ApplyUserDefaults
// comes last because it may need both pointers.
void THLObject::SetContext(THLRequestContext& value) {
    context = &value;
    adc = &value.Connection();
    ApplyUserDefaults();
}

std::string THLObject::UUIDCompressed() const {
    return CompressGUID(UUID());
}

void THLObject::Clear() {
    fType->Reset(fFields);
    UnmodifiedData.clear();
}

// Looks under the current UUID, so an object listed under another key is not found. When the entry
// is this object, erasing it destroys the object, and the caller must not touch it afterwards.
void THLObject::Remove() {
    if (fParentList) fParentList->Remove(UUID());
}

std::string THLObject::ToJSONString() const {
    return RttiFieldsToJSON(*fType, fFields, Encoding());
}
int THLObject::FromJSONString(const std::string& json) {
    return RttiReadFieldsFromJSON(json, *fType, fFields, Encoding());
}
bool THLObject::HasChanged() const {
    return ToJSONString() != UnmodifiedData;
}

std::string THLObject::HasChangedOnWhatPos() const {
    if (!HasChanged()) return std::string();
    const std::string now = ToJSONString();
    // Stops at the end of the shorter text. With {"a":12} now and {"a":1} before, pos is 6, and
    // the message names position 7 and shows the old text from there.
    const auto diff = std::mismatch(now.begin(), now.end(), UnmodifiedData.begin(), UnmodifiedData.end());
    const std::size_t pos = static_cast<std::size_t>(diff.first - now.begin());
    const std::string around = pos < UnmodifiedData.size() ? UnmodifiedData.substr(pos, 20) : std::string();
    HLShowInfoMessage(Format("Unterschied bei %d. ... %s ...", static_cast<int>(pos + 1), around));
    return std::string();
}

bool THLObject::ToHTTPParameters(THLHTTPParams& params) const {
    // The hl:: is needed because the member of the same name hides the free function.
    return hl::ToHTTPParameters(*fType, fFields, params, Encoding());
}
THLHTTPParams THLObject::ToHTTPParameters() const {
    THLHTTPParams params;
    hl::ToHTTPParameters(*fType, fFields, params, Encoding());
    return params;
}
bool THLObject::FromHTTPParameters(const THLHTTPParams& params) {
    return hl::FromHTTPParameters(*fType, fFields, params, Encoding());
}

std::string THLObject::AddToDB() {
    return std::string();
}
bool THLObject::DeleteFromDB(const std::string&, THLADConnection*) {
    return false;
}
bool THLObject::DeleteFromDBDirect(const std::string&) {
    return false;
}
int THLObject::ReadFromDB(const std::string&) {
    return 0;
}
int THLObject::WriteToDB(bool) {
    return 0;
}
int THLObject::GetList(THLObjectList*, const std::string&, const THLDBParams&) {
    return 0;
}

// The caller supplies any brackets; out may already hold text, so commas are judged against its
// starting length. After "[" start is 1: the first object gets no comma, later ones do. eachRow
// runs before its object is written, so its changes appear in the output.
int THLObject::AppendListJSON(std::string& out, const std::string& condition, const THLDBParams& params, int encoding,
                              const std::function<void(THLObject&)>& eachRow) {
    THLObjectList list;
    if (GetList(&list, condition, params) <= 0) return 0;
    const std::size_t start = out.size();
    for (const auto& [key, object] : list) {
        if (out.size() > start) out += ',';
        if (eachRow) eachRow(*object);
        RttiAppendFieldsToJSON(out, object->DataTypeInfo(), object->DataFields(), encoding, true);
    }
    return static_cast<int>(list.Count());
}

} // namespace hl
