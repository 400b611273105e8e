// Tutorial_TypeText: a counted repeat that appends one character per repetition.
#include "tutorial/Tutorial_TypeText.h"

#include <memory>

#include "engine/data/EnumRegistry.h"
#include "engine/data/TypeRegistry.h"
#include "routines/CoroutineTemplate.h"

namespace Vendrel::UI {

// Play keeps the label's full text, cuts it with Characters, empties the label and starts a repeat
// with one round per character, each appending the next piece. Cutting by character rather than by
// byte keeps the label valid UTF-8 at every step when the source text is valid.
void Tutorial_TypeText::RegisterType(engine::TypeRegistry& r) {
    engine::EnumRegistry::Register<TimeType>(
        "TimeType", {{"TimeForEachChar", TimeType::TimeForEachChar}, {"FullTime", TimeType::FullTime}});
    r.Component<Tutorial_TypeText, TutorialItem>("Tutorial_TypeText")
        .Field("text", &Tutorial_TypeText::text)
        .Field("time", &Tutorial_TypeText::time)
        .Field("timeType", &Tutorial_TypeText::timeType)
        .Validate([](const Tutorial_TypeText& c, engine::FieldErrors& e) {
            if (!(c.time >= 0.0f)) e.Add("time", "must not be negative");
        });
}

std::vector<std::string> Tutorial_TypeText::Characters(const std::string& s) {
    std::vector<std::string> out;
    for (size_t i = 0; i < s.size();) {
        const auto lead = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the length: 0xC3 shifted right by 5 is 6, so two bytes. A
        // stray continuation byte counts as one.
        size_t n = lead < 0x80           ? 1
                   : (lead >> 5) == 0x6  ? 2
                   : (lead >> 4) == 0xE  ? 3
                   : (lead >> 3) == 0x1E ? 4
                                         : 1;
        // A sequence cut off by the end of the string is taken one byte at a time, so nothing is
        // read past the end.
        if (i + n > s.size()) n = 1;
        // A wrong continuation byte sets n to 1, which also ends this loop.
        for (size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) n = 1;
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

void Tutorial_TypeText::Play() {
    TutorialItem::Play();
    engine::Text* label = text.Get();
    if (!label) return;
    // A second Play() while the first still types would otherwise take the half-typed text.
    if (!haveFullText_) {
        fullText_ = label->GetText();
        haveFullText_ = true;
    }
    // Shared with the routine, which still needs the characters after Play has returned.
    auto chars = std::make_shared<std::vector<std::string>>(Characters(fullText_));
    label->SetText("");
    const int count = static_cast<int>(chars->size());
    // An empty text leaves nothing to type, and count is a divisor below.
    if (count == 0) return;
    // For example, 2 s of FullTime over 40 characters gives 0.05 s for each.
    const float every = timeType == TimeType::FullTime ? time / static_cast<float>(count) : time;
    engine::Ref<engine::Text> ref = label;
    CoroutineTemplate::RepeatCoroutine(this, count, every, [ref, chars](int i) {
        if (ref) ref->SetText(ref->GetText() + (*chars)[static_cast<size_t>(i)]);
    });
}

}  // namespace Vendrel::UI
