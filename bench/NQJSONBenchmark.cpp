// Parsing one large metadata-like document three ways in the same run: yajl's
// callbacks doing nothing (the floor any yajl-based reader stands on), yajl's
// own tree, and NQJSON::parse into NQValue. Each reports bytes per second, and
// the run ends with each figure as a ratio to the bare callbacks.
//
// The document is the file named by NQ_LARGE_JSON (see
// scripts/generate-large-json), else one of about 32 MB generated here with
// the same shape.

#include "NQBenchmarkMain.h"
#include "NQFoundation/json/NQJSON.h"
#include "support/NQAllocationCounter.h"

#include <benchmark/benchmark.h>
#include <yajl/yajl_parse.h>
#include <yajl/yajl_tree.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Writes the same kind of document as scripts/generate-large-json.
class MetadataGenerator {
public:
    // The size is tested only between objects, so the result overshoots targetBytes by up to one
    // object and the closing brackets. _random is not reseeded: a second call on the same
    // generator gives a different document.
    std::string generate(std::size_t targetBytes) {
        _text =
            R"({"Application":{"@name":"GeneratedApplication","Version":"1.0","Language":"en-US"},"Objects":[)";
        for (std::size_t index = 0; _text.size() < targetBytes; ++index) {
            if (index > 0) {
                _text += ',';
            }
            modelObject(index);
        }
        _text += "]}\n";
        return std::move(_text);
    }

private:
    static constexpr const char* types[] = {"Transaction", "Procedure",    "Panel",
                                            "WorkWith",    "DataProvider", "Dashboard"};
    static constexpr const char* dataTypes[] = {"Numeric",  "Character", "VarChar", "Date",
                                                "DateTime", "Boolean",   "Image",   "GUID"};
    static constexpr const char* controls[] = {"Attribute", "TextBlock", "Image", "Button", "Table", "Grid"};
    // The accented words are spelled as UTF-8 bytes, so parsers also meet text beyond ASCII. The
    // last one is split into two literals because a hex escape takes every hex digit that follows,
    // and the d of the second half would be read as part of it.
    static constexpr const char* words[] = {"customer",
                                            "invoice",
                                            "l\xC3\xADnea",
                                            "product",
                                            "amount",
                                            "date",
                                            "name",
                                            "n\xC3\xBAmero",
                                            "total",
                                            "address",
                                            "phone",
                                            "e-mail",
                                            "country",
                                            "city",
                                            "status",
                                            "price",
                                            "quantity",
                                            "c\xC3\xB3"
                                            "digo"};

    template <std::size_t N> const char* pick(const char* const (&list)[N]) {
        return list[between(0, N - 1)];
    }
    // Both ends are included: between(2, 5) is 2 + r % 4, so 2 to 5. The span must not wrap to
    // zero: between(0, names.size() - 1) with no names would take a remainder by zero, so callers
    // need at least one name.
    uint64_t between(uint64_t low, uint64_t high) { return low + _random() % (high - low + 1); }
    bool chance(double probability) {
        return std::uniform_real_distribution<double>(0, 1)(_random) < probability;
    }

    std::string phrase(std::size_t count) {
        std::string text;
        for (std::size_t i = 0; i < count; ++i) {
            text += i ? " " : "";
            text += pick(words);
        }
        return text;
    }

    // The last character written decides the comma: right after an opening bracket none is due,
    // after a finished value one is. A string value ends in its quote, so a brace inside it cannot
    // mislead the test. _text must not be empty, which generate ensures by writing the document's
    // head first.
    void key(const char* name) {
        char last = _text.back();
        if (last != '{' && last != '[') {
            _text += ',';
        }
        _text += '"';
        _text += name;
        _text += "\":";
    }
    // The value goes in unescaped, so a caller that wants a quote or a line break must pass it
    // already escaped, as the captions and comments do.
    void string(const char* name, const std::string& value) {
        key(name);
        _text += '"' + value + '"';
    }
    void number(const char* name, uint64_t value) {
        key(name);
        _text += std::to_string(value);
    }
    // Seventeen significant digits bring back the same double when read: 0.3 is written as
    // 0.29999999999999999. A whole value gets no decimal point, so 1.0 appears as 1.
    void real(const char* name, double value) {
        key(name);
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.17g", value);
        _text += buffer;
    }
    void boolean(const char* name, bool value) {
        key(name);
        _text += value ? "true" : "false";
    }
    void open(const char* name, char bracket) {
        key(name);
        _text += bracket;
    }
    void openItem(char bracket) {
        if (_text.back() != '[') {
            _text += ',';
        }
        _text += bracket;
    }

