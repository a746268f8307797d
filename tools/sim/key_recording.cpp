/*
 * Writes the recorded keys as one script, to a file or to the caller's stream, and tells the
 * caller how it went.
 */
#include "sim/key_recording.h"

#include <fstream>

#include "sim/sim_options.h"

bool KeyRecording::Finish(std::ostream& out, std::ostream& errors,
                          std::vector<std::string>& wrote) const {
    const std::string text =
        "# keys of a vantel-sim run, seed " + std::to_string(seed_) + "\n" + keys_.ToText();
    std::ofstream file;
    if (path_ != "-") file.open(path_, std::ios::binary | std::ios::trunc);
    std::ostream& to = path_ == "-" ? out : file;
    // A file that would not open fails here too, as a stream already in error.
    if (!(to << text << std::flush)) {
        errors << "vantel-sim: cannot write \"" << path_ << "\"\n";
        return false;
    }
    wrote.push_back("the keys to " + OutputName(path_));
    return true;
}
