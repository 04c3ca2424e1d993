#include "FileNames.h"

#include <QChar>

#include <locale.h>
#include <wctype.h>

namespace TavroParser
{
    namespace
    {
        // The character at the start of `bytes` and the length of its sequence; a length of 0
        // when the first byte starts no valid UTF-8 sequence (truncated, overlong, a surrogate or
        // past U+10FFFF).
        struct Decoded
        {
            char32_t character = 0;
            qsizetype length = 0;
        };

        Decoded decodeAt(const QByteArray& bytes, qsizetype at)
        {
            const auto byte = [&bytes](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
            const unsigned char lead = byte(at);
            if (lead < 0x80)
                return { lead, 1 };
            // The sequence's length, the lead's bits of the character and the least character
            // that needs that length: anything below it is an overlong form.
            struct Sequence
            {
                qsizetype length;
                char32_t bits;
                char32_t least;
            };
            const Sequence sequence = lead >= 0xC2 && lead <= 0xDF ? Sequence { 2, char32_t(lead & 0x1F), 0x80 }
                : lead >= 0xE0 && lead <= 0xEF                     ? Sequence { 3, char32_t(lead & 0x0F), 0x800 }
                : lead >= 0xF0 && lead <= 0xF4                     ? Sequence { 4, char32_t(lead & 0x07), 0x10000 }
                                                                   : Sequence { 0, 0, 0 };
            const qsizetype length = sequence.length;
            char32_t character = sequence.bits;
            if (length == 0 || at + length > bytes.size())
                return {};
            if (at + length > bytes.size())
                return {};
            for (qsizetype i = 1; i < length; ++i)
            {
                if ((byte(at + i) & 0xC0) != 0x80)
                    return {};
                character = (character << 6) | (byte(at + i) & 0x3F);
            }
            if (character < sequence.least || character > 0x10FFFF || (character >= 0xD800 && character <= 0xDFFF))
                return {};
            return { character, length };
        }

        // Printable as `ls -b` finds it under the C.UTF-8 locale, whatever the user's locale: the
        // lines read the same everywhere.
        bool printable(char32_t character)
        {
            static const locale_t utf8 = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(nullptr));
            if (utf8)
                return ::iswprint_l(wint_t(character), utf8) != 0;
            return QChar::isPrint(character);
        }

        // Marks that turn the direction of the text after them until the line ends.
        bool turnsDirection(char32_t character)
        {
            return character == 0x061C || character == 0x200E || character == 0x200F
                || (character >= 0x202A && character <= 0x202E) || (character >= 0x2066 && character <= 0x2069);
        }

        // \a, \b, \t and the like where C has a letter for the control, else \ooo.
        QString escapedByte(unsigned char byte)
        {
            switch (byte)
            {
            case '\a':
                return QStringLiteral("\\a");
            case '\b':
                return QStringLiteral("\\b");
            case '\t':
                return QStringLiteral("\\t");
            case '\n':
                return QStringLiteral("\\n");
            case '\v':
                return QStringLiteral("\\v");
            case '\f':
                return QStringLiteral("\\f");
            case '\r':
                return QStringLiteral("\\r");
            default:
                return QStringLiteral("\\%1").arg(uint(byte), 3, 8, QLatin1Char('0'));
            }
        }
    }

    QString nameFromBytes(const QByteArray& bytes)
    {
        QString name;
        name.reserve(bytes.size());
        for (qsizetype at = 0; at < bytes.size();)
        {
            const Decoded decoded = decodeAt(bytes, at);
            if (decoded.length == 0)
            {
                name += QChar::ReplacementCharacter;
                ++at;
                continue;
            }
            name += QString::fromUcs4(&decoded.character, 1);
            at += decoded.length;
        }
        return name;
    }

    bool isUtf8(const QByteArray& bytes)
    {
        for (qsizetype at = 0; at < bytes.size();)
        {
            const qsizetype length = decodeAt(bytes, at).length;
            if (length == 0)
                return false;
            at += length;
        }
        return true;
    }

    QString escapedName(const QByteArray& bytes)
    {
        QString name;
        name.reserve(bytes.size());
        for (qsizetype at = 0; at < bytes.size();)
        {
            const Decoded decoded = decodeAt(bytes, at);
            if (decoded.length == 0)
            {
                name += escapedByte(static_cast<unsigned char>(bytes[at]));
                ++at;
                continue;
            }
            if (decoded.character == '\\' || decoded.character == ' ')
                name += QLatin1Char('\\') + QChar(decoded.character);
            else if (printable(decoded.character) && !turnsDirection(decoded.character))
                name += QString::fromUcs4(&decoded.character, 1);
            else
                for (qsizetype i = 0; i < decoded.length; ++i)
                    name += escapedByte(static_cast<unsigned char>(bytes[at + i]));
            at += decoded.length;
        }
        return name;
    }

    QUrl localFileUrl(const QByteArray& path)
    {
        if (path.isEmpty())
            return {};
        QUrl url;
        url.setScheme(QStringLiteral("file"));
        // An empty authority, as Qt gives a local file's URL: "file:///folder/name".
        if (path.startsWith('/'))
            url.setHost(QLatin1String(""));
        // What a path may hold as it is stays so, as in Qt's own URL of a name in UTF-8; tolerant
        // mode keeps the percent-encoded bytes as they are, a %FF that is no UTF-8 too.
        url.setPath(QString::fromLatin1(path.toPercentEncoding("/!$&'()*+,;=:@[]")), QUrl::TolerantMode);
        return url;
    }

    QByteArray localFileBytes(const QUrl& url)
    {
        if (!url.isLocalFile())
            return {};
        QByteArray path = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
        // A host is taken as QUrl::toLocalFile takes it: "//host/path".
        if (!url.host().isEmpty())
            path.prepend("//" + url.host(QUrl::FullyEncoded).toUtf8()
                         + (path.isEmpty() || path.startsWith('/') ? "" : "/"));
        return path;
    }
}
