// The table of the game's actions: each row names its action once for every use, and the
// held keys and pad controls become the frame's actions through it.
#include "shell/game_actions.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

namespace {

using platform::HeldInputs;
using platform::KeySet;
using platform::PadControl;
using platform::PadSet;
using platform::PhysicalKey;

std::string Lowered(std::string_view text) {
    std::string lowered;
    for (const char c : text)
        lowered += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lowered;
}

TEST(GameActionsTest, EachRowHasItsOwnFieldBitNameAndLetter) {
    KeyState fields;  // each row's field set once
    std::set<unsigned> bits;
    std::set<std::string> names;
    std::set<char> letters;
    for (const GameAction& action : kGameActions) {
        EXPECT_FALSE(fields.*action.field) << action.name << " shares its field";
        fields.*action.field = true;
        // A replay's key entry keeps nine bits for the keys.
        EXPECT_LT(action.bit, 9u) << action.name;
        EXPECT_TRUE(bits.insert(action.bit).second) << action.name;
        // Key scripts read names in any case and join them with '+'.
        EXPECT_FALSE(action.name.empty());
        EXPECT_EQ(action.name.find_first_of("+-# \t"), std::string_view::npos) << action.name;
        EXPECT_TRUE(names.insert(Lowered(action.name)).second) << action.name;
        EXPECT_TRUE(std::isupper(static_cast<unsigned char>(action.letter))) << action.name;
        EXPECT_TRUE(letters.insert(action.letter).second) << action.name;
    }
    EXPECT_EQ(sizeof(KeyState), kGameActions.size() * sizeof(bool))
        << "a KeyState field without a row";
}

TEST(GameActionsTest, EveryActionHasADefaultKeyOfItsOwn) {
    KeySet taken;
    for (const GameAction& action : kGameActions) {
        EXPECT_FALSE(action.keys.empty()) << action.name;
        EXPECT_FALSE(taken.intersects(action.keys)) << action.name << " shares a key";
        taken |= action.keys;
    }
}

TEST(GameActionsTest, EachDefaultKeyAndPadControlHoldsItsActionAlone) {
    for (const GameAction& action : kGameActions) {
        KeyState only;
        only.*action.field = true;
        for (int i = 0; i < KeySet::kSize; ++i) {
            const auto key = static_cast<PhysicalKey>(i);
            if (action.keys.contains(key)) {
                EXPECT_EQ(ActionsOf(HeldInputs{KeySet{key}, PadSet{}}), only) << action.name;
            }
        }
        for (int i = 0; i < PadSet::kSize; ++i) {
            const auto control = static_cast<PadControl>(i);
            if (action.pad.contains(control)) {
                EXPECT_EQ(ActionsOf(HeldInputs{KeySet{}, PadSet{control}}), only) << action.name;
            }
        }
    }
}

TEST(GameActionsTest, KeyboardAndPadAddUpAndOtherKeysHoldNothing) {
    EXPECT_EQ(ActionsOf(HeldInputs{}), KeyState{});
    // The digits set a replay's speed; they are no action of the game.
    EXPECT_EQ(ActionsOf(HeldInputs{KeySet{PhysicalKey::Digit1, PhysicalKey::Digit0}, PadSet{}}),
              KeyState{});
    KeyState expected;
    expected.left = expected.shift = expected.keyZ = true;
    EXPECT_EQ(ActionsOf(HeldInputs{KeySet{PhysicalKey::ArrowLeft, PhysicalKey::ShiftLeft},
                                   PadSet{PadControl::South, PadControl::StickLeft}}),
              expected);
}

TEST(GameActionsTest, BindingsDecideWhatHoldsAnAction) {
    Bindings bindings = DefaultBindings();
    // Fire moved to C, and C's own action to nothing.
    for (std::size_t i = 0; i < kGameActions.size(); ++i) {
        if (kGameActions[i].field == &KeyState::keyZ) bindings[i].keys = KeySet{PhysicalKey::KeyC};
        if (kGameActions[i].field == &KeyState::keyC) bindings[i].keys = KeySet{};
    }
    KeyState fire;
    fire.keyZ = true;
    EXPECT_EQ(ActionsOf(HeldInputs{KeySet{PhysicalKey::KeyC}, PadSet{}}, bindings), fire);
    EXPECT_EQ(ActionsOf(HeldInputs{KeySet{PhysicalKey::KeyZ}, PadSet{}}, bindings), KeyState{});
    EXPECT_EQ(ActionsOf(HeldInputs{KeySet{}, PadSet{PadControl::South}}, bindings), fire);
}

}  // namespace
