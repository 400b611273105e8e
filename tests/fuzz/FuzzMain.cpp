// libFuzzer entry point for the content loaders (built with -DSPELLPATH_FUZZ=ON and clang).
#include "fuzz/ContentFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzContentOnce(data, size);
    return 0;
}
