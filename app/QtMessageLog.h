#pragma once

#include <QString>
#include <QtGlobal>

namespace Vestiq
{
    // Qt's message handler: routes every Qt message (native qDebug/qInfo/qWarning/qCritical/qFatal,
    // QML console calls, Qt's own warnings) to the spdlog logger "qt" as "[category] message".
    // The logger is created on first use with the sinks of the default logger.
    void logQtMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message);
}
