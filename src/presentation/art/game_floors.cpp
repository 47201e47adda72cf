/*
 * Paints the ground textures pixel by pixel from repeatable pseudo-random numbers. An integer hash
 * feeds both the smooth, wrapping noise and the per-pixel grain; each painter mixes the two into a
 * colour. The marked floors reuse the asphalt and lay paint over it. The seeds are fixed, so a
 * floor comes out the same on each run.
 */
#include "presentation/art/game_floors.hpp"

#include <cmath>
#include <cstdint>

#include <glm/gtc/constants.hpp>

#include "platform/image/texture_library.hpp"

namespace {

constexpr int floor_size = 256;

std::uint32_t hash(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
    // Unsigned arithmetic wraps on overflow, which is well defined and part of the mixing.
    std::uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    // Folds the high bits into the low ones, which are the bits lattice() and grain() keep.
    return h ^ (h >> 16);
}

float lattice(int x, int y, int period, std::uint32_t seed) {
    // The second modulo handles negative cells: with a period of 8, -1 gives 7, and 8 gives 0.
    const auto px = static_cast<std::uint32_t>(((x % period) + period) % period);
    const auto py = static_cast<std::uint32_t>(((y % period) + period) % period);
    return static_cast<float>(hash(px, py, seed) & 0xffffu) / 65535.0f;
}

// Value noise that wraps every `period` cells, so the texture tiles.
float noise(float x, float y, int period, std::uint32_t seed) {
    const int x0 = static_cast<int>(std::floor(x));
    const int y0 = static_cast<int>(std::floor(y));
    const float fx = x - x0;
    const float fy = y - y0;
    // Smoothstep weights have zero slope at both ends of a cell, so the grid lines don't show as
    // creases.
    const float sx = fx * fx * (3.0f - 2.0f * fx);
    const float sy = fy * fy * (3.0f - 2.0f * fy);
    const float a = lattice(x0, y0, period, seed);
    const float b = lattice(x0 + 1, y0, period, seed);
    const float c = lattice(x0, y0 + 1, period, seed);
    const float d = lattice(x0 + 1, y0 + 1, period, seed);
    return glm::mix(glm::mix(a, b, sx), glm::mix(c, d, sx), sy);
}

// Octaves of noise in 0..1 over a texture of `size` pixels.
float fractal(int px, int py, int size, int base_cells, int octaves, std::uint32_t seed) {
    float sum = 0.0f;
    float amplitude = 0.5f;
    float total = 0.0f;
    int cells = base_cells;
    for (int o = 0; o < octaves; ++o) {
        // The last cell must end exactly at the texture's edge: 8 cells over 256 pixels is 1/32 of
        // a cell a pixel, so pixel 256 would be cell 8, which wraps to 0.
        const float scale = static_cast<float>(cells) / size;
        sum += amplitude * noise(px * scale, py * scale, cells, seed + o);
        total += amplitude;
        amplitude *= 0.5f;
        cells *= 2;
    }
    // Dividing by the weights used keeps the range at 0..1; four octaves add up to 0.9375.
    return sum / total;
}

// One independent value per pixel in 0..1, with no blending between neighbours.
float grain(int x, int y, std::uint32_t seed) {
    return static_cast<float>(
               hash(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), seed) & 0xffu) /
           255.0f;
}

engine::TextureImage asphalt() {
    return engine::TextureImage::painted(floor_size, floor_size, [](int x, int y) {
        const float n = fractal(x, y, floor_size, 8, 4, 11);
        const float g = grain(x, y, 12);
        float v = 0.2f + 0.1f * n + 0.07f * (g - 0.5f);
        // Grain has 256 levels, and only 252 to 255 pass, so about one pixel in 64 turns pale.
        if (g > 0.985f) v += 0.18f;  // pale stones in the tar
        return glm::vec4(v, v, v * 1.04f, 1.0f);
    });
}

