#pragma once
// The hourglass: shown over the whole application for the lifetime of the object, and the
// previous cursor put back when it ends. Nests; without a GUI application it does nothing.
namespace platform {

class BusyCursor {
 public:
  BusyCursor();
  ~BusyCursor();
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;

 private:
  bool shown_ = false;
};

}  // namespace platform
