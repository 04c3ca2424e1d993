#include "LocalFiles.h"

#include <QFileInfo>

bool LocalFiles::exists(const QUrl& url) { return url.isLocalFile() && QFileInfo::exists(url.toLocalFile()); }
