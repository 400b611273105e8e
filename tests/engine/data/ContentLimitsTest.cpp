// Content that pushes the loader's limits: long template chains, deep JSON in a field, numbers a
// float cannot hold, and the amount of checking a chain of templates costs.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/data/ContentLibrary.h"
#include "engine/data/TypeRegistry.h"
#include "support/TestSupport.h"

namespace {

// Counts how often content is checked or built into one.
struct Counted : engine::Component {
    int value = 0;
    // Makes a component field refer to a template file, which lets a template reach itself through
    // its own component.
    std::shared_ptr<const engine::ObjectTemplate> spawn;
    // One total for all instances and all tests, so a test that reads it must set it to 0 first.
    static int validations;
};

struct Linked : engine::Asset {
    // A link from asset to asset, enough to build a cycle without any template.
    engine::AssetRef<Linked> next;
};
int Counted::validations = 0;

void RegisterCounted() {
    // The fixture's constructor calls this for every test, while the registry is one shared
    // instance, so the types are registered only the first time.
    static bool done = false;
    if (done) return;
    done = true;
    engine::TypeRegistry::Instance()
        .Component<Counted>("LimitsCounted")
        .Field("value", &Counted::value)
        .Field("spawn", &Counted::spawn)
        .Validate([](const Counted&, engine::FieldErrors&) { ++Counted::validations; });
    engine::TypeRegistry::Instance().Asset<Linked>("LimitsLinked").Field("next", &Linked::next);
}

// t0.json uses t1.json ... up to t<count-1>.json; `asChild` nests each use one object deeper,
// else each template's root is itself the next template's instance.
std::map<std::string, std::string> TemplateChain(int count, bool asChild) {
    // With a count of 2 and asChild set, t0.json holds a child made from t1.json, t1.json is the
    // plain object "Last", and scene.json places t0.json. Without asChild only the last file has a
    // component.
    std::map<std::string, std::string> files;
    for (int i = 0; i < count; ++i) {
        std::string self = "t" + std::to_string(i) + ".json";
        std::string next = "t" + std::to_string(i + 1) + ".json";
        std::string comp = R"("components": [{"type": "LimitsCounted", "value": )" + std::to_string(i) + "}]";
        if (i + 1 == count)
            files[self] = R"({"name": "Last", )" + comp + "}";
        else if (asChild)
            files[self] = R"({"name": "T", )" + comp + R"(, "children": [{"template": ")" + next + R"("}]})";
        else
            files[self] = R"({"template": ")" + next + R"(", "name": "T"})";
    }
    files["scene.json"] = R"({"objects": [{"template": "t0.json"}]})";
    return files;
}

// A depth of 2 gives [[]], which is well-formed JSON, so the depth is the only unusual thing about
// its form.
std::string Nested(int depth) {
    return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']');
}

class ContentLimits : public testing_support::WorldTest {
protected:
    ContentLimits() { RegisterCounted(); }
    std::shared_ptr<engine::ContentLibrary> Library(const std::map<std::string, std::string>& files) {
        // The texts come from SetFileText below, so the tests need no content directory on disk.
        auto lib = engine::ContentLibrary::Create("/nonexistent");
        for (const auto& [path, text] : files) lib->SetFileText(path, text);
        return lib;
    }
};

TEST_F(ContentLimits, OverLimitContentIsAContentErrorNotACrash) {
    struct Case {
        const char* what;
        std::map<std::string, std::string> files;
        const char* scene;
        std::string error;
    };
    std::string deepField =
        R"({"objects": [{"name": "A", "components": [{"type": "LimitsCounted", "value": )" + Nested(100000) +
        "}]}]}";
    std::string deepOverride =
        R"({"objects": [{"template": "t.json", "overrides": {"LimitsCounted": {"value": )" + Nested(100000) +
        "}}}]}";
    // Both template chains have 4000 links and the bracket values are 100000 deep, far past the
    // limit of 200 levels. 1e39 is valid JSON and fits a double, but the largest float is about
    // 3.4e38, so it has to be reported as out of range, with the index of the item.
    const Case cases[] = {
        {"a chain of templates nested as children", TemplateChain(4000, true), "scene.json",
         "scene.json: objects and templates are nested too deeply (more than 200 levels) on the way from "
         "scene.json through t0.json"},
        {"a chain of templates each of which is the next", TemplateChain(4000, false), "scene.json",
         "scene.json: objects and templates are nested too deeply (more than 200 levels) on the way from "
         "scene.json through t0.json"},
        {"deep JSON in a field",
         {{"s.json", deepField}},
         "s.json",
         "s.json: A: LimitsCounted.value: the value is nested too deeply (more than 200 levels)"},
        {"deep JSON in an override",
         {{"s.json", deepOverride},
          {"t.json", R"({"name": "T", "components": [{"type": "LimitsCounted"}]})"}},
         "s.json",
         "s.json: T: LimitsCounted.value: the value is nested too deeply (more than 200 levels)"},
        {"a position a float cannot hold",
         {{"s.json", R"({"objects": [{"name": "A", "position": [1e39, 0, 0]}]})"}},
         "s.json",
         "s.json: A: position: expected a list of 3 numbers; item 0 is out of range"},
        {"a rotation a float cannot hold",
         {{"s.json", R"({"objects": [{"name": "A", "rotation": [0, -1e39, 0]}]})"}},
         "s.json",
         "s.json: A: rotation: expected Euler angles in degrees [x, y, z]; item 1 is out of range"},
    };
    for (const Case& c : cases) {
        auto lib = Library(c.files);
        engine::ContentErrors errors;
        EXPECT_EQ(lib->LoadScene(c.scene, errors), nullptr) << c.what;
        ASSERT_FALSE(errors.empty()) << c.what;
        // rfind with position 0 can match only at the start, so this asks whether the message
        // begins with the expected text; more may follow it.
        EXPECT_EQ(errors.front().Text().rfind(c.error, 0), 0u)
            << c.what << "\nwant: " << c.error << "\ngot:  " << errors.front().Text().substr(0, 400);
        EXPECT_LT(errors.front().Text().size(), 600u) << c.what << ": one short message, not the whole chain";
    }
}

