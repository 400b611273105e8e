// ContentFuzz: feeds one input to every content loader (as a scene, a template, an asset and a
// build list), to the preference store and to the saved record. Any input must give errors or a
// result, never a crash or a hang.
#pragma once

#include <cstddef>
#include <cstdint>

void FuzzContentOnce(const uint8_t* data, size_t size);
