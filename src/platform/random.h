#pragma once
// The process-wide random generator: Random(n) is uniform in 0..n-1.
#include <cstdint>

namespace platform {

int Random(int n);
// Seeds from the time (start-up) or with a fixed value (tests).
void Randomize();
void SeedRandom(uint64_t seed);

}  // namespace platform
