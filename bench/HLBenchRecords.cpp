// The per-request work of the REST server without a database: decoding a request path with its parameter block,
// and writing and reading the JSON text of a client record, under each of the three text encodings (the argument).
#include "model/HLObjectDB.h"
#include "model/HLObjectMapping.h"
#include "model/HLObjectRegistry.h"
#include "rest/server/HLRESTRequest.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace hl;

namespace {

// The encoding of the measurement (its argument); the other benchmarks do not use it.
void UseEncoding(const benchmark::State& state) {
    HLSetRESTEncoding(static_cast<int>(state.range(0)));
}

// A client record with every text field filled (umlauts and a line break included) and a few numbers set.
std::unique_ptr<THLObject> FilledClient() {
    static const bool registered = (HLRegisterModelObjects(), true);
    (void)registered;
    auto client = HLCreateObject("client", nullptr);
    if (!client) throw std::runtime_error("no client object registered");
    void* record = client->DataFields();
    int n = 0;
    for (const THLFieldDef& field : client->DataTypeInfo().Fields) {
        ++n;
        if (field.IsPrimaryKey())
            field.TextOf(record) = "{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}";
        else if (field.Kind == THLFieldKind::Text)
            field.TextOf(record) = "M\xC3\xBCller & S\xC3\xB6hne GmbH\r\nHauptstra\xC3\x9F"
                                   "e " +
                                   std::to_string(n);
        else if (field.IsOrdinal())
            field.SetOrdinal(record, n % 2);
        else if (field.IsFloating())
            field.SetFloat(record, 45000.25 + n);
    }
    return client;
}

void BM_DecodePath(benchmark::State& state) {
    UseEncoding(state);
    const std::string path =
        "client/*/" + EncodeRESTParameters(R"({"sqlfilter":"clientname like 'M%' and active = 1 and )"
                                           R"(lastchange >= {d 2024-01-01}","offset":0,"limit":100})",
                                           HLRESTEncoding());
    for (auto _ : state) {
        THLRESTRequest request;
        HLRESTDecodePath(path, request, HLRESTEncoding());
        benchmark::DoNotOptimize(request.Filter.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * path.size()));
}
BENCHMARK(BM_DecodePath)->ArgName("encoding")->DenseRange(0, 2);

void BM_RecordToJSON(benchmark::State& state) {
    UseEncoding(state);
    const auto client = FilledClient();
    for (auto _ : state) {
        std::string json = client->ToJSONString();
        benchmark::DoNotOptimize(json.data());
    }
}
BENCHMARK(BM_RecordToJSON)->ArgName("encoding")->DenseRange(0, 2);

// The list answer of 100 client records (their in-list members), as the list route writes it.
void BM_ListToJSON(benchmark::State& state) {
    UseEncoding(state);
    std::vector<std::unique_ptr<THLObject>> clients;
    for (int i = 0; i < 100; ++i) clients.push_back(FilledClient());
    for (auto _ : state) {
        std::string json = "[";
        for (const auto& client : clients) {
            if (json.size() > 1) json += ',';
            RttiAppendFieldsToJSON(json, client->DataTypeInfo(), client->DataFields(), HLRESTEncoding(), true);
        }
        json += ']';
        benchmark::DoNotOptimize(json.data());
    }
}
BENCHMARK(BM_ListToJSON)->ArgName("encoding")->DenseRange(0, 2);

void BM_RecordFromJSON(benchmark::State& state) {
    UseEncoding(state);
    const std::string json = FilledClient()->ToJSONString();
    auto client = HLCreateObject("client", nullptr);
    for (auto _ : state) {
        if (client->FromJSONString(json) != 0) {
            state.SkipWithError("the record's own JSON did not read back");
            break;
        }
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * json.size()));
}
BENCHMARK(BM_RecordFromJSON)->ArgName("encoding")->DenseRange(0, 2);

} // namespace
