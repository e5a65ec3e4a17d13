#pragma once

#include <QStringList>

#include <memory>
#include <vector>

class Command;
class QTextStream;

// The command-line tool as a library: global options, then a command chosen by its words.
class Dayloomctl {
public:
    Dayloomctl();
    ~Dayloomctl();

    // `arguments` without the program name. Returns the exit status.
    int run(const QStringList& arguments, QTextStream& out, QTextStream& err);

private:
    QString overview() const;

    std::vector<std::unique_ptr<Command>> m_commands;
};
