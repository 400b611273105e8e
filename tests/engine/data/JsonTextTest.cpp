// JsonText: content text reads into exactly the values nlohmann's parser makes (kinds of number
// included), and broken text gives nlohmann's positioned message, whichever reader took it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/data/JsonText.h"
#include "support/TestSupport.h"

namespace {

using Json = nlohmann::json;

// Equal values of the same kinds all the way down (== alone takes 1 and 1u and 1.0 as equal).
bool SameJson(const Json& a, const Json& b) {
    if (a.type() != b.type()) return false;
    if (a.is_number_float()) {
        const double x = a.get<double>(), y = b.get<double>();
        return x == y && std::signbit(x) == std::signbit(y);
    }
    if (a.is_array()) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (!SameJson(a[i], b[i])) return false;
        return true;
    }
    if (a.is_object()) {
        if (a.size() != b.size()) return false;
        for (auto it = a.begin(), jt = b.begin(); it != a.end(); ++it, ++jt)
            if (it.key() != jt.key() || !SameJson(it.value(), jt.value())) return false;
        return true;
    }
    return a == b;
}

// Parses with ParseJsonText and with nlohmann directly; both must agree on success and value.
void ExpectLikeNlohmann(const std::string& text, const std::string& label) {
    Json ours, theirs;
    std::string error;
    const bool ok = engine::ParseJsonText(text, ours, error);
    bool theirsOk = true;
    try {
        theirs = Json::parse(text);
    } catch (const Json::exception&) {
        theirsOk = false;
    }
    ASSERT_EQ(ok, theirsOk) << label << ": " << error;
    if (ok) {
        EXPECT_TRUE(SameJson(ours, theirs))
            << label << "\nours:   " << ours.dump() << "\ntheirs: " << theirs.dump();
    } else {
        EXPECT_FALSE(error.empty()) << label;
    }
}

TEST(JsonText, EveryContentFileReadsAsNlohmannReadsIt) {
    size_t files = 0;
    for (const char* root : {SPELLPATH_SOURCE_CONTENT, SPELLPATH_FIXTURES}) {
        for (auto& e : std::filesystem::recursive_directory_iterator(root)) {
            if (e.path().extension() != ".json") continue;
            ExpectLikeNlohmann(testing_support::ReadFile(e.path().string()), e.path().string());
            ++files;
        }
    }
    EXPECT_GT(files, 50u);
}

TEST(JsonText, AwkwardValuesMatchNlohmann) {
    for (const char* text : {
             // numbers: kinds, signs, exponents, limits of the whole kinds, beyond a double
             "[0, -0, 1, -1, 0.5, -0.0, 1e3, 1E-3, 2.5e+2, 123456789012]",
             "[18446744073709551615, 18446744073709551616, -9223372036854775808, -9223372036854775809]",
             "[1e400]", "[1e-400]", "[4.9e-324]", "[0.1, 0.30000000000000004, 3.4028235e38]", "[01]", "[1.]",
             "[.5]", "[-]", "[1e]", "[+1]", "[-01]",
             // strings: escapes, \u, text beyond ASCII, a BOM, control characters
             R"(["a\"b\\c\/d\b\f\n\r\t"])", R"(["\u00e9\ud83d\ude00"])", "[\"\xc3\xa9\"]",
             "\xef\xbb\xbf{\"a\": 1}", "[\"a\tb\"]", R"(["\x"])", "[\"\xff\"]",
             // structure: empties, whitespace, duplicate keys, trailing text, cut short
             "{}", "[]", " \r\n\t{ \"a\" : [ ] , \"b\" : { } } \n", R"({"a": 1, "a": 2})", "[1] x", "[1,]",
             "{\"a\" 1}", "{\"a\": 1,}", "[1, 2", "{\"a\": tru}", "nul", "", " ",
             // deep nesting beyond what the quick reader takes itself
         }) {
        ExpectLikeNlohmann(text, std::string("text ") + text);
    }
    ExpectLikeNlohmann(std::string(300, '[') + std::string(300, ']'), "300 nested lists");
    ExpectLikeNlohmann(std::string(300, '[') + std::string(299, ']'), "300 nested lists, one left open");
}

TEST(JsonText, BrokenTextGivesLineAndColumn) {
    Json j;
    std::string error;
    ASSERT_FALSE(engine::ParseJsonText("{\n  \"objects\": [1, 2,]\n}", j, error));
    EXPECT_EQ(error.rfind("line 2 column 20: syntax error", 0), 0u) << error;
    ASSERT_FALSE(engine::ParseJsonText("[1e400]", j, error));
    EXPECT_EQ(error.rfind("a number is out of range", 0), 0u) << error;
}

}  // namespace
