// StageProgress: stage marks and their content entries.
#include "ui/StageProgress.h"

#include <cmath>

#include "engine/data/TypeRegistry.h"
#include "engine/ui/UiMethods.h"

namespace engine {
// Reads the keys in whatever order they come and stops at the first error, when `out` may already
// be partly filled. A key that is absent is no error and leaves its member as it was, but an
// unknown one is refused, so a misspelt name cannot pass unnoticed.
bool FieldCodec<StageProgress::Stage>::Read(const Json& j, StageProgress::Stage& out, ReadContext& ctx,
                                            std::string& error) {
    if (!j.is_object())
        return (error = "expected a stage {image, inactiveSprite, inProgressSprite, doneSprite}", false);
    for (const auto& [key, value] : j.items()) {
        bool ok = true;
        if (key == "image")
            ok = FieldCodec<Ref<Image>>::Read(value, out.image, ctx, error);
        else if (key == "inactiveSprite")
            ok = FieldCodec<std::shared_ptr<Sprite>>::Read(value, out.inactiveSprite, ctx, error);
        else if (key == "inProgressSprite")
            ok = FieldCodec<std::shared_ptr<Sprite>>::Read(value, out.inProgressSprite, ctx, error);
        else if (key == "doneSprite")
            ok = FieldCodec<std::shared_ptr<Sprite>>::Read(value, out.doneSprite, ctx, error);
        else
            return (error = "unknown stage key \"" + key +
                            "\" (image, inactiveSprite, inProgressSprite, doneSprite)",
                    false);
        // Puts the key in front of the inner message, so the reader learns which part of the stage
        // failed.
        if (!ok) return (error = key + ": " + error, false);
    }
    return true;
}
}  // namespace engine

void StageProgress::RegisterType(engine::TypeRegistry& r) {
    r.Component<StageProgress, BaseForm>("StageProgress")
        .Field("stages", &StageProgress::stages)
        .Validate([](const StageProgress& s, engine::FieldErrors& e) {
            if (s.stages.empty()) e.Add("stages", "needs at least one stage");
        });
    engine::UiMethods::Register<StageProgress>("Reset", &StageProgress::Reset);
    // The name "EndStage" leads to the float version, which checks and rounds before it calls the
    // real EndStage.
    engine::UiMethods::Register<StageProgress>("EndStage", &StageProgress::EndStageFrom);
}

void StageProgress::InitInternal() {
    Reset();
}

// All stages are cleared first and the first one is then marked; the other way round, the loop
// would wipe that mark.
void StageProgress::Reset() {
    for (auto& s : stages) s.Inactive();
    if (!stages.empty()) stages.front().InProgress();
}

// Stages count from 1 and the list from 0, so `stage - 1` is the one that ends and `stage` is the
// one after it. With three stages, EndStage(2) marks the second done and the third in progress,
// while EndStage(3) has no next one to start. Numbers outside 1 to the size are ignored, and
// earlier stages are not touched.
void StageProgress::EndStage(int stage) {
    if (stage < 1 || stage > static_cast<int>(stages.size())) return;
    stages[static_cast<size_t>(stage - 1)].Done();
    if (stage < static_cast<int>(stages.size())) stages[static_cast<size_t>(stage)].InProgress();
}

// Rounds instead of cutting off, so 1.9999 ends stage 2, not stage 1. NaN and infinity are
// ignored, and the size limit keeps the conversion to int in range; what is still too high or too
// low is dropped by EndStage.
void StageProgress::EndStageFrom(float stage) {
    if (std::isfinite(stage) && std::fabs(stage) < 1e6f) EndStage(static_cast<int>(std::lround(stage)));
}
