// Where tests find the real worlds and scratch space.
#pragma once
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace kovtest {

// Folder of real player-made worlds; empty when it is not there (tests then skip).
inline std::filesystem::path WorldsDir() {
    const char* env = std::getenv("KOV_WORLDS_DIR");
    std::filesystem::path p = env ? env : "../shared/worlds";
    std::error_code ec;
    if (!std::filesystem::is_directory(p, ec)) return {};
    return p;
}

// The world files (.zzt, .sav, .szt in any letter case) of that folder, sorted by path.
inline std::vector<std::filesystem::path> RealWorlds() {
    std::vector<std::filesystem::path> out;
    const std::filesystem::path dir = WorldsDir();
    if (dir.empty()) return out;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        std::string ext = e.path().extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
        if (ext == ".zzt" || ext == ".sav" || ext == ".szt") out.push_back(e.path());
    }
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace kovtest

#define KOV_REQUIRE_WORLDS()                                                          \
    do {                                                                              \
        if (kovtest::WorldsDir().empty())                                             \
            GTEST_SKIP() << "real worlds folder ../shared/worlds is absent; skipped"; \
    } while (0)
