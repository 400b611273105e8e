// Adding a kind of enemy as docs/adding-an-enemy.md says, with the two kinds of
// tests/fixtures/new-enemy laid over the shipped content: the frost brute (a template and a
// settings asset) and the boulder (its own class as well). The content check passes them, the
// counter rule, the level counter, the targeting, the bot and the summary see them, and the
// boulder behaves as its class says.
#include <gtest/gtest.h>

#include <filesystem>

#include "FightFixture.h"
#include "app/AutoPlayer.h"
#include "app/ContentSummary.h"
#include "combat/CounterRule.h"
#include "enemies/CombatContentCheck.h"
#include "enemies/CurrentLevelController.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyHealthController.h"
#include "engine/data/TypeRegistry.h"
#include "player/PlayerViewController.h"

namespace fighttest {
namespace {

// Step 4: an earth enemy that stands its ground: it turns toward the player but never walks.
class BoulderEnemy : public EnemyController {
public:
    void Move() override {}
    // Step 5: it counts as an earth enemy.
    Kind CounterKind() const override { return Kind::earthEnemy; }

    static void RegisterType(engine::TypeRegistry& r) {
        r.Component<BoulderEnemy, EnemyController>("BoulderEnemy");
    }
};

class NewEnemyKind : public FightTest {
protected:
    NewEnemyKind() {
        static bool registered = false;
        if (!registered) BoulderEnemy::RegisterType(engine::TypeRegistry::Instance());
        registered = true;
        const std::filesystem::path root = std::filesystem::path(SPELLPATH_FIXTURES) / "new-enemy";
        for (const auto& f : std::filesystem::recursive_directory_iterator(root)) {
            if (f.path().extension() != ".json") continue;
            library->SetFileText(std::filesystem::relative(f.path(), root).string(),
                                 testing_support::ReadFile(f.path().string()));
        }
    }
};

TEST_F(NewEnemyKind, IsCheckedCounteredCountedTargetedAndSummedUpLikeEveryKind) {
    struct Case {
        const char* kind;
        const char* counteredBy;  // the tag of the countering cast
        AutoPlayer::Counter bot;
        const char* summary;
        int hitsToKill;  // by the countering element
    };
    const Case kinds[] = {
        {"FrostBrute", "Fire", AutoPlayer::Counter::Fire, "ice enemy", 2},
        {"Boulder", "Earth", AutoPlayer::Counter::Earth, "earth enemy", 1},
    };
    for (const Case& k : kinds) {
        SCOPED_TRACE(k.kind);
        FreshWorld();
        const std::string path = std::string("templates/enemies/") + k.kind + ".json";
        engine::ContentErrors errors;
        auto tmpl = library->LoadTemplate(path, errors);
        ASSERT_TRUE(tmpl) << engine::JoinErrors(errors);
        CombatContentCheck::Check(*tmpl, errors);
        EXPECT_TRUE(errors.empty()) << engine::JoinErrors(errors);
        const ContentSummary::Level summary = ContentSummary::ReadLevel(*tmpl, 0);
        EXPECT_EQ(summary.targetKinds, (std::map<std::string, int>{{k.summary, 1}}));

        auto& counter = engine::CreateObject("Level").AddComponent<CurrentLevelController>();
        MakePlayer().AddComponent<PlayerViewController>();
        engine::SceneObject& e = Spawn(path, Vec3(0, 0, 8));
        Step();
        EXPECT_EQ(counter.EnemiesCount(), 1);
        EXPECT_EQ(Take(), Lines{"enemies true"});

        const CastTarget* target = e.Get<CastTarget>();
        ASSERT_NE(target, nullptr);
        const auto element = CounterRule::ElementOf(Toucher(k.counteredBy).GetSceneObject());
        ASSERT_TRUE(element);
        EXPECT_EQ(CounterRule::CounterOf(*target), element);
        EXPECT_EQ(AutoPlayer::CounterOf(e), k.bot);

        GameC::Instance->StageStart();
        EXPECT_EQ(player->Get<PlayerViewController>()->GetTarget(), &e.GetTransform());
        EXPECT_TRUE(e.GetTransform().Find("Marker")->GetSceneObject().ActiveSelf());

        e.Get<EnemyController>()->GameStart();
        Step(2);
        Lines expected;
        for (int i = 0; i < k.hitsToKill; ++i) {
            e.Get<EnemyController>()->OnOverlapBegin(Toucher(k.counteredBy));
            expected.push_back("perfect");
        }
        expected.insert(expected.end(), {"enemies false", "level end true"});
        EXPECT_EQ(Take(), expected);
        EXPECT_EQ(counter.EnemiesCount(), 0);
    }
}

TEST_F(NewEnemyKind, TheBoulderTurnsTowardThePlayerButNeverWalks) {
    MakePlayer();
    engine::SceneObject& e = Spawn("templates/enemies/Boulder.json", Vec3(4, 0, 8), 0.0f);
    Step();
    e.Get<EnemyController>()->GameStart();
    Step(120);
    EXPECT_TRUE(e.Get<EnemyController>()->IsMoving());
    EXPECT_NEAR(glm::distance(e.GetTransform().Position(), Vec3(4, 0, 8)), 0.0f, 1e-4f);
    const Vec3 toPlayer = glm::normalize(-e.GetTransform().Position());
    EXPECT_GT(glm::dot(e.GetTransform().Forward(), toPlayer), 0.99f);
}

}  // namespace
}  // namespace fighttest
