/*
 * Cuts timeline intervals at the breaks and turns the pieces into bars aligned to device pixels.
 * buildScreenItems walks items and breaks side by side and hands each piece to the builder,
 * labelled with the first break at or after its end. The builder compares a piece only with the
 * last one or two bars, so pieces must arrive in ascending time order.
 */
#include "ScreenItems.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Timeline
{
    namespace
    {
        class ScreenItemBuilder
        {
        public:
            ScreenItemBuilder(double resolution, double pixelRatio, long long firstBreak)
                : m_resolution(resolution), m_pixelRatio(pixelRatio), m_devicePixel(1 / pixelRatio),
                  m_lastBreak(firstBreak), m_breakBefore(firstBreak)
            {
            }

            // Adds the piece [from, to) of one kind, which lies before the break label.
            void emit(long long from, long long to, Kind kind, long long label)
            {
                // Rounding outward keeps a short piece visible: at resolution 1000 and pixel ratio
                // 2, 1300 to 1700 becomes 1.0 to 2.0.
                place({ std::floor(from / m_resolution * m_pixelRatio) / m_pixelRatio,
                        std::ceil(to / m_resolution * m_pixelRatio) / m_pixelRatio, kind },
                      label);
                // Updated only after place, which needs the labels of the two pieces emitted
                // before this one.
                m_breakBefore = m_lastBreak;
                m_lastBreak = label;
            }

            std::vector<ScreenItem> items;

        private:
            void place(const ScreenItem& piece, long long label)
            {
                if (items.empty())
                {
                    items.push_back(piece);
                    return;
                }
                ScreenItem& last = items.back();
                if (last.kind == piece.kind && last.right >= piece.left)
                {
                    // Equal labels mean that no break lies between the two; otherwise the bars
                    // stay separate, even where they share a pixel.
                    if (label == m_lastBreak)
                        last.right = piece.right;
                    else
                        items.push_back(piece);
                }
                else if (piece.left >= last.right)
                    items.push_back(piece);
                else if (last.kind > piece.kind)
                {
                    // The greater kind keeps the shared pixel.
                    if (piece.right - piece.left > m_devicePixel)
                        items.push_back({ piece.left + m_devicePixel, piece.right, piece.kind });
                }
                else if (std::max(last.right - last.left, 0.0) > m_devicePixel)
                {
                    last.right -= m_devicePixel;
                    items.push_back(piece);
                }
                else if (items.size() >= 2 && items[items.size() - 2].kind == piece.kind
                         && items[items.size() - 2].right >= piece.left && label == m_breakBefore)
                {
                    // The lesser item in between vanishes; its neighbours of this kind join.
                    items[items.size() - 2].right = piece.right;
                    // At pixel ratio 1, bars 0 to 1 and, of a lesser kind, 1 to 2, then a piece 1
                    // to 3 of the first kind, end as one bar 0 to 3.
                    items.pop_back();
                }
                else
                    last = piece;
            }

            const double m_resolution;
            const double m_pixelRatio;
            const double m_devicePixel;
            long long m_lastBreak;
            long long m_breakBefore;
        };
    }

    std::vector<ScreenItem> buildScreenItems(const Items& items, std::vector<long long> breaks, double resolution,
                                             double pixelRatio)
    {
        if (resolution == 0 || pixelRatio == 0)
            return {};
        // The sentinel also gives an empty list a front and labels the pieces after the last real
        // break.
        breaks.push_back(std::numeric_limits<long long>::max());

        ScreenItemBuilder builder(resolution, pixelRatio, breaks.front());
        auto currentBreak = breaks.begin();
        for (const auto& [interval, kind] : items)
        {
            long long start = boost::icl::lower(interval);
            const long long end = boost::icl::upper(interval);
            // The last break is the greatest time, so the walk never leaves the list.
            while (*currentBreak < end)
            {
                // A break at or before the start cuts nothing and is just passed. An item 0 to 100
                // with a break at 40 gives 0 to 40 here and 40 to 100 after the loop.
                if (*currentBreak > start)
                {
                    builder.emit(start, *currentBreak, kind, *currentBreak);
                    start = *currentBreak;
                }
                ++currentBreak;
            }
            builder.emit(start, end, kind, *currentBreak);
        }
        return std::move(builder.items);
    }
}