    // Adds the name to names, from which the layout and the events pick later. The index at the
    // end keeps names distinct within one object, since no word ends in a digit.
    void attribute(std::size_t index, std::vector<std::string>& names) {
        std::string name = phrase(1) + phrase(1) + std::to_string(index);
        names.push_back(name);
        openItem('{');
        string("Name", name);
        string("Type", pick(dataTypes));
        number("Length", between(1, 256));
        number("Decimals", between(0, 4));
        boolean("IsKey", index == 0);
        key("Nullable");
        // The second draw is made only when the first fails: 30% null, then half of the remaining
        // 70% each, so 35% true and 35% false.
        _text += chance(0.3) ? "null" : chance(0.5) ? "true" : "false";
        string("JsonName", name);
        string("Description", phrase(between(2, 8)));
        _text += '}';
    }

    // Writes members into an object the caller has opened and will close. names must not be empty.
    // depth counts the levels still allowed below this one: modelObject passes 2, so tables nest
    // at most three deep, and the recursion ends at 0.
    void layout(const std::vector<std::string>& names, int depth) {
        string("@class", "Table");
        string("@name", "Table" + std::to_string(between(1, 999)));
        open("Rows", '[');
        for (uint64_t row = between(2, 5); row > 0; --row) {
            openItem('{');
            number("@height", between(20, 80));
            open("Cells", '[');
            for (uint64_t cell = between(1, 4); cell > 0; --cell) {
                openItem('{');
                string("@control", pick(controls));
                string("@attribute", names[between(0, names.size() - 1)]);
                string("@width", std::to_string(between(10, 100)) + "%");
                number("@height", between(20, 200));
                real("@opacity", static_cast<double>(between(0, 1000)) / 1000);
                boolean("Visible", chance(0.9));
                // About one caption in twenty holds escaped quotes, so a parser cannot take those
                // strings over byte for byte.
                string("Caption", phrase(2) + (chance(0.05) ? " \\\"quoted\\\"" : ""));
                _text += '}';
            }
            if (depth > 0 && chance(0.3)) {
                openItem('{');
                string("@control", "Table");
                open("Table", '{');
                layout(names, depth - 1);
                _text += "}}";
            }
            _text += "]}";
        }
        _text += ']';
    }

    void event(const std::vector<std::string>& names) {
        openItem('{');
        string("@name", "'" + phrase(2) + "'");
        string("@mode", chance(0.5) ? "normal" : "strict");
        string("@actionType", chance(0.5) ? "Subroutine" : "ExternalObject");
        open("eventParameters", '[');
        for (int i = 0; i < 2; ++i) {
            openItem('{');
            string("Name", names[between(0, names.size() - 1)]);
            boolean("In", true);
            _text += '}';
        }
        _text += ']';
        open("Actions", '[');
        for (uint64_t i = between(1, 3); i > 0; --i) {
            const std::string& target = names[between(0, names.size() - 1)];
            openItem('{');
            string("@type", "Assign");
            string("Target", target);
            string("Expression", "&" + target + " + 1");
            _text += '}';
        }
        _text += ']';
        string("Comment", phrase(6) + (chance(0.1) ? "\\nsecond line\\tindented" : ""));
        _text += '}';
    }

