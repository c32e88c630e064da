#pragma once
// The angle constants every module converting degrees (the editors' unit) to radians needs,
// written once so all of them turn by the same float.

namespace engine {

constexpr float kPi = 3.14159265358979f;
constexpr float kTwoPi = kPi * 2.f;
constexpr float kDegToRad = kPi / 180.f;
constexpr float kRadToDeg = 180.f / kPi;

} // namespace engine
