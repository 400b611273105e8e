// FieldCodec<T>: reads one field value of type T from JSON. Each specialisation says what it
// expects ("a number", "3 numbers") so that errors read well.
// Supported: bool, integers, float, double, std::string, registered enumerators (by name), Vec2,
// Vec3, Vec4, Color ([r, g, b] or [r, g, b, a]), Quat (Euler degrees [x, y, z]), AnimationCurve
// (a list of keys [time, value, in, out] or [time, value]), std::vector<T>, std::array<T, N>,
// Ref<SceneObject> and Ref<SomeComponent> (a path in the same file), AssetRef<SomeAsset> and
// std::shared_ptr<const ObjectTemplate> (a content path).
#pragma once

#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Asset.h"
#include "engine/data/EnumRegistry.h"
#include "engine/data/ReadContext.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Space.h"

namespace engine {

using Json = nlohmann::json;

// Turns a JSON value into a typed C++ value, with the target type selecting the specialisation at
// compile time. The primary template is only declared, so reading a field of an unsupported type
// fails to compile rather than at load time. A Read that fails returns false with the reason in
// error. The list codecs call the codec of their element type and put the item number in front of
// its message. Plain values are converted on the spot, assets are loaded through the ReadContext,
// and references hand it a callback that fills the field once the target is known.
template <class T, class Enable = void>
struct FieldCodec;

template <>
struct FieldCodec<bool> {
    static bool Read(const Json& j, bool& out, ReadContext&, std::string& error) {
        if (!j.is_boolean()) return (error = "expected true or false", false);
        out = j.get<bool>();
        return true;
    }
};

// C++ counts bool as an integral type, so it is excluded here and keeps its own codec, which takes
// only true and false.
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static bool Read(const Json& j, T& out, ReadContext&, std::string& error) {
        if (j.is_number_integer()) {
            long long v = j.get<long long>();
            // The limits are compared before narrowing, because the cast would change the value
            // silently: 300 for an 8-bit unsigned field is refused here instead of becoming 44.
            if (v < static_cast<long long>(std::numeric_limits<T>::min()) ||
                v > static_cast<long long>(std::numeric_limits<T>::max()))
                return (error = "the whole number " + std::to_string(v) + " is out of range", false);
            out = static_cast<T>(v);
            return true;
        }
        if (j.is_number_float()) {
            double d = j.get<double>();
            // Whole numbers written with a fraction or exponent count too: 3.0 and 1e3 pass, while
            // 2.5 truncates to 2, no longer matches and falls through to the error. The magnitude
            // test has to come first, since casting a double outside the range of long long is
            // undefined.
            if (std::fabs(d) < 9e18 && d == static_cast<double>(static_cast<long long>(d))) {
                out = static_cast<T>(d);
                return true;
            }
        }
        return (error = "expected a whole number", false);
    }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static bool Read(const Json& j, T& out, ReadContext&, std::string& error) {
        if (!j.is_number()) return (error = "expected a number", false);
        double d = j.get<double>();
        // For a float field, 1e39 is finite as a double but above the float maximum of about
        // 3.4e38, so it is refused before the cast. For a double field only the finiteness test
        // can fail.
        if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max()))
            return (error = "expected a finite number within range", false);
        out = static_cast<T>(d);
        return true;
    }
};

template <>
struct FieldCodec<std::string> {
    static bool Read(const Json& j, std::string& out, ReadContext&, std::string& error) {
        if (!j.is_string()) return (error = "expected a text", false);
        // get_ref throws when the value is not a string, so the type check above must stay ahead
        // of it.
        out = j.get_ref<const std::string&>();
        return true;
    }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static bool Read(const Json& j, E& out, ReadContext&, std::string& error) {
        // Looked up on each read, so the enumeration must be registered before the first field of
        // its type is read. Names match exactly, including case, and a number is refused even if
        // it equals an enumerator's value.
        const EnumInfo* info = EnumRegistry::Find<E>();
        if (!info) return (error = "this enumeration is not registered", false);
        if (!j.is_string()) return (error = "expected one of " + info->NameList(), false);
        long long v = 0;
        if (!info->ValueOf(j.get_ref<const std::string&>(), v))
            return (error = "unknown value \"" + j.get_ref<const std::string&>() + "\" (expected one of " +
                            info->NameList() + ")",
                    false);
        out = static_cast<E>(v);
        return true;
    }
};

// Reads n numbers from an array into dst.
bool ReadNumbers(const Json& j, float* dst, size_t minCount, size_t maxCount, std::string& error);
// Reads Euler angles in degrees [x, y, z].
bool ReadEuler(const Json& j, Vec3& out, std::string& error);

