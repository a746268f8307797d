#include "replay/world_state.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <concepts>
#include <string_view>

#include "player/vantel_shot.h"
#include "player/vantel_unit_base.h"
#include "shell/palette.h"
#include "stage/straight_bullet.h"
#include "stage/ultra_boss.h"
#include "stage/ultra_boss_helper0.h"
#include "stage/ultra_boss_helper1.h"
#include "stage/ultra_stage.h"

namespace {

// Appends JSON to a line; floats in the shortest form that reads back to the same float.
class JsonLine {
public:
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

std::string_view ColourName(render::Colour colour) {
    constexpr std::array<std::string_view, 6> kNames = {"white",   "black", "yellow",
                                                        "magenta", "red",   "blue"};
    for (std::size_t i = 0; i < palette.size(); ++i) {
        if (palette[i] == colour) return kNames[i];
    }
    return "other";
}

template <typename Sink>
void WritePlayer(Sink& json, const UnitBase& player) {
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

template <typename Sink>
void WriteStage(Sink& json, const StageBase& stage) {
    json.Key("stage").Open('{');
    if (const auto* ultra = dynamic_cast<const UltraStage*>(&stage)) {
        json.Key("count").Number(ultra->GetFrameCount());
        json.Key("finished").Bool(ultra->IsFinished());
    }
    json.Close('}');
}

template <typename Sink>
void WriteEnemies(Sink& json, const GameWorld& world) {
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

template <typename Sink>
void WriteShots(Sink& json, const GameWorld& world) {
    json.Key("shots").Open('[');
    for (const auto& shot : world.shots) {
        if (const auto* vantel = dynamic_cast<const VantelShot*>(shot.get())) {
            const Vec3 p = vantel->GetPosition();
            json.Open('[').Number(p.x).Number(p.y).Bool(vantel->IsHit()).Close(']');
        }
    }
    json.Close(']');
}

template <typename Sink>
void WriteBullets(Sink& json, const GameWorld& world) {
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

// Feeds the same walk to FNV-1a (64 bits) as bytes: a tag for each bracket, key and kind of
// value, numbers by their bits in little-endian order. A NaN is hashed as one NaN whatever its
// sign and payload, which processors and WebAssembly do not agree on; JSON writes it as null.
class HashSink {
public:
    HashSink& Key(std::string_view key) {
        Byte('k');
        Text(key);
        return *this;
    }
    HashSink& Open(char bracket) {
        Byte(static_cast<unsigned char>(bracket));
        return *this;
    }
    HashSink& Close(char bracket) {
        Byte(static_cast<unsigned char>(bracket));
        return *this;
    }
    HashSink& Number(float value) {
        Byte('f');
        Bits(std::isnan(value) ? 0x7FC00000u : std::bit_cast<std::uint32_t>(value), 4);
        return *this;
    }
    template <std::integral T>
    HashSink& Number(T value) {
        Byte('i');
        Bits(static_cast<std::uint64_t>(static_cast<std::int64_t>(value)), 8);
        return *this;
    }
    HashSink& Bool(bool value) {
        Byte(value ? 't' : 'n');
        return *this;
    }
    HashSink& String(std::string_view value) {
        Byte('s');
        Text(value);
        return *this;
    }
    HashSink& Null() {
        Byte('z');
        return *this;
    }
    std::uint64_t Value() const { return hash_; }

private:
    void Byte(unsigned char byte) {
        hash_ ^= byte;
        hash_ *= 0x100000001b3ull;
    }
    void Bits(std::uint64_t bits, int bytes) {
        for (int i = 0; i < bytes; ++i) Byte(static_cast<unsigned char>(bits >> (8 * i)));
    }
    // Length first, so that two strings can never read as one.
    void Text(std::string_view text) {
        Bits(text.size(), 4);
        for (const char c : text) Byte(static_cast<unsigned char>(c));
    }

    std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

template <typename Sink>
void WriteWorld(Sink& sink, const GameWorld& world) {
    WritePlayer(sink, *world.player);
    WriteStage(sink, *world.stage);
    sink.Key("finish").Number(world.finishTimer);
    WriteEnemies(sink, world);
    WriteShots(sink, world);
    WriteBullets(sink, world);
}

}  // namespace

std::string WorldStateJson(const GameWorld& world) {
    JsonLine json;
    WriteWorld(json, world);
    return json.Take();
}

std::uint64_t WorldStateHash(const GameWorld& world) {
    HashSink hash;
    WriteWorld(hash, world);
    return hash.Value();
}
