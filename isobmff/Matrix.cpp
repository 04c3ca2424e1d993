/*
 * Holds nine raw 32-bit matrix values in one array and gives each a named accessor. The array
 * index is what ties everything together: the constructor, the label table and the accessors all
 * rely on the same file order, so a change to one must be made in all of them.
 */
#include "Matrix.h"

#include <array>

namespace ISOBMFF
{
    class Matrix::IMPL
    {
    public:
        // a, b, u, c, d, v, x, y, w: the file order, row by row.
        std::array<uint32_t, 9> values {};
    };

    namespace
    {
        // Labels matched to the values by index; names[6], "x", belongs to values[6].
        constexpr std::array<const char*, 9> names = { "a", "b", "u", "c", "d", "v", "x", "y", "w" };
    }

    // Leaves all nine values at 0. An identity matrix has to be set explicitly, with a and d at
    // 0x00010000 and w at 0x40000000.
    Matrix::Matrix() = default;

    Matrix::Matrix(uint32_t a, uint32_t b, uint32_t u, uint32_t c, uint32_t d, uint32_t v, uint32_t x, uint32_t y,
                   uint32_t w)
    {
        m_impl->values = { a, b, u, c, d, v, x, y, w };
    }

    ISOBMFF_DEFINE_VALUE_SEMANTICS_ROOT(Matrix)

    std::string Matrix::GetName() const { return "Matrix"; }

    DisplayableObject::Properties Matrix::GetDisplayableProperties() const
    {
        Properties properties;
        for (std::size_t i = 0; i < names.size(); ++i)
            properties.emplace_back(names[i], std::to_string(m_impl->values[i]));
        return properties;
    }

    void Matrix::WriteDescription(std::ostream& os, std::size_t indentLevel) const
    {
        // Writes the matrix on one line, indented four spaces per level, as in "{ a = 65536, b =
        // 0, ... }". No line break is added, so the caller has to end the line.
        os << std::string(indentLevel * 4, ' ') << "{ ";
        for (std::size_t i = 0; i < names.size(); ++i)
            os << (i == 0 ? "" : ", ") << names[i] << " = " << m_impl->values[i];
        os << " }";
    }

    uint32_t Matrix::GetA() const { return m_impl->values[0]; }
    uint32_t Matrix::GetB() const { return m_impl->values[1]; }
    uint32_t Matrix::GetU() const { return m_impl->values[2]; }
    uint32_t Matrix::GetC() const { return m_impl->values[3]; }
    uint32_t Matrix::GetD() const { return m_impl->values[4]; }
    uint32_t Matrix::GetV() const { return m_impl->values[5]; }
    uint32_t Matrix::GetX() const { return m_impl->values[6]; }
    uint32_t Matrix::GetY() const { return m_impl->values[7]; }
    uint32_t Matrix::GetW() const { return m_impl->values[8]; }
    void Matrix::SetA(uint32_t value) { m_impl->values[0] = value; }
    void Matrix::SetB(uint32_t value) { m_impl->values[1] = value; }
    void Matrix::SetU(uint32_t value) { m_impl->values[2] = value; }
    void Matrix::SetC(uint32_t value) { m_impl->values[3] = value; }
    void Matrix::SetD(uint32_t value) { m_impl->values[4] = value; }
    void Matrix::SetV(uint32_t value) { m_impl->values[5] = value; }
    void Matrix::SetX(uint32_t value) { m_impl->values[6] = value; }
    void Matrix::SetY(uint32_t value) { m_impl->values[7] = value; }
    void Matrix::SetW(uint32_t value) { m_impl->values[8] = value; }
}
