/*
 * Defines three plain colour value types that convert towards more detail: Color3B gains an alpha
 * to become Color4B, and either becomes Color4F by dividing bytes by 255. Defaults are opaque
 * white, and the named constants are defined after the types.
 */
#pragma once
// Colours: bytes (Color3B, Color4B) for nodes and vertices, floats (Color4F) for GL clears.

#include <cstdint>

namespace engine {

struct Color4B;
struct Color4F;

struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr Color3B() = default;
    constexpr Color3B(uint8_t ar, uint8_t ag, uint8_t ab) : r(ar), g(ag), b(ab) {}
    constexpr bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
    constexpr bool operator!=(const Color3B& o) const { return !(*this == o); }

    // Only declared here, because a class is still incomplete inside its own body and can't hold a
    // constexpr object of its own type. The definitions at the end of the header are inline, so
    // including it in several sources doesn't define them twice.
    static const Color3B WHITE, BLACK, RED, GREEN, BLUE, YELLOW, GRAY;
};

struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr Color4B() = default;
    constexpr Color4B(uint8_t ar, uint8_t ag, uint8_t ab, uint8_t aa) : r(ar), g(ag), b(ab), a(aa) {}
    // There is no conversion from Color3B without an alpha, so the caller has to choose the
    // opacity.
    constexpr Color4B(const Color3B& c, uint8_t aa) : r(c.r), g(c.g), b(c.b), a(aa) {}
    constexpr bool operator==(const Color4B& o) const
    {
        return r == o.r && g == o.g && b == o.b && a == o.a;
    }
    constexpr bool operator!=(const Color4B& o) const { return !(*this == o); }

    static const Color4B WHITE, BLACK, RED, GREEN, BLUE, TRANSPARENT_BLACK;
};

struct Color4F {
    float r = 1.f, g = 1.f, b = 1.f, a = 1.f;
    constexpr Color4F() = default;
    constexpr Color4F(float ar, float ag, float ab, float aa) : r(ar), g(ag), b(ab), a(aa) {}
    // Not explicit, so a Color4B can be passed where a Color4F is expected. Byte 255 maps to
    // exactly 1 and 128 to about 0.502.
    constexpr Color4F(const Color4B& c)
        : r(c.r / 255.f), g(c.g / 255.f), b(c.b / 255.f), a(c.a / 255.f) {}
    constexpr Color4F(const Color3B& c, float aa) : r(c.r / 255.f), g(c.g / 255.f), b(c.b / 255.f), a(aa) {}
    // Compares floats exactly, so a computed colour may differ from a constant it looks equal to.
    constexpr bool operator==(const Color4F& o) const
    {
        return r == o.r && g == o.g && b == o.b && a == o.a;
    }

    static const Color4F WHITE, BLACK, TRANSPARENT_BLACK;
};

inline constexpr Color3B Color3B::WHITE{255, 255, 255};
inline constexpr Color3B Color3B::BLACK{0, 0, 0};
inline constexpr Color3B Color3B::RED{255, 0, 0};
inline constexpr Color3B Color3B::GREEN{0, 255, 0};
inline constexpr Color3B Color3B::BLUE{0, 0, 255};
inline constexpr Color3B Color3B::YELLOW{255, 255, 0};
inline constexpr Color3B Color3B::GRAY{166, 166, 166};
inline constexpr Color4B Color4B::WHITE{255, 255, 255, 255};
inline constexpr Color4B Color4B::BLACK{0, 0, 0, 255};
inline constexpr Color4B Color4B::RED{255, 0, 0, 255};
inline constexpr Color4B Color4B::GREEN{0, 255, 0, 255};
inline constexpr Color4B Color4B::BLUE{0, 0, 255, 255};
// Alpha is zero here, unlike BLACK, which is opaque.
inline constexpr Color4B Color4B::TRANSPARENT_BLACK{0, 0, 0, 0};
inline constexpr Color4F Color4F::WHITE{1.f, 1.f, 1.f, 1.f};
inline constexpr Color4F Color4F::BLACK{0.f, 0.f, 0.f, 1.f};
inline constexpr Color4F Color4F::TRANSPARENT_BLACK{0.f, 0.f, 0.f, 0.f};

} // namespace engine
