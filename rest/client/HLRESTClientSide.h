#pragma once
// THLRESTClientSide<T>: the client-side partner of the server's generic object handler. A proxy holds one record
// object of the record class T and lists, reads, creates, updates and deletes that record on a sync server through
// the REST calls (rest/client/HLRESTClientCalls.h); two class functions synchronise one record between the server
// and the current row of a local dataset, guarded by the records' change stamps.
//
// A named proxy with operations of its own derives as THLRESTClientSide<T, TNamed>, so that the lists and the
// class functions make proxies of the named class.
//
// Identifiers: an empty identifier means the proxy's own record's; an identifier is valid when it is one GUID in the
// braced 38-character form, the 36-character dashed form or the bare 32 digits. Proxies are used on their caller's
// thread.
#include "core/HLException.h"
#include "core/qdFuncsGUID.h"
#include "model/HLObject.h"
#include "rest/client/HLRESTClientCalls.h"
#include "rest/server/HLRESTResponse.h"

#include <boost/json.hpp>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

namespace hl {

class THLDataSet;

// A dictionary of proxies by identifier that owns them; it enumerates in the order of its keys.
template <class TProxy> class THLRESTProxyList {
public:
    using TItems = std::map<std::string, std::unique_ptr<TProxy>>;

    // Files the proxy under the key; raises "Duplicate key: <key>" when the key is filed already.
    TProxy& Add(const std::string& key, std::unique_ptr<TProxy> proxy) {
        auto [it, inserted] = fItems.try_emplace(key, nullptr);
        if (!inserted) throw Exception("Duplicate key: " + key);
        it->second = std::move(proxy);
        return *it->second;
    }
    TProxy* Find(const std::string& key) const {
        const auto it = fItems.find(key);
        return it == fItems.end() ? nullptr : it->second.get();
    }
    std::size_t Count() const { return fItems.size(); }
    bool Empty() const { return fItems.empty(); }
    typename TItems::const_iterator begin() const { return fItems.begin(); }
    typename TItems::const_iterator end() const { return fItems.end(); }

private:
    TItems fItems;
};

// True when the text is one GUID in the braced, the dashed or the bare 32-digit form.
inline bool HLRESTClientIdValid(const std::string& id) {
    return HLIsStrictGUID(ExpandGUID(id));
}

template <class T, class TNamed = void> class THLRESTClientSide {
public:
    using TProxy = std::conditional_t<std::is_void_v<TNamed>, THLRESTClientSide<T>, TNamed>;
    using TList = THLRESTProxyList<TProxy>;

    THLRESTClientSide() : hlobject(std::make_unique<T>()) {}
    explicit THLRESTClientSide(const std::string& auuid) : THLRESTClientSide() { hlobject->SetUUID(auuid); }
    virtual ~THLRESTClientSide() = default;
    THLRESTClientSide(const THLRESTClientSide&) = delete;
    THLRESTClientSide& operator=(const THLRESTClientSide&) = delete;

    // A new proxy with the identifier, filed in the parent under it when one is given (the parent then owns it; a
    // duplicate identifier raises). Without a parent the caller owns the proxy.
    static TProxy* CreateIn(const std::string& auuid, TList* parent) {
        auto proxy = std::make_unique<TProxy>(auuid);
        if (!parent) return proxy.release();
        return &parent->Add(auuid, std::move(proxy));
    }

    // The record object, owned by the proxy.
    std::unique_ptr<T> hlobject;
    // True while a get of this proxy runs.
    bool IsReading = false;

    // The record's class defaults.
    void clear() { hlobject->Clear(); }

    // The server's list (the filter: a JSON object text whose member "sqlfilter" carries the condition, or empty
    // for all rows) as proxies filled with the list fields, filed under their decoded identifiers. A failed call
    // raises with the envelope's errortext; a reply that is no array of objects raises; an element without an
    // identifier is skipped.
    std::unique_ptr<TList> List(const std::string& filter) {
        THLAPIRESTResponse response;
        std::optional<boost::json::value> json;
        RestList(hlobject->Objectname(), json, filter, response);
        if (response.errorcode != 0 || !json) throw Exception(response.errortext);
        const boost::json::array& rows = json->as_array();
        auto list = std::make_unique<TList>();
        const std::string key = hlobject->PrimaryKey();
        for (const boost::json::value& row : rows) {
            const boost::json::object& object = row.as_object();
            const auto member = object.find(key);
            if (member == object.end() || !member->value().is_string()) continue;
            const std::string id =
                DecodeRESTParameters(std::string_view(member->value().as_string()), hlobject->Encoding());
            if (id.empty()) continue;
            TProxy* proxy = CreateIn(id, list.get());
            RttiReadListFieldsFromJSON(boost::json::serialize(row), proxy->hlobject->DataTypeInfo(),
                                       proxy->hlobject->DataFields(), proxy->hlobject->Encoding());
        }
        return list;
    }

    THLAPIRESTResponse delete_(const std::string& auuid = std::string()) {
        THLAPIRESTResponse response;
        response.errorcode = 5;
        const std::string id = auuid.empty() ? hlobject->UUID() : auuid;
        if (HLRESTClientIdValid(id)) RestDelete(hlobject->Objectname(), id, response);
        return response;
    }

    // Reads the server's copy into the record: errorcode 0, or 5 for an invalid identifier, a read already running,
    // a failed request (its message in errortext; the record keeps its contents) or a reply that is no record
    // (the reply in errortext).
    THLAPIRESTResponse get(const std::string& auuid = std::string()) {
        THLAPIRESTResponse response;
        if (IsReading) {
            response.errorcode = 5;
            return response;
        }
        IsReading = true;
        struct TGuard {
            bool& Flag;
            ~TGuard() { Flag = false; }
        } guard{IsReading};
        response.errorcode = 5;
        const std::string id = auuid.empty() ? hlobject->UUID() : auuid;
        if (!HLRESTClientIdValid(id)) return response;
        response.errorcode = 0;
        std::string reply;
        RestGet(hlobject->Objectname(), id, reply, response);
        if (reply.empty()) {
            response.errorcode = 5;
            return response;
        }
        try {
            response.errorcode = hlobject->FromJSONString(reply);
            if (response.errorcode != 0) response.errortext = reply;
        } catch (const std::exception&) {
            response.errorcode = 5;
        }
        return response;
    }

    // Sends the whole record; the server updates the row or creates it.
    THLAPIRESTResponse update(const std::string& auuid = std::string()) {
        THLAPIRESTResponse response;
        response.errorcode = 5;
        const std::string id = auuid.empty() ? hlobject->UUID() : auuid;
        if (!HLRESTClientIdValid(id)) return response;
        RestUpdate(hlobject->Objectname(), id, hlobject->ToHTTPParameters(), response);
        return response;
    }

    // Sends the record under its identifier, a new braced GUID when it has none (the record keeps it).
    THLAPIRESTResponse add() {
        THLAPIRESTResponse response;
        if (hlobject->UUID().empty()) hlobject->SetUUID(CreateGUIDString());
        RestAdd(hlobject->Objectname(), hlobject->UUID(), hlobject->ToHTTPParameters(), response);
        return response;
    }

    // The dataset's current row to the server: taken unless checkLastChange finds it not newer than the server's
    // copy (a record the server lacks has the stamp 0); true when the update succeeded.
    static bool SyncFromDataset(THLDataSet* ds, const std::string& guid_nr, bool checkLastChange) {
        TProxy proxy(guid_nr);
        proxy.get();
        if (proxy.hlobject->ReadFromDataset(ds, proxy.hlobject->LastChange(), checkLastChange) != 0) return false;
        return proxy.update().errorcode == 0;
    }

    // The server's copy into the dataset's current row: false with error = the get's errorcode when it cannot be
    // read, false when checkLastChange finds the row not older than the server's copy.
    static bool SyncToDataset(THLDataSet* ds, const std::string& guid_nr, int& error, bool checkLastChange) {
        TProxy proxy(guid_nr);
        error = proxy.get().errorcode;
        if (error != 0) return false;
        return proxy.hlobject->WriteToDataset(ds, proxy.hlobject->LastChange(), checkLastChange) == 0;
    }
};

} // namespace hl
