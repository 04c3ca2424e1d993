#pragma once

class QCoreApplication;

namespace Vestiq::Platform
{
    // Turns the signals that ask the process to end (kQuitSignals of SignalTable.h: SIGTERM,
    // SIGINT, SIGHUP of a closed terminal or the end of the session, and the others whose default
    // would end it, and a SIGIO that another process sends) into QCoreApplication::quit(), so that
    // the event loop returns normally and the shutdown is logged. One that the process was started
    // with ignored stays ignored. Call once, after the application object exists.
    void quitOnTerminationSignals(QCoreApplication& application);

    // The number of the last of those signals that asked to quit; 0 before any.
    int lastTerminationSignal();
}
