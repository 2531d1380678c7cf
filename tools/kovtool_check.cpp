// kovtool check: World Check on the command line — one finding a line, or one JSON document.
#include <cstdio>
#include <string>
#include <vector>

#include "tools/kovtool.h"
#include "world/check.h"
#include "world/zztworld.h"

namespace {

// A JSON string; the messages are UTF-8 already.
std::string Json(const std::string& s) {
    std::string out = "\"";
    for (const char ch : s) {
        // Where char is signed, bytes of 0x80 and up would be negative and pass the < 0x20 test
        // below; the cast keeps multi-byte UTF-8 characters on the branch that copies them
        // unchanged.
        const auto c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += ch;
        } else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += ch;
        }
    }
    return out + "\"";
}

void PrintJson(const std::string& file, const std::vector<worldcheck::Finding>& findings, int errors, int warnings) {
    std::printf("{\"file\": %s, \"errors\": %d, \"warnings\": %d, \"findings\": [", Json(file).c_str(), errors,
                warnings);
    // The comma goes before each finding except the first, so none trails the last one. With no
    // findings the array closes on the same line as [].
    for (size_t i = 0; i < findings.size(); ++i) {
        const worldcheck::Finding& f = findings[i];
        std::printf("%s\n  {\"severity\": \"%s\", \"rule\": %s, \"board\": %d, \"stat\": %d, \"x\": %d, \"y\": %d, "
                    "\"line\": %d, \"message\": %s}",
                    i ? "," : "", worldcheck::SeverityName(f.Level), Json(f.Rule).c_str(), f.Board, f.Stat, f.X, f.Y,
                    f.Line, Json(f.Message).c_str());
    }
    std::printf("%s]}\n", findings.empty() ? "" : "\n");
}

}  // namespace

// -1 for arguments it does not take.
int CheckCommand(int argc, char** argv) {
    bool json = false;
    std::string file;
    // The flag may stand before or after the file name. A second file name, an empty word or an
    // unknown option gives -1.
    for (int i = 0; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--json") json = true;
        else if (file.empty() && !a.empty() && a[0] != '-') file = a;
        else return -1;
    }
    if (file.empty()) return -1;
    clsZZTWorld world;
    std::string error, warning;
    // A load failure exits with 2, because 1 means the check ran and found errors.
    if (!world.LoadWorld(file, error, warning)) return kovtool::Fail(file, error, 2);
    kovtool::Warn(file, warning);
    worldcheck::Checker checker;
    checker.CheckAll(world);
    const std::vector<worldcheck::Finding>& findings = checker.Findings();
    const int errors = checker.Count(worldcheck::Severity::Error);
    const int warnings = checker.Count(worldcheck::Severity::Warning);
    if (json) {
        PrintJson(file, findings, errors, warnings);
    } else {
        for (const worldcheck::Finding& f : findings)
            std::printf("%s: %s\n", worldcheck::SeverityName(f.Level), f.Message.c_str());
    }
    // Warnings alone still exit with 0; the result is the same with and without --json.
    return errors > 0 ? 1 : 0;
}