    // The attributes are written first because they fill names, and both the layout and the events
    // draw from it. With 5 to 15 attributes it is never empty, as between requires.
    void modelObject(std::size_t index) {
        _text += '{';
        string("@name", pick(types) + std::to_string(index));
        string("@type", pick(types));
        number("Id", index);
        char guid[40];
        std::snprintf(guid, sizeof guid, "%016llx%016llx", static_cast<unsigned long long>(_random()),
                      static_cast<unsigned long long>(_random()));
        string("Guid", guid);
        number("Version", between(1, uint64_t(1) << 40));
        // Drawn from the full unsigned 64-bit range, so about half of these exceed the largest
        // signed 64-bit integer and a reader has to cope with that.
        number("Checksum", _random());
        real("Weight", std::uniform_real_distribution<double>(-1e6, 1e6)(_random));
        real("Scale", chance(0.5) ? 1e-9 : 2.5e10);
        boolean("IsMain", chance(0.1));
        string("Description", phrase(between(4, 16)));
        std::vector<std::string> names;
        open("Attributes", '[');
        for (uint64_t i = 0, count = between(5, 15); i < count; ++i) {
            attribute(i, names);
        }
        _text += ']';
        open("Layout", '{');
        layout(names, 2);
        _text += '}';
        open("Events", '[');
        for (uint64_t i = between(1, 4); i > 0; --i) {
            event(names);
        }
        _text += ']';
        open("Properties", '{');
        for (int k = 0; k < 12; ++k) {
            std::string name = "Property" + std::to_string(k);
            switch (between(0, 3)) {
            case 0:
                boolean(name.c_str(), chance(0.5));
                break;
            case 1:
                key(name.c_str());
                _text += "null";
                break;
            case 2:
                number(name.c_str(), k);
                break;
            default:
                string(name.c_str(), phrase(1));
            }
        }
        _text += "}}";
    }

    // The fixed seed repeats the same draws from run to run, so timings of different runs concern
    // the same text.
    std::mt19937_64 _random{1};
    std::string _text;
};

// One large document: the file NQ_LARGE_JSON names, else about 32 MB generated here.
std::vector<std::string> largeDocument() {
    if (const char* path = std::getenv("NQ_LARGE_JSON")) {
        std::ifstream stream(path, std::ios::binary);
        if (stream) {
            std::ostringstream contents;
            contents << stream.rdbuf();
            std::fprintf(stderr, "large document: %s\n", path);
            return {contents.str()};
        }
        std::fprintf(stderr, "cannot read %s; generating a document instead\n", path);
    }
    return {MetadataGenerator().generate(32u << 20)};
}

// What a model load reads: 400 documents of about 80 KB.
std::vector<std::string> manyDocuments() {
    // One generator serves all, so the documents differ. 400 times 81,920 bytes is about 32.8
    // million, near the 33.6 million of the single generated document, so the two generated
    // corpora differ mainly in how the text is divided.
    MetadataGenerator generator;
    std::vector<std::string> documents;
    for (int i = 0; i < 400; ++i) {
        documents.push_back(generator.generate(80u << 10));
    }
    return documents;
}

// Benchmark argument 0: one large document; 1: many documents of a usual size.
const std::vector<std::string>& corpus(int64_t which) {
    // Both corpora are built on the first call, whichever is asked for, and kept until the process
    // ends. which is used as an index unchecked and must be 0 or 1.
    static const std::vector<std::string> corpora[] = {largeDocument(), manyDocuments()};
    return corpora[which];
}

std::size_t totalBytes(const std::vector<std::string>& documents) {
    std::size_t bytes = 0;
    for (const std::string& document : documents) {
        bytes += document.size();
    }
    return bytes;
}

struct Counts {
    std::size_t tokens = 0;
};

// yajl passes back the context given to yajl_alloc, here a Counts. Returning 0 would cancel the
// parse, so 1 is needed to go on.
int countToken(void* context) {
    ++static_cast<Counts*>(context)->tokens;
    return 1;
}
int countBoolean(void* context, int) {
    return countToken(context);
}
int countText(void* context, const char*, std::size_t) {
    return countToken(context);
}
int countString(void* context, const unsigned char*, std::size_t) {
    return countToken(context);
}

// The order is that of yajl's structure: null, boolean, integer, double, number, string, then map
// start, key and end, array start and end. With a number callback set, yajl hands over the digits
// as text and converts nothing, so the integer and double entries can be null.
const yajl_callbacks countingCallbacks = {
    countToken, countBoolean, nullptr,    nullptr,    countText,  countString,
    countToken, countString,  countToken, countToken, countToken,
};

// Runs `parse` over every document of the benchmark's corpus in each iteration.
template <typename Parse> void parseCorpus(benchmark::State& state, Parse parse) {
    // Fetched before the loop, so that generating or reading the text on first use is not timed.
    const std::vector<std::string>& documents = corpus(state.range(0));
    for (auto _ : state) {
        for (const std::string& document : documents) {
            if (!parse(document)) {
                state.SkipWithError("the document was refused");
                return;
            }
        }
    }
    // Produces the bytes_per_second counter that RatioReporter reads; without it the lookup there
    // would throw.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * totalBytes(documents)));
}

