// kovtool map: the world map (every board, its exits and passages) as an SVG or PNG file, drawn
// as the editor's World Map window draws it.
#include <QFile>
#include <QGuiApplication>
#include <QString>

#include <cstdio>
#include <string>

#include "display/modFont.h"
#include "display/worldmap.h"
#include "tools/kovtool.h"
#include "world/maplayout.h"
#include "world/zztworld.h"

namespace {

int Fail(const std::string& message) {
    std::fprintf(stderr, "kovtool map: %s\n", message.c_str());
    return 1;
}

}  // namespace

// argv holds the words after "map".
int MapCommand(int argc, char** argv) {
    const char* usage = "usage: kovtool map WORLD OUT.svg|OUT.png";
    if (argc != 2) return Fail(usage);
    const std::string file = argv[0], out = argv[1];
    const std::string ext = kovtool::Extension(out);
    if (ext != "svg" && ext != "png") return Fail(out + ": the map is written as a .svg or .png file");

    clsZZTWorld world;
    std::string error, warning;
    if (!world.LoadWorld(file, error, warning)) return Fail(file + ": " + error);
    kovtool::Warn(file, warning);

    // Titles need fonts, which need a GUI application; no window is ever shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static char name[] = "kovtool";
    static char* qargv[] = {name, nullptr};
    int qargc = 1;
    QGuiApplication app(qargc, qargv);
    if (!modFont::LoadBuiltInFont(101, 8, 16)) return Fail("built-in font resource is missing");
    modFont::LoadDefaultPalette();

    const clsWorldMap map(world, LayOutMap(clsLinkGraph(world)));
    const QString path = QString::fromLocal8Bit(out.c_str());
    bool ok = false;
    if (ext == "png") {
        ok = map.ToImage().save(path, "PNG");
    } else {
        QFile f(path);
        ok = f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(map.ToSvg()) >= 0 && f.flush();
    }
    modFont::FreeDisplay();
    if (!ok) return Fail(out + ": cannot write the file");
    return 0;
}
