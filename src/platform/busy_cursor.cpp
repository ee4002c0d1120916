#include "platform/busy_cursor.h"

#include "platform/screen_cursor.h"

namespace platform {

BusyCursor::BusyCursor() : previous_(GetScreenCursor()) { SetScreenCursor(crHourGlass); }

BusyCursor::~BusyCursor() { SetScreenCursor(previous_); }

}  // namespace platform
