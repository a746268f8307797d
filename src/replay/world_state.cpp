#include "replay/world_state.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <string_view>

#include "replay/fnv1a.h"
#include "shell/state_sink.h"

namespace {

// Appends JSON to a line; floats in the shortest form that reads back to the same float.
class JsonLine final : public StateSink {
public:
    void Key(std::string_view key) { WriteName(key); }
    void Open(char bracket) {
        Separate();
        text_ += bracket;
        fresh_ = true;
    }
    void Close(char bracket) {
        text_ += bracket;
        fresh_ = false;
    }
    void Null() {
        Separate();
        text_ += "null";
    }
    std::string Take() { return std::move(text_); }

protected:
    void WriteName(std::string_view name) override {
        Separate();
        text_ += '"';
        text_ += name;
        text_ += "\":";
        fresh_ = true;
    }
    void WriteInteger(std::int64_t value) override {
        Separate();
        text_ += std::to_string(value);
    }
    void WriteFloat(float value) override {
        Separate();
        if (!std::isfinite(value)) {
            text_ += "null";  // JSON has no NaN or infinity
        } else {
            std::array<char, 32> buffer{};
            const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
            text_.append(buffer.data(), result.ptr);
        }
    }
    void WriteBool(bool value) override {
        Separate();
        text_ += value ? "true" : "false";
    }
    void WriteText(std::string_view value) override {
        Separate();
        text_ += '"';
        text_ += value;
        text_ += '"';
    }

private:
    // A comma before every value but the first of an object or array, or one right after a key.
    void Separate() {
        if (!fresh_) text_ += ',';
        fresh_ = false;
    }

    std::string text_;
    bool fresh_ = true;
};

// Feeds the same walk to FNV-1a as bytes: a tag for each bracket, key and kind of value,
// numbers by their bits in little-endian order. A NaN is hashed as one NaN whatever its sign
// and payload, which processors and WebAssembly do not agree on; JSON writes it as null.
class HashSink final : public StateSink {
public:
    void Key(std::string_view key) { WriteName(key); }
    void Open(char bracket) { hash_.Add(static_cast<unsigned char>(bracket)); }
    void Close(char bracket) { hash_.Add(static_cast<unsigned char>(bracket)); }
    void Null() { hash_.Add('z'); }
    std::uint64_t value() const { return hash_.value(); }

protected:
    void WriteName(std::string_view name) override {
        hash_.Add('k');
        Text(name);
    }
    void WriteInteger(std::int64_t value) override {
        hash_.Add('i');
        Bits(static_cast<std::uint64_t>(value), 8);
    }
    void WriteFloat(float value) override {
        hash_.Add('f');
        Bits(std::isnan(value) ? 0x7FC00000u : std::bit_cast<std::uint32_t>(value), 4);
    }
    void WriteBool(bool value) override { hash_.Add(value ? 't' : 'n'); }
    void WriteText(std::string_view value) override {
        hash_.Add('s');
        Text(value);
    }

private:
    void Bits(std::uint64_t bits, int bytes) {
        for (int i = 0; i < bytes; ++i) hash_.Add(static_cast<unsigned char>(bits >> (8 * i)));
    }
    // Length first, so that two strings can never read as one.
    void Text(std::string_view text) {
        Bits(text.size(), 4);
        hash_.Add(text);
    }

    Fnv1a hash_;
};

// An object as a record of named fields, {...}.
template <typename Sink, typename Object>
void Record(Sink& sink, const Object& object) {
    sink.Open('{');
    object.Describe(sink);
    sink.Close('}');
}

// An object as a list of items, [...].
template <typename Sink, typename Object>
void Items(Sink& sink, const Object& object) {
    sink.Open('[');
    object.Describe(sink);
    sink.Close(']');
}

// Each object writes its own fields; the walk puts them in their places: the unit, the stage,
// the boss, the other enemies as helpers, then the shots and bullets as lists.
template <typename Sink>
void WriteWorld(Sink& sink, const GameWorld& world) {
    sink.Key("player");
    Record(sink, *world.player);
    sink.Key("stage");
    Record(sink, *world.stage);
    sink.Field("finish", world.finishTimer);

    const auto& enemies = world.enemies;
    const auto boss = std::find_if(enemies.begin(), enemies.end(),
                                   [](const auto& enemy) { return enemy->IsBoss(); });
    sink.Key("boss");
    if (boss != enemies.end()) {
        Record(sink, **boss);
    } else {
        sink.Null();
    }
    sink.Key("helpers");
    sink.Open('[');
    for (auto enemy = enemies.begin(); enemy != enemies.end(); ++enemy) {
        if (enemy != boss) Record(sink, **enemy);
    }
    sink.Close(']');

    sink.Key("shots");
    sink.Open('[');
    for (const auto& shot : world.shots) Items(sink, *shot);
    sink.Close(']');
    sink.Key("bullets");
    sink.Open('[');
    for (const auto& bullet : world.bullets) Items(sink, *bullet);
    sink.Close(']');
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
    return hash.value();
}
