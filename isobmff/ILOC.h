#pragma once

#include "DisplayableObjectContainer.h"
#include "FullBox.h"

namespace ISOBMFF
{
    // Item location: for every item, its data reference, base offset and extents. The widths
    // of the offset, length, base offset and index fields are given at the start of the box.
    class ILOC : public FullBox, public DisplayableObjectContainer
    {
    public:
        static constexpr char FourCC[] = "iloc";

        class Item : public DisplayableObject, public DisplayableObjectContainer
        {
        public:
            class Extent : public DisplayableObject
            {
            public:
                Extent();
                // Reads one extent with the field widths of the enclosing box.
                Extent(BinaryStream& stream, const ILOC& iloc);

                Properties GetDisplayableProperties() const override;
                std::string GetName() const override;

                uint64_t GetIndex() const;
                // The extent's offset in its data reference, not a box offset.
                uint64_t GetOffset() const;
                uint64_t GetLength() const;
                void SetIndex(uint64_t value);
                void SetOffset(uint64_t value);
                void SetLength(uint64_t value);

                ISOBMFF_VALUE_SEMANTICS(Extent)
            };

            Item();
            // Reads one item entry with the version and field widths of the enclosing box.
            Item(BinaryStream& stream, const ILOC& iloc);

            Properties GetDisplayableProperties() const override;
            std::string GetName() const override;
            void WriteDescription(std::ostream& os, std::size_t indentLevel) const override;
            std::vector<std::shared_ptr<DisplayableObject>> GetDisplayableObjects() const override;

            uint32_t GetItemID() const;
            uint8_t GetConstructionMethod() const;
            uint16_t GetDataReferenceIndex() const;
            uint64_t GetBaseOffset() const;
            std::vector<std::shared_ptr<Extent>> GetExtents() const;
            void SetItemID(uint32_t value);
            void SetConstructionMethod(uint8_t value);
            void SetDataReferenceIndex(uint16_t value);
            void SetBaseOffset(uint64_t value);
            // An empty pointer is ignored.
            void AddExtent(std::shared_ptr<Extent> extent);

            ISOBMFF_VALUE_SEMANTICS(Item)
        };

        ILOC();

        void ReadData(Parser& parser, BinaryStream& stream) override;
        Properties GetDisplayableProperties() const override;
        void WriteDescription(std::ostream& os, std::size_t indentLevel) const override;
        std::vector<std::shared_ptr<DisplayableObject>> GetDisplayableObjects() const override;

        // Field widths in bytes; only 2, 4 and 8 make a field present.
        uint8_t GetOffsetSize() const;
        uint8_t GetLengthSize() const;
        uint8_t GetBaseOffsetSize() const;
        uint8_t GetIndexSize() const;
        void SetOffsetSize(uint8_t value);
        void SetLengthSize(uint8_t value);
        void SetBaseOffsetSize(uint8_t value);
        void SetIndexSize(uint8_t value);

        std::vector<std::shared_ptr<Item>> GetItems() const;
        // The first item with the item ID; empty when there is none.
        std::shared_ptr<Item> GetItem(uint32_t itemID) const;
        // An empty pointer is ignored.
        void AddItem(std::shared_ptr<Item> item);

        ISOBMFF_VALUE_SEMANTICS(ILOC)
    };
}
