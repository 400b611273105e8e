// CoroutineItem: the handle of one timed job of the toolkit: the owner it runs on, the job (a
// resumable routine the item owns) and the engine's handle once started.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class CoroutineItem {
public:
    // Stores owner and routine; starts at once when `start` is set.
    CoroutineItem(engine::Component* owner, engine::Routine routine, bool start = true);
    // Copies owner and routine of another item; the copy is not started and has no handle.
    explicit CoroutineItem(const CoroutineItem& coroutineItem);
    CoroutineItem& operator=(const CoroutineItem&) = delete;
    virtual ~CoroutineItem() = default;

    // Runs the routine as a frame routine of the owner; its first step runs inside this call.
    // A second Start while the job still runs does nothing (with a warning): the item keeps the
    // running job's handle, so Stop still stops it. After the job has ended or been stopped,
    // Start runs it again from where it stands.
    virtual void Start();
    // Stops the frame routine, if it was started; no callback of the job runs.
    void Stop();
    const engine::RoutineHandle& Handle() const { return handle; }

protected:
    engine::Ref<engine::Component> owner;
    engine::RoutineHandle handle;
    engine::Routine routine;
};

using CoroutineItemRef = std::shared_ptr<CoroutineItem>;
