// UiTexture: ids and the shared white pixel.
#include "engine/ui/UiTexture.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<uint64_t> g_nextUiTextureId{1};
}

UiTexture::UiTexture() : id(g_nextUiTextureId.fetch_add(1)) {}

const UiTexture& UiTexture::White() {
    static const UiTexture white = [] {
        UiTexture t;
        t.Resize(1, 1);
        t.pixels = {255, 255, 255, 255};
        return t;
    }();
    return white;
}

}  // namespace engine
