#include <cstdio>

int main() {
  std::puts("Mirtello: the main window and the play of the games are not built yet; this build "
            "holds the program's libraries, its data, tools and tests only.");
  return 0;
}
