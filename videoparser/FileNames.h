#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

namespace TavroParser
{
    // A file's name is bytes: on Linux any but '/' and NUL, UTF-8 or not. These show it without
    // losing it or letting it speak for the program.

    // The name as text that is valid UTF-8: each byte that is not part of a valid UTF-8 sequence
    // becomes one U+FFFD. Two names may give the same text; the bytes tell them apart.
    QString nameFromBytes(const QByteArray& bytes);

    // Whether the bytes are valid UTF-8, so that the text of nameFromBytes gives them back.
    bool isUtf8(const QByteArray& bytes);

    // The name for a line a person reads on a terminal, escaped as `ls -b` escapes it: a
    // backslash, a space, and every character that is not printable (controls, escape sequences,
    // line breaks) or byte that is not UTF-8, as \n, \t and the like or as \ooo per byte. So no name
    // can draw, move or hide a line, nor hold the ": " that ends it. Beyond `ls -b`, the controls
    // that turn the direction of text (a right-to-left override) are escaped too: a terminal that
    // honours them would show the rest of the line in another order.
    QString escapedName(const QByteArray& bytes);

    // The local-file URL of a path given as its bytes, UTF-8 or not: each byte that a URL's path
    // cannot hold as it is is percent-encoded, so that localFileBytes gives the bytes back, also
    // from the URL's text; an absolute path in UTF-8 gets the URL that QUrl::fromLocalFile gives
    // its text. A relative path stays relative. Empty for an empty path.
    QUrl localFileUrl(const QByteArray& path);

    // The path a local-file URL names, as the bytes the system names the file by: its
    // percent-encoded bytes as they are, so that a name that is not UTF-8 still names its file; a
    // URL made from text gives that text's UTF-8. Empty for a URL of anything but a local file.
    QByteArray localFileBytes(const QUrl& url);
}
