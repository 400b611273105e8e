// StageProgress: a strip of stage marks. Reset() makes every stage inactive and the first one
// in progress; EndStage(n), n counted from 1, marks stage n done and the next one in progress.
// Ending the last stage marks it done and nothing more; numbers outside the strip are ignored.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/data/FieldCodec.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "ui/BaseForm.h"

class StageProgress : public BaseForm {
public:
    class Stage {
    public:
        engine::Ref<engine::Image> image;
        std::shared_ptr<engine::Sprite> inactiveSprite;
        std::shared_ptr<engine::Sprite> inProgressSprite;
        std::shared_ptr<engine::Sprite> doneSprite;

        void Inactive() { Set(inactiveSprite); }
        void InProgress() { Set(inProgressSprite); }
        void Done() { Set(doneSprite); }

    private:
        void Set(const std::shared_ptr<engine::Sprite>& sprite) {
            if (image) image->sprite = sprite;
        }
    };

    void Reset();
    void EndStage(int stage);
    const std::vector<Stage>& Stages() const { return stages; }

    static void RegisterType(engine::TypeRegistry& registry);

protected:
    void InitInternal() override;

private:
    void EndStageFrom(float stage);

    std::vector<Stage> stages;
};

namespace engine {
// A stage entry in content: {"image": path, "inactiveSprite": asset, "inProgressSprite": asset,
// "doneSprite": asset}.
template <>
struct FieldCodec<StageProgress::Stage> {
    static bool Read(const Json& j, StageProgress::Stage& out, ReadContext& ctx, std::string& error);
};
}  // namespace engine
