// StageDemoForm: show resets the bar.
#include "ui/StageDemoForm.h"

#include "engine/data/TypeRegistry.h"

void StageDemoForm::RegisterType(engine::TypeRegistry& r) {
    r.Component<StageDemoForm, BaseForm>("StageDemoForm").Field("ProgressBar", &StageDemoForm::ProgressBar);
}

// Runs at each showing, so progress left from the last one does not appear again.
void StageDemoForm::ShowInternal() {
    if (ProgressBar) ProgressBar->Reset();
}
