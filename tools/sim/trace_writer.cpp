#include "sim/trace_writer.h"

#include <array>
#include <charconv>
#include <cmath>
#include <concepts>

#include "player/vantel_shot.h"
#include "player/vantel_unit_base.h"
#include "shell/palette.h"
#include "sim/input_script.h"
#include "stage/straight_bullet.h"
#include "stage/ultra_boss.h"
#include "stage/ultra_boss_helper0.h"
#include "stage/ultra_boss_helper1.h"
#include "stage/ultra_stage.h"

namespace {

// Appends JSON to a line; floats in the shortest form that reads back to the same float.
class JsonLine {
public:
    JsonLine& Raw(std::string_view text) {
        text_ += text;
        return *this;
    }
    JsonLine& Key(std::string_view key) {
        Separate();
        text_ += '"';
        text_ += key;
        text_ += "\":";
        fresh_ = true;
        return *this;
    }
    JsonLine& Open(char bracket) {
        Separate();
        text_ += bracket;
        fresh_ = true;
        return *this;
    }
    JsonLine& Close(char bracket) {
        text_ += bracket;
        fresh_ = false;
        return *this;
    }
    JsonLine& Number(float value) {
        Separate();
        if (!std::isfinite(value)) {
            text_ += "null";  // JSON has no NaN or infinity
        } else {
            std::array<char, 32> buffer{};
            const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
            text_.append(buffer.data(), result.ptr);
        }
        return *this;
    }
    template <std::integral T>
    JsonLine& Number(T value) {
        Separate();
        text_ += std::to_string(value);
        return *this;
    }
    JsonLine& Bool(bool value) {
        Separate();
        text_ += value ? "true" : "false";
        return *this;
    }
    JsonLine& String(std::string_view value) {
        Separate();
        text_ += '"';
        text_ += value;
        text_ += '"';
        return *this;
    }
    JsonLine& Null() {
        Separate();
        text_ += "null";
        return *this;
    }
    std::string Take() { return std::move(text_); }

private:
    // A comma before every value but the first of an object or array, or one right after a key.
    void Separate() {
        if (!fresh_) text_ += ',';
        fresh_ = false;
    }

    std::string text_;
    bool fresh_ = true;
};

std::string_view ColourName(platform::Colour colour) {
    constexpr std::array<std::string_view, 6> kNames = {"white",   "black", "yellow",
                                                        "magenta", "red",   "blue"};
    for (std::size_t i = 0; i < palette.size(); ++i) {
        if (palette[i] == colour) return kNames[i];
    }
    return "other";
}

void WritePlayer(JsonLine& json, const UnitBase& player) {
    json.Key("player").Open('{');
    json.Key("x").Number(player.position.x).Key("y").Number(player.position.y);
    if (const auto* ship = dynamic_cast<const vantel_unit_base*>(&player)) {
        json.Key("state").Number(static_cast<int>(ship->GetState()));
        json.Key("lives").Number(ship->GetLives());
        json.Key("inv").Number(ship->GetInvincibleTimer());
        json.Key("cool").Number(ship->GetFireCooldown());
        json.Key("expl").Number(ship->GetExplosionTimer());
    }
    json.Close('}');
}

void WriteStage(JsonLine& json, const StageBase& stage) {
    json.Key("stage").Open('{');
    if (const auto* ultra = dynamic_cast<const UltraStage*>(&stage)) {
        json.Key("count").Number(ultra->GetFrameCount());
        json.Key("finished").Bool(ultra->IsFinished());
    }
    json.Close('}');
}

void WriteEnemies(JsonLine& json, const GameWorld& world) {
    const UltraBoss* boss = nullptr;
    for (const auto& enemy : world.enemies) {
        if ((boss = dynamic_cast<const UltraBoss*>(enemy.get()))) break;
    }
    json.Key("boss");
    if (boss) {
        json.Open('{');
        json.Key("x").Number(boss->position.x).Key("y").Number(boss->position.y);
        json.Key("hp").Number(boss->hitPoints);
        json.Key("phase").Number(static_cast<int>(boss->GetPhase()));
        json.Key("timer").Number(boss->GetTimer());
        json.Key("gauge").Number(boss->GetGaugeFill());
        json.Close('}');
    } else {
        json.Null();
    }

    json.Key("helpers").Open('[');
    for (const auto& enemy : world.enemies) {
        if (enemy.get() == boss) continue;
        json.Open('{');
        if (const auto* helper = dynamic_cast<const UltraBossHelper0*>(enemy.get())) {
            json.Key("kind").Number(0);
            json.Key("x").Number(helper->position.x).Key("y").Number(helper->position.y);
            json.Key("timer").Number(helper->GetTimer());
            json.Key("inPosition").Bool(helper->IsInPosition());
            json.Key("finished").Bool(helper->IsFinished());
        } else if (const auto* swinger = dynamic_cast<const UltraBossHelper1*>(enemy.get())) {
            json.Key("kind").Number(1);
            json.Key("x").Number(swinger->position.x).Key("y").Number(swinger->position.y);
            json.Key("arcStep").Number(swinger->GetArcStep());
            json.Key("side").Number(swinger->GetSide());
            json.Key("forward").Bool(swinger->IsForward());
            json.Key("finished").Bool(swinger->IsFinished());
        } else {
            json.Key("x").Number(enemy->position.x).Key("y").Number(enemy->position.y);
        }
        json.Close('}');
    }
    json.Close(']');
}

void WriteShots(JsonLine& json, const GameWorld& world) {
    json.Key("shots").Open('[');
    for (const auto& shot : world.shots) {
        if (const auto* vantel = dynamic_cast<const VantelShot*>(shot.get())) {
            const Vec3 p = vantel->GetPosition();
            json.Open('[').Number(p.x).Number(p.y).Bool(vantel->IsHit()).Close(']');
        }
    }
    json.Close(']');
}

void WriteBullets(JsonLine& json, const GameWorld& world) {
    json.Key("bullets").Open('[');
    for (const auto& bullet : world.bullets) {
        if (const auto* straight = dynamic_cast<const StraightBullet*>(bullet.get())) {
            const Vec3 p = straight->GetPosition();
            const Vec3 v = straight->GetVelocity();
            json.Open('[').Number(p.x).Number(p.y).Number(v.x).Number(v.y);
            json.Number(straight->GetRadius()).String(ColourName(straight->GetColour()));
            json.Close(']');
        }
    }
    json.Close(']');
}

}  // namespace

std::string TraceFrameLine(const GameWorld& world, const FrameReport& frame) {
    JsonLine json;
    json.Open('{');
    json.Key("f").Number(frame.frame);
    json.Key("keys").String(KeyLetters(frame.keys));
    WritePlayer(json, *world.player);
    WriteStage(json, *world.stage);
    json.Key("finish").Number(world.finishTimer);
    WriteEnemies(json, world);
    WriteShots(json, world);
    WriteBullets(json, world);
    json.Close('}');
    return json.Take();
}

std::string TraceEndLine(const std::string& end, int frames, std::uint32_t seed) {
    JsonLine json;
    json.Open('{');
    json.Key("end").String(end).Key("frames").Number(frames).Key("seed").Number(seed);
    json.Close('}');
    return json.Take();
}

const char* TraceEndName(GameEnd end) {
    switch (end) {
        case GameEnd::Won:
            return "won";
        case GameEnd::Lost:
            return "lost";
        case GameEnd::Quit:
        case GameEnd::NoPlatform:
            break;
    }
    return "quit";
}
