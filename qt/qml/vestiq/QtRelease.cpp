/*
 * Compares with the Qt loaded at run time: under 6.4.2, before(6, 5) is true.
 */
#include "QtRelease.h"

#include <QLibraryInfo>
#include <QVersionNumber>

bool QtRelease::before(int major, int minor) { return QLibraryInfo::version() < QVersionNumber(major, minor); }
