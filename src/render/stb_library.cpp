// stb_image and stb_image_write's own code, compiled once for image_codec.cpp: only the PNG
// decoder, fed from memory (image.cpp has read and checked the file), and the PNG writer,
// which takes file names as UTF-8 on Windows too, which is how std::filesystem hands them out
// there. Third-party code: scripts/lint leaves it to its authors.
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#define STBIW_WINDOWS_UTF8
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
