// AutoPlayer: the start tap and the countering swipes.
#include "app/AutoPlayer.h"

#include <cmath>

#include "enemies/EarthEnemy.h"
#include "enemies/EnemyController.h"
#include "enemies/EnemyGroupController.h"
#include "enemies/FireEnemy.h"
#include "enemies/FireEnemyShoot.h"
#include "enemies/IceEnemy.h"
#include "enemies/IceEnemyShoot.h"
#include "enemies/WallController.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "player/LaunchController.h"
#include "player/PlayerController.h"
#include "player/PlayerViewController.h"

AutoPlayer::Counter AutoPlayer::CounterOf(const engine::SceneObject& target) {
    if (target.GetComponent<WallController>()) return Counter::Any;
    if (!target.GetComponent<EnemyController>()) return Counter::None;
    // A group member is judged as its group: by the kind of the group's first member.
    const engine::Transform* parent = target.GetTransform().Parent();
    if (parent && parent->GetSceneObject().GetComponent<EnemyGroupController>() && parent->ChildCount() > 0) {
        const engine::SceneObject& first = parent->GetChild(0).GetSceneObject();
        if (first.GetComponent<IceEnemy>()) return Counter::Fire;
        if (first.GetComponent<EarthEnemy>()) return Counter::Ice;
        if (first.GetComponent<FireEnemy>()) return Counter::Earth;
        return Counter::Any;
    }
    if (target.GetComponent<IceEnemy>() || target.GetComponent<IceEnemyShoot>()) return Counter::Fire;
    if (target.GetComponent<FireEnemy>() || target.GetComponent<FireEnemyShoot>()) return Counter::Ice;
    if (target.GetComponent<EarthEnemy>()) return Counter::Earth;
    return Counter::Any;
}

engine::Key AutoPlayer::KeyFor(Counter element) {
    // The finger moving right is reported as Left (fire), moving left as Right (ice).
    switch (element) {
        case Counter::Ice:
            return engine::Key::LeftArrow;
        case Counter::Earth:
            return engine::Key::UpArrow;
        default:
            return engine::Key::RightArrow;
    }
}

bool AutoPlayer::FindPlayer() {
    if (player_ && view_ && launch_) return true;
    // A new level scene: a new character, which needs its own first touch.
    player_ = engine::FindObjectOfType<PlayerController>();
    if (!player_) return false;
    view_ = player_->GetComponent<PlayerViewController>();
    launch_ = player_->GetComponent<LaunchController>();
    tapped_ = false;
    wait_ = kFramesBetweenPresses;  // its first frame must have run before the touch
    return view_ && launch_;
}

void AutoPlayer::Press(engine::Key key) {
    engine::Input::InjectKey(key, true);
    engine::Input::InjectKey(key, false);
    wait_ = kFramesBetweenPresses;
    ++presses_;
}

void AutoPlayer::Step() {
    if (!FindPlayer()) return;
    if (wait_ > 0) {
        --wait_;
        return;
    }
    if (!tapped_) {
        tapped_ = true;
        Press(engine::Key::Space);
        return;
    }
    if (!launch_->CanCastNow()) return;
    engine::Transform* target = view_->GetTarget();
    if (!target) return;
    const Counter element = CounterOf(target->GetSceneObject());
    if (element == Counter::None) return;
    if (element != Counter::Earth) {
        const engine::Transform& me = player_->GetTransform();
        engine::Vec3 to = target->Position() - me.Position();
        to.y = 0.0f;
        engine::Vec3 facing = me.Forward();
        facing.y = 0.0f;
        const float lt = std::sqrt(glm::dot(to, to));
        const float lf = std::sqrt(glm::dot(facing, facing));
        if (lt < 1e-4f || lf < 1e-4f) return;
        const float cosAngle = glm::dot(to, facing) / (lt * lf);
        if (cosAngle < std::cos(glm::radians(kAimDegrees))) return;
    }
    Press(KeyFor(element));
}
