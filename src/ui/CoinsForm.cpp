// CoinsForm: the counter's subscription and text.
#include "ui/CoinsForm.h"

#include <string>

#include "engine/data/TypeRegistry.h"
#include "engine/ui/UiMethods.h"
#include "game/GameC.h"
#include "save/SLS.h"
#include "save/SaveLoadSystem.h"

// Binds a label to the saved coin count in two steps: Start() waits for the game's start-up event,
// and Init() then subscribes to the coin value and draws it.
void CoinsForm::RegisterType(engine::TypeRegistry& r) {
    r.Component<CoinsForm>("CoinsForm").Field("coinsCount", &CoinsForm::coinsCount);
    engine::UiMethods::Register<CoinsForm>("Show", &CoinsForm::Show);
}

void CoinsForm::Start() {
    if (GameC::Instance) GameC::Instance->OnInitComplite.Add(this, &CoinsForm::Init);
}

void CoinsForm::OnRemove() {
    if (GameC::Instance) GameC::Instance->OnInitComplite.Remove(this, &CoinsForm::Init);
    // Init() may not have run, and the save system may be gone before this form, so each link is
    // tested before unsubscribing.
    if (subscribed_ && SaveLoadSystem::Instance && SaveLoadSystem::Instance->Data())
        SaveLoadSystem::Instance->Data()->Game.Coins.OnValueChanged.Remove(this, &CoinsForm::SetConsCount);
}

void CoinsForm::Init() {
    subscribed_ = true;
    SLS::Data().Game.Coins.OnValueChanged.Add(this, &CoinsForm::SetConsCount);
    // Draws the present count at once, without waiting for the next change.
    SetConsCount(SLS::Data().Game.Coins.Value());
}

void CoinsForm::Show() {
    SetConsCount(SLS::Data().Game.Coins.Value());
}

void CoinsForm::SetConsCount(int count) {
    if (coinsCount) coinsCount->SetText(std::to_string(count));
}
