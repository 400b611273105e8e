// Tutorial_TypeText: a label that types itself, one character at a time, either at a fixed
// delay per character or spread over a whole duration. The label's text in the editor is
// what gets typed; it is taken afresh at each Play().
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "tutorial/TutorialItem.h"

namespace Vendrel::UI {

class Tutorial_TypeText : public TutorialItem {
public:
    enum class TimeType : int32_t { TimeForEachChar = 0, FullTime = 1 };

    void Play() override;

    static void RegisterType(engine::TypeRegistry& registry);
    // The UTF-8 text cut into its characters (a broken byte counts as one character).
    static std::vector<std::string> Characters(const std::string& text);

    engine::Ref<engine::Text> text;
    float time = 0.05f;
    TimeType timeType = TimeType::TimeForEachChar;

private:
    // The whole text of the current run; Play() after a Play() types it again from the start.
    std::string fullText_;
    bool haveFullText_ = false;
};

}  // namespace Vendrel::UI
