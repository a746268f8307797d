// The state hash that replays keep, on the game's own kinds: a change in any field of theirs
// changes it, and the same world always hashes alike.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "player/vantel_shot.h"
#include "player/vantel_unit_base.h"
#include "replay/world_state.h"
#include "shell/palette.h"
#include "stage/straight_bullet.h"
#include "stage/ultra_boss.h"
#include "stage/ultra_boss_helper0.h"
#include "stage/ultra_boss_helper1.h"
#include "stage/ultra_stage.h"
#include "support/headless_game.h"
#include "support/plain_enemy.h"

namespace {

// A ship whose counters the tests set directly.
class OpenShip : public vantel_unit_base {
public:
    using vantel_unit_base::explosionTimer;
    using vantel_unit_base::fireCooldown;
    using vantel_unit_base::invincibleTimer;
    using vantel_unit_base::lives;
    using vantel_unit_base::state;
};

// Tests reach into the world through the pointers below, change one thing, and compare hashes.
// Calling Build again gives them a fresh world that starts out the same.
class StateHashTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        // The override replaces the base class's SetUp, so that has to be called by hand, before
        // Build uses what it prepares.
        WorldTest::SetUp();
        Build();
    }

    // A world with one of everything the hash walks.
    void Build() {
        auto ownShip = std::make_unique<OpenShip>();
        // The fixed seed makes each Build start from the same random state, without which two
        // worlds could not be expected to hash alike.
        auto ownStage = std::make_unique<UltraStage>(1u);
        ship = ownShip.get();
        stage = ownStage.get();
        MakeWorld(std::move(ownShip), std::move(ownStage));
        // The boss is handed the stage and the address of its random generator, so the stage must
        // be made before it.
        boss = Add(std::make_unique<UltraBoss>(stage, -1, &stage->random));
        helper0 = Add(std::make_unique<UltraBossHelper0>(Vec3{400.0f, 200.0f, 0.0f}, true));
        helper1 = Add(std::make_unique<UltraBossHelper1>(std::uint8_t{0}));
        plain = Add(std::make_unique<testing_support::PlainEnemy>(Vec3{500.0f, 100.0f, 0.0f}, 3));
        auto ownShot =
            std::make_unique<VantelShot>(Vec3{100.0f, 200.0f, 0.0f}, Vec3{8.0f, 0.0f, 0.0f});
        // Taken before the move, which leaves `ownShot` null.
        shot = ownShot.get();
        gameWorld->shots.push_back(std::move(ownShot));
        bullet = AddBullet();
    }

    template <typename Enemy>
    Enemy* Add(std::unique_ptr<Enemy> enemy) {
        // Returns the enemy as its own type, so that tests can reach fields its base class lacks.
        // The world becomes the owner.
        Enemy* added = enemy.get();
        gameWorld->AddEnemy(std::move(enemy));
        return added;
    }
    // Makes the same bullet on each call and leaves `bullet` alone; Build is what stores the
    // pointer. The change that adds one more therefore shows that a second, equal bullet also
    // counts in the hash.
    StraightBullet* AddBullet() {
        auto made = std::make_unique<StraightBullet>(
            StraightBullet::Launch{.position = Vec3{300.0f, 150.0f, 0.0f},
                                   .colour = palette[PaletteIndex::Red],
                                   .radius = 4,
                                   .aimAtPlayer = false,
                                   .fieldMargin = 16.0,
                                   .speed = 2.0,
                                   .angleOffset = 0.0});
        StraightBullet* added = made.get();
        gameWorld->AddBullet(std::move(made));
        return added;
    }

    // None of these owns what it points to; the world does. Each Build sets them all again, so a
    // copy taken before it does not point into the new world.
    OpenShip* ship = nullptr;
    UltraStage* stage = nullptr;
    UltraBoss* boss = nullptr;
    UltraBossHelper0* helper0 = nullptr;
    UltraBossHelper1* helper1 = nullptr;
    EnemyBase* plain = nullptr;
    VantelShot* shot = nullptr;
    StraightBullet* bullet = nullptr;
};

TEST_F(StateHashTest, TheSameWorldHashesAlike) {
    const std::uint64_t first = WorldStateHash(*gameWorld);
    // Hashing twice shows that taking the hash does not alter the world. Building again makes new
    // objects, so nothing that depends on their addresses may enter the hash.
    EXPECT_EQ(WorldStateHash(*gameWorld), first);
    Build();
    EXPECT_EQ(WorldStateHash(*gameWorld), first);
}

TEST_F(StateHashTest, EachChangedFieldChangesTheHash) {
    struct Change {
        const char* what;
        std::function<void()> make;
    };
    // The lambdas capture the fixture, not the pointers' values, so each reads the pointers after
    // Build has set them. A new entry must leave a value other than the one Build gives, or the
    // hash rightly stays the same. Entries that call Update show that something in the object
    // counts, not which field.
    const Change changes[] = {
        {"the ship's x", [&] { ship->position.x += 1.0f; }},
        {"the ship's y", [&] { ship->position.y += 1.0f; }},
        {"the ship's x and y change places",
         [&] {
             // Catches a hash that mixes in the values without regard to their order. The new Vec3
             // is complete before it is assigned, so neither coordinate is overwritten too early.
             ship->position = Vec3{ship->position.y, ship->position.x, 0.0f};
         }},
        {"the ship's state", [&] { ship->state = UnitState::Normal; }},
        {"the ships in stock", [&] { --ship->lives; }},
        {"the invulnerability", [&] { ship->invincibleTimer = 5; }},
        {"the fire cooldown", [&] { ship->fireCooldown = 3; }},
        {"the explosion", [&] { ship->explosionTimer = 7; }},
        {"a frame of the stage", [&] { stage->Update(); }},
        {"the stage finished", [&] { stage->Finish(); }},
        {"the end-of-game count", [&] { gameWorld->finishTimer = 0; }},
        {"the boss's place", [&] { boss->position.y += 1.0f; }},
        {"the boss's hit points", [&] { --boss->hitPoints; }},
        {"a frame of the boss", [&] { boss->Update(); }},
        {"a helper's place", [&] { helper0->position.x += 1.0f; }},
        {"a frame of the swinging helper", [&] { helper1->Update(); }},
        {"another enemy's place", [&] { plain->position.y += 1.0f; }},
        {"a shot's flight", [&] { shot->Update(); }},
        {"a shot fewer", [&] { gameWorld->shots.clear(); }},
        {"a bullet's flight", [&] { bullet->Update(); }},
        {"one more bullet", [&] { AddBullet(); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        // A fresh world for each entry, so that a change which goes unnoticed cannot hide behind
        // an earlier one.
        Build();
        const std::uint64_t hash = WorldStateHash(*gameWorld);
        const std::string json = WorldStateJson(*gameWorld);
        change.make();
        EXPECT_NE(WorldStateHash(*gameWorld), hash);
        // The trace walks the same fields, so that a difference can be looked into.
        EXPECT_NE(WorldStateJson(*gameWorld), json);
    }
}

}  // namespace
