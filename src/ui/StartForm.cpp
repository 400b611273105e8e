// StartForm: the level panel shown for a moment.
#include "ui/StartForm.h"

#include <string>

#include "engine/data/TypeRegistry.h"
#include "routines/CoroutineTemplate.h"
#include "save/SLS.h"
#include "util/Extensions.h"

// Puts the saved level number on a panel and takes the panel away after a delay. InitInternal only
// turns the panel on; ShowInternal fills the label, turns the panel on again and starts the timer.
void StartForm::RegisterType(engine::TypeRegistry& r) {
    r.Component<StartForm, BaseForm>("StartForm")
        .Field("levelPanel", &StartForm::levelPanel)
        .Field("levelText", &StartForm::levelText)
        .Field("textShowTime", &StartForm::textShowTime)
        .Validate([](const StartForm& f, engine::FieldErrors& e) {
            // The negated comparison also rejects NaN.
            if (!(f.textShowTime >= 0.0f)) e.Add("textShowTime", "must not be negative");
        });
}

void StartForm::InitInternal() {
    if (levelPanel) Extensions::SetActive(*levelPanel);
}

void StartForm::ShowInternal() {
    if (levelText) levelText->SetText(std::to_string(SLS::Data().Game.Level.Value()));
    if (levelPanel) Extensions::SetActive(*levelPanel);
    // The callback holds its own reference, not the member, and tests it again when the delay
    // ends.
    engine::Ref<engine::SceneObject> panel = levelPanel;
    CoroutineTemplate::WaitAndDoCoroutine(this, textShowTime, [panel] {
        if (panel) Extensions::SetInactive(*panel);
    });
}
