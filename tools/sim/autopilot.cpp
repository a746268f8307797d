#include "sim/autopilot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "player/vantel_unit_base.h"
#include "stage/straight_bullet.h"

namespace {

// How far ahead the pilot looks, in frames.
constexpr int kHorizon = 28;
// Extra clearance the pilot keeps from every bullet, in pixels.
constexpr float kMargin = 3.0f;
// Where the pilot likes to stand: level with the boss, far enough to see its fans coming.
constexpr float kHomeX = 170.0f;
constexpr float kHomeY = 208.0f;

struct Point {
    float x;
    float y;
};

// One bullet's straight path.
struct Path {
    Point start;
    Point velocity;
    float reach;  // contact distance: bullet radius plus the margin
};

// A way to steer: a direction held for some frames, then standing still.
struct Plan {
    int dx;  // -1, 0, 1
    int dy;
    bool slow;
    int frames;
};

// Where the ship is after one frame of the plan's steering, as its own update computes it.
Point Step(Point p, const Plan& plan) {
    const bool diagonal = plan.dx != 0 && plan.dy != 0;
    const float speed = (diagonal ? 0.70710677f : 1.0f) * (plan.slow ? 1.5f : 3.5f);
    p.x = std::clamp(p.x + static_cast<float>(plan.dx) * speed, 16.0f, 624.0f);
    p.y = std::clamp(p.y + static_cast<float>(plan.dy) * speed, 16.0f, 400.0f);
    return p;
}

std::vector<Plan> MakePlans() {
    std::vector<Plan> plans;
    for (int frames : {1, 3, 6, 10, 16, kHorizon}) {
        for (bool slow : {false, true}) {
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    if (dx == 0 && dy == 0 && (slow || frames != kHorizon)) continue;
                    plans.push_back(Plan{dx, dy, slow, frames});
                }
            }
        }
    }
    return plans;
}

KeyState KeysFor(const Plan& plan) {
    KeyState keys;
    keys.left = plan.dx < 0;
    keys.right = plan.dx > 0;
    keys.up = plan.dy < 0;
    keys.down = plan.dy > 0;
    keys.shift = plan.slow;
    keys.keyZ = true;
    return keys;
}

}  // namespace

KeyState Autopilot::Decide(const GameWorld& world) {
    static const std::vector<Plan> plans = MakePlans();
    KeyState fire;
    fire.keyZ = true;

    const auto* ship = dynamic_cast<const vantel_unit_base*>(world.player.get());
    if (!ship || ship->GetState() != UnitState::Normal) return fire;

    const Point here{ship->position.x, ship->position.y};
    // Invulnerable for longer than the horizon: nothing can hurt, just take the post.
    const bool safe = ship->GetInvincibleTimer() > kHorizon + 1;

    // Only bullets that can come within reach during the horizon matter.
    std::vector<Path> paths;
    if (!safe) {
        for (const auto& bullet : world.bullets) {
            const auto* straight = dynamic_cast<const StraightBullet*>(bullet.get());
            if (!straight) continue;
            const Vec3 p = straight->GetPosition();
            const Vec3 v = straight->GetVelocity();
            const float reach = static_cast<float>(straight->GetRadius()) + kMargin;
            const float speed = std::hypot(v.x, v.y);
            const float range = (speed + 3.5f) * static_cast<float>(kHorizon + 1) + reach;
            if (std::hypot(p.x - here.x, p.y - here.y) > range) continue;
            paths.push_back(Path{{p.x, p.y}, {v.x, v.y}, reach});
        }
    }

    const Plan* best = nullptr;
    double bestScore = -std::numeric_limits<double>::infinity();
    for (const Plan& plan : plans) {
        Point p = here;
        int firstHit = kHorizon + 1;
        float clearance = std::numeric_limits<float>::infinity();
        for (int t = 1; t <= kHorizon && firstHit > kHorizon; ++t) {
            if (t <= plan.frames) p = Step(p, plan);
            for (const Path& path : paths) {
                const float bx = path.start.x + path.velocity.x * static_cast<float>(t);
                const float by = path.start.y + path.velocity.y * static_cast<float>(t);
                const float gap = std::hypot(bx - p.x, by - p.y) - path.reach;
                if (gap <= 0.0f) {
                    firstHit = t;
                    break;
                }
                // Near misses soon count more than near misses late.
                clearance = std::min(clearance, gap + 0.5f * static_cast<float>(t));
            }
        }
        double score = 0.0;
        if (firstHit <= kHorizon) score -= 1.0e6 * (kHorizon + 1 - firstHit);
        score -= 2.0 * std::abs(p.y - kHomeY) + 0.5 * std::abs(p.x - kHomeX);
        score += 4.0 * std::min(clearance, 24.0f);
        score -= plan.slow ? 0.5 : 0.0;
        if (score > bestScore) {
            bestScore = score;
            best = &plan;
        }
    }
    return best ? KeysFor(*best) : fire;
}
