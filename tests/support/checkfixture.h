// The errors and warnings World Check finds in each real world, as read and confirmed one by one:
// tests/world/data/check/<world file name>.txt, one "error: ..." or "warning: ..." line each.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "world/check.h"

namespace kovtest {

// The fixture's text for a world; "<no fixture>" when there is none.
inline std::string ConfirmedFindings(const std::filesystem::path& world) {
    const char* src = std::getenv("KOV_SOURCE_DIR");
    const std::filesystem::path file = std::filesystem::path(src ? src : ".") / "tests" / "world" / "data" /
                                       "check" / (world.filename().string() + ".txt");
    std::ifstream in(file, std::ios::binary);
    if (!in) return "<no fixture " + file.string() + ">";
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Findings as the fixture writes them: the errors and warnings, one line each.
inline std::string ProblemLines(const std::vector<worldcheck::Finding>& findings) {
    std::string out;
    for (const worldcheck::Finding& f : findings)
        if (f.Level != worldcheck::Severity::Info)
            out += std::string(worldcheck::SeverityName(f.Level)) + ": " + f.Message + "\n";
    return out;
}

}  // namespace kovtest
