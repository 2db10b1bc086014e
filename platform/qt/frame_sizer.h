#pragma once

#include <QSize>
#include <functional>

#include "platform/window_definition.h"

namespace korvane::platform::qt {

class MainFrame;

enum class RectPart { Left, Top, Width, Height };
int& partOf(Rect& rect, RectPart part);

// The main window's outer size, which the system sets and reads, while Qt sizes only the
// client area: the frame's own size is learnt once a window manager has framed it, and
// the outer size stays.
class FrameSizer {
 public:
  // `sizeChanged` runs after every change of the outer size.
  FrameSizer(MainFrame& frame, std::function<void()> sizeChanged);

  // Centres the window at the given outer size on the primary screen's free area.
  void centre(int outerWidth, int outerHeight);
  // The window's position and its outer size as the program last set or saw it.
  Rect outer() const;
  void set(RectPart part, int value);

  // The frame's hooks: the client area was resized, or the frame may have changed.
  void resized();
  void framed();

 private:
  QSize frameExtra() const;
  void apply();
  void setSize(int width, int height);

  MainFrame& frame_;
  std::function<void()> sizeChanged_;
  Rect outer_;
  QSize extra_;  // frame size beyond the client area
  bool sizing_ = false;
};

}  // namespace korvane::platform::qt
