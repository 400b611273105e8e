// The bound on the objects one file expands to, the errors of templates that instance each other
// many times, which file an override's error names, and that no exception text reaches an error.
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>

#include "engine/data/ContentLibrary.h"
#include "engine/data/ContentRules.h"
#include "engine/data/TypeRegistry.h"
#include "support/TestSupport.h"

namespace {

// Checks the loader's limits and error texts on JSON files that exist only in memory. Doubling and
// Instances write the file sets, Library hands them to a ContentLibrary, and the tests load a
// scene and compare the resulting ContentErrors. The last test runs CheckAll instead, with content
// rules that throw. A file with errors gives a null tree, so each failing case looks at both the
// pointer and the text.
struct BoundsProbe : engine::Component {
    int count = 0;
};

// The registry is shared by the whole process while the fixture is built anew for each test, so
// the flag keeps the registration to one.
void RegisterProbe() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::TypeRegistry::Instance()
        .Component<BoundsProbe>("BoundsProbe")
        .Field("count", &BoundsProbe::count)
        .Validate([](const BoundsProbe& p, engine::FieldErrors& e) {
            // The rule the tests break on purpose: a negative count has the right type but is
            // refused, and the error carries the field's name.
            if (p.count < 0) e.Add("count", "must not be negative");
        });
}

// t0.json holds two instances of t1.json, which holds two of t2.json, ... down to a leaf: t<k>
// expands to 2^(count-k) - 1 objects.
std::map<std::string, std::string> Doubling(int count, const std::string& leaf = R"({"name": "Leaf"})") {
    std::map<std::string, std::string> files;
    // Writes every level but the last. Doubling(17) gives t0 to t15 with two instances each, and
    // t16 is the leaf.
    for (int i = 0; i + 1 < count; ++i) {
        const std::string next = "t" + std::to_string(i + 1) + ".json";
        files["t" + std::to_string(i) + ".json"] = R"({"name": "T", "children": [{"template": ")" + next +
                                                   R"(", "name": "A"}, {"template": ")" + next +
                                                   R"(", "name": "B"}]})";
    }
    files["t" + std::to_string(count - 1) + ".json"] = leaf;
    files["scene.json"] = R"({"objects": [{"template": "t0.json", "name": "Root"}]})";
    return files;
}

// Names the objects I0, I1 and so on, so an error shows which instance went over: the fourth is
// I3.
std::string Instances(const std::string& tmpl, int n) {
    std::string objects;
    for (int i = 0; i < n; ++i)
        objects += std::string(i ? ", " : "") + R"({"template": ")" + tmpl + R"(", "name": "I)" +
                   std::to_string(i) + "\"}";
    return R"({"objects": [)" + objects + "]}";
}

class ContentBounds : public testing_support::WorldTest {
protected:
    ContentBounds() { RegisterProbe(); }
    static std::shared_ptr<engine::ContentLibrary> Library(const std::map<std::string, std::string>& files) {
        // The folder does not exist, so a file can only come from the texts set here.
        auto lib = engine::ContentLibrary::Create("/nonexistent");
        for (const auto& [path, text] : files) lib->SetFileText(path, text);
        return lib;
    }
};

// The bound is 50000 objects. Each case goes over it in a different way, and the whole report must
// be one line that gives the count so far and what came on top.
TEST_F(ContentBounds, AFileExpandingPastTheObjectBoundIsOneErrorFromWhereItStartsToWhereItGoesOver) {
    struct Case {
        const char* what;
        std::map<std::string, std::string> files;
        std::string error;  // the one error: where the expansion starts and where it goes over
    };
    std::string many = R"({"objects": [)";
    // The loop includes 50000 and so writes 50001 objects, one too many; the error falls on the
    // last.
    for (int i = 0; i <= 50000; ++i) many += std::string(i ? ", " : "") + R"({"name": "O"})";
    many += "]}";
    auto four = Doubling(17);
    // t3 expands to 2^(17-3) - 1 = 16383 objects. Three instances make 49149, which fits; the
    // fourth would make 65532.
    four["scene.json"] = Instances("t3.json", 4);  // 16383 objects each
    // In the first case t2 has 2^15 - 1 = 32767 objects and fits by itself. Inside t1 its own
    // object and instance A make 1 + 32767 = 32768, and instance B brings 65535, so t1 is the file
    // named.
    const Case cases[] = {
        {"templates that instance the next one twice, 17 deep", Doubling(17),
         "scene.json: Root: template: the objects this expands to pass 50000 on the way scene.json -> "
         "t0.json -> t1.json (3 files; templates that instance each other more than once multiply): in "
         "t1.json at T/B, an instance of \"t2.json\" (32767 objects) comes on top of 32768"},
        {"four instances of a large template", four,
         "scene.json: I3: template: the objects this expands to pass 50000: an instance of \"t3.json\" "
         "(16383 objects) comes on top of 49149"},
        {"a file of plain objects",
         {{"scene.json", many}},
         "scene.json: O: the objects this expands to pass 50000: this object comes on top of 50000"},
    };
    for (const Case& c : cases) {
        auto lib = Library(c.files);
        engine::ContentErrors errors;
        EXPECT_EQ(lib->LoadScene("scene.json", errors), nullptr) << c.what;
        // The joined text must equal the expected line, so a second error would fail the case too.
        EXPECT_EQ(engine::JoinErrors(errors), c.error) << c.what;
    }
    // Just within the bound the scene loads.
    auto three = Doubling(17);
    three["scene.json"] = Instances("t3.json", 3);
    engine::ContentErrors errors;
    auto tree = Library(three)->LoadScene("scene.json", errors);
    ASSERT_NE(tree, nullptr) << engine::JoinErrors(errors);
    // 49149 nodes: the scene file adds none of its own to those of its instances.
    EXPECT_EQ(tree->Nodes().size(), 3u * 16383u);
}

