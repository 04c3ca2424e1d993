#include "LocalFiles.h"

#include <QFileInfo>

bool LocalFiles::exists(const QUrl& url) { return url.isLocalFile() && QFileInfo::exists(url.toLocalFile()); }

bool LocalFiles::isFolder(const QUrl& url) { return url.isLocalFile() && QFileInfo(url.toLocalFile()).isDir(); }
