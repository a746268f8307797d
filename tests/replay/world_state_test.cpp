// The world's state as the objects describe it: each in its place in the trace's line, and every
// field they write counted in the replay's hash.
#include "replay/world_state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "support/headless_game.h"

namespace {

// Objects of no kind of the game, each writing one field the test can change.
class Enemy final : public EnemyBase {
public:
    // Both enemies start at the same place with the same 7 hit points, which come back as "hp":7
    // in the expected lines, so only the tag tells one from the other.
    Enemy(int tag, bool boss) : EnemyBase(Vec3{1.5f, 2.0f, 0.0f}, 7), tag(tag), boss_(boss) {}
    void Describe(StateSink& sink) const override {
        // The calls set the order in the line, and Position stands for two fields: tag 2 gives
        // {"tag":2,"x":1.5,"y":2,"hp":7}, with no z.
        sink.Field("tag", tag);
        sink.Position(position);
        sink.Field("hp", hitPoints);
    }
    bool IsBoss() const override { return boss_; }
    int tag;

private:
    bool boss_;
};

class Shot final : public UnitShotBase {
public:
    bool Update() override { return false; }
    void Draw() override {}
    void HitEnemy(EnemyBase&) override {}
    void Describe(StateSink& sink) const override {
        // Item writes a value without a name, so a shot becomes an array, [3,false], and a reader
        // knows its values by their order alone.
        sink.Item(x);
        sink.Item(hit);
    }
    float x = 3.0f;
    bool hit = false;
};

class Bullet final : public BulletBase {
public:
    bool Update() override { return false; }
    void Draw() override {}
    void HitPlayer(GameWorld&) override {}
    void Describe(StateSink& sink) const override {
        // One Item of a Vec3 fills two places, x and y, so the colour comes third:
        // [-0.5,0.25,"red"].
        sink.Item(velocity);
        sink.Item(colour);
    }
    Vec3 velocity{-0.5f, 0.25f, 0.0f};
    std::string colour = "red";
};

class WorldStateTest : public testing_support::WorldTest {
protected:
    // A plain unit and stage, a helper, the boss behind it, a shot and a bullet.
    void SetUp() override {
        WorldTest::SetUp();
        Build();
    }
    // Sets all four pointers anew on each call, so a test may call it again to start from
    // unchanged objects. Pointers copied from an earlier call must not be used afterwards.
    void Build() {
        MakeWorld().player->position = Vec3{10.0f, 20.0f, 0.0f};
        helper = Add(std::make_unique<Enemy>(1, false));
        boss = Add(std::make_unique<Enemy>(2, true));
        shot = new Shot;
        gameWorld->shots.emplace_back(shot);
        bullet = new Bullet;
        gameWorld->bullets.emplace_back(bullet);
    }
    Enemy* Add(std::unique_ptr<Enemy> enemy) {
        // The address is taken before the move, as a moved-from unique_ptr is null.
        Enemy* kept = enemy.get();
        gameWorld->AddEnemy(std::move(enemy));
        return kept;
    }

    Enemy* helper = nullptr;
    Enemy* boss = nullptr;
    Shot* shot = nullptr;  // owned by the world, as the rest
    Bullet* bullet = nullptr;
};

// The boss is added second yet comes out under its own key, not among the helpers. The whole
// string is compared, so a change in key order or number format fails here too.
TEST_F(WorldStateTest, EachObjectWritesItsOwnFieldsInItsPlace) {
    EXPECT_EQ(WorldStateJson(*gameWorld),
              "\"player\":{\"x\":10,\"y\":20},\"stage\":{},\"finish\":-1,"
              "\"boss\":{\"tag\":2,\"x\":1.5,\"y\":2,\"hp\":7},"
              "\"helpers\":[{\"tag\":1,\"x\":1.5,\"y\":2,\"hp\":7}],"
              "\"shots\":[[3,false]],\"bullets\":[[-0.5,0.25,\"red\"]]");
}

TEST_F(WorldStateTest, WithoutABossEveryEnemyIsAHelperAndTheBossIsNull) {
    // The removal destroys the boss, so the member boss dangles from here on and must not be
    // followed.
    gameWorld->enemies.remove_if([this](const auto& enemy) { return enemy.get() == boss; });
    gameWorld->enemies.emplace_back(std::make_unique<Enemy>(3, false));
    EXPECT_EQ(WorldStateJson(*gameWorld),
              "\"player\":{\"x\":10,\"y\":20},\"stage\":{},\"finish\":-1,\"boss\":null,"
              "\"helpers\":[{\"tag\":1,\"x\":1.5,\"y\":2,\"hp\":7},"
              "{\"tag\":3,\"x\":1.5,\"y\":2,\"hp\":7}],"
              "\"shots\":[[3,false]],\"bullets\":[[-0.5,0.25,\"red\"]]");
}

TEST_F(WorldStateTest, AFloatThatIsNotFiniteIsWrittenNull) {
    // JSON has no infinity. Null keeps the value's place, so the hit flag is still the second
    // item.
    shot->x = std::numeric_limits<float>::infinity();
    EXPECT_NE(WorldStateJson(*gameWorld).find("\"shots\":[[null,false]]"), std::string::npos);
}

TEST_F(WorldStateTest, EveryDescribedFieldCountsInTheHash) {
    // The lambdas read the pointers when they are called, not when the table is made, so each one
    // changes the objects of the latest Build.
    const std::function<void()> changes[] = {
        [] { gameWorld->player->position.y = 21.0f; },
        [] { gameWorld->finishTimer = 0; },
        [this] { boss->tag = 5; },
        [this] { boss->hitPoints = 6; },
        [this] { helper->position.x = 1.25f; },
        [this] { shot->hit = true; },
        [this] { bullet->velocity.y = 0.5f; },
        [this] { bullet->colour = "blue"; },
        [] { gameWorld->shots.clear(); },
    };
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        Build();
        const auto before = WorldStateHash(*gameWorld);
        // Hashing twice without a change must agree, or the difference below would prove nothing.
        EXPECT_EQ(WorldStateHash(*gameWorld), before) << "change " << i;
        changes[i]();
        EXPECT_NE(WorldStateHash(*gameWorld), before) << "change " << i;
    }
}

TEST_F(WorldStateTest, EveryNanHashesAlike) {
    shot->x = std::numeric_limits<float>::quiet_NaN();
    const auto quiet = WorldStateHash(*gameWorld);
    // Negation flips the sign bit, so the two NaNs differ in their bytes and a hash of the raw
    // bits would tell them apart.
    shot->x = -std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(WorldStateHash(*gameWorld), quiet);
    // Infinity is written null in the line, but the hash must still tell it from NaN.
    shot->x = std::numeric_limits<float>::infinity();
    EXPECT_NE(WorldStateHash(*gameWorld), quiet);
}

}  // namespace
