// Content files: binding of every value kind, template instances and overrides, shared assets,
// and the error report of broken files (which build nothing).
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/data/ContentLibrary.h"
#include "engine/data/ContentRules.h"
#include "engine/data/TypeRegistry.h"
#include "support/TestSupport.h"

namespace {

// Loads content files into a world and compares the built objects, or the errors, with what the
// files say. RegisterProbes tells the registry which fields the probe types have; a ContentLibrary
// reads files from a fixture folder or from SetFileText, and build entries made from it let the
// world load them as scenes. Loading a scene in the library returns a tree or null with errors,
// while loading it in the world creates the objects. Rules and the registry are shared by the
// whole process, so tests clear the first and register in the second once.
enum class Kind { fire, ice, earth };

// Reached through an AssetRef, so several components can point to one loaded copy.
struct ProbeSettings : engine::Asset {
    int damage = 0;
    std::string label;
};

// Holds plain values next to the three ways a file can refer to something else: an object in the
// scene, a shared asset and a template to build from later.
class Probe : public engine::Component {
public:
    int count = 0;
    std::string label;
    engine::Ref<engine::SceneObject> target;
    engine::AssetRef<ProbeSettings> settings;
    std::shared_ptr<const engine::ObjectTemplate> spawn;
    engine::Color tint;
    // Starts at -1, which the validation below refuses as a count, so it cannot be taken for a
    // value from a file.
    int createCount = -1;  // the count as OnCreate saw it
    void OnCreate() override { createCount = count; }
};

// Adds the remaining value kinds and inherits the fields of Probe. Flag, element and extra start
// with values that differ from those the test expects, so a field that was never bound shows up.
class DerivedProbe : public Probe {
public:
    float ratio = 0;
    bool flag = false;
    Kind element = Kind::fire;
    engine::Vec2 offset2{0};
    engine::Vec3 offset{0};
    engine::Quat turn = engine::IdentityQuat();
    engine::AnimationCurve curve;
    std::vector<int> numbers;
    std::array<float, 3> triple{};
    // Typed to Probe, not to an object: the path in the file names an object, and binding must
    // find a Probe on it.
    engine::Ref<Probe> peer;
    std::vector<engine::Ref<engine::SceneObject>> group;
    int extra = 0;
};

// Runs for each test through the fixture but registers once. Probe has to come before
// DerivedProbe, since naming an unregistered base stops the program.
void RegisterProbes() {
    static bool done = false;
    if (done) return;
    done = true;
    auto& r = engine::TypeRegistry::Instance();
    // Gives the texts that files use for the values; an enumeration may be registered only once.
    engine::EnumRegistry::Register<Kind>("Kind",
                                         {{"fire", Kind::fire}, {"ice", Kind::ice}, {"earth", Kind::earth}});
    r.Asset<ProbeSettings>("ProbeSettings")
        .Field("damage", &ProbeSettings::damage)
        .Field("label", &ProbeSettings::label);
    r.Component<Probe>("Probe")
        .Field("count", &Probe::count)
        .Field("label", &Probe::label)
        .Field("target", &Probe::target)
        .Field("settings", &Probe::settings)
        .Field("spawn", &Probe::spawn)
        .Field("tint", &Probe::tint)
        .Validate([](const Probe& p, engine::FieldErrors& e) {
            // Called with the component's values filled in. It adds to a list and does not throw,
            // and the loader turns the entry into an error such as "Checked: Probe.count: must not
            // be negative".
            if (p.count < 0) e.Add("count", "must not be negative");
        });
    // The second type argument names the base, through which count, label and the other Probe
    // fields can be written on a DerivedProbe.
    r.Component<DerivedProbe, Probe>("DerivedProbe")
        .Field("ratio", &DerivedProbe::ratio)
        .Field("flag", &DerivedProbe::flag)
        .Field("element", &DerivedProbe::element)
        .Field("offset2", &DerivedProbe::offset2)
        .Field("offset", &DerivedProbe::offset)
        .Field("turn", &DerivedProbe::turn)
        .Field("curve", &DerivedProbe::curve)
        .Field("numbers", &DerivedProbe::numbers)
        .Field("triple", &DerivedProbe::triple)
        .Field("peer", &DerivedProbe::peer)
        .Field("group", &DerivedProbe::group)
        .Field("extra", &DerivedProbe::extra);
}

class Content : public testing_support::WorldTest {
protected:
    Content() { RegisterProbes(); }
    // Each call makes a new library, so texts set by one test and trees kept by it do not reach
    // another.
    std::shared_ptr<engine::ContentLibrary> Library(const std::string& sub) {
        return engine::ContentLibrary::Create(std::string(SPELLPATH_FIXTURES) + "/content/" + sub);
    }
    // Loads a scene file as build index 0 of a fresh build list.
    engine::Scene* LoadScene(const std::shared_ptr<engine::ContentLibrary>& lib, const std::string& path) {
        // Replaces the whole build list, so the file is index 0 and a null result means its load
        // failed.
        W().SetBuildList(lib->MakeBuildEntries({path}));
        return W().LoadSceneNow(0);
    }
    static std::vector<std::string> Texts(const engine::ContentErrors& errors) {
        std::vector<std::string> out;
        for (const auto& e : errors) out.push_back(e.Text());
        return out;
    }
};

TEST_F(Content, EveryValueKindIsBound) {
    auto lib = Library("good");
    engine::Scene* scene = LoadScene(lib, "scene.json");
    // On failure the last log entry is printed, which is where a failed load leaves its reason.
    ASSERT_NE(scene, nullptr) << engine::Log::Entries().back().Line();
    engine::SceneObject* o = scene->Find("Everything");
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->Tag(), "Player");
    // Forward is +Z without a rotation, so an x of 1 means the object was turned a quarter turn
    // about Y.
    EXPECT_NEAR(o->GetTransform().Forward().x, 1.0f, 1e-5);
    EXPECT_EQ(o->GetTransform().LocalScale(), engine::Vec3(2));
    auto* p = o->Get<DerivedProbe>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->TypeName(), "DerivedProbe");
    EXPECT_EQ(p->count, 7);
    EXPECT_EQ(p->createCount, 7);  // fields are in place before OnCreate
    EXPECT_FLOAT_EQ(p->ratio, 0.5f);
    EXPECT_TRUE(p->flag);
    EXPECT_EQ(p->label, "hello");
    EXPECT_EQ(p->element, Kind::ice);
    EXPECT_EQ(p->offset2, engine::Vec2(1, 2));
    EXPECT_EQ(p->offset, engine::Vec3(1, 2, 3));
    EXPECT_EQ(p->tint, engine::Color(1, 0.5f, 0, 1));
    // Compared with a tolerance, because the angle has gone into a quaternion and back.
    EXPECT_NEAR(engine::QuatToEuler(p->turn).y, 90.0f, 1e-3);
    EXPECT_NEAR(p->curve.Evaluate(0.5f), 1.0f, 1e-5);
    EXPECT_EQ(p->numbers, (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(p->triple[2], 2.5f);
    // Zone is inactive, as checked below, yet the path finds it and references to it are bound.
    engine::SceneObject* zone = scene->Find("Encounter/Zone");
    EXPECT_EQ(p->target.Get(), zone);
    // The same object as target, but here the reference holds its Probe component.
    EXPECT_EQ(p->peer.Get(), zone->Get<Probe>());
    ASSERT_EQ(p->group.size(), 2u);
    EXPECT_EQ(p->group[0].Get(), scene->Find("Encounter"));
    EXPECT_FALSE(zone->ActiveSelf());
    EXPECT_FALSE(zone->Get<Probe>()->IsEnabled());  // every component has the enabled switch
    EXPECT_TRUE(p->IsEnabled());
    ASSERT_TRUE(p->settings);
    EXPECT_EQ(p->settings->damage, 35);
    ASSERT_TRUE(p->spawn);
    EXPECT_EQ(p->extra, 9);
}

// An instance takes name and position from the scene, and an override can reach a child as well as
// the root of the template.
TEST_F(Content, TemplateInstancesTakeTheirOwnNamePlacementAndOverrides) {
    auto lib = Library("good");
    engine::Scene* scene = LoadScene(lib, "scene.json");
    ASSERT_NE(scene, nullptr);
    engine::SceneObject* m = scene->Find("Minion Two");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->Tag(), "Enemy");
    EXPECT_EQ(m->GetTransform().Position(), engine::Vec3(5, 0, 0));
    auto* root = m->Get<Probe>();
    EXPECT_EQ(root->count, 10);
    // A reference written in the template resolves inside the instance.
    EXPECT_EQ(root->target.Get(), scene->Find("Minion Two/Body"));
    auto* body = scene->Find("Minion Two/Body")->Get<Probe>();
    EXPECT_EQ(body->count, 2);
    EXPECT_EQ(body->label, "overridden");

    // Instantiate at run time: the template's own placement, in the active scene.
    auto* spawner = scene->Find("Everything")->Get<DerivedProbe>();
    // The spawned object gets its name and position from the template, with nothing from the
    // instance called Minion Two.
    engine::SceneObject& made = engine::Instantiate(*spawner->spawn);
    EXPECT_EQ(made.Name(), "Minion");
    EXPECT_EQ(made.GetTransform().Position(), engine::Vec3(1, 2, 3));
    // The reference must lead to the new object's own Body, not to that of another instance. Were
    // Body missing, the expected value would be null and not a crash.
    EXPECT_EQ(made.Get<Probe>()->target.Get(), made.GetTransform().Find("Body")
                                                   ? &made.GetTransform().Find("Body")->GetSceneObject()
                                                   : nullptr);
}

