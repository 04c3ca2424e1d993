/*
 * Reads a box whose payload after the version and flags is a run of child boxes, and makes itself
 * reachable through the parser while those children are read. ReadData parses the header first
 * because the children depend on its version. The children are held by shared pointer, so a copied
 * box has its own list but shares the boxes in it.
 */
#include "IREF.h"

#include "BinaryStream.h"
#include "Parser.h"
#include "detail/ChildBoxes.h"
#include "detail/DisplayableList.h"

namespace ISOBMFF
{
    class IREF::IMPL
    {
    public:
        std::vector<std::shared_ptr<Box>> boxes;
    };

    namespace
    {
        // Makes the box known to its reference children, and forgets it however the read ends,
        // so that the entry never names a box that is gone.
        class ReferenceScope
        {
        public:
            ReferenceScope(Parser& parser, IREF& iref) : m_parser(parser) { parser.SetInfo(IREF::FourCC, &iref); }
            ~ReferenceScope() { m_parser.SetInfo(IREF::FourCC, nullptr); }
            ReferenceScope(const ReferenceScope&) = delete;
            ReferenceScope& operator=(const ReferenceScope&) = delete;

        private:
            Parser& m_parser;
        };
    }

    IREF::IREF() : FullBox(FourCC) {}

    ISOBMFF_DEFINE_VALUE_SEMANTICS(IREF, FullBox)

    void IREF::ReadData(Parser& parser, BinaryStream& stream)
    {
        FullBox::ReadData(parser, stream);
        // Has to be a named local: an unnamed temporary would clear the entry at the end of this
        // statement, before any child is read.
        const ReferenceScope scope(parser, *this);
        m_impl->boxes = Detail::ReadChildBoxes(parser, stream);
    }

    void IREF::WriteDescription(std::ostream& os, std::size_t indentLevel) const
    {
        FullBox::WriteDescription(os, indentLevel);
        WriteBoxes(os, indentLevel);
    }

    void IREF::AddBox(std::shared_ptr<Box> box) { Detail::AppendRecord(m_impl->boxes, std::move(box)); }

    std::vector<std::shared_ptr<Box>> IREF::GetBoxes() const { return m_impl->boxes; }

    const std::vector<std::shared_ptr<Box>>* IREF::KeptBoxes() const { return &m_impl->boxes; }
}
