// Where an object of the game writes its own state, field by field, for the replay's hash and
// the trace. What an object writes here is what a replay checks of it: a field left out goes
// unchecked. The names, order and types of the fields are part of the replay format
// (docs/trace.md, docs/replays.md), so they change only with the game's rules.
#pragma once

#include <cstdint>
#include <string_view>

#include "shell/vec3.h"

class StateSink {
public:
    StateSink() = default;
    StateSink(const StateSink&) = delete;
    StateSink& operator=(const StateSink&) = delete;
    virtual ~StateSink() = default;

    // A named field, for an object written as a record (the unit, the stage, an enemy).
    void Field(std::string_view name, int value) { Named(name).WriteInteger(value); }
    void Field(std::string_view name, std::uint32_t value) { Named(name).WriteInteger(value); }
    void Field(std::string_view name, float value) { Named(name).WriteFloat(value); }
    void Field(std::string_view name, bool value) { Named(name).WriteBool(value); }
    void Field(std::string_view name, std::string_view value) { Named(name).WriteText(value); }
    // Without it a string literal would pick the bool.
    void Field(std::string_view name, const char* value) { Field(name, std::string_view(value)); }
    // A centre as the fields "x" and "y"; z is 0 for every object of the game and not written.
    void Position(Vec3 centre) {
        Field("x", centre.x);
        Field("y", centre.y);
    }

    // An unnamed value, for an object written as a list (a shot, a bullet).
    void Item(int value) { WriteInteger(value); }
    void Item(float value) { WriteFloat(value); }
    void Item(bool value) { WriteBool(value); }
    void Item(std::string_view value) { WriteText(value); }
    void Item(const char* value) { Item(std::string_view(value)); }
    // A centre or a velocity as the items x and y.
    void Item(Vec3 vector) {
        Item(vector.x);
        Item(vector.y);
    }

protected:
    virtual void WriteName(std::string_view name) = 0;
    // Every integer alike, whatever its type in the game: 64 bits, sign-extended.
    virtual void WriteInteger(std::int64_t value) = 0;
    virtual void WriteFloat(float value) = 0;
    virtual void WriteBool(bool value) = 0;
    virtual void WriteText(std::string_view value) = 0;

private:
    StateSink& Named(std::string_view name) {
        WriteName(name);
        return *this;
    }
};
