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

// Near misses count only up to this clearance, so a bullet further than its reach plus one
// pixel more than this can neither hit the ship nor change a plan's score.
constexpr float kClearanceCap = 24.0f;
constexpr float kFar = kClearanceCap + 1.0f;

// hypotf(x, y) to the bit, the way glibc computes it: the exact squares summed in double,
// rounded by the square root and then to float. Written out because C libraries differ in
// hypot's last bit, and the autopilot must choose the same keys on every platform.
float Distance(float x, float y) {
    const double squared = static_cast<double>(x) * static_cast<double>(x) +
                           static_cast<double>(y) * static_cast<double>(y);
    return static_cast<float>(std::sqrt(squared));
}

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
            const float speed = Distance(v.x, v.y);
            const float range = (speed + 3.5f) * static_cast<float>(kHorizon + 1) + reach;
            if (Distance(p.x - here.x, p.y - here.y) > range) continue;
            paths.push_back(Path{{p.x, p.y}, {v.x, v.y}, reach});
        }
    }

    // Every plan's ship positions, and the box they fill at each step.
    shipX_.clear();
    shipY_.clear();
    std::array<Point, kHorizon + 1> low, high;
    low.fill(here);
    high.fill(here);
    for (const Plan& plan : plans) {
        Point p = here;
        for (int t = 1; t <= kHorizon; ++t) {
            if (t <= plan.frames) p = Step(p, plan);
            shipX_.push_back(p.x);
            shipY_.push_back(p.y);
            low[t] = Point{std::min(low[t].x, p.x), std::min(low[t].y, p.y)};
            high[t] = Point{std::max(high[t].x, p.x), std::max(high[t].y, p.y)};
        }
    }
    // Where the bullets are at each step, worked out once rather than once per plan; a step
    // keeps only those that can come near enough to matter to some position in its box.
    bulletX_.clear();
    bulletY_.clear();
    reach_.clear();
    farSquared_.clear();
    stepStart_.assign(1, 0);
    for (int t = 1; t <= kHorizon; ++t) {
        for (const Path& path : paths) {
            const float bx = path.start.x + path.velocity.x * static_cast<float>(t);
            const float by = path.start.y + path.velocity.y * static_cast<float>(t);
            const float margin = path.reach + kFar + 1.0f;
            // Not a number fails this test, as it fails every hit test below.
            // cppcheck-suppress containerOutOfBounds ; t <= kHorizon, low has kHorizon + 1
            if (!(bx >= low[t].x - margin && bx <= high[t].x + margin && by >= low[t].y - margin &&
                  by <= high[t].y + margin)) {
                continue;
            }
            bulletX_.push_back(bx);
            bulletY_.push_back(by);
            reach_.push_back(path.reach);
            // Squared in float, so one pixel to spare for its rounding.
            farSquared_.push_back(margin * margin);
        }
        stepStart_.push_back(bulletX_.size());
    }

    const Plan* best = nullptr;
    double bestScore = -std::numeric_limits<double>::infinity();
    std::size_t planIndex = 0;
    for (const Plan& plan : plans) {
        const std::size_t ship = planIndex++ * kHorizon;
        Point p = here;
        int firstHit = kHorizon + 1;
        float clearance = std::numeric_limits<float>::infinity();
        for (int t = 1; t <= kHorizon && firstHit > kHorizon; ++t) {
            p = Point{shipX_[ship + static_cast<std::size_t>(t - 1)],
                      shipY_[ship + static_cast<std::size_t>(t - 1)]};
            const std::size_t begin = stepStart_[static_cast<std::size_t>(t - 1)];
            const std::size_t end = stepStart_[static_cast<std::size_t>(t)];
            // A quick look first: at most steps of most plans no bullet is near.
            int close = 0;
            for (std::size_t i = begin; i < end; ++i) {
                const float dx = bulletX_[i] - p.x;
                const float dy = bulletY_[i] - p.y;
                close |= dx * dx + dy * dy <= farSquared_[i] ? 1 : 0;
            }
            if (close == 0) continue;
            for (std::size_t i = begin; i < end; ++i) {
                const float dx = bulletX_[i] - p.x;
                const float dy = bulletY_[i] - p.y;
                // hypotf(dx, dy) to the bit: the exact squares summed in double, rounded by
                // the square root and then to float.
                const double squared = static_cast<double>(dx) * static_cast<double>(dx) +
                                       static_cast<double>(dy) * static_cast<double>(dy);
                const double far = static_cast<double>(reach_[i]) + kFar;
                if (squared > far * far) continue;  // beyond the cap: changes nothing
                const float gap = static_cast<float>(std::sqrt(squared)) - reach_[i];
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
        score += 4.0 * std::min(clearance, kClearanceCap);
        score -= plan.slow ? 0.5 : 0.0;
        if (score > bestScore) {
            bestScore = score;
            best = &plan;
        }
    }
    return best ? KeysFor(*best) : fire;
}

KeySource AutopilotKeys() {
    return
        [pilot = Autopilot{}](const GameWorld& world, int) mutable { return pilot.Decide(world); };
}
