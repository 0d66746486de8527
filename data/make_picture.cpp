// Writes the game's picture: a 400 x 400 colour wheel with rings and spokes, so that every
// 80 x 80 tile has colours of its own and the pieces join up by eye.
// Usage: make-picture OUTPUT.bmp
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <vector>

namespace {

constexpr int kSize = 400;

struct Rgb {
  double r, g, b;
};

Rgb FromHue(double hue) {  // hue in turns, 0..1
  auto channel = [hue](double offset) {
    const double t = std::fmod(hue + offset, 1.0) * 6.0;
    return std::clamp(std::abs(t - 3.0) - 1.0, 0.0, 1.0);
  };
  return {channel(0.0), channel(2.0 / 3.0), channel(1.0 / 3.0)};
}

Rgb PixelAt(int x, int y) {
  const double dx = x + 0.5 - kSize / 2.0;
  const double dy = y + 0.5 - kSize / 2.0;
  const double radius = std::hypot(dx, dy) / (kSize / 2.0);
  const double angle = std::atan2(dy, dx) / (2 * std::numbers::pi) + 0.5;
  Rgb colour = FromHue(angle);
  // Pale at the centre, full in the middle, darker towards the corners.
  const double saturation = std::min(radius * 1.6, 1.0);
  const double value = radius < 1.0 ? 1.0 : std::max(0.35, 1.0 - (radius - 1.0) * 1.5);
  for (double* c : {&colour.r, &colour.g, &colour.b}) {
    *c = (1.0 - saturation + saturation * *c) * value;
  }
  const bool ring = std::fmod(radius * 5.0, 1.0) < 0.06;
  const bool spoke = std::fmod(angle * 12.0, 1.0) < 0.02 && radius > 0.15;
  if (ring || spoke) {
    colour = {colour.r * 0.25, colour.g * 0.25, colour.b * 0.25};
  }
  return colour;
}

void Put16(std::vector<std::uint8_t>& out, std::uint32_t value) {
  out.push_back(value & 0xFF);
  out.push_back(value >> 8 & 0xFF);
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT.bmp\n", argv[0]);
    return 2;
  }
  constexpr std::uint32_t kRowBytes = kSize * 3;  // already a multiple of four
  constexpr std::uint32_t kPixelOffset = 14 + 40;
  std::vector<std::uint8_t> file;
  file.push_back('B');
  file.push_back('M');
  Put32(file, kPixelOffset + kRowBytes * kSize);
  Put32(file, 0);
  Put32(file, kPixelOffset);
  Put32(file, 40);
  Put32(file, kSize);
  Put32(file, kSize);
  Put16(file, 1);
  Put16(file, 24);
  for (int i = 0; i < 6; ++i) {
    Put32(file, 0);
  }
  for (int y = kSize - 1; y >= 0; --y) {  // bottom row first
    for (int x = 0; x < kSize; ++x) {
      const Rgb pixel = PixelAt(x, y);
      for (double channel : {pixel.b, pixel.g, pixel.r}) {
        file.push_back(static_cast<std::uint8_t>(std::lround(channel * 255.0)));
      }
    }
  }
  std::ofstream out(argv[1], std::ios::binary);
  out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  return out ? 0 : 1;
}
