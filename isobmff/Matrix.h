/*
 * Declares a displayable value type for nine matrix coefficients, which callers can copy and
 * assign freely since each object owns its own record.
 */
#pragma once

#include "DisplayableObject.h"
#include "ImplPointer.h"

#include <cstdint>

namespace ISOBMFF
{
    // The 3x3 transformation matrix of movie and track headers, values kept raw (16.16 and
    // 2.30 fixed point are not converted).
    class Matrix : public DisplayableObject
    {
    public:
        // All coefficients start at 0, not at the identity.
        Matrix();
        // Arguments go row by row, so u, v and w are the third, sixth and ninth, not the last
        // three.
        Matrix(uint32_t a, uint32_t b, uint32_t u, uint32_t c, uint32_t d, uint32_t v, uint32_t x, uint32_t y,
               uint32_t w);

        std::string GetName() const override;
        Properties GetDisplayableProperties() const override;
        void WriteDescription(std::ostream& os, std::size_t indentLevel) const override;

        uint32_t GetA() const;
        uint32_t GetB() const;
        uint32_t GetU() const;
        uint32_t GetC() const;
        uint32_t GetD() const;
        uint32_t GetV() const;
        uint32_t GetX() const;
        uint32_t GetY() const;
        uint32_t GetW() const;
        void SetA(uint32_t value);
        void SetB(uint32_t value);
        void SetU(uint32_t value);
        void SetC(uint32_t value);
        void SetD(uint32_t value);
        void SetV(uint32_t value);
        void SetX(uint32_t value);
        void SetY(uint32_t value);
        void SetW(uint32_t value);

        // Keep this last: the macro ends in a private section, so a member declared after it would
        // not be accessible to callers.
        ISOBMFF_VALUE_SEMANTICS(Matrix)
    };
}