TEST_F(ContentLimits, AChainJustWithinTheLimitLoadsAndBuilds) {
    auto lib = Library(TemplateChain(100, true));
    engine::ContentErrors errors;
    auto tree = lib->LoadScene("scene.json", errors);
    ASSERT_NE(tree, nullptr) << engine::JoinErrors(errors);
    // An object that uses a template and that template's root become one node, so 100 templates
    // give 100 nodes, not 200.
    EXPECT_EQ(tree->Nodes().size(), 100u);

    // The last template's root sits at level 199; two objects more go over, whether or not the
    // templates are cached.
    lib->SetFileText(
        "deeper.json",
        R"({"objects": [{"name": "Up", "children": [{"name": "Mid", "children": [{"template": "t0.json"}]}]}]})");
    // Cleared so that front() below belongs to this load. The templates are already cached in lib
    // from the load above, and level 199 plus the two outer objects makes 201, one more than the
    // limit.
    errors.clear();
    EXPECT_EQ(lib->LoadScene("deeper.json", errors), nullptr);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().Text().find("nested too deeply"), std::string::npos) << errors.front().Text();

    // The same content in the other order: here the load that goes too deep comes first, before
    // any template has been loaded.
    auto fresh = Library(TemplateChain(100, true));
    fresh->SetFileText(
        "deeper.json",
        R"({"objects": [{"name": "Up", "children": [{"name": "Mid", "children": [{"template": "t0.json"}]}]}]})");
    errors.clear();
    EXPECT_EQ(fresh->LoadScene("deeper.json", errors), nullptr);
    // Going over from one place does not spoil the templates for a place where they fit.
    errors.clear();
    EXPECT_NE(fresh->LoadScene("scene.json", errors), nullptr) << engine::JoinErrors(errors);
}

TEST_F(ContentLimits, EachTemplateOfAChainIsCheckedOnce) {
    // Two lengths show that the cost grows in step with the chain. If every template checked its
    // whole subtree again, 10 templates would cost 10 + 9 + ... + 1 = 55 checks instead of 10.
    for (int count : {10, 60}) {
        // A new library for each length, so no template cached in the round before can lower the
        // count.
        auto lib = Library(TemplateChain(count, true));
        Counted::validations = 0;
        engine::ContentErrors errors;
        ASSERT_NE(lib->LoadScene("scene.json", errors), nullptr) << engine::JoinErrors(errors);
        EXPECT_EQ(Counted::validations, count) << count << " templates";
    }
}

TEST_F(ContentLimits, FilesThatReferToThemselvesAreACycleNamingTheChain) {
    struct Case {
        const char* what;
        std::map<std::string, std::string> files;
        const char* load;
        const char* fragment;
    };
    const Case cases[] = {
        {"a template whose component spawns the template itself",
         {{"t.json", R"({"name": "T", "components": [{"type": "LimitsCounted", "spawn": "t.json"}]})"}},
         "t.json",
         "template cycle: t.json -> t.json"},
        {"assets that refer to each other",
         {{"a.json", R"({"asset": "LimitsLinked", "next": "b.json"})"},
          {"b.json", R"({"asset": "LimitsLinked", "next": "a.json"})"}},
         "a.json",
         "asset cycle: a.json -> b.json -> a.json"},
    };
    for (const Case& c : cases) {
        auto lib = Library(c.files);
        engine::ContentErrors errors;
        // The file name picks the loader: t.json is loaded as a template and any other name as an
        // asset, so a new template case has to use that name too.
        bool loaded = std::string(c.load) == "t.json" ? lib->LoadTemplate(c.load, errors) != nullptr
                                                      : lib->LoadAsset(c.load, errors) != nullptr;
        EXPECT_FALSE(loaded) << c.what;
        // All errors are joined and searched, so the cycle message need not be the first. The
        // chain it names ends with the file it began with, as in a.json -> b.json -> a.json.
        EXPECT_NE(engine::JoinErrors(errors).find(c.fragment), std::string::npos)
            << c.what << "\nwant: " << c.fragment << "\ngot: " << engine::JoinErrors(errors);
    }
}

}  // namespace
