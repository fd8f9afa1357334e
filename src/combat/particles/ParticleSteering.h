#pragma once
// The vector maths the particle steering handlers share: directions, the angle between two
// vectors, turning one direction toward another by a bounded angle, and the Euler angles of a look
// rotation. Plain functions of values; nothing here allocates.

#include "engine/Math.h"

namespace Dovrelle::Emberline::Steering {

inline constexpr float MinDirection = 1e-5f;
// The turn rates are degrees per second; the turning maths works in radians.
inline constexpr float DegToRad = 0.017453292f;
inline constexpr float RadToDeg = 57.29578f;

float Dot(Engine::Vector3 a, Engine::Vector3 b);
// v normalised; the zero vector for a length of 1e-5 or less.
Engine::Vector3 Direction(Engine::Vector3 v);
// The angle in degrees between a and b; 0 when either is (nearly) nothing.
float AngleDegrees(Engine::Vector3 a, Engine::Vector3 b);
// The unit direction current turned toward target by at most maxRadians (target itself when it is
// that close). A zero current turns at once; a zero target keeps current. Directly opposite
// directions turn about the z axis, the plane the game is played in.
Engine::Vector3 RotateTowards(Engine::Vector3 current, Engine::Vector3 target, float maxRadians);
// The Euler angles in degrees, each in [0, 360), of the rotation that looks along forward with the
// world's up; zero for no direction.
Engine::Vector3 LookRotationEuler(Engine::Vector3 forward);

}  // namespace Dovrelle::Emberline::Steering
