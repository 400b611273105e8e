// ProgressBar: a filled image and a label: SetProgress(0.5f) fills half and reads "50 %" with
// the default format; SetProgress(current, count) fills current / count and formats current as
// {0} and count as {1}. It starts empty.
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/BaseForm.h"

namespace Vendrel::UI {

class ProgressBar : public BaseForm {
public:
    void Reset();
    void SetProgress(float progress);
    void SetProgress(int current, int count);

    static void RegisterType(engine::TypeRegistry& registry);

protected:
    void InitInternal() override;

private:
    engine::Ref<engine::Image> bar;
    engine::Ref<engine::Text> text;
    std::string format = "{0} %";
};

}  // namespace Vendrel::UI
