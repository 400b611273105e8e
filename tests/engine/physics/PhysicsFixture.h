// Physics test fixture: a fresh world stepped at 1/60 s, objects with colliders made in one line,
// and a Listener that writes every contact callback into the fixture's journal as
// "Self: TriggerEnter Other".
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/GroundCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "support/TestSupport.h"

namespace physicstest {

using engine::Vec3;

class Listener : public engine::Component {
public:
    explicit Listener(std::vector<std::string>& journal) : journal_(journal) {}
    void OnOverlapBegin(engine::Collider& other) override { Note("TriggerEnter", other); }
    void OnOverlapEnd(engine::Collider& other) override { Note("TriggerExit", other); }
    void OnContactBegin(engine::Collider& other) override { Note("CollisionEnter", other); }
    void OnContactEnd(engine::Collider& other) override { Note("CollisionExit", other); }

    // Runs after the journal line of an enter callback.
    std::function<void(engine::Collider&)> onEnter;

private:
    void Note(const char* what, engine::Collider& other) {
        journal_.push_back(Name() + ": " + what + " " + other.Name());
        if (onEnter && std::string(what).find("Enter") != std::string::npos) onEnter(other);
    }
    std::vector<std::string>& journal_;
};

enum class BodyKind { None, Kinematic, Dynamic };

class PhysicsTest : public testing_support::WorldTest {
protected:
    using Lines = std::vector<std::string>;

    engine::SceneObject& Make(const std::string& name, const Vec3& position, BodyKind body = BodyKind::None,
                              engine::Transform* parent = nullptr) {
        engine::SceneObject& o = engine::CreateObject(name, parent);
        o.GetTransform().SetPosition(position);
        if (body != BodyKind::None) {
            auto& rb = o.AddComponent<engine::Rigidbody>();
            rb.SetIsKinematic(body == BodyKind::Kinematic);
        }
        return o;
    }
    engine::BoxCollider& Box(engine::SceneObject& o, const Vec3& size = Vec3(1.0f), bool trigger = false) {
        auto& c = o.AddComponent<engine::BoxCollider>();
        c.SetSize(size);
        c.SetIsTrigger(trigger);
        return c;
    }
    engine::SphereCollider& Sphere(engine::SceneObject& o, float radius, bool trigger = false) {
        auto& c = o.AddComponent<engine::SphereCollider>();
        c.SetRadius(radius);
        c.SetIsTrigger(trigger);
        return c;
    }
    Listener& Listen(engine::SceneObject& o) { return o.AddComponent<Listener>(journal_); }
    engine::Rigidbody& Body(engine::SceneObject& o) { return *o.Get<engine::Rigidbody>(); }
    engine::PhysicsWorld& Module() { return W().GetModule<engine::PhysicsWorld>(); }

    // A new world in place of the current one (for tables of cases).
    void FreshWorld() {
        world_.reset();
        world_ = std::make_unique<engine::World>();
        journal_.clear();
    }

    // The journal since the last call.
    Lines Take() {
        Lines out;
        out.swap(journal_);
        return out;
    }

    Lines journal_;
};

}  // namespace physicstest
