// AnimatorLineup: keeping the animators and their channels in creation order, and asking for
// their memory ahead.
#include "engine/anim/AnimatorLineup.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Prefetch.h"

namespace engine {

namespace {
// How far ahead the channels (and the animator) are asked for, and how far the children they
// move: by the time an animator's children are asked for, its channels have arrived.
constexpr uint32_t kChannelsAhead = 8;
constexpr uint32_t kChildrenAhead = 4;
}  // namespace

void AnimatorLineup::Place(Animator& a, const std::vector<AnimatorChannel>& channels) {
    const auto count = static_cast<uint32_t>(channels.size());
    if (a.lineupIndex_ != kNone) {
        Entry& e = entries_[a.lineupIndex_];
        e.playing = 0;
        e.playingCount = 0;
        if (e.count == count) {
            std::copy(channels.begin(), channels.end(), channels_.begin() + e.first);
            return;
        }
        // A new range at the end; the old one is dropped when the lineup is laid out again.
        e.first = static_cast<uint32_t>(channels_.size());
        e.count = count;
        channels_.insert(channels_.end(), channels.begin(), channels.end());
        scattered_ = true;
        return;
    }
    Entry e;
    e.animator = &a;
    e.creation = a.CreationIndex();
    e.first = static_cast<uint32_t>(channels_.size());
    e.count = count;
    channels_.insert(channels_.end(), channels.begin(), channels.end());
    // After every animator made before it: nearly always at the end.
    auto at = std::upper_bound(entries_.begin(), entries_.end(), e.creation,
                               [](uint64_t c, const Entry& x) { return c < x.creation; });
    const size_t index = static_cast<size_t>(at - entries_.begin());
    if (index != entries_.size()) scattered_ = true;
    entries_.insert(at, e);
    Renumber(index);
}

void AnimatorLineup::Leave(Animator& a) {
    if (a.lineupIndex_ == kNone) return;
    Entry& e = entries_[a.lineupIndex_];
    e.animator = nullptr;
    e.playingCount = 0;
    a.lineupIndex_ = kNone;
    ++holes_;
    scattered_ = true;
}

AnimatorChannel* AnimatorLineup::Channels(const Animator& a) {
    return channels_.data() + entries_[a.lineupIndex_].first;
}

size_t AnimatorLineup::ChannelCount(const Animator& a) const {
    return entries_[a.lineupIndex_].count;
}

void AnimatorLineup::Play(const Animator& a, size_t first, size_t count) {
    Entry& e = entries_[a.lineupIndex_];
    e.playing = static_cast<uint32_t>(first);
    e.playingCount = static_cast<uint32_t>(count);
}

void AnimatorLineup::Renumber(size_t from) {
    for (size_t i = from; i < entries_.size(); ++i) {
        if (Animator* a = entries_[i].animator) a->lineupIndex_ = static_cast<uint32_t>(i);
    }
}

void AnimatorLineup::OnEndOfFrame() {
    if (!scattered_) return;
    // Lay the entries and their channels out again in creation order, without gaps. The spare
    // arrays keep their capacity, so this allocates only when the lineup has grown.
    spareEntries_.clear();
    spareChannels_.clear();
    for (const Entry& e : entries_) {
        if (!e.animator) continue;
        Entry moved = e;
        moved.first = static_cast<uint32_t>(spareChannels_.size());
        spareChannels_.insert(spareChannels_.end(), channels_.begin() + e.first,
                              channels_.begin() + e.first + e.count);
        spareEntries_.push_back(moved);
    }
    entries_.swap(spareEntries_);
    channels_.swap(spareChannels_);
    holes_ = 0;
    scattered_ = false;
    Renumber(0);
}

void AnimatorLineup::LookAhead(uint32_t index) const {
    const size_t n = entries_.size();
    if (index + kChannelsAhead < n) {
        const Entry& far = entries_[index + kChannelsAhead];
        if (far.animator) {
            // What a frame reads of an animator lies in its first two lines.
            PrefetchLines(far.animator, 2);
        }
        // Its playing channels, two to a line, may start in the middle of one.
        PrefetchSpan(channels_.data() + far.first + far.playing, far.playingCount * sizeof(AnimatorChannel),
                     true);
    }
    if (index + kChildrenAhead < n) {
        const Entry& near = entries_[index + kChildrenAhead];
        const AnimatorChannel* c = channels_.data() + near.first + near.playing;
        // Every write of a pose touches a transform's first line (the stamp and the flags, and
        // a position); a rotation or a scale also writes the second, which is not asked for.
        for (uint32_t k = 0; k < near.playingCount; ++k) PrefetchForWrite(c[k].transform);
    }
}

}  // namespace engine