void YajlCallbacks(benchmark::State& state) {
    parseCorpus(state, [](const std::string& text) {
        Counts counts;
        yajl_handle handle = yajl_alloc(&countingCallbacks, nullptr, &counts);
        auto bytes = reinterpret_cast<const unsigned char*>(text.data());
        // yajl_parse accepts text that stops midway, such as an unclosed array, since more could
        // follow; yajl_complete_parse is what rejects it.
        bool parsed = yajl_parse(handle, bytes, text.size()) == yajl_status_ok &&
                      yajl_complete_parse(handle) == yajl_status_ok;
        yajl_free(handle);
        benchmark::DoNotOptimize(counts.tokens);
        return parsed;
    });
}

// Building and releasing the tree are both inside the timed call, as they are for NQJSON::parse,
// whose result is destroyed when its lambda returns.
void YajlTree(benchmark::State& state) {
    parseCorpus(state, [](const std::string& text) {
        char message[256];
        yajl_val root = yajl_tree_parse(text.c_str(), message, sizeof message);
        benchmark::DoNotOptimize(root);
        yajl_tree_free(root);
        return root != nullptr;
    });
}

void NQJSONParse(benchmark::State& state) {
    parseCorpus(state, [](const std::string& text) {
        auto result = NQJSON::parse(text, "generated.json");
        benchmark::DoNotOptimize(result);
        return result.has_value();
    });
}

BENCHMARK(YajlCallbacks)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(YajlTree)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(NQJSONParse)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Prints every figure as a ratio to the bare callbacks once all have run;
// with repetitions, the medians.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (NQIsFigureRun(run)) {
                _rates[Key{run.run_name.args, run.run_name.function_name}] =
                    run.counters.at("bytes_per_second");
            }
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::string shown;
        // The map sorts by corpus, then function, so NQJSONParse comes before YajlCallbacks; the
        // baseline is therefore looked up rather than remembered from an earlier turn.
        for (const auto& [key, rate] : _rates) {
            const auto& [corpusName, function] = key;
            auto baseline = _rates.find(Key{corpusName, "YajlCallbacks"});
            if (corpusName != shown) {
                const auto& documents = corpus(std::stoi(corpusName));
                std::printf("\n%zu document(s), %.1f MB:\n", documents.size(),
                            static_cast<double>(totalBytes(documents)) / 1e6);
                shown = corpusName;
            }
            // When a filter has left out the bare callbacks there is nothing to divide by, and the
            // ratio line is omitted; the allocation line still prints.
            if (baseline != _rates.end()) {
                std::printf("  %-14s %8.1f MB/s  %.2f x yajl callbacks\n", function.c_str(), rate / 1e6,
                            rate / baseline->second);
            }
            if (function == "NQJSONParse") {
                printAllocations(corpus(std::stoi(corpusName)));
            }
        }
    }

private:
    // What NQJSON::parse allocates for the corpus (yajl's own buffers aside),
    // and what the values it answers keep, as multiples of the input.
    static void printAllocations(const std::vector<std::string>& documents) {
        // Declared outside the counted call, so the parsed values are still alive when it ends and
        // count as kept. The vector is reserved beforehand to keep its own storage out of the
        // figures.
        std::vector<NQValue> values;
        values.reserve(documents.size());
        const NQAllocationCounter usage = NQAllocationCounter::during([&] {
            for (const std::string& document : documents) {
                values.push_back(NQJSON::parse(document).value_or(NQValue()));
            }
        });
        const auto input = static_cast<double>(totalBytes(documents));
        std::printf("  %-14s allocated %.2f x the input, kept %.2f x\n", "",
                    static_cast<double>(usage.allocated) / input, static_cast<double>(usage.live()) / input);
    }

    // The corpus argument first, so that each corpus's figures print together.
    using Key = std::pair<std::string, std::string>;
    std::map<Key, double> _rates;
};

} // namespace

int main(int argc, char** argv) {
    // The status is 1 when an argument is not recognised; a benchmark that ends in an error still
    // gives 0.
    return NQRunBenchmarks<RatioReporter>(argc, argv);
}
