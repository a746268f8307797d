// CRC-32, the checksum of zip, PNG and the replay files.
#pragma once

#include <cstddef>
#include <cstdint>

namespace math {

std::uint32_t crc32(const std::uint8_t* data, std::size_t size);

}  // namespace math
