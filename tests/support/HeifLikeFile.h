/*
 * Builds the file from nested boxes whose tables refer to each other by item id, property position
 * and byte offset. File() puts ftyp, meta and mdat in that order and gives Meta() the place where
 * the coded bytes will begin. A change to an id, to the order of properties or to the boxes before
 * mdat must be carried through to the tables that refer to it.
 */
#pragma once

// A small HEIF-like image file: a primary H.265 image item with a thumbnail, their item
// information, locations, references and properties in a meta box, and their bytes in mdat.

#include "BoxBytes.h"

namespace HeifLikeFile
{
    using namespace BoxBytes;

    constexpr uint32_t PrimaryItem = 1;
    constexpr uint32_t ThumbnailItem = 2;
    // Has an item entry and a reference to the primary item, but no location, so no bytes.
    constexpr uint32_t ExifItem = 3;

    // The coded bytes of the two image items, one after the other in mdat.
    inline Bytes PrimaryData() { return { 0x00, 0x00, 0x00, 0x03, 0x26, 0x01, 0xAF }; }
    inline Bytes ThumbnailData() { return { 0x00, 0x00, 0x00, 0x02, 0x26, 0x01 }; }

    // The 0x0F byte ends in binary 11, a length size of four, which matches the four-byte lengths
    // that start both items' data.
    inline Bytes HvcC()
    {
        const Bytes vps { 0x40, 0x01, 0x0C, 0x01 };
        return Box("hvcC",
                   Cat({ U8(1), U8(0x01), U32(0x60000000), Zeros(6), U8(90), U16(0xF000), U8(0xFC), U8(0xFD), U8(0xF8),
                         U8(0xF8), U16(0), U8(0x0F), U8(1), U8(0xA0), U16(1), U16(uint16_t(vps.size())), vps }));
    }

    inline Bytes Meta(uint32_t mdatPayloadOffset)
    {
        const auto infe = [](uint32_t id, const std::string& type, const std::string& name) {
            return FullBox("infe", 2, 0, Cat({ U16(uint16_t(id)), U16(0), Text(type), CString(name) }));
        };
        // The field widths follow the iloc header below: 0x44 means four-byte offsets and lengths,
        // 0x00 no base offset or index.
        const auto ilocItem = [](uint32_t id, uint32_t offset, uint32_t length) {
            return Cat({ U16(uint16_t(id)), U16(0), U16(0), U16(1), U32(offset), U32(length) });
        };
        // With a payload at 500, the seven primary bytes put the thumbnail at 507.
        const uint32_t thumbnailOffset = mdatPayloadOffset + uint32_t(PrimaryData().size());

        // ipma numbers the ipco properties from 1 in their written order, and bit 0x80 marks one
        // as essential: 0x84 is irot, essential, and 6 the 160x120 ispe. Inserting a property
        // earlier shifts these numbers.
        return FullBox(
            "meta", 0, 0,
            Cat({ FullBox("hdlr", 0, 0, Cat({ U32(0), Text("pict"), Zeros(12), CString("") })),
                  FullBox("pitm", 0, 0, U16(PrimaryItem)),
                  FullBox("iinf", 0, 0,
                          Cat({ U16(3), infe(PrimaryItem, "hvc1", "Image"), infe(ThumbnailItem, "hvc1", "Thumbnail"),
                                infe(ExifItem, "Exif", "") })),
                  FullBox("iloc", 1, 0,
                          Cat({ U8(0x44), U8(0x00), U16(2),
                                ilocItem(PrimaryItem, mdatPayloadOffset, uint32_t(PrimaryData().size())),
                                ilocItem(ThumbnailItem, thumbnailOffset, uint32_t(ThumbnailData().size())) })),
                  FullBox("iref", 0, 0,
                          Cat({ Box("thmb", Cat({ U16(ThumbnailItem), U16(1), U16(PrimaryItem) })),
                                Box("cdsc", Cat({ U16(ExifItem), U16(1), U16(PrimaryItem) })) })),
                  Box("iprp",
                      Cat({ Box("ipco",
                                Cat({ HvcC(), FullBox("ispe", 0, 0, Cat({ U32(640), U32(480) })),
                                      Box("colr", Cat({ Text("nclx"), U16(1), U16(1), U16(1), U8(0x80) })),
                                      Box("irot", U8(1)), FullBox("pixi", 0, 0, Cat({ U8(3), U8(8), U8(8), U8(8) })),
                                      FullBox("ispe", 0, 0, Cat({ U32(160), U32(120) })) })),
                            FullBox("ipma", 0, 0,
                                    Cat({ U32(2), U16(PrimaryItem), U8(5), U8(0x81), U8(2), U8(3), U8(0x84), U8(5),
                                          U16(ThumbnailItem), U8(2), U8(0x81), U8(6) })) })) }));
    }

    inline Bytes File()
    {
        const Bytes ftyp = Box("ftyp", Cat({ Text("heic"), U32(0), Text("mif1"), Text("heic") }));
        // Offsets are fixed 32-bit fields, so Meta(0) is as long as the final box and can be
        // measured first; the 8 is mdat's own header.
        const uint32_t mdatPayloadOffset = uint32_t(ftyp.size() + Meta(0).size() + 8);
        return Cat({ ftyp, Meta(mdatPayloadOffset), Box("mdat", Cat({ PrimaryData(), ThumbnailData() })) });
    }
}
