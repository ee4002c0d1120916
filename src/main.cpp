#include <cstdio>

int main() {
  std::puts("Mirtello: the card table and the main window are not built yet; this build holds the "
            "program's libraries, data tools and tests only.");
  return 0;
}
