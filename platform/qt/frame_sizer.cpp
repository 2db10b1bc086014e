/*
 * Holds the window's outer size and derives the client size from it by subtracting the frame.
 * Sizes set by the program go through apply(); a resize from elsewhere arrives in resized() and
 * updates the outer size instead. When framed() learns a new frame size, the client area gives
 * way.
 */
#include "platform/qt/frame_sizer.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

#include "platform/qt/main_frame.h"

namespace korvane::platform::qt {

int& partOf(Rect& rect, RectPart part) {
  switch (part) {
    case RectPart::Left: return rect.left;
    case RectPart::Top: return rect.top;
    case RectPart::Width: return rect.width;
    case RectPart::Height: break;
  }
  return rect.height;
}

FrameSizer::FrameSizer(MainFrame& frame, std::function<void()> sizeChanged)
    : frame_(frame), sizeChanged_(std::move(sizeChanged)) {}

void FrameSizer::centre(int outerWidth, int outerHeight) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1920, 1080);
  // Half the spare room goes on each side: 800 by 600 in a free area of 1920 by 1080 at the origin
  // lands at 560, 240.
  outer_ = {area.x() + (area.width() - outerWidth) / 2, area.y() + (area.height() - outerHeight) / 2,
            outerWidth, outerHeight};
  frame_.move(outer_.left, outer_.top);
  apply();
}

Rect FrameSizer::outer() const { return {frame_.x(), frame_.y(), outer_.width, outer_.height}; }

void FrameSizer::set(RectPart part, int value) {
  Rect wanted = outer();
  partOf(wanted, part) = value;
  if (part == RectPart::Left || part == RectPart::Top)
    frame_.move(wanted.left, wanted.top);
  else
    setSize(wanted.width, wanted.height);
}

void FrameSizer::resized() {
  // Resizes made by apply() come back here and must not overwrite the outer size, which can differ
  // where the client was held at 1 pixel.
  if (sizing_) return;
  const QSize now = frame_.size() + extra_;
  if (now.width() == outer_.width && now.height() == outer_.height) return;
  outer_.width = now.width();
  outer_.height = now.height();
  sizeChanged_();
}

void FrameSizer::framed() {
  // A window manager frames the window only once it is shown.
  const QSize extra = frameExtra();
  if (extra == extra_) return;
  extra_ = extra;
  // With an outer size of 800 by 600 and a frame adding 2 by 30, the client becomes 798 by 570.
  apply();
}

QSize FrameSizer::frameExtra() const {
  if (!frame_.isVisible()) return extra_;
  const QSize extra = frame_.frameGeometry().size() - frame_.size();
  return {std::max(0, extra.width()), std::max(0, extra.height())};
}

void FrameSizer::apply() {
  const QSize client(std::max(1, outer_.width - extra_.width()), std::max(1, outer_.height - extra_.height()));
  if (frame_.size() == client) return;
  sizing_ = true;
  frame_.resize(client);
  sizing_ = false;
}

void FrameSizer::setSize(int width, int height) {
  const Rect old = outer_;
  outer_.width = width;
  outer_.height = height;
  apply();
  // apply() is silent, so the change is reported here, and only when the size really differs.
  if (outer_.width != old.width || outer_.height != old.height) sizeChanged_();
}

}  // namespace korvane::platform::qt
