// SPDX-License-Identifier: MIT
// A measure shared by the window's tests: how far to the right light
// pixels (text drawn on the black result strip) reach in an image.

#ifndef STRINGLIB_TESTS_WINDOW_LIT_WIDTH_H_
#define STRINGLIB_TESTS_WINDOW_LIT_WIDTH_H_

#include <QColor>
#include <QImage>

#include <algorithm>

namespace stringlib_window_test {

// One past the rightmost column that holds a pixel brighter than mid-grey,
// or 0 when there is none.
inline int LitWidth(const QImage& image) {
  int width = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (qGray(image.pixel(x, y)) > 128) width = std::max(width, x + 1);
    }
  }
  return width;
}

}  // namespace stringlib_window_test

#endif  // STRINGLIB_TESTS_WINDOW_LIT_WIDTH_H_