TEST_F(Content, AssetsAreLoadedOnceAndShared) {
    auto lib = Library("good");
    engine::Scene* scene = LoadScene(lib, "scene.json");
    ASSERT_NE(scene, nullptr);
    auto* a = scene->Find("Everything")->Get<Probe>();
    auto* b = scene->Find("Minion Two")->Get<Probe>();
    // Compares addresses, not contents: two equal copies would fail.
    EXPECT_EQ(a->settings.get(), b->settings.get());
    engine::ContentErrors errors;
    // A direct load after the scene was built still returns the same object, so the library keeps
    // what it has loaded.
    EXPECT_EQ(lib->Load<ProbeSettings>("probe.json", errors).get(), a->settings.get());
}

TEST_F(Content, BrokenFilesListEveryErrorAndBuildNothing) {
    auto lib = Library("broken");
    engine::ContentErrors errors;
    // One load has to collect all the errors below; stopping at the first would hide the rest.
    EXPECT_EQ(lib->LoadScene("kinds.json", errors), nullptr);
    // These are beginnings of messages, since some go on with further detail. Probe.element is
    // unknown here because only DerivedProbe has that field.
    std::vector<std::string> expected = {
        "kinds.json: Root: unknown key \"positon\"",
        "kinds.json: Root: NoSuchThing: unknown component type",
        "kinds.json: Root: Probe.cnt: unknown field (fields: count, label, target, settings, spawn, tint)",
        "kinds.json: Root: Probe.count: expected a whole number",
        "kinds.json: Root: Probe.element: unknown field",
        "kinds.json: Root: Probe.target: \"Nowhere/Else\" resolves to nothing",
        "kinds.json: Root: Probe.settings: asset \"missing.json\" cannot be used: missing.json: the file "
        "cannot be read",
        "kinds.json: Root: Probe.spawn: template \"missing_template.json\" cannot be used",
        "kinds.json: Root: Probe.tint: expected a list of 3 to 4 numbers",
        "kinds.json: Root/Pointer: Probe.target: \"Root/Twin\" is ambiguous",
        "kinds.json: Checked: Probe.count: must not be negative",
    };
    auto texts = Texts(errors);
    for (const auto& want : expected) {
        // With a start position of 0, rfind matches only at the beginning of the text. The order
        // of the errors is not checked, and further ones are allowed.
        bool found = std::any_of(texts.begin(), texts.end(),
                                 [&](const std::string& t) { return t.rfind(want, 0) == 0; });
        EXPECT_TRUE(found) << "missing: " << want << "\n got:\n" << engine::JoinErrors(errors);
    }
    // The count is a whole number and so passes the type check; only the registered validation can
    // refuse it.
    lib->SetFileText("values.json",
                     R"({"objects": [{"name": "Checked", "components": [{"type": "Probe", "count": -4}]}]})");
    // A load adds to the list it is given, so the old errors would break the count of one.
    errors.clear();
    EXPECT_EQ(lib->LoadScene("values.json", errors), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].Text(), "values.json: Checked: Probe.count: must not be negative");

    // Nothing of a broken scene is built, and its load fails.
    W().SetBuildList(lib->MakeBuildEntries({"values.json", "kinds.json"}));
    // No scene was loaded before, so counts of zero prove that no object was left behind.
    W().LoadSceneNow(0);
    EXPECT_EQ(W().SceneCount(), 0u);
    EXPECT_EQ(W().ObjectCount(), 0u);
}

