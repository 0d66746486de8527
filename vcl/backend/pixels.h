// A picture's pixels as the class library keeps them, for a window system to draw.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

// An opaque pixel of these levels.
constexpr std::uint32_t OpaquePixel(int red, int green, int blue) {
  return 0xFF000000 | static_cast<std::uint32_t>(red) << 16 |
         static_cast<std::uint32_t>(green) << 8 | static_cast<std::uint32_t>(blue);
}

// 0xFFRRGGBB a pixel, rows top down, Stride pixels from one row's start to the next. The
// pixels belong to the library and stay where they are while the view is in use.
struct PixelView {
  const std::uint32_t* First = nullptr;
  int Width = 0;
  int Height = 0;
  int Stride = 0;
};

// Memory for pixels, which a large picture may not find: a failed allocation raises
// std::bad_alloc through the nothrow allocation, as it does under the sanitizers too, whose
// plain one ends the program instead.
template <class T>
struct PixelAllocator {
  using value_type = T;

  PixelAllocator() = default;
  template <class U>
  explicit PixelAllocator(const PixelAllocator<U>&) {}

  T* allocate(std::size_t count) {
    void* memory = ::operator new(count * sizeof(T), std::nothrow);
    if (!memory) {
      throw std::bad_alloc();
    }
    return static_cast<T*>(memory);
  }
  void deallocate(T* memory, std::size_t) noexcept { ::operator delete(memory); }

  bool operator==(const PixelAllocator&) const { return true; }
};

template <class T>
using PixelStore = std::vector<T, PixelAllocator<T>>;

// A decoded picture: its pixels as a view shows them, with no gap between the rows.
struct DecodedPicture {
  int Width = 0;
  int Height = 0;
  PixelStore<std::uint32_t> Pixels;
};
