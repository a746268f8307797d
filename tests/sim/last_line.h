// The last line of a trace, which tells how the run ended.
#pragma once

#include <sstream>
#include <string>

inline std::string LastLine(const std::string& text) {
    std::istringstream in(text);
    std::string last;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) last = line;
    }
    return last;
}
