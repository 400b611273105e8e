// FightFixture: a world with the game's controller (its events recorded in a journal), a
// ground, a player standing at the origin, and the shipped fight templates to spawn from.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Format.h"
#include "engine/core/World.h"
#include "engine/data/ContentLibrary.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/GroundCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/GameC.h"
#include "player/PlayerController.h"
#include "registry/GameTypes.h"
#include "support/TestSupport.h"

namespace fighttest {

using engine::Vec3;

// Writes the game's events into a journal: "enemies true", "perfect", "level end false".
class Recorder : public engine::Component {
public:
    explicit Recorder(std::vector<std::string>& journal) : journal_(journal) {}
    void Hook(GameC& game) {
        game.OnEnemiesGame.Add(this, &Recorder::Enemies);
        game.OnPerfectKill.Add(this, &Recorder::Perfect);
        game.OnLevelEnd.Add(this, &Recorder::LevelEnd);
    }
    void Enemies(bool status) { journal_.push_back(std::string("enemies ") + (status ? "true" : "false")); }
    void Perfect() {
        journal_.push_back("perfect");
        if (onPerfect) onPerfect();
    }
    void LevelEnd(bool won) { journal_.push_back(std::string("level end ") + (won ? "true" : "false")); }

    std::function<void()> onPerfect;  // runs inside the perfect-kill event

private:
    std::vector<std::string>& journal_;
};

class FightTest : public testing_support::WorldTest {
protected:
    using Lines = std::vector<std::string>;

    FightTest() {
        RegisterGameTypes();
        library = engine::ContentLibrary::Create(SPELLPATH_SOURCE_CONTENT);
        SetUpWorld();
    }

    void SetUpWorld() {
        engine::SceneObject& game = engine::CreateObject("Game");
        // Switched off: it publishes itself and raises events, but does not start a level.
        game.AddComponent<GameC>().SetEnabled(false);
        recorder = &game.AddComponent<Recorder>(journal);
        recorder->Hook(*GameC::Instance);
        engine::CreateObject("Ground").AddComponent<engine::GroundCollider>();
    }

    // A new world in place of the current one (for tables of cases).
    void FreshWorld() {
        world_.reset();
        world_ = std::make_unique<engine::World>();
        journal.clear();
        player = nullptr;
        SetUpWorld();
    }

    // The player: tag "Player", a capsule, a kinematic body and the player component.
    engine::SceneObject& MakePlayer(const Vec3& at = Vec3(0)) {
        engine::SceneObject& p = engine::CreateObject("Player");
        p.SetTag("Player");
        p.GetTransform().SetPosition(at);
        auto& c = p.AddComponent<engine::CapsuleCollider>();
        c.SetCenter(Vec3(0, 1, 0));
        p.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
        p.AddComponent<PlayerController>();
        player = &p;
        return p;
    }

    // A shipped template at a place, facing -Z by default (toward a player at the origin when
    // it stands at +Z).
    engine::SceneObject& Spawn(const std::string& path, const Vec3& at, float heading = 180.0f) {
        engine::ContentErrors errors;
        auto tmpl = library->LoadTemplate(path, errors);
        EXPECT_TRUE(tmpl) << engine::JoinErrors(errors);
        if (!tmpl) return engine::CreateObject("missing " + path);
        return engine::Instantiate(*tmpl, at, engine::EulerToQuat(Vec3(0, heading, 0)));
    }

    // Something tagged `tag` that the enemy can be touched by (not in physics).
    engine::Collider& Toucher(const std::string& tag) {
        engine::SceneObject& o = engine::CreateObject("Touch " + tag);
        o.SetTag(tag);
        o.GetTransform().SetPosition(Vec3(0, -100, 0));
        return o.AddComponent<engine::SphereCollider>();
    }

    // A real projectile body: a small kinematic trigger at `at`.
    engine::SceneObject& Shot(const std::string& tag, const Vec3& at) {
        engine::SceneObject& o = engine::CreateObject("Shot " + tag);
        o.SetTag(tag);
        o.GetTransform().SetPosition(at);
        o.AddComponent<engine::SphereCollider>().SetIsTrigger(true);
        o.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
        return o;
    }

    int Seconds(double s) const { return static_cast<int>(s * 60.0 + 0.5); }

    Lines Take() {
        Lines out;
        out.swap(journal);
        return out;
    }

    std::shared_ptr<engine::ContentLibrary> library;
    engine::SceneObject* player = nullptr;
    Recorder* recorder = nullptr;
    Lines journal;
};

}  // namespace fighttest
