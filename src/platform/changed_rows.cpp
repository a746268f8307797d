/*
 * Compares whole rows and copies those that differ, joining neighbouring ones into runs.
 */
#include "platform/changed_rows.h"

#include <cstring>

namespace platform {

void copyChangedRows(const Pixel* from, int width, int height, Pixel* to, std::size_t toPitch,
                     std::vector<RowRun>& changed) {
    changed.clear();
    // A negative width must stop here, before the cast to size_t makes it huge.
    if (width <= 0 || height <= 0) return;
    const auto rowBytes = static_cast<std::size_t>(width) * sizeof(Pixel);
    for (int y = 0; y < height; ++y) {
        const Pixel* source = from + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        Pixel* target = to + static_cast<std::size_t>(y) * toPitch;
        if (std::memcmp(source, target, rowBytes) == 0) continue;
        std::memcpy(target, source, rowBytes);
        addChangedRow(changed, y);
    }
}

void addChangedRow(std::vector<RowRun>& changed, int y) {
    // Rows 3, 4 and 7 give {3, 2} and {7, 1}: 4 is 3 + 1 and extends the run, 7 is not 3 + 2.
    if (!changed.empty() && changed.back().first + changed.back().count == y) {
        ++changed.back().count;
    } else {
        changed.push_back(RowRun{y, 1});
    }
}

}  // namespace platform
