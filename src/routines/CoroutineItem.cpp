// CoroutineItem: starting and stopping one job.
#include "routines/CoroutineItem.h"

#include "engine/core/Log.h"

CoroutineItem::CoroutineItem(engine::Component* owner_, engine::Routine routine_, bool start)
    : owner(owner_), routine(std::move(routine_)) {
    if (start) CoroutineItem::Start();
}

CoroutineItem::CoroutineItem(const CoroutineItem& other) : owner(other.owner), routine(other.routine) {}

void CoroutineItem::Start() {
    engine::Component* o = owner.Get();
    if (!o) {
        engine::Log::Error("CoroutineItem: the owner of the routine is gone; the job was not started");
        return;
    }
    if (handle.IsRunning()) {
        // A routine runs once at a time; the running one keeps its handle so Stop still reaches it.
        engine::Log::Warning("CoroutineItem: Start on a job that is still running does nothing", o);
        return;
    }
    handle = o->StartRoutine(routine);
}

void CoroutineItem::Stop() {
    if (handle.IsEmpty()) return;
    if (engine::Component* o = owner.Get()) o->StopRoutine(handle);
}
