#include <gtest/gtest.h>

#ifdef KORVANE_CONTRACT_QT
#include <QApplication>
#include <cstdlib>
#endif

// The Qt window needs its application on this thread, on the offscreen platform unless
// told otherwise; the headless window needs nothing.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
#ifdef KORVANE_CONTRACT_QT
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication application(argc, argv);
#endif
  return RUN_ALL_TESTS();
}
