// TypeRegistry: the component types and asset kinds that content files can name, with their
// fields. Each type declares its fields once, in a static RegisterType function of its own
// class (so private fields can be bound):
//
//   void BoxCollider::RegisterType(engine::TypeRegistry& r) {
//       r.Component<BoxCollider, Collider>("BoxCollider")
//           .Field("center", &BoxCollider::center)
//           .Field("size", &BoxCollider::size)
//           .Validate([](const BoxCollider& c, engine::FieldErrors& e) {
//               if (c.size.x < 0 || c.size.y < 0 || c.size.z < 0) e.Add("size", "must not be negative");
//           });
//   }
//
// Derived types list their base (which must be registered first) and inherit its fields.
// Assets work the same way with r.Asset<T>("Kind"). Registration happens once at start-up
// (engine/EngineTypes.h, the game's RegisterGameTypes); afterwards the registry is only read, also from
// the loader's worker thread.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/Asset.h"
#include "engine/data/FieldCodec.h"
#include "engine/data/FieldErrors.h"

namespace engine {

// One bound field. `target` is the component or the asset being read.
struct FieldInfo {
    std::string name;
    std::function<bool(void* target, const Json& value, ReadContext& ctx, std::string& error)> read;
};

// A component type or an asset kind.
struct TypeInfo {
    std::string name;
    const TypeInfo* base = nullptr;
    std::type_index type = std::type_index(typeid(void));
    bool isAsset = false;
    std::function<std::unique_ptr<engine::Component>()> makeComponent;
    std::function<std::shared_ptr<engine::Asset>()> makeAsset;
    // Converts a pointer to the registered class into a pointer to this type's class (for base
    // fields of derived types): the object is passed as Component* or Asset*.
    std::function<void*(void* object)> cast;
    std::vector<FieldInfo> fields;
    std::vector<std::function<void(const void* object, FieldErrors&)>> validators;

    // The field with this name here or in a base type, with the type that declares it.
    const FieldInfo* FindField(const std::string& fieldName, const TypeInfo** declaredBy = nullptr) const;
    // Every field name, base types first.
    std::vector<std::string> FieldNames() const;
    bool IsA(const std::string& typeName) const;
    // Reads one content value into the field of that name (here or in a base type) of `object`,
    // a Component* or Asset* of this type; false with `error` set when there is no such field
    // (the error lists the fields) or the value does not fit.
    bool ReadField(void* object, const std::string& fieldName, const Json& value, ReadContext& ctx,
                   std::string& error) const;
    // Runs the validators of this type and its bases on a built object.
    void Validate(void* object, FieldErrors& errors) const;
};

template <class T, class ObjectBase>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class F, class Owner>
    TypeBuilder& Field(std::string name, F Owner::*member) {
        static_assert(std::is_base_of_v<Owner, T>, "the field must belong to the type or one of its bases");
        info_.fields.push_back(
            {std::move(name), [member](void* target, const Json& j, ReadContext& ctx, std::string& e) {
                 T& object = *static_cast<T*>(target);
                 return FieldCodec<F>::Read(j, object.*member, ctx, e);
             }});
        return *this;
    }

    TypeBuilder& Validate(std::function<void(const T&, FieldErrors&)> check) {
        info_.validators.push_back([check = std::move(check)](const void* o, FieldErrors& e) {
            check(*static_cast<const T*>(o), e);
        });
        return *this;
    }

private:
    TypeInfo& info_;
};

class TypeRegistry {
public:
    static TypeRegistry& Instance();

    template <class T, class Base = engine::Component>
    TypeBuilder<T, engine::Component> Component(const std::string& name) {
        static_assert(std::is_base_of_v<engine::Component, T>,
                      "component types derive from engine::Component");
        TypeInfo& info = Add(name, std::type_index(typeid(T)), BaseOf<Base>(name), false);
        info.makeComponent = [] { return std::unique_ptr<engine::Component>(new T()); };
        engine::Component::SetRegisteredTypeName(typeid(T), name);
        info.cast = [](void* o) -> void* { return static_cast<T*>(static_cast<engine::Component*>(o)); };
        return TypeBuilder<T, engine::Component>(info);
    }

    template <class T, class Base = engine::Asset>
    TypeBuilder<T, engine::Asset> Asset(const std::string& kind) {
        static_assert(std::is_base_of_v<engine::Asset, T>, "asset types derive from engine::Asset");
        TypeInfo& info = Add(kind, std::type_index(typeid(T)), BaseOf<Base>(kind), true);
        info.makeAsset = [] { return std::shared_ptr<engine::Asset>(new T()); };
        info.cast = [](void* o) -> void* { return static_cast<T*>(static_cast<engine::Asset*>(o)); };
        return TypeBuilder<T, engine::Asset>(info);
    }

    const TypeInfo* Find(const std::string& name) const;
    const TypeInfo* FindByType(std::type_index type) const;
    std::vector<const TypeInfo*> All() const;
    // Names of every registered component type (or asset kind).
    std::vector<std::string> Names(bool assets) const;

private:
    template <class Base>
    const TypeInfo* BaseOf(const std::string& forName) {
        if constexpr (std::is_same_v<Base, engine::Component> || std::is_same_v<Base, engine::Asset>) {
            return nullptr;
        } else {
            return RequireBase(std::type_index(typeid(Base)), forName);
        }
    }
    const TypeInfo* RequireBase(std::type_index base, const std::string& forName);
    TypeInfo& Add(const std::string& name, std::type_index type, const TypeInfo* base, bool asset);

    std::map<std::string, std::unique_ptr<TypeInfo>> byName_;
    std::map<std::type_index, TypeInfo*> byType_;
};

}  // namespace engine
