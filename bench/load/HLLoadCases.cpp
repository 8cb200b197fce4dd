/*
 * Builds the load benchmark's requests in two forms: Lua scripts for the wrk load tool, which pick
 * rows at random, and single sample requests computed from a number. Both take their ranges from
 * the fixture's sizes and their identifiers from its table tags, so a change to one form usually
 * needs the same change in the other. Script text is formatted again by Lua's string.format while
 * the load runs, so its literal percent signs are doubled; sample text is final and keeps them
 * single. The samples are joined to their cases by position at the end.
 */
#include "bench/load/HLLoadCases.h"

#include "core/HLDateTime.h"
#include "core/qdFuncsSystem.h"

#include <cstdio>

namespace hl::loadbench {

namespace {

// The 32 digits of a fixture identifier are the tag's 8, "000040008000" and the row number's 12: the Lua
// format text of them for the table's tag.
std::string ShortFormat(unsigned tag) {
    char text[48];
    // Formatting happens twice: this call fills in the tag and reduces %%012X to %012X, which the
    // later call fills with the row. Tag 0x7E000000 gives 7E000000000040008000%012X.
    std::snprintf(text, sizeof text, "%08X000040008000%%012X", tag);
    return text;
}

// The same in the braced form, URL-encoded (for form fields and filters).
std::string BracedEscapedFormat(unsigned tag) {
    char text[64];
    // Four percent signs become two here and one after string.format, so the request carries %7B
    // and %7D. The result must not go through luaFormatText, which would double the percent sign
    // of %012X too and lose the row number.
    std::snprintf(text, sizeof text, "%%%%7B%08X-0000-4000-8000-%%012X%%%%7D", tag);
    return text;
}

// A Lua string literal of the text.
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        // Only quotes and backslashes are escaped, so the text must hold no line break, which
        // would end the Lua literal early.
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// The head of every script: the token header, a thread number per thread and a random seed per thread and run.
std::string Head(const std::string& token, int run) {
    // wrk calls setup once per thread before the run, which stores tid in that thread's own Lua
    // state, and init then runs inside the thread. Run 2 on thread 1 seeds with 15838 + 104729 + 1
    // = 120568, so threads draw different rows while a repeated run number repeats its seeds.
    return "wrk.headers[\"LoginToken\"] = " + Quoted(token) +
           "\n"
           "local threads = 0\n"
           "setup = function(thread) thread:set(\"tid\", threads); threads = threads + 1 end\n"
           "init = function(args) math.randomseed(7919 * " +
           std::to_string(run) + " + 104729 * (tid or 0) + 1) end\n";
}

// The path of the row n of the table's tag in the short identifier form.
std::string ShortPath(const std::string& route, unsigned tag, long long n) {
    char text[64];
    std::snprintf(text, sizeof text, "%08X000040008000%012llX", tag, static_cast<unsigned long long>(n));
    return route + text;
}

// The identifier of the row n of the tag in the braced form, URL-encoded.
std::string BracedEscaped(unsigned tag, long long n) {
    char text[96];
    // Formatted only once, so the percent signs are doubled just for snprintf; BracedEscapedFormat
    // is the form for scripts.
    std::snprintf(text, sizeof text, "%%7B%08X-0000-4000-8000-%012llX%%7D", tag, static_cast<unsigned long long>(n));
    return text;
}

} // namespace

// ShortFormat's text serves as a C format here, since %012X means the same in C and Lua. Row 417
// ends in 0000000001A1.
std::string HLLoadClientPath(int n) {
    char text[64];
    std::snprintf(text, sizeof text, (std::string("/client/") + ShortFormat(THLLoadFixture::kClientTag)).c_str(), n);
    // ShortFormat holds one %012X
    return text;
}

// Without a request function wrk sends the same request built from wrk.path and wrk.headers each
// time, so nothing here needs Head's seed or thread number.
std::string HLLoadFixedScript(const std::string& path, const std::string& token) {
    return "wrk.path = " + Quoted(path) + "\nwrk.headers[\"LoginToken\"] = " + Quoted(token) + "\n";
}

// The script and sample functions capture copies of the sizes and texts, never the fixture itself,
// so the cases stay usable after both arguments are gone.
std::vector<THLLoadCase> HLLoadServerCases(const THLLoadFixture& fixture, const std::string& token) {
    const THLLoadFixtureSize size = fixture.Size();
    const std::string clients = std::to_string(size.Clients);
    const std::string projects = std::to_string(size.Projects);
    const std::string users = std::to_string(size.Users);
    const std::string entries = std::to_string(size.TimeEntries);
    const int days = fixture.Days();
    // The time-entry list: one project's entries of the last fifth of the days.
    const int listFromDay = fixture.EntryListFromDay();
    int year = 0, month = 0, day = 0;
    DecodeDate(THLLoadFixture::FirstDay() + listFromDay, year, month, day);
    char listDate[48];
    std::snprintf(listDate, sizeof listDate, "%04d-%02d-%02d", year, month, day);
    // The filter is cut in two around the project identifier, which differs per request; the parts
    // are encoded once and shared by the script and the sample.
    const std::string entryListHead = URLEncode(R"({"sqlfilter":"project_nr = ')");
    const std::string entryListTail = URLEncode(std::string("' and itemdate >= {d '") + listDate + R"('}"})");
    const std::string loginHead = URLEncode(R"({"login":{"commandtype":40,"username":")");
    const std::string loginTail =
        URLEncode(std::string(R"(","password":")") + THLLoadFixture::UserPassword() + R"("}})");
    // Lua's string.format takes "%" as "%%".
    const auto luaFormatText = [](const std::string& text) {
        std::string out;
        // An encoded quote, %22, becomes %%22 in the script, and string.format turns it back into
        // %22.
        for (const char c : text) out += c == '%' ? std::string("%%") : std::string(1, c);
        return out;
    };

    std::vector<THLLoadCase> cases;
    cases.push_back(
        {"echo", kReadClient, [=](int run) { return Head(token, run) + "wrk.path = \"/echo\"\n"; }, nullptr});
    cases.push_back({"get client", kReadClient,
                     [=](int run) {
                         // math.random includes both ends, hence the - 1: rows count from 0, and
                         // 1000 clients give rows 0 to 999.
                         return Head(token, run) +
                                "request = function()\n  return wrk.format(\"GET\", string.format(\"/client/" +
                                ShortFormat(THLLoadFixture::kClientTag) + "\", math.random(0, " + clients +
                                " - 1)))\nend\n";
                     },
                     nullptr});
    cases.push_back({"get time entry", kReadTimeEntry,
                     [=](int run) {
                         return Head(token, run) +
                                "request = function()\n  return wrk.format(\"GET\", string.format(\"/timestamp/" +
                                ShortFormat(THLLoadFixture::kTimeEntryTag) + "\", math.random(0, " + entries +
                                " - 1)))\nend\n";
                     },
                     nullptr});
    // 100 clients a list: the names "Client NNN00" to "Client NNN99"
    cases.push_back({"list clients (100)", kListClients,
                     [=](int run) {
                         // With 1000 clients the number runs from 0 to 9, and 4 selects the names
                         // starting with "Client 004". Clients past the last full hundred are not
                         // asked for, and fewer than 100 clients leave only the prefix 000.
                         return Head(token, run) +
                                "request = function()\n  return wrk.format(\"GET\", string.format(\"/client/*/" +
                                luaFormatText(URLEncode(R"({"sqlfilter":"clientname like 'Client )")) + "%03d" +
                                luaFormatText(URLEncode(R"(%'"})")) + "\", math.random(0, " +
                                std::to_string(std::max(1, size.Clients / 100)) + " - 1)))\nend\n";
                     },
                     nullptr});
    // This count only labels the case: 200 days listed from day 160 on give 40, which holds while
    // a project has one entry a day.
    const int listRows = std::max(1, (days - listFromDay));
    cases.push_back({"list time entries (" + std::to_string(listRows) + ")", kListTimeEntries,
                     [=](int run) {
                         return Head(token, run) +
                                "request = function()\n  return wrk.format(\"GET\", string.format(\"/timestamp/*/" +
                                luaFormatText(entryListHead) + BracedEscapedFormat(THLLoadFixture::kProjectTag) +
                                luaFormatText(entryListTail) + "\", math.random(0, " + projects + " - 1)))\nend\n";
                     },
                     nullptr});
    cases.push_back({"create time entry", kCreateTimeEntry,
                     [=](int run) {
                         char first[32];
                         // Times are day numbers with the hour as a fraction. An entry starts on a
                         // half hour from 13:00 to 16:30 and lasts 30 minutes.
                         std::snprintf(first, sizeof first, "%.1f", THLLoadFixture::FirstDay());
                         // The identifier joins 7F, the run, the thread and the thread's own
                         // counter into 32 digits: run 3, thread 1, request 5 gives 7F0000030001
                         // 40008000 000000000005. Without tid the threads would collide, as each
                         // counts from 1; reusing a run number on the same database repeats
                         // identifiers. The nil headers argument makes wrk.format use wrk.headers,
                         // so the token and content type are sent.
                         return Head(token, run) +
                                "wrk.headers[\"Content-Type\"] = \"application/x-www-form-urlencoded\"\n"
                                "local counter = 0\n"
                                "request = function()\n"
                                "  counter = counter + 1\n"
                                "  local day = " +
                                first + " + math.random(0, " + std::to_string(days) +
                                " - 1)\n"
                                "  local from = day + (13 + math.random(0, 7) * 0.5) / 24\n"
                                "  local body = string.format(\"project_nr=" +
                                BracedEscapedFormat(THLLoadFixture::kProjectTag) +
                                "&user_nr=" + BracedEscapedFormat(THLLoadFixture::kUserTag) +
                                "&FromTime=%.6f&TillTime=%.6f&comment=load%%20run\", math.random(0, " + projects +
                                " - 1), math.random(0, " + users +
                                " - 1), from, from + 0.5 / 24)\n"
                                "  local path = string.format(\"/timestamp/7F%06X%04X40008000%012X\", " +
                                std::to_string(run) +
                                ", tid, counter)\n"
                                "  return wrk.format(\"PUT\", path, nil, body)\n"
                                "end\n";
                     },
                     nullptr});
    cases.push_back({"login", kReadClient,
                     [=](int run) {
                         // User names count from 1, unlike the row numbers, so the range is 1 to
                         // users.
                         return Head(token, run) +
                                "request = function()\n  return wrk.format(\"GET\", string.format(\"/login/" +
                                luaFormatText(loginHead) + "bench%02d" + luaFormatText(loginTail) +
                                "\", math.random(1, " + users + ")))\nend\n";
                     },
                     nullptr});
    // The samples, in the order of the cases above.
    const auto listClientsPath = [=](int n) {
        char number[16];
        // Sample 12 of 1000 clients takes 12 % 10 = 2 and asks for the prefix 002.
        std::snprintf(number, sizeof number, "%03d", n % std::max(1, size.Clients / 100));
        return "/client/*/" + URLEncode(std::string(R"({"sqlfilter":"clientname like 'Client )") + number + R"(%'"})");
    };
    const std::function<THLLoadSample(int)> samples[] = {
        [](int) {
            return THLLoadSample{"GET", "/echo", ""};
        },
        [=](int n) {
            // The remainder wraps any sample number into the existing rows; the fixture must have
            // at least one client, or this divides by zero.
            return THLLoadSample{"GET", HLLoadClientPath(n % size.Clients), ""};
        },
        [=](int n) {
            return THLLoadSample{"GET", ShortPath("/timestamp/", THLLoadFixture::kTimeEntryTag, n % size.TimeEntries),
                                 ""};
        },
        [=](int n) {
            return THLLoadSample{"GET", listClientsPath(n), ""};
        },
        [=](int n) {
            return THLLoadSample{"GET",
                                 "/timestamp/*/" + entryListHead +
                                     BracedEscaped(THLLoadFixture::kProjectTag, n % size.Projects) + entryListTail,
                                 ""};
        },
        [=](int n) {
            char body[256];
            // The day wraps after the fixture's last one, but the identifier below uses n itself,
            // so distinct numbers create distinct entries.
            const double from = THLLoadFixture::FirstDay() + n % std::max(1, days) + 13.0 / 24;
            std::snprintf(body, sizeof body, "&FromTime=%.6f&TillTime=%.6f&comment=counted", from, from + 0.5 / 24);
            // new identifiers outside the fixture's and the load runs' ranges
            return THLLoadSample{"PUT", ShortPath("/timestamp/", 0x7E000000u, n),
                                 "project_nr=" + BracedEscaped(THLLoadFixture::kProjectTag, n % size.Projects) +
                                     "&user_nr=" + BracedEscaped(THLLoadFixture::kUserTag, n % size.Users) + body};
        },
        [=](int n) {
            char name[24];
            std::snprintf(name, sizeof name, "bench%02d", 1 + n % std::max(1, size.Users));
            return THLLoadSample{"GET", "/login/" + loginHead + name + loginTail, ""};
        },
    };
    // Matching is by index alone: a case inserted above without a sample at the same place shifts
    // the later samples onto the wrong cases.
    for (std::size_t i = 0; i < cases.size() && i < std::size(samples); ++i) cases[i].Sample = samples[i];
    return cases;
}

} // namespace hl::loadbench
