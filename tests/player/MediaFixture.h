#pragma once

#include <QString>
#include <QUrl>

// The media fixtures that CTest makes before the test runs (tests/fixtures/MediaFixtures.cmake).
inline QString fixturePath(const QString& name)
{
    return qEnvironmentVariable("ZELVAR_FIXTURE_DIR") + "/" + name + ".mp4";
}

inline QUrl fixtureUrl(const QString& name) { return QUrl::fromLocalFile(fixturePath(name)); }