TEST_F(ContentBounds, ABrokenTemplateInstancedTwiceAtEachLevelReportsEachErrorOnce) {
    // With 16 levels the leaf is t15.json, reached along 2^15 = 32768 ways. An error for each way
    // would flood the report.
    const int levels = 16;
    auto lib = Library(
        Doubling(levels, R"({"name": "Leaf", "components": [{"type": "BoundsProbe", "count": -1}]})"));
    engine::ContentErrors errors;
    EXPECT_EQ(lib->LoadScene("scene.json", errors), nullptr);
    // One line for each file on the way (its first instance), not one per way down.
    EXPECT_LE(errors.size(), static_cast<size_t>(levels)) << errors.size() << " errors";
    EXPECT_NE(engine::JoinErrors(errors).find("t15.json: Leaf: BoundsProbe.count: must not be negative"),
              std::string::npos);
}

TEST_F(ContentBounds, AnOverridesErrorNamesTheFileThatHoldsTheValue) {
    struct Case {
        const char* what;
        std::map<std::string, std::string> files;
        std::string error;
    };
    // Valid by itself with a count of 1, so in the cases that use it the bad value comes from an
    // override alone.
    const std::string probe = R"({"name": "T", "components": [{"type": "BoundsProbe", "count": 1}]})";
    // The file that wrote the bad value is the one named next to the field. When that is a
    // template, the scene's error comes first and wraps the template's own, as in "s.json: M:
    // template: ..." around "mid.json: M/T: ...".
    const Case cases[] = {
        {"an override in the scene",
         {{"t.json", probe},
          {"s.json",
           R"({"objects": [{"template": "t.json", "overrides": {"BoundsProbe": {"count": -1}}}]})"}},
         "s.json: T: BoundsProbe.count: must not be negative"},
        {"an override in a template the scene instances",
         {{"t.json", probe},
          {"mid.json",
           R"({"name": "M", "children": [{"template": "t.json", "overrides": {"BoundsProbe": {"count": -2}}}]})"},
          {"s.json", R"({"objects": [{"template": "mid.json", "name": "M"}]})"}},
         "s.json: M: template: template \"mid.json\" cannot be used: mid.json: M/T: "
         "BoundsProbe.count: must not be negative"},
        {"a value of the template itself",
         {{"t.json", R"({"name": "T", "components": [{"type": "BoundsProbe", "count": -3}]})"},
          {"s.json", R"({"objects": [{"template": "t.json", "name": "T"}]})"}},
         "s.json: T: template: template \"t.json\" cannot be used: t.json: T: "
         "BoundsProbe.count: must not be negative"},
    };
    for (const Case& c : cases) {
        engine::ContentErrors errors;
        EXPECT_EQ(Library(c.files)->LoadScene("s.json", errors), nullptr) << c.what;
        ASSERT_FALSE(errors.empty()) << c.what;
        // Only the first error is compared; more may follow it.
        EXPECT_EQ(errors.front().Text(), c.error) << c.what;
    }
}

TEST_F(ContentBounds, NoExceptionTextReachesAContentError) {
    // 1e400 is beyond the largest double, about 1.8e308, so the file has valid syntax but a number
    // that cannot be held.
    auto lib = Library({{"build.json", R"({"scenes": ["a.json", "big.json"]})"},
                        {"a.json", R"({"objects": [{"name": "A"}]})"},
                        {"big.json", R"({"objects": [{"name": "B", "position": [1e400, 0, 0]}]})"}});
    // Rules are shared by the whole process. Clearing before keeps other rules out of this check,
    // and clearing after keeps the throwing ones away from later tests.
    engine::ContentRules::ClearForTests();
    engine::ContentRules::Add("reserves", [](const engine::SceneUnderCheck&, engine::ContentErrors&) {
        throw std::length_error("vector::reserve");
    });
    // An int is not a std::exception, so a handler for that type alone would let it through.
    engine::ContentRules::Add("throws anything",
                              [](const engine::SceneUnderCheck&, engine::ContentErrors&) { throw 7; });
    const engine::ContentErrors errors = lib->CheckAll();
    engine::ContentRules::ClearForTests();
    const std::string all = engine::JoinErrors(errors);
    // Both rules are reported for a.json, so the first one stopping does not keep the second from
    // running.
    EXPECT_NE(all.find("a.json: content rule \"reserves\" stopped before the end of this scene; what it did "
                       "not reach is unchecked"),
              std::string::npos)
        << all;
    EXPECT_NE(all.find("a.json: content rule \"throws anything\" stopped"), std::string::npos) << all;
    EXPECT_NE(all.find("big.json: a number is out of range ("), std::string::npos) << all;
    for (const char* leak : {"vector::reserve", "json.exception", "what()"})
        EXPECT_EQ(all.find(leak), std::string::npos) << leak << " in\n" << all;
}

}  // namespace
