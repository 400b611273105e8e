// EndLevelAfter: a timed level end.
#include "ui/EndLevelAfter.h"

#include "engine/data/TypeRegistry.h"
#include "game/GameC.h"
#include "routines/CoroutineTemplate.h"

void EndLevelAfter::RegisterType(engine::TypeRegistry& r) {
    r.Component<EndLevelAfter>("EndLevelAfter")
        .Field("seconds", &EndLevelAfter::seconds)
        .Field("playerWin", &EndLevelAfter::playerWin)
        .Validate([](const EndLevelAfter& c, engine::FieldErrors& e) {
            // Written as a negated `>=` so that NaN is refused along with negative values.
            if (!(c.seconds >= 0.0f)) e.Add("seconds", "must not be negative");
        });
}

void EndLevelAfter::Start() {
    // Copied to a local so that the callback holds the value itself and does not reach back into
    // this component when the wait ends.
    const bool win = playerWin;
    CoroutineTemplate::WaitAndDoCoroutine(this, seconds, [win] {
        // Checked when the wait is over, not when it starts, since the controller may have gone in
        // between.
        if (GameC::Instance) GameC::Instance->LevelEnd(win);
    });
}
