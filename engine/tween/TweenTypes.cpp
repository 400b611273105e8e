// TweenTypes: registers the tween area's enumerations and asset kinds for content files.
#include "engine/tween/TweenTypes.h"

#include "engine/data/EnumRegistry.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/CurveAsset.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenModes.h"

namespace engine {

// Ties the tween area's enumerators to the text names that content uses, then registers the curve
// asset. The three enumerations go to EnumRegistry through static calls and leave `r` untouched;
// only the asset registration at the end uses it. Each name is spelled exactly like its
// enumerator.
void RegisterTweenTypes(TypeRegistry& r) {
    // The table is written by hand, so an enumerator added to Ease has no name here until it gets
    // its own pair. The names are the content side of the pairing: respelling one changes what
    // content has to say.
    EnumRegistry::Register<Ease>("Ease",
                                 {{"Linear", Ease::Linear},           {"InSine", Ease::InSine},
                                  {"OutSine", Ease::OutSine},         {"InOutSine", Ease::InOutSine},
                                  {"InQuad", Ease::InQuad},           {"OutQuad", Ease::OutQuad},
                                  {"InOutQuad", Ease::InOutQuad},     {"InCubic", Ease::InCubic},
                                  {"OutCubic", Ease::OutCubic},       {"InOutCubic", Ease::InOutCubic},
                                  {"InQuart", Ease::InQuart},         {"OutQuart", Ease::OutQuart},
                                  {"InOutQuart", Ease::InOutQuart},   {"InQuint", Ease::InQuint},
                                  {"OutQuint", Ease::OutQuint},       {"InOutQuint", Ease::InOutQuint},
                                  {"InExpo", Ease::InExpo},           {"OutExpo", Ease::OutExpo},
                                  {"InOutExpo", Ease::InOutExpo},     {"InCirc", Ease::InCirc},
                                  {"OutCirc", Ease::OutCirc},         {"InOutCirc", Ease::InOutCirc},
                                  {"InBack", Ease::InBack},           {"OutBack", Ease::OutBack},
                                  {"InOutBack", Ease::InOutBack},     {"InElastic", Ease::InElastic},
                                  {"OutElastic", Ease::OutElastic},   {"InOutElastic", Ease::InOutElastic},
                                  {"InBounce", Ease::InBounce},       {"OutBounce", Ease::OutBounce},
                                  {"InOutBounce", Ease::InOutBounce}, {"Flash", Ease::Flash},
                                  {"InFlash", Ease::InFlash},         {"OutFlash", Ease::OutFlash},
                                  {"InOutFlash", Ease::InOutFlash}});
    // Pairs bind by name and not by position, so reordering LoopType still leaves "Yoyo" meaning
    // LoopType::Yoyo.
    EnumRegistry::Register<LoopType>(
        "LoopType",
        {{"Restart", LoopType::Restart}, {"Yoyo", LoopType::Yoyo}, {"Incremental", LoopType::Incremental}});
    EnumRegistry::Register<RotateMode>(
        "RotateMode", {{"Fast", RotateMode::Fast}, {"FastBeyond360", RotateMode::FastBeyond360}});
    // CurveAsset describes itself, so a change to its fields needs no edit here.
    CurveAsset::RegisterType(r);
}

}  // namespace engine