// What the reader finds wrong in a file's objects names the object by its whole path, through
// children, template instances (by their own name, or their template's) and override paths.
TEST_F(Content, ObjectErrorsNameTheWholePathToTheObject) {
    auto lib = Library("broken");
    // The one object inside has a Probe, so an override can go wrong in two ways: the path finds
    // no object, or the object lacks the component.
    lib->SetFileText("piece.json", R"({"name": "Piece", "children": [{"name": "Knob",
        "components": [{"type": "Probe"}]}]})");
    struct Case {
        const char* objects;
        const char* error;
    };
    // In an override key the last part is the component and what comes before it is the path.
    // "Knob/Nothing" finds Knob, so the error names A/Mine/Knob and then the component Nothing. An
    // entry that is no object has no name to add, so the error stops at its parent, or at "(root)"
    // on the top level.
    for (Case c : {
             Case{R"([{"name": "A", "children": [{"name": "B", "children": [{"name": "C", "tag": 3}]}]}])",
                  "scene.json: A/B/C: tag: expected a text"},
             Case{R"([{"name": "A", "children": [7]}])", "scene.json: A: expected an object"},
             Case{R"([7])", "scene.json: (root): expected an object"},
             Case{R"([{"children": [{"name": "B", "active": 1}]}])",
                  "scene.json: (unnamed)/B: active: expected"},
             Case{R"([{"name": "A", "children": [{"template": "piece.json", "name": "Mine",
                  "overrides": {"Knob/Nothing": {}}}]}])",
                  "scene.json: A/Mine/Knob: Nothing: the template object has no such component"},
             Case{R"([{"name": "A", "children": [{"template": "piece.json",
                  "overrides": {"Gone/Probe": {}}}]}])",
                  "scene.json: A/Piece/Gone: Probe: override path \"Gone\" resolves to nothing"},
             Case{R"([{"name": "A", "children": [{"template": "piece.json", "name": "",
                  "children": [{"name": "Extra", "scale": 1}]}]}])",
                  "scene.json: A/Piece/Extra: scale: expected"},
             Case{R"([{"template": "piece.json", "name": "Mine", "position": "up"}])",
                  "scene.json: Mine: position: expected"},
         }) {
        // Each case replaces the text under the same path, so this also relies on the library
        // reading a changed text anew.
        lib->SetFileText("scene.json", std::string(R"({"objects": )") + c.objects + "}");
        engine::ContentErrors errors;
        EXPECT_EQ(lib->LoadScene("scene.json", errors), nullptr) << c.objects;
        auto texts = Texts(errors);
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                                [&](const std::string& t) { return t.rfind(c.error, 0) == 0; }))
            << "want: " << c.error << "\ngot:\n"
            << engine::JoinErrors(errors);
    }
}

