// Sine and cosine that give the same bits on every platform: the C libraries the game is built
// with round sin and cos differently, and the game's frames must not depend on which one ran.
//
// Both return the double nearest the true value (correctly rounded) for every argument the game
// produces, and agree with glibc there; elsewhere they are accurate to far below an ulp, with
// only + - * / and exact bit operations, so every IEEE platform computes the same result.
// NaN and the infinities give a quiet NaN; sin keeps the sign of -0.0.
#pragma once

namespace math {

// π as the game writes its angles, degrees * kGamePi / 180: these eight digits, not a more
// precise π, since every angle's bits (and so every frame) follow from them.
inline constexpr double kGamePi = 3.1415926;
// A quarter turn as the game writes it (the same bits as kGamePi / 2).
inline constexpr double kGameHalfPi = 1.5707963;

double exactSin(double x);
double exactCos(double x);

}  // namespace math
