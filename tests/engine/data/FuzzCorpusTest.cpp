// Runs the content fuzz body over every fixture file and over some mangled copies of them.
#include <gtest/gtest.h>

#include <filesystem>

#include "fuzz/ContentFuzz.h"
#include "support/TestSupport.h"

namespace {

TEST(FuzzCorpus, EveryFixtureAndItsMangledCopiesLoadOrFail) {
    std::vector<std::string> inputs = {"", "{", "[]", "null", R"({"objects": 5})", R"({"objects": [[[[]]]]})",
                                       R"({"asset": 7})", std::string(5000, '['),
                                       // Found by the fuzzer: numbers beyond the range of a double or float.
                                       " 4e444440488o87",
                                       R"({"objects": [{"name": "A", "position": [1e300, 0, 0]}]})"};
    for (auto& e : std::filesystem::recursive_directory_iterator(SPELLPATH_FIXTURES)) {
        if (e.path().extension() == ".json") inputs.push_back(testing_support::ReadFile(e.path().string()));
    }
    size_t fixtures = inputs.size();
    for (size_t i = 0; i < fixtures; ++i) {
        const std::string& s = inputs[i];
        if (s.size() < 4) continue;
        inputs.push_back(s.substr(0, s.size() / 2));  // cut short
        std::string flipped = s;
        for (size_t k = 0; k < flipped.size(); k += 7) flipped[k] = static_cast<char>(flipped[k] ^ 0x20);
        inputs.push_back(flipped);
    }
    for (const auto& in : inputs) FuzzContentOnce(reinterpret_cast<const uint8_t*>(in.data()), in.size());
    SUCCEED();
}

}  // namespace
