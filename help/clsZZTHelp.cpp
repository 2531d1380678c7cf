#include "help/clsZZTHelp.h"

#include <QFile>

namespace {

// Every topic a menu or a link names; KINDS2 and KINDS3 are topics of their own, not KINDS.
const char* const kTopics[] = {"ABOUT", "ASCII",   "CHEAT", "CREATURE", "CREDITS", "EDITOR",
                               "GAME",  "INFO",    "ITEM",  "KINDS2",   "KINDS3",  "KINDS",
                               "LANG",  "LANGREF", "LANGTUT", "TERRAIN", "WRKTBL"};

}  // namespace

QStringList clsZZTHelp::TopicNames() {
    QStringList names;
    for (const char* t : kTopics) names << QLatin1String(t);
    return names;
}

bool clsZZTHelp::LoadHelp(const QString& topic, QByteArray& retText) const {
    retText.clear();
    const QString name = topic.toUpper();
    if (!TopicNames().contains(name)) return false;
    QFile f(QStringLiteral(":/help/") + name + QStringLiteral(".hlp"));
    if (!f.open(QIODevice::ReadOnly)) return false;
    retText = f.readAll();
    return true;
}
