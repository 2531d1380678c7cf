// The process-wide pseudo-random source of the model (stone's letter and colour).
#pragma once
#include <cstdint>
#include <random>

namespace kovrandom {

inline std::mt19937& Engine() {
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}

// Tests fix the sequence with this.
inline void Seed(uint32_t seed) { Engine().seed(seed); }

// Uniform in lo..hi, both included.
inline int Between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(Engine()); }

}  // namespace kovrandom
