// The screen cursor set by assignment: read back as set, one override level at most, and the
// default gives every window its own cursor again.
#include <gtest/gtest.h>

#include <QCursor>
#include <QGuiApplication>

#include "platform/screen_cursor.h"

TEST(ScreenCursor, IsSetByAssignmentAndNeverStacks) {
  using namespace platform;
  SetScreenCursor(crHourGlass);
  EXPECT_EQ(GetScreenCursor(), crHourGlass);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
  SetScreenCursor(12);  // a number of the cursor table without a picture: the arrow
  EXPECT_EQ(GetScreenCursor(), 12);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::ArrowCursor);
  const int remembered = GetScreenCursor();
  SetScreenCursor(crHourGlass);
  SetScreenCursor(remembered);
  EXPECT_EQ(GetScreenCursor(), 12);
  SetScreenCursor(crDefault);
  EXPECT_EQ(GetScreenCursor(), crDefault);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);  // one level only, so one default clears it
}
