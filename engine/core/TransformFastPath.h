// TransformFastPath: the step a root takes again in its own space, decided by one compare of
// four lanes and taken by one add of four lanes. SSE2 where the target has it; elsewhere (ARM,
// WebAssembly, or a build with SPELLPATH_SCALAR) the same in scalars, bit for bit. Private to
// the engine's sources: only Transform.cpp includes it.
#pragma once

#include <cstdint>
#include <cstring>

#include "engine/math/Space.h"

// The code checks SPELLPATH_SIMD_SSE2, never __SSE2__, so that a scalar build on x86-64 runs
// the branch that the other targets compile.
#if defined(__SSE2__) && !defined(SPELLPATH_SCALAR)
#define SPELLPATH_SIMD_SSE2 1
#include <emmintrin.h>
#endif

namespace engine {

// `Lanes` is a 16-byte, 16-byte aligned record of a Vec3 `v` and a 32-bit word `w`. If `step`
// and `flags` are bit for bit `kept.v` and `kept.w`, adds `turned` to `position` (all four
// lanes: the fourth of both is zero) and returns true; otherwise changes nothing.
template <class Lanes>
inline bool AddKeptStep(const Vec3& step, uint32_t flags, const Lanes& kept, Lanes& position,
                        const Lanes& turned) {
    static_assert(sizeof(Lanes) == 16 && alignof(Lanes) == 16, "the fast path reads four aligned lanes");
#if defined(SPELLPATH_SIMD_SSE2)
    // x and y in one load, then z and the flags.
    const __m128 xy = _mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(&step)));
    const __m128 zFlags =
        _mm_unpacklo_ps(_mm_load_ss(&step.z), _mm_castsi128_ps(_mm_cvtsi32_si128(static_cast<int>(flags))));
    const __m128i want = _mm_castps_si128(_mm_movelh_ps(xy, zFlags));
    const __m128i have = _mm_load_si128(reinterpret_cast<const __m128i*>(&kept));
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(want, have)) != 0xFFFF) return false;
    float* to = reinterpret_cast<float*>(&position);
    _mm_store_ps(to, _mm_add_ps(_mm_load_ps(to), _mm_load_ps(reinterpret_cast<const float*>(&turned))));
#else
    if (kept.w != flags || std::memcmp(&step, &kept.v, sizeof(Vec3)) != 0) return false;
    position.v += turned.v;
#endif
    return true;
}

}  // namespace engine
