// clsZZTHelp: the built-in help topics. Maps a topic name (any letter case) to its text, code
// page 437 bytes with CR LF line ends in the game's help markup, kept in the program's resources.
#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

class clsZZTHelp {
public:
    // Puts the topic's bytes into retText; false (and retText empty) for a name outside the table.
    bool LoadHelp(const QString& topic, QByteArray& retText) const;
    // The names of every topic, in upper case.
    static QStringList TopicNames();
};
