// RenderList: the enabled members of one kind (renderers, cameras, lights...) of a RenderWorld,
// in the order they were enabled. A member that leaves leaves a hole that costs nothing to
// make: each member keeps its index in the list, so leaving never searches or shifts the list,
// and tearing down a world of many renderers stays linear. The holes are closed (the members
// after them moved up, their kept indexes brought up to date) the next time the list is read,
// or when they come to half the list as members join. A list is read between changes, never
// while members join or leave.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

template <class T>
class RenderList {
public:
    using const_iterator = typename std::vector<T*>::const_iterator;

    const_iterator begin() const {
        Close();
        return items_.begin();
    }
    const_iterator end() const {
        Close();
        return items_.end();
    }
    size_t size() const {
        Close();
        return items_.size();
    }
    bool empty() const { return size() == 0; }
    T* front() const {
        Close();
        return items_.front();
    }

    // `index` is the member's own record of where it stands, kept by the list until Remove.
    void Add(T* item, uint32_t& index) {
        if (holes_ > 16 && 2 * holes_ > items_.size()) Close();
        index = static_cast<uint32_t>(items_.size());
        items_.push_back(item);
        indexes_.push_back(&index);
    }
    // Takes out the member at `index` (the one it was given by Add) if it is there.
    void Remove(const T* item, uint32_t index) {
        if (index >= items_.size() || items_[index] != item) return;
        items_[index] = nullptr;
        indexes_[index] = nullptr;
        ++holes_;
    }

private:
    void Close() const {
        if (holes_ == 0) return;
        size_t kept = 0;
        for (size_t i = 0; i < items_.size(); ++i) {
            if (!items_[i]) continue;
            items_[kept] = items_[i];
            indexes_[kept] = indexes_[i];
            *indexes_[kept] = static_cast<uint32_t>(kept);
            ++kept;
        }
        items_.resize(kept);
        indexes_.resize(kept);
        holes_ = 0;
    }

    // Closing the holes changes neither which members there are nor their order, so the
    // readers' const methods may do it.
    mutable std::vector<T*> items_;
    mutable std::vector<uint32_t*> indexes_;
    mutable size_t holes_ = 0;
};

}  // namespace engine
