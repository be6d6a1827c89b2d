// The least a core built as the painter's core is can give the page at its start: a black
// 512x384 picture to put on its canvas.
#include <emscripten.h>

#include <cstdint>
#include <vector>

extern "C" EMSCRIPTEN_KEEPALIVE const std::uint32_t* runtime_floor_picture() {
  static const std::vector<std::uint32_t> pixels(512 * 384, 0xff000000);
  return pixels.data();
}
