// StageDemoForm: a demo form whose showing resets its progress bar.
#pragma once

#include "engine/core/Ref.h"
#include "ui/BaseForm.h"
#include "ui/ProgressBar.h"

class StageDemoForm : public BaseForm {
public:
    static void RegisterType(engine::TypeRegistry& registry);

protected:
    void ShowInternal() override;

private:
    engine::Ref<Vendrel::UI::ProgressBar> ProgressBar;
};
