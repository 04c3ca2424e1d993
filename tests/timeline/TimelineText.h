/*
 * Formats one timeline item as text, and builds the list and optional forms on that.
 */
#pragma once

#include <timeline/Kind.h>

#include <QString>
#include <QStringList>

#include <optional>

// Item lists as short texts, "[0,35):1 [35,60):5", so that a failed comparison shows both lists.
inline QString itemText(const Timeline::Item& item)
{
    // The brackets are fixed text, whatever bounds the interval type has.
    return QStringLiteral("[%1,%2):%3")
        .arg(boost::icl::lower(item.first))
        .arg(boost::icl::upper(item.first))
        .arg(static_cast<int>(item.second));
}

inline QString itemsText(const Timeline::Items& items)
{
    QStringList texts;
    for (const Timeline::Item& item : items)
        texts << itemText(item);
    // An empty list gives an empty string, not "none".
    return texts.join(' ');
}

inline QString itemText(const std::optional<Timeline::Item>& item)
{
    return item ? itemText(*item) : QStringLiteral("none");
}