TEST_F(Content, CyclesSyntaxAndReferenceKinds) {
    auto lib = Library("broken");
    struct Case {
        const char* file;
        const char* fragment;
    };
    // The cycle report begins at the file asked for and ends at the first file met twice.
    // uses_cycle.json only leads into the cycle and so appears once, while cycle_a.json appears at
    // both ends.
    for (Case c : {Case{"uses_cycle.json",
                        "template cycle: uses_cycle.json -> cycle_a.json -> cycle_b.json -> cycle_a.json"},
                   Case{"syntax.json", "syntax.json: line 2 column 21: syntax error"},
                   Case{"wrong_ref_type.json", "wrong_ref_type.json: Holder: Probe.peer: unknown field"},
                   Case{"nothing_here.json", "nothing_here.json: the file cannot be read"}}) {
        engine::ContentErrors errors;
        EXPECT_EQ(lib->LoadScene(c.file, errors), nullptr) << c.file;
        std::string all = engine::JoinErrors(errors);
        // Searches anywhere in the joined text, since the cycle fragment does not begin with a
        // file name.
        EXPECT_NE(all.find(c.fragment), std::string::npos) << "want: " << c.fragment << "\ngot: " << all;
    }
}

TEST_F(Content, ComponentReferencesNeedTheRightType) {
    auto lib = engine::ContentLibrary::Create("/nonexistent");
    // B exists, so the path resolves, but it has no component. The error must say that and not
    // that the path leads nowhere.
    lib->SetFileText("s.json", R"({"objects": [
        {"name": "A", "components": [{"type": "DerivedProbe", "peer": "B"}]},
        {"name": "B"}]})");
    engine::ContentErrors errors;
    EXPECT_EQ(lib->LoadScene("s.json", errors), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].Text(), "s.json: A: DerivedProbe.peer: \"B\": the object has no Probe");
}

