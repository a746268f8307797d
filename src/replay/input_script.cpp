/*
 * Turns text lines of "COUNT KEYS" into runs of held keys, tells which keys a given frame holds,
 * and writes the runs back as text. Parse takes the text line by line, with ReadLine enforcing the
 * size limits as characters arrive, and the first bad line ends it with an Error carrying that
 * line's number. Good lines go through Append, which stores the frame a run ends on beside its
 * keys. KeysAt searches those ends and ToText turns them back into counts. Names and letters come
 * from kGameActions, so reading and writing agree.
 */
#include "replay/input_script.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <sstream>
#include <string_view>

namespace {

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

std::string Lowered(std::string_view text) {
    std::string lowered(text);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(), [](unsigned char c) {
        // Only A to Z change, whatever the locale; other bytes pass through as they are.
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    });
    return lowered;
}

// The action a script names, in any case; null for none.
const GameAction* ActionNamed(std::string_view name) {
    const std::string lowered = Lowered(name);
    for (const GameAction& action : kGameActions) {
        if (Lowered(action.name) == lowered) return &action;
    }
    return nullptr;
}

// "Up, Right, ..., Escape": the names a script may use.
std::string ActionNames() {
    std::string names;
    for (const GameAction& action : kGameActions) {
        if (!names.empty()) names += ", ";
        names += action.name;
    }
    return names;
}

// Keeps printable ASCII so that an error message never echoes binary garbage.
std::string Printable(std::string_view text) {
    std::string out;
    // Bytes of 0x80 and up become '?' whether char is signed or not: as negative values they fail
    // the first test, as positive ones the second.
    for (char c : text.substr(0, 40)) out += (c >= 0x20 && c < 0x7f) ? c : '?';
    return out;
}

enum class LineRead { Line, End, TooLong };

// Reads one line, without its newline, of at most maxLength characters; stops reading at the
// first character past that. `budget` is what may still be read of the whole text.
LineRead ReadLine(std::streambuf& in, std::string& line, std::size_t maxLength,
                  std::size_t& budget) {
    line.clear();
    // Tells a last line without a newline, which still counts as a line, from the end of the text.
    bool any = false;
    while (true) {
        const int c = in.sbumpc();
        // The end is tested before the budget, so a text of exactly the allowed size is accepted.
        if (c == std::char_traits<char>::eof()) return any ? LineRead::Line : LineRead::End;
        any = true;
        if (budget == 0) return LineRead::TooLong;
        --budget;
        // The newline is tested before the length, so a line of exactly maxLength characters
        // passes. The newline uses up budget but not line length.
        if (c == '\n') return LineRead::Line;
        if (line.size() == maxLength) return LineRead::TooLong;
        line += static_cast<char>(c);
    }
}

}  // namespace

std::variant<InputScript, InputScript::Error> InputScript::Parse(const std::string& text) {
    std::istringstream in(text);
    return Parse(in);
}

