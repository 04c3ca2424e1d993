#pragma once

class QCoreApplication;

namespace Vestiq::Platform
{
    // Turns SIGTERM, SIGINT and SIGHUP (a closed terminal, the end of the session) into
    // QCoreApplication::quit(), so that the event loop returns normally and the shutdown is
    // logged. Call once, after the application object exists.
    void quitOnTerminationSignals(QCoreApplication& application);

    // The number of the last of those signals that asked to quit; 0 before any.
    int lastTerminationSignal();
}
