// Extensions: small helpers, each working on the type of its first argument: lists, texts,
// colours, transforms, textures, vectors, components and scene objects.
//
// Texts are UTF-8; "a character" below is one Unicode character. Random draws use the
// engine's random source (whole numbers in [min, max), floats in [min, max]) except Shuffle,
// which makes a new default-seeded generator at every call. Textures are the interface's CPU
// pixels (UiTexture), so every texture helper works headless.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/math/Color.h"
#include "engine/math/Space.h"

namespace engine {
class Component;
class SceneObject;
class Transform;
class RectTransform;
class Sprite;
struct UiTexture;
}  // namespace engine

class Extensions {
public:
    // Whole seconds since 0001-01-01 00:00 (proleptic Gregorian, as the calendar runs today).
    template <class Duration>
    static int64_t InSeconds(std::chrono::sys_time<Duration> time) {
        using namespace std::chrono;
        const sys_days epoch{year{1} / January / 1};
        return duration_cast<seconds>(time - epoch).count();
    }
    // "d:h:mm:ss" with days, "h:mm:ss" with hours, else "m:ss"; hours and minutes at the front
    // without a leading zero.
    static std::string FormatedDateTime(std::chrono::nanoseconds span, const std::string& spliter = ":");

    template <class T>
    static T GetRandom(const std::vector<T>& list) {
        if (list.empty()) return T{};
        return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
    }
    template <class T, class V>
    static void Populate(std::vector<T>& array, const V& value) {
        for (auto& e : array) e = value;
    }
    template <class T, size_t N, class V>
    static void Populate(T (&array)[N], const V& value) {
        for (auto& e : array) e = value;
    }
    // "[ 1, 2, 3 ]"; an empty list gives "[  ]".
    template <class T>
    static std::string Print(const std::vector<T>& list) {
        std::string s = "[ ";
        for (size_t i = 0; i < list.size(); ++i) s += (i ? ", " : "") + engine::Format("{0}", list[i]);
        return s + " ]";
    }
    // Fisher-Yates from the end with a new default-seeded generator.
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        std::mt19937 rng;
        size_t n = list.size();
        while (n > 1) {
            const size_t k = std::uniform_int_distribution<size_t>(0, n - 1)(rng);
            --n;
            std::swap(list[k], list[n]);
        }
    }
    template <class T>
    static int GetRandomIndex(const std::vector<T>& list) {
        return list.empty() ? -1 : engine::Random::Range(0, static_cast<int>(list.size()));
    }
    template <class T>
    static int GetRandomIndexWithout(const std::vector<T>& list, int exclusion = -1) {
        return list.empty() ? -1 : RandomRangeWithout(0, static_cast<int>(list.size()), exclusion);
    }

    // The source without the first occurrence of removeString (unchanged when there is none).
    static std::string Remove(const std::string& sourceString, const std::string& removeString);
    // Upper-cases the first character and every one after a space (U+0020 only), when lower-case.
    static std::string UppercaseWords(const std::string& value);
    // The number with the word form for it: 1, 21, 101 take title1; 2-4, 22, 104 title2; 0,
    // 5-20, 25, 111 title5. The number must not be negative.
    static std::string DeclOfNum(int number, const std::string& title1, const std::string& title2,
                                 const std::string& title5, const std::string& format = "{0} {1}");
    static engine::Color RandomColor();
    static engine::Color WithAlpha(const engine::Color& color, float alpha) {
        return {color.r, color.g, color.b, alpha};
    }

    // Under `parent` (keeping the world placement, as re-parenting does), then at its origin
    // with no turn; the local scale stays.
    static void SetToParent(engine::Transform& transform, engine::Transform* parent);
    static engine::RectTransform* GetRectTransform(const engine::Component& component);
    static void SetInactive(engine::Component& component);
    static void SetActive(engine::Component& component);
    static void SetInactive(engine::SceneObject& object);
    static void SetActive(engine::SceneObject& object);
    // Offsets of a rectangle from its anchors; right and top pull the edges inwards.
    static engine::RectTransform& SetLeft(engine::RectTransform& rect, float left);
    static engine::RectTransform& SetRight(engine::RectTransform& rect, float right);
    static engine::RectTransform& SetTop(engine::RectTransform& rect, float top);
    static engine::RectTransform& SetBottom(engine::RectTransform& rect, float bottom);
    // Removes every direct child's object at the end of the frame; the transform stays.
    static void DestroyAllChild(engine::Transform& transform);
    static int GetParentsCount(const engine::Transform& transform);

    // A new texture with the sprite's pixels, readable on the CPU.
    static std::shared_ptr<engine::UiTexture> CreateReadableTexture(const engine::Sprite& sprite);
    // The source cropped around its centre to the new aspect and scaled to the new size with
    // nearest-neighbour sampling. Sizes below 1 give an empty texture.
    static std::shared_ptr<engine::UiTexture> MyResize(const engine::UiTexture& sourceTexture, int newWidth,
                                                       int newHeight);

    // Debug lines (shown while the debug overlay is on): width rounded up to n lines; 0 or less
    // draws nothing, 1 one line, more spread evenly over 0.99 x width pixels across the line on
    // screen, which needs the main camera ("Camera.current is null" is logged without one).
    static void DrawLine(const engine::Vec3& from, const engine::Vec3& to, float width = 0.0f);

    static bool RandomBool(float probability = 0.5f);
    static int RandomSign(float probability = 0.5f);
    // Uniform in [min, max) without `exclusion`; the range must hold another value.
    static int RandomRangeWithout(int min, int max, int exclusion);

    static engine::Vec2 Abs(const engine::Vec2& v) { return glm::abs(v); }
    static engine::Vec3 Abs(const engine::Vec3& v) { return glm::abs(v); }
    static glm::ivec2 FloorToInt(const engine::Vec2& v);
    static glm::ivec3 FloorToInt(const engine::Vec3& v);
    static glm::ivec2 CeilToInt(const engine::Vec2& v);
    static glm::ivec3 CeilToInt(const engine::Vec3& v);
    // Halves go to the even neighbour: 2.5 -> 2, 3.5 -> 4, -2.5 -> -2.
    static glm::ivec2 RoundToInt(const engine::Vec2& v);
    static glm::ivec3 RoundToInt(const engine::Vec3& v);
    static engine::Vec3 WithX(const engine::Vec3& v, float x) { return {x, v.y, v.z}; }
    static engine::Vec3 WithY(const engine::Vec3& v, float y) { return {v.x, y, v.z}; }
    static engine::Vec3 WithZ(const engine::Vec3& v, float z) { return {v.x, v.y, z}; }
};
