// A window's rectangle kept on the screen's work area, as both back-ends keep their forms: moved
// just enough, and where it is the larger, to the area's left and top edges.
#include <gtest/gtest.h>

#include "vcl/types.h"

namespace {

TEST(Rect, MovedIntoTheAreaJustEnough) {
  const TRect area{0, 30, 1280, 1024};
  const struct {
    const char* what;
    TRect rect;
    TRect moved;
  } cases[] = {
      {"inside", {192, 132, 733, 607}, {192, 132, 733, 607}},
      {"past the right and bottom", {1000, 900, 1541, 1375}, {739, 549, 1280, 1024}},
      {"past the left and top", {-50, 0, 491, 475}, {0, 30, 541, 505}},
      {"wider and taller than the area", {100, 100, 1500, 1200}, {0, 30, 1400, 1130}},
  };
  for (const auto& [what, rect, moved] : cases) {
    EXPECT_EQ(rect.MovedInto(area), moved) << what;
  }
}

}  // namespace
