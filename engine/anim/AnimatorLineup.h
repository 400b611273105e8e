// AnimatorLineup: the animators of one world in creation order, which is the order the update
// phase runs them in, and what each one's frame needs of its channels, kept in one array in the
// same order. A frame therefore walks that array from front to back, and each animator's update
// asks for the memory of those a few places after it (their channels, then the children those
// channels move), so that by its turn an animator finds what it reads and writes in the cache.
// Animators made, rebound or gone leave the array out of order or with gaps; it is laid out
// again at the end of that frame. Nothing is allocated in a frame in which no animator is made,
// rebound or removed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/WorldModule.h"
#include "engine/math/Space.h"

namespace engine {

class Animator;
class Transform;

// One channel of a state as an animator plays it, with all that a frame needs of it: the
// transform it writes (nullptr when the child is missing or gone), the child's starting pose for
// the channel's property, and the clip progress it last wrote with (NaN before the first write),
// so that a pose that holds is not written again. Poses are kept as four floats: a rotation as
// (x, y, z, w), a position or a scale as (x, y, z, 0). Two channels to a cache line.
struct alignas(32) AnimatorChannel {
    Transform* transform = nullptr;
    int target = -1;  // index into the animator's targets, or -1
    float progress = std::numeric_limits<float>::quiet_NaN();
    Vec4 start{0.0f};
};
static_assert(sizeof(AnimatorChannel) == 32);

class AnimatorLineup : public WorldModule {
public:
    explicit AnimatorLineup(World& world) : WorldModule(world) {}

    // Takes the animator in at its creation order (or keeps its place) with these channels, the
    // channels of all its states; they are copied.
    void Place(Animator& animator, const std::vector<AnimatorChannel>& channels);
    void Leave(Animator& animator);
    // The animator's channels (valid until the next Place). The animator must be in the lineup.
    AnimatorChannel* Channels(const Animator& animator);
    size_t ChannelCount(const Animator& animator) const;
    // Which of its channels the animator plays now (a state's), for LookAhead.
    void Play(const Animator& animator, size_t first, size_t count);
    // Asks for what the animators a few places after `index` will read and write.
    void LookAhead(uint32_t index) const;
    size_t Size() const { return entries_.size() - holes_; }

    void OnEndOfFrame() override;

    static constexpr uint32_t kNone = UINT32_MAX;

private:
    struct Entry {
        Animator* animator = nullptr;  // nullptr: left
        uint64_t creation = 0;
        uint32_t first = 0;    // where its channels start in channels_
        uint32_t count = 0;    // all of them
        uint32_t playing = 0;  // where the current state's start, from `first`
        uint32_t playingCount = 0;
    };
    void Renumber(size_t from);

    std::vector<Entry> entries_;
    std::vector<AnimatorChannel> channels_;
    std::vector<Entry> spareEntries_;  // kept for laying out again
    std::vector<AnimatorChannel> spareChannels_;
    size_t holes_ = 0;
    bool scattered_ = false;  // entries_ has holes or channels_ is not in entry order
};

}  // namespace engine