TEST_F(Content, ContentPathsStayInsideTheContentFolder) {
    auto lib = Library("good");
    engine::ContentErrors errors;
    // This path leads back into the library's own folder, to a file another test loads, and is
    // refused all the same.
    EXPECT_EQ(lib->LoadAsset("../good/probe.json", errors), nullptr);
    EXPECT_EQ(lib->LoadAsset("/etc/passwd", errors), nullptr);
    // Both calls add to the same list, one error each.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].message.find("stay inside"), std::string::npos);
}

TEST_F(Content, AsyncSceneLoadParsesOffThreadAndBuildsAtTheEndOfALaterFrame) {
    auto lib = Library("good");
    // A text set in memory and files from the fixture folder can stand in one build list.
    lib->SetFileText("main.json", R"({"objects": [{"name": "Main"}]})");
    W().SetBuildList(lib->MakeBuildEntries({"main.json", "scene.json", "missing.json"}));
    W().LoadSceneNow(0);
    engine::AsyncOperation ok = W().LoadSceneAdditive(1);
    // Asked for in the same frame as the good one, to show that a failing load does not hold up
    // its neighbour.
    engine::AsyncOperation bad = W().LoadSceneAdditive(2);
    // Only Main exists: asking for a load builds nothing before the step.
    EXPECT_EQ(W().ObjectCount(), 1u);
    Step();
    EXPECT_TRUE(ok.Succeeded());
    EXPECT_TRUE(bad.Failed());
    // Main and scene.json; the failed load takes no position.
    EXPECT_EQ(W().SceneCount(), 2u);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "missing.json: the file cannot be read"));
}

// A level loaded again (a restart) builds from the tree kept from its first load: fresh objects
// with the file's values, whatever the last ones went through. A changed file text is read
// anew, and a broken scene is reported every time it is asked for.
TEST_F(Content, AScenePreparedAgainBuildsFreshObjectsFromTheKeptTree) {
    auto lib = Library("good");
    lib->SetFileText("main.json", R"({"objects": [{"name": "Main"}]})");
    lib->SetFileText("level.json",
                     R"({"objects": [{"name": "First", "components": [{"type": "Probe", "count": 3}]}]})");
    engine::ContentErrors errors;
    auto tree = lib->LoadScene("level.json", errors);
    ASSERT_NE(tree, nullptr) << engine::JoinErrors(errors);
    // Compares pointers: the second load must hand out the kept tree, not an equal one parsed
    // again.
    EXPECT_EQ(lib->LoadScene("level.json", errors), tree);

    W().SetBuildList(lib->MakeBuildEntries({"main.json", "level.json"}));
    W().LoadSceneNow(0);
    for (int round = 0; round < 2; ++round) {
        engine::AsyncOperation op = W().LoadSceneAdditive(1);
        Step();
        ASSERT_TRUE(op.Succeeded()) << round;
        engine::Scene* level = W().GetSceneByBuildIndex(1);
        ASSERT_NE(level, nullptr) << round;
        engine::SceneObject* first = level->Find("First");
        ASSERT_NE(first, nullptr) << round;
        EXPECT_EQ(first->Get<Probe>()->count, 3) << round;
        // Spoils the live object. If building shared data with the kept tree, the second round
        // would find 99 and not 3.
        first->Get<Probe>()->count = 99;
        // UnloadScene takes a position and not a build index; here both happen to be 1.
        W().UnloadScene(1);
        // The unload is done only in this step. Without it the next round could find the old
        // level, with its changed count, by build index.
        Step();
    }

    // The kept tree must give way to the new text. The build list is not set again, because its
    // entry asks the library at the time of the load.
    lib->SetFileText("level.json", R"({"objects": [{"name": "Second"}]})");
    engine::AsyncOperation op = W().LoadSceneAdditive(1);
    Step();
    ASSERT_TRUE(op.Succeeded());
    engine::Scene* level = W().GetSceneByBuildIndex(1);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->Find("First"), nullptr);
    EXPECT_NE(level->Find("Second"), nullptr);

    lib->SetFileText("broken.json", R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})");
    for (int round = 0; round < 2; ++round) {
        // A new list for each round, so the second report cannot be what was left from the first.
        engine::ContentErrors found;
        EXPECT_EQ(lib->LoadScene("broken.json", found), nullptr);
        EXPECT_FALSE(found.empty()) << round;
    }
}

