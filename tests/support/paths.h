// Where tests find the real worlds and scratch space.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>

namespace kovtest {

// Folder of real player-made worlds; empty when it is not there (tests then skip).
inline std::filesystem::path WorldsDir() {
    const char* env = std::getenv("KOV_WORLDS_DIR");
    std::filesystem::path p = env ? env : "../shared/worlds";
    std::error_code ec;
    if (!std::filesystem::is_directory(p, ec)) return {};
    return p;
}

}  // namespace kovtest

#define KOV_REQUIRE_WORLDS()                                                          \
    do {                                                                              \
        if (kovtest::WorldsDir().empty())                                             \
            GTEST_SKIP() << "real worlds folder ../shared/worlds is absent; skipped"; \
    } while (0)