std::variant<InputScript, InputScript::Error> InputScript::Parse(std::istream& in) {
    InputScript script;
    std::string line;
    int lineNumber = 0;
    // One budget is shared by all lines, since ReadLine takes it by reference and lowers it.
    std::size_t budget = kMaxBytes;
    std::streambuf* text = in.rdbuf();
    while (text != nullptr) {
        const LineRead read = ReadLine(*text, line, kMaxLineLength, budget);
        if (read == LineRead::End) break;
        ++lineNumber;
        // Editors on some systems start a UTF-8 file with a byte-order mark.
        if (lineNumber == 1 && line.starts_with(kUtf8ByteOrderMark)) {
            line.erase(0, kUtf8ByteOrderMark.size());
        }
        auto fail = [lineNumber](std::string message) {
            return Error{lineNumber, std::move(message)};
        };
        if (read == LineRead::TooLong) {
            // ReadLine answers TooLong for either limit; a spent budget selects the message about
            // the whole script.
            return fail(
                budget == 0
                    ? "the script is longer than " + std::to_string(kMaxBytes >> 20) + " MiB"
                    : "the line is longer than " + std::to_string(kMaxLineLength) + " characters");
        }
        std::string_view rest(line);
        if (const auto hash = rest.find('#'); hash != std::string_view::npos) {
            rest = rest.substr(0, hash);
        }
        std::istringstream words{std::string(rest)};
        std::string countWord, keysWord, extra;
        // Extraction skips all white space, a carriage return included, so lines ending in CR LF
        // parse like the others.
        if (!(words >> countWord)) continue;  // blank or comment only
        if (!(words >> keysWord))
            return fail("expected \"COUNT KEYS\", found only \"" + Printable(countWord) + "\"");
        if (words >> extra) return fail("unexpected \"" + Printable(extra) + "\" after the keys");

        std::int64_t count = 0;
        const auto [end, error] =
            std::from_chars(countWord.data(), countWord.data() + countWord.size(), count);
        // from_chars stops at the first character it cannot use, so "12x" parses as 12 with `end`
        // short of the word's end and is refused. A number too big for 64 bits comes back as an
        // error.
        if (error != std::errc{} || end != countWord.data() + countWord.size()) {
            return fail("the frame count \"" + Printable(countWord) + "\" is not a number");
        }
        if (count < 1) return fail("the frame count must be at least 1");
        // Comparing with the frames still free avoids adding first, which could overflow for a
        // huge count.
        if (count > kMaxFrames - script.frameCount()) {
            return fail("the script runs longer than " + std::to_string(kMaxFrames) + " frames");
        }

        KeyState keys;
        if (keysWord != "-") {
            std::string_view names(keysWord);
            while (true) {
                const auto plus = names.find('+');
                // Without a further '+', `plus` is npos and substr takes the whole rest. "Up+"
                // leaves an empty last name, which is refused as an unknown key.
                const GameAction* const action = ActionNamed(names.substr(0, plus));
                if (action == nullptr) {
                    return fail("unknown key \"" + Printable(names.substr(0, plus)) +
                                "\" (keys: " + ActionNames() + ", or -)");
                }
                keys.*action->field = true;
                if (plus == std::string_view::npos) break;
                names.remove_prefix(plus + 1);
            }
        }
        script.Append(count, keys);
    }
    return script;
}

KeyState InputScript::KeysAt(std::int64_t frame) const {
    // Finds the first run ending at or after `frame`. Runs of 10 and 5 frames have the ends 10 and
    // 15: frame 10 falls in the first, 11 in the second, and 16 is past the end. Frames count from
    // 1; frame 0 would land in the first run, so it is tested separately.
    const auto run = std::lower_bound(runEnds_.begin(), runEnds_.end(), frame);
    if (frame < 1 || run == runEnds_.end()) return KeyState{};
    return runKeys_[static_cast<std::size_t>(run - runEnds_.begin())];
}

void InputScript::Append(std::int64_t count, const KeyState& keys) {
    if (count < 1) return;
    // Equal neighbours merge, so "3 Up" followed by "2 Up" becomes one run of 5, and ToText may
    // give fewer lines than were parsed.
    if (!runKeys_.empty() && runKeys_.back() == keys) {
        runEnds_.back() += count;
        return;
    }
    // The two vectors grow together, because one index serves both. The ends rise strictly, as
    // count is at least 1, which the binary search in KeysAt needs.
    runEnds_.push_back(frameCount() + count);
    runKeys_.push_back(keys);
}

std::string InputScript::ToText() const {
    std::string text;
    std::int64_t previousEnd = 0;
    for (std::size_t i = 0; i < runEnds_.size(); ++i) {
        // The ends 10 and 15 give back the counts 10 and 5.
        text += std::to_string(runEnds_[i] - previousEnd);
        text += ' ';
        std::string names;
        for (const GameAction& action : kGameActions) {
            if (!(runKeys_[i].*action.field)) continue;
            if (!names.empty()) names += '+';
            names += action.name;
        }
        // An idle run needs the "-", since Parse refuses a count with no second word.
        text += names.empty() ? "-" : names;
        text += '\n';
        previousEnd = runEnds_[i];
    }
    return text;
}

std::string KeyLetters(const KeyState& keys) {
    std::string letters;
    for (const GameAction& action : kGameActions) {
        // Letters follow the order of kGameActions, so equal key states give equal strings; no
        // keys give an empty one.
        if (keys.*action.field) letters += action.letter;
    }
    return letters;
}
