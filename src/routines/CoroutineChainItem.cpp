// CoroutineChainItem: the chain step and linking.
#include "routines/CoroutineChainItem.h"

#include "engine/core/Log.h"

CoroutineChainItem::CoroutineChainItem(engine::Component* owner_, engine::Routine routine_, bool head)
    : CoroutineItem(owner_, std::move(routine_), false) {
    if (head) CoroutineChainItem::Start();
}

CoroutineChainItem::CoroutineChainItem(const CoroutineItem& coroutineItem) : CoroutineItem(coroutineItem) {}

void CoroutineChainItem::Start() {
    engine::Component* o = owner.Get();
    if (!o) {
        engine::Log::Error("CoroutineChainItem: the owner of the routine is gone; the chain was not started");
        return;
    }
    handle = o->StartRoutine(Enumerator());
}

engine::Routine CoroutineChainItem::Enumerator() {
    // The step keeps what it needs by value: the item itself may be dropped while it runs.
    return [](engine::Ref<engine::Component> jobOwner, engine::Routine job,
              std::shared_ptr<CoroutineChainItemRef> next) -> engine::Routine {
        engine::Component* o = jobOwner.Get();
        if (!o) co_return;
        engine::RoutineHandle running = o->StartRoutine(job);
        // A job that could not start (it runs elsewhere already) never ends here: the chain
        // stops rather than starting what follows early.
        if (running.IsEmpty()) co_return;
        co_await running;
        if (CoroutineChainItemRef n = *next) n->Start();
    }(owner, routine, nextCoroutine);
}

CoroutineChainItemRef CoroutineChainItem::Then(const CoroutineItemRef& next) {
    if (!next) {
        engine::Log::Error("CoroutineChainItem.Then: no item to link; the chain is left as it was");
        return {};
    }
    next->Stop();
    auto linked = std::make_shared<CoroutineChainItem>(*next);
    *nextCoroutine = linked;
    linked->Inherit(weak_from_this());
    return linked;
}
