#pragma once
// The hourglass as the screen cursor for the lifetime of the object; the screen cursor it found
// is put back when it ends. Nests.
namespace platform {

class BusyCursor {
 public:
  BusyCursor();
  ~BusyCursor();
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;

 private:
  int previous_;
};

}  // namespace platform