template <>
struct FieldCodec<Vec2> {
    static bool Read(const Json& j, Vec2& out, ReadContext&, std::string& e) {
        // Equal minimum and maximum counts fix the list length. The numbers are written through a
        // pointer to x, so this codec and the two below rely on the vector's members being
        // consecutive floats in x, y, z, w order.
        return ReadNumbers(j, &out.x, 2, 2, e);
    }
};
template <>
struct FieldCodec<Vec3> {
    static bool Read(const Json& j, Vec3& out, ReadContext&, std::string& e) {
        return ReadNumbers(j, &out.x, 3, 3, e);
    }
};
template <>
struct FieldCodec<Vec4> {
    static bool Read(const Json& j, Vec4& out, ReadContext&, std::string& e) {
        return ReadNumbers(j, &out.x, 4, 4, e);
    }
};
template <>
struct FieldCodec<Color> {
    static bool Read(const Json& j, Color& out, ReadContext&, std::string& e);
};
template <>
struct FieldCodec<Quat> {
    static bool Read(const Json& j, Quat& out, ReadContext&, std::string& e);
};
template <>
struct FieldCodec<AnimationCurve> {
    static bool Read(const Json& j, AnimationCurve& out, ReadContext&, std::string& e);
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static bool Read(const Json& j, std::vector<T>& out, ReadContext& ctx, std::string& error) {
        if (!j.is_array()) return (error = "expected a list", false);
        // Elements that hold references are filled in place later, so size the list first.
        out.clear();
        // Growing the list item by item could move earlier elements and leave the slot pointers
        // held by reference callbacks dangling. Clearing first also makes each item start from its
        // default instead of a value read earlier.
        out.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            if (!FieldCodec<T>::Read(j[i], out[i], ctx, error)) {
                // Nested lists build up a path as the failure returns outwards, as in "item 2:
                // item 0: expected a number". Items before the failing one stay filled in.
                error = "item " + std::to_string(i) + ": " + error;
                return false;
            }
        }
        return true;
    }
};

template <class T, size_t N>
struct FieldCodec<std::array<T, N>> {
    static bool Read(const Json& j, std::array<T, N>& out, ReadContext& ctx, std::string& error) {
        if (!j.is_array() || j.size() != N)
            return (error = "expected a list of " + std::to_string(N) + " items", false);
        for (size_t i = 0; i < N; ++i) {
            if (!FieldCodec<T>::Read(j[i], out[i], ctx, error)) {
                error = "item " + std::to_string(i) + ": " + error;
                return false;
            }
        }
        return true;
    }
};

template <>
struct FieldCodec<Ref<SceneObject>> {
    static bool Read(const Json& j, Ref<SceneObject>& out, ReadContext& ctx, std::string& error) {
        if (j.is_null()) return (out.Reset(), true);
        if (!j.is_string()) return (error = "expected the path of an object in this file, or null", false);
        // The callback writes through this pointer, so the field must not move or be destroyed
        // until the context has finished with the callback.
        Ref<SceneObject>* slot = &out;
        return ctx.Reference(
            j.get_ref<const std::string&>(),
            [slot](SceneObject* o, const std::vector<Component*>&, std::string&) {
                if (o) slot->Reset(o);
                return true;
            },
            error);
    }
};

// A reference to a component (or an interface a component implements) on an object of this file.
template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<!std::is_same_v<T, SceneObject>>> {
    static bool Read(const Json& j, Ref<T>& out, ReadContext& ctx, std::string& error) {
        if (j.is_null()) return (out.Reset(), true);
        if (!j.is_string()) return (error = "expected the path of an object in this file, or null", false);
        Ref<T>* slot = &out;
        return ctx.Reference(
            j.get_ref<const std::string&>(),
            [slot](SceneObject* o, const std::vector<Component*>& comps, std::string& err) {
                // The first component that casts to T wins, so the list order decides between
                // several matches. With a null object the match is still checked but the slot is
                // left alone.
                for (Component* c : comps) {
                    if (T* t = dynamic_cast<T*>(c)) {
                        if (o) slot->Reset(t);
                        return true;
                    }
                }
                err = "the object has no " + TypeNameOf(typeid(T));
                return false;
            },
            error);
    }
};

template <class T>
struct FieldCodec<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<Asset, std::remove_const_t<T>>>> {
    static bool Read(const Json& j, std::shared_ptr<T>& out, ReadContext& ctx, std::string& error) {
        if (j.is_null()) return (out.reset(), true);
        if (!j.is_string()) return (error = "expected the content path of an asset, or null", false);
        std::shared_ptr<Asset> a = ctx.LoadAsset(j.get_ref<const std::string&>(), error);
        if (!a) return false;
        // The loaded asset is not const, so the cast drops const from T, and the assignment below
        // adds it back. The field changes only after the cast succeeds.
        auto typed = std::dynamic_pointer_cast<std::remove_const_t<T>>(a);
        if (!typed) {
            error = "the asset " + j.get_ref<const std::string&>() + " is not a " +
                    TypeNameOf(typeid(std::remove_const_t<T>));
            return false;
        }
        out = typed;
        return true;
    }
};

// ObjectTemplate does not derive from Asset, so the asset codec above does not match it.
template <>
struct FieldCodec<std::shared_ptr<const ObjectTemplate>> {
    static bool Read(const Json& j, std::shared_ptr<const ObjectTemplate>& out, ReadContext& ctx,
                     std::string& error);
};

}  // namespace engine
