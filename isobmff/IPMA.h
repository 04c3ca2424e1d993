#pragma once

#include "DisplayableObjectContainer.h"
#include "FullBox.h"

namespace ISOBMFF
{
    // Item property association: for each item, which properties of the "ipco" box apply to
    // it (1-based indexes) and whether each is essential.
    class IPMA : public FullBox, public DisplayableObjectContainer
    {
    public:
        static constexpr char FourCC[] = "ipma";

        class Entry : public DisplayableObject, public DisplayableObjectContainer
        {
        public:
            class Association : public DisplayableObject
            {
            public:
                Association();
                // Reads 8 bits, or 16 when flag 1 of the enclosing box is set.
                Association(BinaryStream& stream, const IPMA& ipma);

                Properties GetDisplayableProperties() const override;
                std::string GetName() const override;

                bool GetEssential() const;
                uint16_t GetPropertyIndex() const;
                void SetEssential(bool value);
                void SetPropertyIndex(uint16_t value);

                ISOBMFF_VALUE_SEMANTICS(Association)
            };

            Entry();
            // Reads one entry with the version and flags of the enclosing box.
            Entry(BinaryStream& stream, const IPMA& ipma);

            Properties GetDisplayableProperties() const override;
            std::string GetName() const override;
            void WriteDescription(std::ostream& os, std::size_t indentLevel) const override;
            std::vector<std::shared_ptr<DisplayableObject>> GetDisplayableObjects() const override;

            uint32_t GetItemID() const;
            std::vector<std::shared_ptr<Association>> GetAssociations() const;
            void SetItemID(uint32_t value);
            // An empty pointer is ignored.
            void AddAssociation(std::shared_ptr<Association> association);

            ISOBMFF_VALUE_SEMANTICS(Entry)
        };

        IPMA();

        void ReadData(Parser& parser, BinaryStream& stream) override;
        Properties GetDisplayableProperties() const override;
        void WriteDescription(std::ostream& os, std::size_t indentLevel) const override;
        std::vector<std::shared_ptr<DisplayableObject>> GetDisplayableObjects() const override;

        std::vector<std::shared_ptr<Entry>> GetEntries() const;
        // The first entry of the item; empty when there is none.
        std::shared_ptr<Entry> GetEntry(uint32_t itemID) const;
        // An empty pointer is ignored.
        void AddEntry(std::shared_ptr<Entry> entry);

        ISOBMFF_VALUE_SEMANTICS(IPMA)
    };
}
