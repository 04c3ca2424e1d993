#pragma once

#include <QtGlobal>

class QMediaPlayer;

// How far a media player's back end has come with its file. Qt 6.4's GStreamer back end demuxes,
// queues and decodes on streaming threads of this process, each named after the task it runs
// ("qtdemux0:sink"; a decoder's own threads take the name of the thread that starts them). A
// back end at work reads the file or spends those threads' time: going through a movie of a
// million boxes it does both for most of a minute on a loaded machine. One that does neither
// waits, on a read that does not return or for an error that its decoder bin dropped.
namespace Vestiq::BackEndProgress
{
    // A count that grows while the player's pipeline works: the bytes that the threads of its
    // tasks have read and the processor time they have spent, in clock ticks. 0 for a player
    // whose pipeline is not known. Threads: the player's.
    quint64 of(QMediaPlayer* player);
}
