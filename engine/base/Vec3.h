/*
 * Plain float holders with exact equality and no arithmetic; a NaN component makes a value unequal
 * even to itself.
 */
#pragma once
// 3- and 4-component vectors, for vertex positions and shader uniforms.

namespace engine {

struct Vec3 {
    float x = 0.f, y = 0.f, z = 0.f;
    constexpr Vec3() = default;
    constexpr Vec3(float ax, float ay, float az) : x(ax), y(ay), z(az) {}
    constexpr bool operator==(const Vec3& o) const { return x == o.x && y == o.y && z == o.z; }
};

struct Vec4 {
    // w starts at 0, so a position that needs w = 1 must pass it.
    float x = 0.f, y = 0.f, z = 0.f, w = 0.f;
    constexpr Vec4() = default;
    constexpr Vec4(float ax, float ay, float az, float aw) : x(ax), y(ay), z(az), w(aw) {}
    constexpr bool operator==(const Vec4& o) const
    {
        return x == o.x && y == o.y && z == o.z && w == o.w;
    }
};

} // namespace engine
