// BaseForm: first-frame Init and the bindable Show and Hide.
#include "ui/BaseForm.h"

#include "engine/data/TypeRegistry.h"
#include "engine/ui/UiMethods.h"

// Start, Show and Hide route to the virtual hooks of the derived form, and Show runs Init itself
// if a caller opens the form before its first frame.
void BaseForm::RegisterType(engine::TypeRegistry& r) {
    r.Component<BaseForm>("BaseForm").Field("showOnStart", &BaseForm::showOnStart);
    engine::UiMethods::Register<BaseForm>("Init", &BaseForm::Init);
    engine::UiMethods::Register<BaseForm>("Show", &BaseForm::Show);
    engine::UiMethods::Register<BaseForm>("Hide", &BaseForm::Hide);
}

void BaseForm::Start() {
    Init();
    if (showOnStart) Show();
}

void BaseForm::Init() {
    // Set before the hook, so an InitInternal that calls Show does not enter Init again.
    initialized_ = true;
    InitInternal();
}

void BaseForm::Show() {
    if (!initialized_) Init();
    ShowInternal();
}

void BaseForm::Hide() {
    HideInternal();
}
