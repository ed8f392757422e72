// PrtScr: the picture saved as a PNG file.
#include "host/sdl/screenshot.h"

#include <fcntl.h>
#include <png.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace sweatly {
namespace {

constexpr int kMostCopies = 100;  // shots taken in one second before giving up

// The picture's rows as 8-bit RGB triples, top row first.
std::vector<png_byte> RgbRows(const Picture& picture) {
  std::vector<png_byte> rgb;
  rgb.reserve(picture.pixels.size() * 3);
  for (uint32_t pixel : picture.pixels) {
    rgb.push_back(png_byte(pixel >> 16));
    rgb.push_back(png_byte(pixel >> 8));
    rgb.push_back(png_byte(pixel));
  }
  return rgb;
}

// libpng reports a failure through longjmp; the file is then incomplete.
bool Encode(std::FILE* file, const Picture& picture) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  std::vector<png_byte> rgb = RgbRows(picture);
  std::vector<png_bytep> rows(Picture::kHeight);
  for (int y = 0; y < Picture::kHeight; ++y) rows[y] = &rgb[size_t(y) * Picture::kWidth * 3];
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, Picture::kWidth, Picture::kHeight, 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_rows(png, info, rows.data());
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

std::string ScreenshotName(const std::tm& local_time, int copy) {
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local_time);
  std::string name = std::string("sweatly-") + stamp;
  if (copy > 1) name += "-" + std::to_string(copy);
  return name + ".png";
}

bool WritePng(const std::string& path, const Picture& picture) {
  // Written whole under a name of its own, then given its name: no one sees
  // a part of it, and a file of that name that came meanwhile is kept.
  const std::string part = path + ".part";
  const int fd = open(part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  std::FILE* file = fdopen(fd, "wb");
  if (!file) {
    close(fd);
    unlink(part.c_str());
    return false;
  }
  const bool written = Encode(file, picture);
  const bool closed = std::fclose(file) == 0;
  const bool named = written && closed && link(part.c_str(), path.c_str()) == 0;
  const int cause = errno;
  unlink(part.c_str());
  errno = cause;
  return named;
}

std::string SaveScreenshot(const Picture& picture) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  for (int copy = 1; copy <= kMostCopies; ++copy) {
    const std::string name = ScreenshotName(local, copy);
    if (WritePng(name, picture)) {
      std::error_code ignored;
      const std::filesystem::path where = std::filesystem::absolute(name, ignored);
      return "Sweatly - screenshot saved to " + where.string();
    }
    if (errno != EEXIST) break;
  }
  return "Sweatly - screenshot not saved: the current directory cannot be written";
}

}  // namespace sweatly
