// Where the game's data files (data/img/...) are found: the working directory, beside the
// executable, or the installed data folder.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace platform {

// The folders a data path the game names (such as "data/img/Unit.png") is looked for in, in
// this order: the working directory (the game started from the repository root), the
// executable's own folder (a build tree, an unpacked archive) and the installed data folder,
// installedDataRoot(). The last two are missing when the executable cannot be found.
std::vector<std::filesystem::path> dataRoots();
// `path` under the first root where it exists; `path` itself when it is absolute or found
// nowhere. An empty root stands for the working directory.
std::string resolveDataPath(const std::string& path);
std::string resolveDataPath(const std::string& path,
                            const std::vector<std::filesystem::path>& roots);
// The folder of the running executable; empty when it cannot be found.
std::filesystem::path executableDir();
// The folder an installed game keeps its data in, <exe dir>/../share/vantel for the usual
// layout. Empty when the executable cannot be found.
std::filesystem::path installedDataRoot();

}  // namespace platform
