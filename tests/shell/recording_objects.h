// Small game objects that record what the frame loop and the world do with them.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "render/draw.h"
#include "shell/game_world.h"
#include "support/fake_stage.h"

namespace recording {

// Everything the objects saw, in order, as short words ("stage.update", "shot1.hit:enemy2").
inline std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}

inline int Count(const std::string& entry) {
    int n = 0;
    for (const auto& e : Log()) n += e == entry ? 1 : 0;
    return n;
}

// A unit whose Update reports the game lost from a chosen frame on.
class Unit : public UnitBase {
public:
    explicit Unit(int losesOnUpdate = -1) : losesOnUpdate_(losesOnUpdate) {}
    ~Unit() override { Log().push_back("player.destroyed"); }
    bool Update(KeyState keys) override {
        ++updates;
        lastKeys = keys;
        Log().push_back("player.update");
        return updates == losesOnUpdate_;
    }
    void Draw() override { Log().push_back("player.draw"); }
    void DrawOverlay() override { Log().push_back("player.overlay"); }

    int updates = 0;
    KeyState lastKeys;

private:
    int losesOnUpdate_;
};

// A stage that paints the playfield in one colour and reports finished from a chosen update on.
inline std::unique_ptr<StageBase> Stage(int finishesOnUpdate = -1,
                                        render::Colour colour = 0xFFFFFFFFu) {
    return std::make_unique<testing_support::FakeStage>(
        testing_support::FakeStageHooks{.update =
                                            [finishesOnUpdate](int frame) {
                                                Log().push_back("stage.update");
                                                return finishesOnUpdate > 0 &&
                                                       frame >= finishesOnUpdate;
                                            },
                                        .draw =
                                            [colour] {
                                                Log().push_back("stage.draw");
                                                render::fillBox(0, 0, 640, 480, colour);
                                            },
                                        .finish = [] { Log().push_back("stage.finish"); },
                                        .destroyed = [] { Log().push_back("stage.destroyed"); }},
        7u);
}

// An enemy that can run a hook in its Update (to append objects mid-walk) and tell a stage
// when it goes.
class Enemy : public EnemyBase {
public:
    explicit Enemy(std::string name, std::function<bool()> onUpdate = {})
        : EnemyBase(Vec3{}, 1), name_(std::move(name)), onUpdate_(std::move(onUpdate)) {}
    ~Enemy() override {
        Log().push_back(name_ + ".destroyed");
        if (stageToTell) stageToTell->Finish();
    }
    bool Update() override {
        Log().push_back(name_ + ".update");
        return onUpdate_ ? onUpdate_() : false;
    }
    void Draw() override { Log().push_back(name_ + ".draw"); }
    void DrawOverlay() override { Log().push_back(name_ + ".overlay"); }
    void InteractWithWorld(GameWorld&) override { Log().push_back(name_ + ".interact"); }
    void Describe(StateSink& sink) const override { sink.Field("name", name_); }
    const std::string& name() const { return name_; }

    // Told Finish when this enemy goes, as the boss tells its stage.
    StageBase* stageToTell = nullptr;

private:
    std::string name_;
    std::function<bool()> onUpdate_;
};

class Shot : public UnitShotBase {
public:
    explicit Shot(std::string name, bool removeOnUpdate = false)
        : name_(std::move(name)), remove_(removeOnUpdate) {}
    ~Shot() override { Log().push_back(name_ + ".destroyed"); }
    bool Update() override {
        Log().push_back(name_ + ".update");
        return remove_;
    }
    void Draw() override { Log().push_back(name_ + ".draw"); }
    void HitEnemy(EnemyBase& enemy) override {
        const auto* named = dynamic_cast<const Enemy*>(&enemy);
        Log().push_back(name_ + ".hit:" + (named ? named->name() : std::string("?")));
    }
    void Describe(StateSink& sink) const override { sink.Item(name_); }

private:
    std::string name_;
    bool remove_;
};

class Bullet : public BulletBase {
public:
    explicit Bullet(std::string name) : name_(std::move(name)) {}
    ~Bullet() override { Log().push_back(name_ + ".destroyed"); }
    bool Update() override {
        Log().push_back(name_ + ".update");
        return false;
    }
    void Draw() override { Log().push_back(name_ + ".draw"); }
    void HitPlayer(GameWorld&) override { Log().push_back(name_ + ".hitPlayer"); }
    void Describe(StateSink& sink) const override { sink.Item(name_); }

private:
    std::string name_;
};

}  // namespace recording
