// A position, velocity or half-size in playfield pixels, single precision like everything the
// game moves. z rides along in every computation and is 0 for every object of the game.
#pragma once

struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vec3& operator+=(const Vec3& other) {
        x += other.x;
        y += other.y;
        z += other.z;
        return *this;
    }
    friend constexpr Vec3 operator+(Vec3 a, const Vec3& b) { return a += b; }
    friend constexpr bool operator==(const Vec3&, const Vec3&) = default;
};
