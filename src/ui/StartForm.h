// StartForm: a start form that briefly shows the level panel: Init activates the panel; Show
// writes the saved level into the label and hides the panel after `textShowTime` seconds.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "ui/BaseForm.h"

class StartForm : public BaseForm {
public:
    static void RegisterType(engine::TypeRegistry& registry);

protected:
    void InitInternal() override;
    void ShowInternal() override;

private:
    engine::Ref<engine::SceneObject> levelPanel;
    engine::Ref<engine::Text> levelText;
    float textShowTime = 1.5f;
};
