// CoroutineChainItem: one link of a routine chain. Its step runs the item's job on the owner,
// waits until the job has ended by itself and then starts the next item. The head starts at
// once; later items are linked with Then and start when the job before them ends. Stopping an
// item stops only its step: its job runs to its end, but the rest of the chain is dropped.
// An item keeps the rest of the chain alive (the step holds the link, so a chain runs on even
// when nobody keeps its head); the link back to the parent is weak.
#pragma once

#include <memory>

#include "routines/CoroutineItem.h"

class CoroutineChainItem;
using CoroutineChainItemRef = std::shared_ptr<CoroutineChainItem>;

class CoroutineChainItem : public CoroutineItem, public std::enable_shared_from_this<CoroutineChainItem> {
public:
    // Stores owner and routine; a chain head starts at once.
    CoroutineChainItem(engine::Component* owner, engine::Routine routine, bool head);
    // Copies owner and routine of any item; no links, not started.
    explicit CoroutineChainItem(const CoroutineItem& coroutineItem);

    // Runs this item's chain step on the owner; the job's first step runs inside this call.
    void Start() override;
    // Stops the given item and links a fresh copy of it behind this one, replacing any earlier
    // link; returns the copy, the new tail, so calls can be strung.
    CoroutineChainItemRef Then(const CoroutineItemRef& nextCoroutine);
    // The item whose Then made this one; empty at the head (or once that item is gone).
    CoroutineChainItemRef ParrentCoroutine() const { return parrentCoroutine.lock(); }

protected:
    engine::Routine Enumerator();

private:
    void Inherit(const std::weak_ptr<CoroutineChainItem>& parrent) { parrentCoroutine = parrent; }

    // Shared with the running step, which reads it only after the job has ended, so an item
    // linked while the job runs is still started.
    std::shared_ptr<CoroutineChainItemRef> nextCoroutine = std::make_shared<CoroutineChainItemRef>();
    std::weak_ptr<CoroutineChainItem> parrentCoroutine;
};
