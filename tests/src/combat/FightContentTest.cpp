// Fight content: every shipped template and the bestiary load clean; bad settings and
// templates that lack what their components need are content errors naming file, object and
// field.
#include <gtest/gtest.h>

#include <filesystem>

#include "../enemies/FightFixture.h"
#include "enemies/CombatContentCheck.h"

namespace fighttest {
namespace {

// Loads fight content and runs the combat check on it, expecting no errors from the shipped files
// and one particular message from each broken sample. Samples are written into the fixture's
// library as in-memory files and go through the same loader as the shipped ones. Paths under
// settings/ are loaded as assets only; other paths are loaded as templates and, if that works,
// also checked for the pieces their components need. Both stages add to one error list, which
// comes back joined, so an empty string means the content is clean.
class FightContent : public FightTest {
protected:
    // Errors of loading (and checking) one template or asset written in memory.
    std::string ErrorsOf(const std::string& path, const std::string& text) {
        library->SetFileText(path, text);
        engine::ContentErrors errors;
        // rfind with a start of 0 can only match at the beginning, so this tests for the prefix
        // and ignores "settings/" further along the path.
        if (path.rfind("settings/", 0) == 0) {
            library->LoadAsset(path, errors);
        } else if (auto t = library->LoadTemplate(path, errors)) {
            CombatContentCheck::Check(*t, errors);
        }
        return engine::JoinErrors(errors);
    }
};

TEST_F(FightContent, EveryShippedTemplateAndTheBestiaryAreClean) {
    int count = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(
             std::string(SPELLPATH_SOURCE_CONTENT) + "/templates")) {
        // The library takes paths relative to the content root, so the root is cut off, leaving
        // names that start with templates/.
        const std::string rel = std::filesystem::relative(entry.path(), SPELLPATH_SOURCE_CONTENT).string();
        // Skips files under the templates folder that are not to be loaded as templates: other
        // file types, materials and anything with Animator in its path.
        if (entry.path().extension() != ".json" || rel.find("/materials/") != std::string::npos ||
            rel.find("Animator") != std::string::npos)
            continue;
        SCOPED_TRACE(rel);
        engine::ContentErrors errors;
        auto t = library->LoadTemplate(rel, errors);
        // Has to stop the test on failure, because the check below dereferences t.
        ASSERT_TRUE(t) << engine::JoinErrors(errors);
        CombatContentCheck::Check(*t, errors);
        EXPECT_TRUE(errors.empty()) << engine::JoinErrors(errors);
        ++count;
    }
    // Guards against a pass with nothing tested: if the folder were nearly empty or the filter too
    // strict, the loop alone would report no failure.
    EXPECT_GE(count, 15);
    engine::ContentErrors errors;
    auto scene = library->LoadScene("scenes/Bestiary.json", errors);
    ASSERT_TRUE(scene) << engine::JoinErrors(errors);
    CombatContentCheck::Check(*scene, errors);
    EXPECT_TRUE(errors.empty()) << engine::JoinErrors(errors);
}

TEST_F(FightContent, BadValuesAndMissingPiecesAreContentErrors) {
    struct Case {
        const char* path;
        std::string text;
        const char* error;
    };
    // A projectile that is complete except for its tag. %TAG% is filled in per case, so the tag is
    // the only thing that differs between the failing and the clean variants.
    const std::string shot = R"({"name": "Shot", "tag": "%TAG%", "components": [
        {"type": "ProjectileController", "settings": "settings/FireProjectile.json"},
        {"type": "SphereCollider", "isTrigger": true}, {"type": "Rigidbody", "isKinematic": true}]})";
    // Works on a copy, so shot keeps its placeholder for the next call; 5 is the length of %TAG%.
    // The lambda returns by value, so the caller does not get a reference to the local string.
    auto tagged = [&](const std::string& tag) {
        std::string s = shot;
        return s.replace(s.find("%TAG%"), 5, tag);
    };
    // The expected text is a part of the joined errors, so further messages do not fail a case. In
    // templates/b.json, for example, the settings are for fire while the tag is "Ice", and the
    // message must name both the tag found and the tag needed.
    const Case cases[] = {
        {"settings/Bad.json", R"({"asset": "ElementSettings", "element": "fire", "speed": -3})",
         "settings/Bad.json: ElementSettings.speed: must not be negative"},
        {"settings/Bad2.json",
         R"({"asset": "EnemySettings", "element": "ice", "speed": 1, "fireDamage": -5})",
         "settings/Bad2.json: EnemySettings.fireDamage: must not be negative"},
        {"settings/Bad3.json", R"({"asset": "EnemySettings", "element": "water"})",
         "EnemySettings.element: unknown value \"water\""},
        {"templates/a.json",
         R"({"name": "Shot", "tag": "Fire", "components": [{"type": "ProjectileController"}]})",
         "templates/a.json: Shot: ProjectileController.settings: a projectile needs its ElementSettings "
         "asset"},
        {"templates/b.json", tagged("Ice"),
         "templates/b.json: Shot: ProjectileController.settings: the projectile is tagged \"Ice\" but its "
         "element needs \"Fire\""},
        {"templates/c.json", R"({"name": "Blob", "tag": "Enemy", "components": [
            {"type": "FireEnemy", "settings": "settings/FireEnemy.json"}, {"type": "EnemyHealthController"}]})",
         "templates/c.json: Blob: FireEnemy: an enemy needs a collider on its own object"},
        {"templates/d.json", R"({"name": "Blob", "tag": "Enemy", "components": [
            {"type": "IceEnemy", "settings": "settings/IceEnemy.json"}, {"type": "SphereCollider"}]})",
         "templates/d.json: Blob: IceEnemy: an enemy outside a group needs an EnemyHealthController"},
        {"templates/e.json",
         R"({"name": "Blob", "tag": "Enemy", "components": [{"type": "EarthEnemy"}, {"type": "SphereCollider"},
            {"type": "EnemyHealthController"}]})",
         "templates/e.json: Blob: EarthEnemy.settings: an enemy needs its EnemySettings asset"},
        {"templates/f.json", R"({"name": "Gun", "tag": "Enemy", "components": [{"type": "SphereCollider"},
            {"type": "FireEnemyShoot", "settings": "settings/FireShooter.json", "projectilePrefab": "templates/projectiles/FireBall.json"},
            {"type": "EnemyHealthController"}]})",
         "templates/f.json: Gun: FireEnemyShoot.projectilePrefab: templates/projectiles/FireBall.json must "
         "be an enemy projectile"},
        {"templates/g.json", R"({"name": "Big", "tag": "Enemy", "components": [{"type": "SphereCollider"},
            {"type": "IceEnemyShoot", "settings": "settings/IceTitan.json", "titan": true}, {"type": "EnemyHealthController"}]})",
         "templates/g.json: Big: IceEnemyShoot.titanIceSpikes: a titan needs its huge projectile"},
        {"templates/h.json", R"({"name": "Spikes", "tag": "Fire", "components": [{"type": "EarthSpikes"}]})",
         "templates/h.json: Spikes: EarthSpikes: the earth spikes must be tagged \"Earth\""},
        {"templates/i.json",
         R"({"name": "Hang", "components": [{"type": "Rigidbody"}, {"type": "ConeTwistJoint", "twistSpan": 200}]})",
         "templates/i.json: Hang: ConeTwistJoint.twistSpan: must be 0 to 180 degrees"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // The streamed part is evaluated only on failure, so the sample is loaded a second time
        // just to print its errors.
        EXPECT_NE(ErrorsOf(c.path, c.text).find(c.error), std::string::npos) << ErrorsOf(c.path, c.text);
    }
    // The counterpart to the "Ice" case: the same projectile passes with the tag of its element,
    // and also as "Enemy Projectile", which is accepted whatever the element's own tag. Here the
    // whole string must be empty, so no other error may slip in.
    EXPECT_EQ(ErrorsOf("templates/ok.json", tagged("Fire")), "");
    EXPECT_EQ(ErrorsOf("templates/ok2.json", tagged("Enemy Projectile")), "");
}

}  // namespace
}  // namespace fighttest
