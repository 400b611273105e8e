// EasingsHelper: maps a normalised progress to an eased one (sine in-out, bouncing out, elastic
// out). Stateless; single-precision arithmetic throughout, as the animations tuned with it
// expect.
#pragma once

enum class EaseType { easeNone = 0, easeInOutSine = 1, easeOutBounce = 2, easeOutElastic = 3 };

class EasingsHelper {
public:
    // The eased x; easeNone and any value outside the enumeration give x back.
    static float EaseValue(float x, EaseType ease);
    static float easeOutBounce(float x);
    static float easeOutElastic(float x);

private:
    static float easeInOutSine(float x);
};