// Rules see each whole scene of the build list with its index, count derived types as their
// base, and report like any content error.
TEST_F(Content, SceneRulesRunOnEveryBuildListSceneInTheCheck) {
    auto lib = Library("good");
    // CheckAll takes the scenes to check, and their indices, from this file.
    lib->SetFileText("build.json", R"({"scenes": ["a.json", "b.json"]})");
    lib->SetFileText("a.json", R"({"objects": [{"name": "Hub", "components": [{"type": "Probe"}]}]})");
    // One is not switched off itself but stands under an inactive parent, so only a test of the
    // whole hierarchy finds it.
    lib->SetFileText("b.json", R"({"objects": [{"name": "Level", "active": false, "children": [
        {"name": "One", "components": [{"type": "DerivedProbe", "count": 3}]}]}]})");
    std::vector<std::string> seen;
    engine::ContentRules::ClearForTests();
    // The rule holds a reference to the local list seen, so it must be removed before the test
    // returns; a later check would otherwise write to a list that is gone.
    engine::ContentRules::Add(
        "probes are active", [&](const engine::SceneUnderCheck& s, engine::ContentErrors& out) {
            seen.push_back(std::to_string(s.buildIndex) + " " + s.tree.Path() + " of " +
                           std::to_string(s.buildList.size()));
            // Asks for Probe and must also get the DerivedProbe in b.json, or the expected error
            // would not appear.
            for (int n : s.NodesWith("Probe")) {
                // Null when the file does not write the field, as for Hub in a.json; the message
                // then shows "?" as the count.
                const auto* count = engine::SceneUnderCheck::Field(*s.ComponentOf(n, "Probe"), "count");
                if (!s.ActiveInHierarchy(n)) {
                    out.push_back(s.Error(n, "Probe", "count",
                                          "inactive probe counting " + (count ? count->dump() : "?")));
                }
            }
        });
    engine::ContentErrors errors = lib->CheckAll();
    engine::ContentRules::ClearForTests();
    EXPECT_EQ(seen, (std::vector<std::string>{"0 a.json of 2", "1 b.json of 2"}));
    // Hub is active and gives no error, so the only line comes from b.json.
    EXPECT_EQ(Texts(errors),
              (std::vector<std::string>{"b.json: Level/One: Probe.count: inactive probe counting 3"}));
}

}  // namespace

namespace {

// Used only by the death test below; the enumeration and the two components are registered nowhere
// else.
enum class Twice { a, b };
struct Base : engine::Component {};
struct Derived : Base {};

// Each EXPECT_DEATH body runs in a child process, so what it registers does not stay in the
// registry that the other tests share.
TEST(TypeRegistryDeathTest, RegisteringTwiceOrABaseTooLateStopsWithTheReason) {
    auto enumTwice = [] {
        engine::EnumRegistry::Register<Twice>("Twice", {{"a", Twice::a}});
        // Stops although the names differ from the first call: a second call does not add to the
        // first.
        engine::EnumRegistry::Register<Twice>("Twice", {{"b", Twice::b}});
    };
    // Wrapped in a lambda because the macro would take the comma between the template arguments as
    // the end of its own argument.
    auto derivedFirst = [] { engine::TypeRegistry::Instance().Component<Derived, Base>("LateDerived"); };
    EXPECT_DEATH(enumTwice(), "EnumRegistry: Twice is registered twice; each enumeration registers once");
    EXPECT_DEATH(derivedFirst(),
                 "LateDerived names a base type that is not registered yet; register the base first");
}

TEST_F(Content, AnUnknownComponentTypeListsTheKnownOnesAndWhereTheyComeFrom) {
    auto lib = engine::ContentLibrary::Create("/nonexistent");
    // One letter short of Probe, the kind of slip that the list of known types helps to find.
    lib->SetFileText("s.json", R"({"objects": [{"name": "A", "components": [{"type": "Prob"}]}]})");
    engine::ContentErrors errors;
    EXPECT_EQ(lib->LoadScene("s.json", errors), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    const std::string text = errors[0].Text();
    EXPECT_EQ(text.rfind("s.json: A: Prob: unknown component type (types: ", 0), 0u) << text;
    // The comma belongs to the search, so the name has to stand in the list with another type
    // after it.
    EXPECT_NE(text.find("DerivedProbe, "), std::string::npos) << text;
    EXPECT_NE(text.find("registered at start-up by RegisterEngineTypes"), std::string::npos) << text;
}

}  // namespace
