#pragma once

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QString>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

// How `ls -b` shows a file of that name (bytes, UTF-8 or not) under C.UTF-8: the outside
// reference of an escaped name. Empty when the file cannot be made or listed.
inline QString listedName(const QByteArray& name)
{
    QTemporaryDir folder;
    const QByteArray path = QFile::encodeName(folder.path()) + '/' + name;
    const int made = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (made < 0)
        return {};
    ::close(made);
    // Qt's clean-up cannot name a file that is not UTF-8.
    const auto removed = qScopeGuard([&path] { ::unlink(path.constData()); });
    QProcess ls;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LC_ALL", "C.UTF-8");
    ls.setProcessEnvironment(environment);
    ls.setWorkingDirectory(folder.path());
    ls.start("ls", { "-b" });
    if (!ls.waitForFinished(30000) || ls.exitCode() != 0)
        return {};
    return QString::fromUtf8(ls.readAllStandardOutput()).chopped(1);
}
