#include "platform/random.h"

#include <chrono>
#include <random>

namespace platform {
namespace {
std::mt19937_64& Engine() {
  static std::mt19937_64 engine(0x5eed);
  return engine;
}
}  // namespace

int Random(int n) {
  if (n <= 1) return 0;
  std::uniform_int_distribution<int> dist(0, n - 1);
  return dist(Engine());
}

void Randomize() {
  auto t = std::chrono::high_resolution_clock::now().time_since_epoch().count();
  Engine().seed(uint64_t(t) ^ std::random_device{}());
}

void SeedRandom(uint64_t seed) { Engine().seed(seed); }

}  // namespace platform
