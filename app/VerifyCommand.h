#pragma once

#include <QString>

namespace Vestiq
{
    // Whether the program was started as `ZelvarMediaPlayer --verify ...`: the check of files
    // from the command line, with no window and no display. Any other start is the player's.
    bool isVerifyCommand(int argc, char** argv);

    // Runs that check: `--verify [--json] [--jobs N] [--recursive] PATH...`. Writes one result
    // per file on standard output and returns the exit status: 0 when every file is verified, 1
    // when any is tampered, else 3 when any could not be read, else 2 when any is not signed or
    // unsupported (or a folder given holds no MP4 file); 64 for a command line it cannot use;
    // 128 + the signal's number when a signal (Ctrl+C: 130) ends it early.
    int runVerifyCommand(int argc, char** argv, const QString& playerVersion);
}