engine::TextureImage concrete() {
    return engine::TextureImage::painted(floor_size, floor_size, [](int x, int y) {
        const float n = fractal(x, y, floor_size, 4, 5, 21);
        const float g = grain(x, y, 22);
        float v = 0.58f + 0.12f * (n - 0.5f) + 0.05f * (g - 0.5f);
        // Expansion joints across the middle, one slab per repeat; off the edges so the
        // noise meets itself there.
        const int mid = floor_size / 2;
        if (x == mid || x == mid - 1 || y == mid || y == mid - 1) v *= 0.62f;
        return glm::vec4(v, v * 0.99f, v * 0.96f, 1.0f);
    });
}

engine::TextureImage grass() {
    return engine::TextureImage::painted(floor_size, floor_size, [](int x, int y) {
        const float n = fractal(x, y, floor_size, 8, 4, 31);
        const float g = grain(x, y, 32);
        const float blade = 0.75f + 0.25f * g;
        const glm::vec3 dark(0.16f, 0.36f, 0.12f);
        const glm::vec3 light(0.32f, 0.55f, 0.2f);
        return glm::vec4(glm::mix(dark, light, n) * blade, 1.0f);
    });
}

engine::TextureImage sand() {
    return engine::TextureImage::painted(floor_size, floor_size, [](int x, int y) {
        // The noise shifts the ripples by up to 0.6 of a wave, which bends them. Eight whole waves
        // fit the tile, so they meet at its edge.
        const float n = fractal(x, y, floor_size, 4, 4, 41);
        // Wind ripples, periodic across the tile.
        const float ripple =
            0.5f + 0.5f * std::sin(glm::two_pi<float>() * (8.0f * y / floor_size + 0.6f * n));
        const float g = grain(x, y, 42);
        const float v = 0.82f + 0.08f * (n - 0.5f) + 0.05f * ripple + 0.05f * (g - 0.5f);
        return glm::vec4(v * 0.93f, v * 0.8f, v * 0.56f, 1.0f);
    });
}

// Asphalt with white paint on it, `paint_at` saying where; a repeat is 5 m of ground.
template <class F>
engine::TextureImage painted_asphalt(F&& paint_at) {
    // Painted once and then read per pixel, so the bare parts match the plain asphalt exactly.
    const engine::TextureImage base = asphalt();
    return engine::TextureImage::painted(floor_size, floor_size, [&](int x, int y) {
        const glm::vec4 tar = base.get(x, y);
        if (!paint_at(x, y)) return tar;
        // Worn paint lets some of the tar through.
        const float wear = 0.15f * fractal(x, y, floor_size, 16, 2, 51);
        // At most 15% of the tar shows through.
        return glm::mix(glm::vec4(0.92f, 0.92f, 0.88f, 1.0f), tar, wear);
    });
}

// Dashed lane lines a repeat apart, as on a training ground.
engine::TextureImage painted_lines() {
    // A stripe 8 pixels wide, about 16 cm, with dashes of 72 pixels (1.4 m) and gaps of 56 (1.1
    // m).
    return painted_asphalt([](int x, int y) { return x >= 124 && x < 132 && y % 128 < 72; });
}

// Rows of 2.5 m parking bays, each with its back line.
engine::TextureImage parking_bays() {
    return painted_asphalt([](int x, int y) {
        // 128 pixels are 2.5 m, so a tile holds two bays, each with 205 pixels (4 m) of side line.
        const bool side = x % 128 < 6 && y < 205;
        const bool back = y >= 199 && y < 205;
        return side || back;
    });
}

}  // namespace

void add_game_floors() {
    engine::TextureLibrary::add("asphalt", asphalt);
    engine::TextureLibrary::add("concrete", concrete);
    engine::TextureLibrary::add("grass", grass);
    engine::TextureLibrary::add("sand", sand);
    engine::TextureLibrary::add("painted_lines", painted_lines);
    engine::TextureLibrary::add("parking_bays", parking_bays);
}
