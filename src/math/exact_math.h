// Sine and cosine that give the same bits on every platform: the C libraries the game is built
// with round sin and cos differently, and the game's frames must not depend on which one ran.
//
// Both return the double nearest the true value (correctly rounded) for every argument the game
// produces, and agree with glibc there; elsewhere they are accurate to far below an ulp, with
// only + - * / and exact bit operations, so every IEEE platform computes the same result.
// NaN and the infinities give a quiet NaN; sin keeps the sign of -0.0.
#pragma once

namespace math {

double exactSin(double x);
double exactCos(double x);

}  // namespace math
