// Brings a kept picture up to date row by row, so that a present sends the screen only the
// rows that changed since the last one.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/picture.h"

namespace platform {

// Rows first to first + count - 1.
struct RowRun {
    int first = 0;
    int count = 0;

    friend bool operator==(const RowRun&, const RowRun&) = default;
};

// Copies every row of `from` (height rows of width pixels, packed) that differs from the same
// row of `to` (rows toPitch >= width pixels apart) and replaces `changed` with the runs of rows
// copied, top to bottom. Rows that already agree, and whatever lies past width in a row of
// `to`, are left as they are.
void copyChangedRows(const Pixel* from, int width, int height, Pixel* to, std::size_t toPitch,
                     std::vector<RowRun>& changed);

// Adds row y, below every row already in `changed`, to its runs.
void addChangedRow(std::vector<RowRun>& changed, int y);

}  // namespace platform
